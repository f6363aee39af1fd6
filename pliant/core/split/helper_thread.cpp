#include <pliant/core/split/helper_thread.hpp>

#include <pliant/platform/detail/assert.hpp>

namespace pliant {

namespace {

// A test's stand-in for a helper the system has not scheduled yet.
void holdAsTestsAsk() {
    const long delay = THelperThread::testDelayMicroseconds.load(std::memory_order_relaxed);
    if (delay == THelperThread::HOLD) {
        while (THelperThread::testDelayMicroseconds.load(std::memory_order_relaxed) == THelperThread::HOLD) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    } else if (delay > 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
    }
}

}  // namespace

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

bool THelperThread::TakeBack() {
    const unsigned task = posted_.load(std::memory_order_relaxed);
    unsigned before = task - 1;
    if (!claimed_.compare_exchange_strong(before, task, std::memory_order_acq_rel)) return false;
    Finish(task);
    return true;
}

bool THelperThread::Idle() const {
    return finished_.load(std::memory_order_acquire) == posted_.load(std::memory_order_relaxed);
}

void THelperThread::Wait() {
    const unsigned target = posted_.load(std::memory_order_relaxed);
    WaitFor([&] { return finished_.load(std::memory_order_acquire) == target; });
}

void THelperThread::Finish(unsigned task) {
    finished_.store(task, std::memory_order_release);
}

void THelperThread::Loop() {
    unsigned seen = 0;
    for (;;) {
        posted_.wait(seen, std::memory_order_acquire);
        seen = posted_.load(std::memory_order_acquire);
        if (quit_) return;
        holdAsTestsAsk();
        // The poster may have taken this task back, and posted no other since.
        unsigned before = seen - 1;
        if (!claimed_.compare_exchange_strong(before, seen, std::memory_order_acq_rel)) continue;
        task_(arg_);
        Finish(seen);
    }
}

}  // namespace pliant
