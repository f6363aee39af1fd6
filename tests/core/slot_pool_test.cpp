#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include <pliant/core/mass.hpp>
#include <pliant/core/detail/slot_pool.hpp>

using namespace pliant;

namespace {

constexpr std::size_t HUGE_PAGE = 2 * 1024 * 1024;

std::uintptr_t addressOf(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

}  // namespace

TEST(SlotPool, PacksObjectsBackToBackAndReusesFreedSlots) {
    if (!TSlotPool::ENABLED) GTEST_SKIP() << "sanitizer builds use the global heap";
    struct Case {
        std::size_t objectSize, headRoom, step;
        bool lined;
    };
    // Packed slots round up to the heap's alignment; lined-up ones to whole lines.
    for (const Case c : {Case{96, 0, 96, false}, Case{40, 0, 48, false}, Case{128, 16, 128, true},
                         Case{100, 8, 128, true}}) {
        SCOPED_TRACE(c.objectSize);
        TSlotPool pool = c.lined ? TSlotPool(c.objectSize, c.headRoom) : TSlotPool(c.objectSize);
        // Enough objects for blocks of every size, the last ones huge pages.
        std::vector<void*> made;
        for (std::size_t bytes = 0; bytes < 3 * HUGE_PAGE; bytes += c.step) made.push_back(pool.Allocate(c.objectSize));
        const std::size_t offset = c.lined ? c.headRoom : 0;
        const std::size_t unit = c.lined ? TSlotPool::LINE : alignof(std::max_align_t);
        int blocks = 1;
        for (std::size_t k = 0; k < made.size(); ++k) {
            EXPECT_EQ(addressOf(made[k]) % unit, offset);
            // Each object follows the one made before it, but for the first of a block.
            if (k > 0 && addressOf(made[k]) - addressOf(made[k - 1]) != c.step) {
                ++blocks;
                if (k > made.size() / 2) {
                    EXPECT_EQ(addressOf(made[k]) % HUGE_PAGE, offset);
                }
            }
        }
        EXPECT_LE(blocks, 9);  // 64 KB, 64 KB, 128 KB ... 1 MB, then huge pages
        // Freed slots are taken again, the last freed first.
        for (const int k : {550, 3, 1}) pool.Deallocate(made[k], c.objectSize);
        for (const int k : {1, 3, 550}) EXPECT_EQ(pool.Allocate(c.objectSize), made[k]);
        void* large = pool.Allocate(c.objectSize + 1);  // a derived type's object
        EXPECT_EQ(std::count(made.begin(), made.end(), large), 0);
        pool.Deallocate(large, c.objectSize + 1);
        // Everything freed, in any order, and made again: laid out as the first time.
        std::vector<void*> shuffled = made;
        std::reverse(shuffled.begin() + 100, shuffled.end());
        for (void* p : shuffled) pool.Deallocate(p, c.objectSize);
        for (void* p : made) EXPECT_EQ(pool.Allocate(c.objectSize), p);
    }
}

TEST(SlotPool, MassesKeepTheirContactFieldsOnOneLine) {
    if (!TSlotPool::ENABLED) GTEST_SKIP() << "sanitizer builds use the global heap";
    std::vector<Ref<TMass>> masses;
    for (int k = 0; k < 100; ++k) masses.push_back(TMass::New());
    for (const Ref<TMass>& m : masses) {
        const std::uintptr_t first = addressOf(&m->posX) / TSlotPool::LINE;
        EXPECT_EQ(addressOf(&m->frozen) / TSlotPool::LINE, first);
        EXPECT_EQ((addressOf(&m->gridlink + 1) - 1) / TSlotPool::LINE, first);
    }
}
