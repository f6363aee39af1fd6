#include <pliant/core/split/helper_thread.hpp>

namespace pliant {

THelperThread& THelperThread::Get() {
    static THelperThread helper;
    return helper;
}

THelperThread::THelperThread() : thread_([this] { Loop(); }) {}

THelperThread::~THelperThread() {
    quit_ = true;
    Post(nullptr, nullptr);
    thread_.join();
}

void THelperThread::Post(void (*task)(void*), void* arg) {
    task_ = task;
    arg_ = arg;
    posted_.fetch_add(1, std::memory_order_release);
    posted_.notify_one();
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
