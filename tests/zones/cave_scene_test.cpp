/*
 * Checks the cave's geometry first, then steps a populated cave to see that its zones contain the
 * masses. Both tests use the winding test against the wall outline as their measure of being
 * inside. They run without a fixture, so each builds its own world, and the event mode they change
 * is shared state.
 */
#include <gtest/gtest.h>

#include <pliant/pliant.hpp>
#include <pliant/zones/detail/winding.hpp>
#include <scenes/cave_scene.hpp>

using namespace pliant;

TEST(CaveScene, WallsAroundTheWorldAndRocksInside) {
    TPhysics::Create(7680, 7680, 0.5f, 0, 4);
    scenes::Cave cave = scenes::BuildCave();
    ASSERT_TRUE(cave.walls);
    EXPECT_EQ(cave.walls->GetStyle(), TZone::HOLE);
    EXPECT_EQ(cave.walls->VertCount(), 200);
    // Stops the test on a mismatch, since rocks[7] is read further down.
    ASSERT_EQ(cave.rocks.size(), 20u);
    // The 20 rocks plus the one wall zone.
    EXPECT_EQ(TZone::CountActive(), 21);
    const std::vector<float>& wall = cave.walls->area;
    for (float v : wall) {
        EXPECT_GT(v, 0);
        EXPECT_LT(v, 7680);
    }
    for (const Ref<TZone>& rock : cave.rocks) {
        EXPECT_EQ(rock->GetStyle(), TZone::FILL);
        EXPECT_GE(rock->VertCount(), 8);
        EXPECT_LE(rock->VertCount(), 16);
        // Every vertex of a rock lies inside the cave.
        for (int k = 0; k < rock->VertCount(); ++k) {
            // Rock vertices are stored as x, y pairs relative to the zone's offset; adding it puts
            // them in the same coordinates as the walls, which are passed with offset 0, 0.
            const float x = rock->area[2 * k] + rock->offsetX, y = rock->area[2 * k + 1] + rock->offsetY;
            EXPECT_TRUE(InsideByWinding(wall.data(), 200, 0, 0, x, y));
        }
    }
    // The same seed builds the same cave.
    TPhysics::Create(7680, 7680, 0.5f, 0, 4);
    scenes::Cave again = scenes::BuildCave();
    EXPECT_EQ(again.walls->area, cave.walls->area);
    EXPECT_EQ(again.rocks[7]->area, cave.rocks[7]->area);
}

TEST(CaveScene, BoxesStayInsideTheWalls) {
    scenes::CaveSceneOptions options;
    options.boxes = 400;
    scenes::CaveScene scene = scenes::BuildCaveScene(options);
    // Five masses for each of the 400 boxes.
    EXPECT_EQ(TMass::CountActive(), 2000);
    EXPECT_EQ(TZone::CountActive(), 21);
    TColEvent::SetMode(TColEvent::MODE_DISCARD);
    for (int s = 0; s < 400; ++s) TPhysics::Update();
    const std::vector<float>& wall = scene.cave.walls->area;
    int outside = 0, belowRocks = 0;
    TMass::ApplyToActive([&](Ref<TMass> m) {
        // Tests the mass's position only; its radius is not counted.
        outside += !InsideByWinding(wall.data(), 200, 0, 0, m->posX, m->posY);
        // y grows downwards, so this counts masses below 6144.
        belowRocks += m->posY > 0.8f * 7680;
        return 0;
    });
    EXPECT_EQ(outside, 0);
    EXPECT_GT(belowRocks, 0);  // they fell all the way to the cave floor

    options.zones = false;
    scenes::CaveScene still = scenes::BuildCaveScene(options);
    EXPECT_EQ(TZone::CountActive(), 0);
    EXPECT_EQ(TMass::CountActive(), 2000);
    TColEvent::SetMode(TColEvent::MODE_UPDATE);
}
