#include <gtest/gtest.h>

#include <vector>

#include <pliant/core/mass.hpp>
#include <pliant/core/neighbour_scan.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/platform/hooks.hpp>
#include <pliant/platform/random.hpp>
#include <scenes/soft_box_scene.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

// A fixed scene run for a fixed number of steps ends in a known state: any change to
// the order of the passes, the grid or a formula shows here. The hashes were taken
// from this implementation once; a deliberate change of results must update them.
std::uint64_t hashAfter(int steps) {
    for (int s = 0; s < steps; ++s) TPhysics::Update();
    return scenes::PositionsHash();
}

TEST_F(WorldTest, SoftBoxScenesEndInKnownPositions) {
    struct Case {
        const char* name;
        scenes::SoftBoxOptions options;
        int steps;
        std::uint64_t hash;
    } cases[] = {
        {"grid", {300, 1500, 25, 1, 1, 3}, 120, 0x8b6b35ffea23b0abull},
        {"pairs", {60, 700, 8, 0, 2, 4}, 120, 0x66f47930d6f329f8ull},
        {"crowded grid, three iterations", {400, 900, 15, 1, 3, 5}, 80, 0xafe10771c3153bb0ull},
    };
    const bool wide = WideNeighbourScan;
    for (const Case& k : cases) {
        // The grid's scan tests one neighbour at a time or, where the processor can,
        // eight: the results must not differ.
        for (bool eightLanes : {wide, false}) {
            WideNeighbourScan = eightLanes;
            std::vector<Ref<TBody>> boxes = scenes::BuildSoftBoxScene(k.options);
            TColEvent::SetMode(TColEvent::MODE_DISCARD);
            EXPECT_EQ(hashAfter(k.steps), k.hash)
                << k.name << (eightLanes ? ", eight lanes" : ", one lane") << std::hex << " 0x"
                << scenes::PositionsHash();
        }
    }
    WideNeighbourScan = wide;
}

// Hooks and masses of the caller's own types run caller code in the middle of a step,
// which takes the step off its fast path; the results must not change with the path.
class CallersMass : public TMass {};

Ref<TMass> callersMass(float x, float y) {
    Ref<TMass> m(new CallersMass);
    m->name = "Mass";
    m->Position(x, y);
    m->mass = 2;
    m->radius = 15;
    m->friction = 0.3f;
    m->colGroup = static_cast<float>(TPhysics::autoColGroup--);
    return m;
}

TEST_F(WorldTest, CallerCodeInTheStepKeepsTheResults) {
    const scenes::SoftBoxOptions crowded{300, 1000, 16, 1, 2, 9};
    struct Case {
        const char* name;
        bool hook;
        bool callersMasses;
        std::uint64_t hash;
    } cases[] = {
        {"observing hook", true, false, 0xd6ae86f585420a15ull},
        {"caller's masses among the boxes", false, true, 0xf232cb932e8485f3ull},
        {"both", true, true, 0xf232cb932e8485f3ull},
    };
    for (const Case& k : cases) {
        std::vector<Ref<TBody>> boxes = scenes::BuildSoftBoxScene(crowded);
        std::vector<Ref<TMass>> extra;
        if (k.callersMasses) {
            // Every tenth box goes, and the caller's masses take the freed slots.
            for (size_t b = 3; b < boxes.size(); b += 10) boxes[b] = nullptr;
            for (int n = 0; n < 90; ++n) {
                extra.push_back(callersMass(Rnd(20, 980), Rnd(20, 980)));
                extra.back()->AddRef();
            }
        }
        long seen = 0;
        const int handle = k.hook ? AddHook(TColEvent::eventHookId,
                                            [&seen](int, Ref<TObject> data, Ref<TObject>) {
                                                ++seen;
                                                return data;
                                            },
                                            nullptr, 0)
                                  : 0;
        TColEvent::SetMode(TColEvent::MODE_UPDATE);
        EXPECT_EQ(hashAfter(60), k.hash) << k.name << std::hex << " 0x" << scenes::PositionsHash();
        if (k.hook) {
            EXPECT_GT(seen, 1000) << k.name;
            RemoveHook(TColEvent::eventHookId, handle);
        }
    }
}

}  // namespace
}  // namespace pliant
