#pragma once
// Sanitizers and the validation build make every step many times slower (validation
// walks every table after each step). Tests whose strength lies in their length run a
// shorter course there, so that they stay far inside their time limit on a slow or
// busy machine; they still run every case and every check. The fast builds run the
// full course.

namespace pliant::testing {

/// True in a build under a sanitizer or with validation (PLIANT_SANITIZE,
/// PLIANT_SANITIZE_THREAD, PLIANT_VALIDATE).
#if defined(PLIANT_TESTS_HEAVY_BUILD)
inline constexpr bool HEAVY_BUILD = true;
#else
inline constexpr bool HEAVY_BUILD = false;
#endif

/// `count` (steps, rounds, objects) in a fast build; a quarter of it, but no less than
/// `least`, in a heavy one.
constexpr int CountForThisBuild(int count, int least) {
    if (!HEAVY_BUILD) return count;
    const int quarter = count / 4;
    if (quarter >= least) return quarter;
    return least < count ? least : count;
}

}  // namespace pliant::testing
