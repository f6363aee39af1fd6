#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <pliant/core/mass.hpp>
#include <pliant/core/detail/neighbour_scan.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/platform/hooks.hpp>
#include <pliant/platform/random.hpp>
#include <scenes/soft_box_scene.hpp>
#include <support/build_cost.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

// A fixed scene run for a fixed number of steps ends in a known state: any change to
// the order of the passes, the grid or a formula shows here. The hashes were taken
// from this implementation once; a deliberate change of results must update them.
void useWideScan(bool wide) {
    TWorldSettings settings = TPhysics::GetSettings();
    settings.wideNeighbourScan = wide;
    TPhysics::SetSettings(settings);
}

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
    // The grid's scan tests one neighbour at a time or, where the processor can, eight:
    // the results must not differ. Under sanitizers and validation, the scan the step
    // takes here is enough (the borderline test below compares the two scans there).
    std::vector<bool> scans = {ProcessorHasWideLanes()};
    if (!testing::HEAVY_BUILD) scans.push_back(false);
    for (const Case& k : cases) {
        for (bool eightLanes : scans) {
            std::vector<Ref<TBody>> boxes = scenes::BuildSoftBoxScene(k.options);
            useWideScan(eightLanes);
            TColEvent::SetMode(TColEvent::MODE_DISCARD);
            EXPECT_EQ(hashAfter(k.steps), k.hash)
                << k.name << (eightLanes ? ", eight lanes" : ", one lane") << std::hex << " 0x"
                << scenes::PositionsHash();
        }
    }
}

// Pairs of discs that barely overlap or barely touch once the float rounding is done,
// and values that no contact should meet: NaN and infinite positions, a negative reach,
// groups 0, -0 and NaN. Each scan decides every one of them in the same way, so one
// step leaves the same bits and the same events.
struct BorderlineResult {
    std::vector<std::uint32_t> bits;
    int contacts = 0;
};

BorderlineResult stepBorderlineScene(bool wide) {
    TPhysics::Create(800, 800, 0, 0, 1);
    useWideScan(wide);
    TPhysics::UseShiftedGrid(1);
    TPhysics::SetGridSize(16);
    TColEvent::SetMode(TColEvent::MODE_UPDATE);
    std::vector<Ref<TMass>> masses;
    const auto add = [&](float x, float y, float radius, float group) {
        masses.push_back(TMass::Create(x, y, 1, radius, 0.2f, 1));
        masses.back()->colGroup = group;
        masses.back()->AddRef();
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int group = 1;
    for (int k = 0; k < 360; ++k) {
        // Pairs 32 apart, each in its own spot: the second disc at the sum of the radii,
        // give or take a few units in the last place.
        const float x = 80.0f + 32.0f * static_cast<float>(k % 20), y = 80.0f + 32.0f * static_cast<float>(k / 20);
        const float ra = 1.0f + 4.0f * unit(random), rb = 1.0f + 4.0f * unit(random);
        const float angle = 6.2831853f * unit(random);
        const float d = std::nextafter((ra + rb), 0.0f) + static_cast<float>(k % 7 - 3) * 1e-6f * (ra + rb);
        add(x, y, ra, static_cast<float>(group++));
        add(x + d * std::cos(angle), y + d * std::sin(angle), rb, static_cast<float>(group++));
    }
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    add(20, 20, 5, 1000);
    add(nan, 22, 5, 1001);
    add(inf, 24, 5, 1002);
    add(24, 20, -5, 1003);
    add(22, 26, 5, nan);
    add(18, 18, 5, -0.0f);
    add(25, 25, 5, 1000);
    TPhysics::Update();
    BorderlineResult r;
    for (const Ref<TMass>& m : masses) {
        for (float v : {m->posX, m->posY, m->oldPosX, m->oldPosY}) r.bits.push_back(std::bit_cast<std::uint32_t>(v));
        m->SubRef();
    }
    while (Ref<TColEvent> e = TColEvent::Poll()) r.contacts += e->GetID() == TColEvent::MASS_MASS;
    return r;
}

TEST_F(WorldTest, EightLanesDecideBorderlineContactsAsOneLane) {
    if (!ProcessorHasWideLanes()) GTEST_SKIP() << "this processor scans one neighbour at a time only";
    const BorderlineResult oneLane = stepBorderlineScene(false);
    const BorderlineResult eightLanes = stepBorderlineScene(true);
    EXPECT_EQ(eightLanes.bits, oneLane.bits);
    EXPECT_EQ(eightLanes.contacts, oneLane.contacts);
    // Borderline both ways: some pairs met, some did not.
    EXPECT_GT(oneLane.contacts, 60);
    EXPECT_LT(oneLane.contacts, 300);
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
        // Under sanitizers and validation, "both" stands for the caller's masses alone:
        // it reaches the same known result through them and the hook.
        if (testing::HEAVY_BUILD && k.callersMasses && !k.hook) continue;
        std::vector<Ref<TBody>> boxes = scenes::BuildSoftBoxScene(crowded);
        std::vector<Ref<TMass>> extra;
        if (k.callersMasses) {
            // Every tenth box goes, and the caller's masses take the freed slots.
            for (size_t b = 3; b < boxes.size(); b += 10) boxes[b] = nullptr;
            for (int n = 0; n < 90; ++n) {
                // Drawn one by one, y first as the known results were: the order in which
                // a call's arguments are worked out is the compiler's choice.
                const float y = Rnd(20, 980);
                const float x = Rnd(20, 980);
                extra.push_back(callersMass(x, y));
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
