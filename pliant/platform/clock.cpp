/*
 * Measures elapsed time from a starting point stored by the first call, which itself returns about
 * 0.
 */
#include <pliant/platform/clock.hpp>

#include <chrono>

namespace pliant {

int Millisecs() {
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point start = Clock::now();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

}  // namespace pliant
