#include <pliant/core/split/helper_thread.hpp>

#include <pliant/platform/detail/assert.hpp>

namespace pliant {

THelperThread::THelperThread() : thread_([this] { Loop(); }) {}

THelperThread::~THelperThread() {
    quit_ = true;
    Post(nullptr, nullptr);
    thread_.join();
}

void THelperThread::Post(void (*task)(void*), void* arg) {
    // One task at a time: the helper reads task_ and arg_ while it runs.
    PLIANT_ASSERT(Idle());
    task_ = task;
    arg_ = arg;
    posted_.fetch_add(1, std::memory_order_release);
    posted_.notify_one();
}

bool THelperThread::Idle() const {
    return finished_.load(std::memory_order_acquire) == posted_.load(std::memory_order_relaxed);
}

void THelperThread::Wait() {
    const unsigned target = posted_.load(std::memory_order_relaxed);
    WaitFor([&] { return finished_.load(std::memory_order_acquire) == target; });
}

void THelperThread::Loop() {
    unsigned seen = 0;
    for (;;) {
        posted_.wait(seen, std::memory_order_acquire);
        seen = posted_.load(std::memory_order_acquire);
        if (quit_) return;
        task_(arg_);
        finished_.store(seen, std::memory_order_release);
    }
}

}  // namespace pliant
