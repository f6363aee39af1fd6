// The world's step settings, profile and counters: owned by the world, gone with it,
// and never a cause of a different result.

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include <pliant/core/constraint.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/zones/zone.hpp>
#include <scenes/cave_scene.hpp>
#include <scenes/soft_box_scene.hpp>
#include <support/second_thread.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

void useProfile(bool on) {
    TWorldSettings settings = TPhysics::GetSettings();
    settings.profile = on;
    TPhysics::SetSettings(settings);
}

TEST_F(WorldTest, SettingsAndCountersBelongToTheirWorld) {
    TWorldSettings settings = TPhysics::GetSettings();
    settings.splitMassPassFrom = 7;
    settings.profile = true;
    TPhysics::SetSettings(settings);
    TPhysics::Update();
    EXPECT_EQ(TPhysics::GetSettings().splitMassPassFrom, 7);
    EXPECT_EQ(TPhysics::GetCounters().steps, 1);

    // A new world starts from the defaults, whatever the last one was told.
    TPhysics::Create(800, 600, 0, 0, 1);
    EXPECT_EQ(TPhysics::GetSettings().splitMassPassFrom, TWorldSettings{}.splitMassPassFrom);
    EXPECT_FALSE(TPhysics::GetSettings().profile);
    EXPECT_EQ(TPhysics::GetCounters().steps, 0);

    // Without a world: the defaults, and setting them does nothing.
    TPhysics::Free();
    TPhysics::SetSettings(settings);
    EXPECT_EQ(TPhysics::GetSettings().splitMassPassFrom, TWorldSettings{}.splitMassPassFrom);
    EXPECT_EQ(TPhysics::GetProfile().step, 0.0f);
    EXPECT_EQ(TPhysics::GetCounters().steps, 0);
}

TEST_F(WorldTest, TheProfileCountsWhatTheStepDidAndChangesNothing) {
    const scenes::SoftBoxOptions options{300, 1000, 16, 1, 2, 9};
    std::uint64_t hashes[2];
    for (bool profiled : {false, true}) {
        std::vector<Ref<TBody>> boxes = scenes::BuildSoftBoxScene(options);
        useProfile(profiled);
        TColEvent::SetMode(TColEvent::MODE_UPDATE);
        for (int s = 0; s < 30; ++s) TPhysics::Update();
        hashes[profiled] = scenes::PositionsHash();
        const TStepProfile p = TPhysics::GetProfile();
        if (!profiled) {
            EXPECT_EQ(p.step, 0.0f);
            EXPECT_EQ(p.pairsTested, 0);
            EXPECT_EQ(p.massCount, 0);
            continue;
        }
        EXPECT_EQ(p.massCount, TMass::CountActive());
        EXPECT_EQ(p.constraintCount, TConstraint::CountActive());
        EXPECT_FALSE(p.referenceStep);
        EXPECT_GT(p.contacts, 0);
        EXPECT_GT(p.pairsTested, p.contacts);
        // Every contact of this step, and every wall contact, is an event.
        EXPECT_GE(p.events, p.contacts);
        EXPECT_GT(p.step, 0.0f);
        EXPECT_EQ(p.zones, 0.0f);
        EXPECT_LE(p.integrate + p.flush + p.constraints + p.massPass, p.step * 1.001f);
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

TEST_F(WorldTest, TheProfileTimesTheZonesWithinTheMassPass) {
    scenes::CaveScene scene = scenes::BuildCaveScene({200, true, 2000, 0.3f, 1, 2});
    useProfile(true);
    for (int s = 0; s < 5; ++s) TPhysics::Update();
    const TStepProfile p = TPhysics::GetProfile();
    EXPECT_GT(p.zones, 0.0f);
    EXPECT_LE(p.zones, p.massPass);
}

// The grid's rebuild goes to the helper thread only in a world whose mass pass may be
// shared: elsewhere the table would be left in the other core's cache for nothing.
TEST_F(WorldTest, TheHelperThreadWorksOnlyWhereThePassMayBeShared) {
    if (!testing::StepUsesASecondThread()) GTEST_SKIP() << "the step never uses a second thread here";
    struct Case {
        const char* name;
        bool collidingZone;
        int mode;
        bool helped;
    } cases[] = {
        {"events discarded, no zone", false, TColEvent::MODE_DISCARD, true},
        {"a colliding zone", true, TColEvent::MODE_DISCARD, false},
        {"events queued", false, TColEvent::MODE_UPDATE, false},
    };
    for (const Case& k : cases) {
        std::vector<Ref<TBody>> boxes = scenes::BuildSoftBoxScene({3200, 2400, 40, 1, 1, 3});
        ASSERT_GE(TMass::CountActive(), TWorldSettings{}.splitMassPassFrom);
        Ref<TZone> rock = k.collidingZone ? TZone::Create({100, 100, 140, 100, 120, 140}, TZone::FILL, 0.5f, -1, 3)
                                          : nullptr;
        TColEvent::SetMode(k.mode);
        for (int s = 0; s < 4; ++s) TPhysics::Update();
        EXPECT_EQ(TPhysics::GetCounters().helperTasks > 0, k.helped) << k.name;
    }
}

}  // namespace
}  // namespace pliant
