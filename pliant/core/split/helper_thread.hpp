#pragma once

#include <atomic>
#include <thread>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace pliant {

/// Spins a while, then yields, until `ready()`: what a thread waits for from the other is
/// usually a moment away. Returns how many times it looked.
template <class Ready>
long WaitFor(Ready ready) {
    long n = 0;
    for (; !ready(); ++n) {
        if (n < 4096) {
#if defined(__x86_64__)
            _mm_pause();
#endif
        } else {
            std::this_thread::yield();
        }
    }
    return n;
}

/// The step's second thread, asleep until it is handed a task. Owned by a world's
/// engine (`TSplitMassPass`), which starts it on first use; it ends with its owner.
class THelperThread {
public:
    THelperThread();
    ~THelperThread();
    THelperThread(const THelperThread&) = delete;
    THelperThread& operator=(const THelperThread&) = delete;

    /// Runs `task(arg)` on the helper thread; the last task posted must be done.
    void Post(void (*task)(void*), void* arg);
    /// Waits until the task posted last is done. The tasks run about as long as the
    /// poster's own share of the work, so this spins.
    void Wait();

    /// True when the task posted last is done (or none was posted).
    bool Idle() const;

private:
    void Loop();

    std::atomic<unsigned> posted_{0};
    std::atomic<unsigned> finished_{0};
    void (*task_)(void*) = nullptr;
    void* arg_ = nullptr;
    bool quit_ = false;
    std::thread thread_;  // last: it starts once the fields above are ready
};

}  // namespace pliant
