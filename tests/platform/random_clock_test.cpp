/*
 * Checks a seeded random generator and a millisecond clock. The generator is shared state, so each
 * random test seeds it first and then sees the same values on every run. The clock test depends on
 * real time and therefore only sets bounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include <pliant/platform/clock.hpp>
#include <pliant/platform/random.hpp>

namespace pliant {
namespace {

std::vector<float> draw(int n, float a, float b) {
    std::vector<float> v;
    for (int i = 0; i < n; ++i) v.push_back(Rnd(a, b));
    return v;
}

TEST(Random, SameSeedSameSequenceOtherSeedOtherSequence) {
    SeedRnd(42);
    std::vector<float> first = draw(100, 0, 1);
    SeedRnd(42);
    EXPECT_EQ(draw(100, 0, 1), first);
    SeedRnd(43);
    EXPECT_NE(draw(100, 0, 1), first);
}

TEST(Random, ValuesStayInTheHalfOpenRangeAndSpreadOverIt) {
    // In the last pair the ends are reversed: b is still the excluded one, so 5 may come up and -5
    // may not.
    struct { float a, b; } ranges[] = {{60, 7620}, {-45, 45}, {-10, 10}, {0, 1}, {5, -5}};
    SeedRnd(7);
    for (auto r : ranges) {
        const float lo = std::min(r.a, r.b), hi = std::max(r.a, r.b);
        // Starting at the opposite ends lets any draw tighten both.
        float seenLo = hi, seenHi = lo;
        for (float v : draw(20000, r.a, r.b)) {
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            ASSERT_NE(v, r.b) << "b is excluded";
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        // 20000 uniform draws cover all but a sliver at each end.
        EXPECT_LT(seenLo - lo, (hi - lo) * 0.01f);
        EXPECT_LT(hi - seenHi, (hi - lo) * 0.01f);
    }
    // With equal ends there is nothing to exclude, and the value itself comes back.
    EXPECT_EQ(Rnd(3, 3), 3.0f);
}

TEST(Random, TheUpperEndIsNeverReachedEvenWhenRoundingWouldGiveIt) {
    // Float spacing at 7620 is about 0.0005, so values within it of the top would round up.
    SeedRnd(1);
    // The range is only about two float steps wide, so rounding to nearest would send roughly a
    // quarter of the draws to 7620.
    for (int i = 0; i < 200000; ++i) ASSERT_LT(Rnd(7619.999f, 7620.0f), 7620.0f);
}

TEST(Clock, AdvancesInMilliseconds) {
    const int t0 = Millisecs();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const int dt = Millisecs() - t0;
    EXPECT_GE(dt, 30);
    // Loose enough for a busy machine, yet a clock counting microseconds would show 30000 and
    // fail.
    EXPECT_LT(dt, 5000);
}

}  // namespace
}  // namespace pliant
