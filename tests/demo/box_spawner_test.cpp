/*
 * Drives a BoxSpawner frame by frame on the demo's world and checks when it releases boxes, where
 * they start and what it counts. Frames with Space down advance a counter that releases boxes and
 * returns to zero on the eleventh. Each release copies the template body into new active boxes,
 * which the physics step then moves. The spawner's own totals are compared with the engine's
 * registries, so a template with a different number of masses or constraints would show up here.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include <demo/box_spawner.hpp>
#include <demo/mass_extent.hpp>
#include <pliant/core/constraint.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/platform/recording_backend.hpp>

#include "demo/demo_fixture.hpp"

namespace demo::test {
namespace {

using namespace pliant;

using BoxSpawnerTest = DemoWorld;

TEST_F(BoxSpawnerTest, TappingSpaceReleasesNothingAndTheCountCarriesOver) {
    BoxSpawner boxes(boxBody);
    for (int frame = 0; frame < 10; ++frame) EXPECT_EQ(boxes.Frame(true), 0);
    // Frames without Space neither advance nor reset the counter, so the ten frames already held
    // still count afterwards.
    for (int frame = 0; frame < 30; ++frame) EXPECT_EQ(boxes.Frame(false), 0);
    EXPECT_EQ(boxes.spawnCounter(), 10);
    EXPECT_EQ(boxes.boxCount(), 0);
    EXPECT_EQ(TMass::CountActive(), 0);

    // The eleventh frame with Space down, after the pause, releases the first box.
    EXPECT_EQ(boxes.Frame(true), 1);
    EXPECT_EQ(boxes.boxCount(), 1);
    EXPECT_EQ(boxes.massTotal(), 5);
    EXPECT_EQ(boxes.conTotal(), 8);
    EXPECT_EQ(boxes.spawnCounter(), 0);
    EXPECT_EQ(boxes.Frame(true), 0);
}

TEST_F(BoxSpawnerTest, HeldSpaceReleasesOnEveryEleventhFrameAndBoxesStayInTheWorld) {
    BoxSpawner boxes(boxBody);
    MassExtent extent;
    std::vector<int> releaseFrames;
    for (int frame = 1; frame <= 300; ++frame) {
        if (boxes.Frame(true) > 0) releaseFrames.push_back(frame);
        TPhysics::Update();
        // The extent is taken after every step, not just at the end, so a box that left the world
        // and came back would still be caught.
        extent.IncludeActiveMasses();
    }
    // 300 / 11 gives 27 whole releases, at frames 11, 22 and so on up to 297; the last three
    // frames only advance the counter.
    ASSERT_EQ(releaseFrames.size(), 27u);
    for (std::size_t i = 0; i < releaseFrames.size(); ++i) EXPECT_EQ(releaseFrames[i], 11 * static_cast<int>(i + 1));

    // The counters grow by constants; the registries show they match the built-in box.
    EXPECT_EQ(boxes.boxCount(), 27);
    // 27 boxes of 5 masses and 8 constraints make 135 and 216.
    EXPECT_EQ(boxes.massTotal(), 135);
    EXPECT_EQ(boxes.conTotal(), 216);
    EXPECT_EQ(TMass::CountActive(), boxes.massTotal());
    EXPECT_EQ(TConstraint::CountActive(), boxes.conTotal());

    ASSERT_FALSE(extent.Empty());
    EXPECT_GE(extent.minX(), 0.0f);
    EXPECT_GE(extent.minY(), 0.0f);
    EXPECT_LE(extent.maxX(), WORLD_SIZE);
    EXPECT_LE(extent.maxY(), WORLD_SIZE);
}

TEST_F(BoxSpawnerTest, AReleasedBoxIsPlacedSpunAndPushedWithTheVerticalDriftDrawnFirst) {
    // The expected values are drawn from the same seed in the order the spawner draws them: x,
    // spin, vertical drift, horizontal drift. Reordering these lines, or the draws in the spawner,
    // breaks the match even though both drifts share one range.
    SeedRnd(7);
    const float x = Rnd(60, 7620);
    const float spin = Rnd(-45, 45);
    const float driftY = Rnd(-10, 10);
    const float driftX = Rnd(-10, 10);
    // Seeding again rewinds the generator, so the spawner receives the same four numbers.
    SeedRnd(7);

    BoxSpawner boxes(boxBody);
    for (int frame = 0; frame < 11; ++frame) boxes.Frame(true);
    ASSERT_EQ(boxes.boxList().size(), 1u);
    const Ref<TAdvBody>& box = boxes.boxList().front();

    // The reference mass (the centre) does not move in a spin about itself.
    const Ref<TMass> centre = box->MassGet(0);
    EXPECT_FLOAT_EQ(centre->posX, x + driftX);
    EXPECT_FLOAT_EQ(centre->posY, 3840.0f + driftY);
    // Velocity is the distance between the current and the old position. The drift moves only the
    // current one, so it sets both the offset from the start point and the speed.
    EXPECT_NEAR(centre->posX - centre->oldPosX, driftX, 1e-3f);
    EXPECT_NEAR(centre->posY - centre->oldPosY, driftY, 1e-3f);
    EXPECT_NEAR(box->GetRotation(), spin, 1e-3f);
    EXPECT_EQ(box->conList.size(), 8u);
    EXPECT_EQ(TMass::CountActive(), 5);
}

TEST_F(BoxSpawnerTest, TheTemplateIsNeverActivatedDrawnOrSimulated) {
    std::vector<std::pair<float, float>> before;
    for (int slot = 0; slot <= boxBody->MassMaxIndex(); ++slot) {
        before.emplace_back(boxBody->MassGet(slot)->posX, boxBody->MassGet(slot)->posY);
    }

    // Two boxes per release over 40 frames: releases at frames 11, 22 and 33 give the 6 boxes
    // expected below.
    BoxSpawner boxes(boxBody, 2);
    for (int frame = 0; frame < 40; ++frame) {
        boxes.Frame(true);
        TPhysics::Update();
    }
    ASSERT_EQ(boxes.boxCount(), 6);

    EXPECT_TRUE(boxBody->conList.empty());
    for (int slot = 0; slot <= boxBody->MassMaxIndex(); ++slot) {
        const Ref<TMass> mass = boxBody->MassGet(slot);
        SCOPED_TRACE(slot);
        // An index of -1 means the mass is in no registry, and a zero count means nothing ever
        // activated it.
        EXPECT_EQ(mass->aIndex, -1);
        EXPECT_EQ(mass->refCounter, 0);
        EXPECT_EQ(mass->posX, before[slot].first);
        EXPECT_EQ(mass->posY, before[slot].second);
    }

    // One picture per released box, each on its own box's top-left corner mass.
    Ref<gfx::RecordingBackend> recorder = gfx::RecordingBackend::New();
    // The recorder goes in only after the simulation, so its records come from DrawBoxes alone.
    // The fixture's TearDown removes it again.
    gfx::SetBackend(recorder);
    boxes.DrawBoxes();
    ASSERT_EQ(recorder->records.size(), boxes.boxList().size());
    for (std::size_t i = 0; i < boxes.boxList().size(); ++i) {
        const Ref<TMass> corner = boxes.boxList()[i]->MassGet(1);
        const gfx::DrawRecord& record = recorder->records[i];
        EXPECT_EQ(record.kind, gfx::DrawRecord::Kind::Image);
        EXPECT_NEAR(record.x, TPhysics::ScreenX(corner->posX, corner->posY), 1e-3f);
        EXPECT_NEAR(record.y, TPhysics::ScreenY(corner->posX, corner->posY), 1e-3f);
    }
}

TEST_F(BoxSpawnerTest, ManyBoxesPerReleaseCountEveryBox) {
    BoxSpawner boxes(boxBody, 4);
    // The counter returns to zero once per release, not once per box, so four boxes still cost
    // eleven frames.
    for (int frame = 0; frame < 11; ++frame) boxes.Frame(true);
    EXPECT_EQ(boxes.boxCount(), 4);
    EXPECT_EQ(boxes.massTotal(), 20);
    EXPECT_EQ(boxes.conTotal(), 32);
    EXPECT_EQ(TMass::CountActive(), 20);
    EXPECT_EQ(boxes.spawnCounter(), 0);
}

}  // namespace
}  // namespace demo::test
