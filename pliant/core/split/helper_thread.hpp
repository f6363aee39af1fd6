#pragma once

#include <atomic>
#include <chrono>
#include <thread>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace pliant {

/// Looks a thread spins, pausing, before it starts to yield its core: about the longest
/// the other thread usually keeps it waiting while both run.
constexpr long WAIT_SPINS = 4096;
/// Looks it then yields (cheap when nothing else wants the core, and a time slice for
/// whatever does) before it sleeps between looks: once that is spent, the other thread
/// is not running. Sleeping sooner cost the quiet machine's two-thread pass a fifth.
constexpr long WAIT_YIELDS = 1024;

/// Waits until `ready()`: spins a while, then yields, then sleeps a little between
/// looks. What a thread waits for from the other is usually a moment away, unless the
/// other is not running at all. Returns how many times it looked.
template <class Ready>
long WaitFor(Ready ready) {
    long n = 0;
    for (; !ready(); ++n) {
        if (n < WAIT_SPINS) {
#if defined(__x86_64__)
            _mm_pause();
#endif
        } else if (n < WAIT_SPINS + WAIT_YIELDS) {
            std::this_thread::yield();
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    }
    return n;
}

/// The step's second thread, asleep until it is handed a task. Owned by a world's
/// engine (`TSplitMassPass`), which starts it on first use; it ends with its owner.
///
/// A task is claimed by whichever thread starts it first: the helper when it wakes, or
/// the poster through `TakeBack` when the helper has not begun it. So a helper that the
/// system has not scheduled never holds the poster up; its task is done on the poster's
/// thread instead, and the helper, waking late, finds it taken.
class THelperThread {
public:
    THelperThread();
    ~THelperThread();
    THelperThread(const THelperThread&) = delete;
    THelperThread& operator=(const THelperThread&) = delete;

    /// Runs `task(arg)` on the helper thread; the last task posted must be done.
    void Post(void (*task)(void*), void* arg);
    /// True when the task posted last was not begun by the helper and is now the
    /// caller's to run (the helper will not run it); false when the helper has begun
    /// it (or it is done), and `Wait` waits for it.
    bool TakeBack();
    /// Waits until the task posted last is done: spins a while, then yields, then
    /// sleeps a little between looks (`WaitFor`).
    void Wait();

    /// True when the task posted last is done (or none was posted).
    bool Idle() const;

    /// For tests: holds the helper before it begins each task for `delay` (zero: not at
    /// all), as a busy system would, or for good (`HOLD`) until the value changes. A
    /// held helper's tasks are taken back or waited for; results do not change.
    static inline std::atomic<long> testDelayMicroseconds{0};
    /// The value of `testDelayMicroseconds` that holds the helper until it changes.
    static constexpr long HOLD = -1;

private:
    void Loop();
    void Finish(unsigned task);

    std::atomic<unsigned> posted_{0};
    // The latest task begun, by the helper or taken back by the poster.
    std::atomic<unsigned> claimed_{0};
    std::atomic<unsigned> finished_{0};
    void (*task_)(void*) = nullptr;
    void* arg_ = nullptr;
    std::atomic<bool> quit_{false};
    std::thread thread_;  // last: it starts once the fields above are ready
};

}  // namespace pliant
