// Picking masses and zone vertices under the pointer, in world coordinates.
#include <gtest/gtest.h>

#include <cmath>

#include <editor/editor_support.hpp>
#include <pliant/platform/memory_stream.hpp>
#include <pliant/zones/quadtree.hpp>
#include <pliant/zones/zone.hpp>
#include <sandbox/editor/picking.hpp>
#include <sandbox/editor/zone_builder.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

editor::EditBody Box() {
    editor::Editor editor;
    EXPECT_TRUE(editor.Open(test::SourcePath("demo/media/box.plb")));
    return editor.Doc().body;
}

struct Pick {
    float x, y;
    int mass;
};

// The centre's disc (radius 30) reaches past the corners' discs (radius 20) in between
// them, and where discs overlap the higher slot wins.
TEST_F(WorldTest, MassUnderThePointer) {
    const editor::EditBody box = Box();
    const Pick cases[] = {{400, 300, 4}, {385, 285, 1}, {372, 300, 0}, {400, 329, 0}, {422, 280, 2},
                          {400, 331, -1}, {470, 300, -1}, {395, 240, -1}};
    for (const Pick& c : cases) EXPECT_EQ(editor::MassAt(box, c.x, c.y), c.mass) << c.x << ", " << c.y;
}

TEST_F(WorldTest, MassesInARubberBand) {
    const editor::EditBody box = Box();
    EXPECT_EQ(editor::MassesInBox(box, 415, 315, 385, 295), (std::vector<int>{0, 3, 4}));
    EXPECT_TRUE(editor::MassesInBox(box, 0, 0, 10, 10).empty());
}

// The picked vertex is where the library puts it: compared with the built zone's area.
TEST_F(WorldTest, ZoneVertexWhereTheLibraryPutsIt) {
    editor::EditZone zone;
    zone.vertices = {0, 0, 100, 0, 100, 40, 10, 60};
    zone.offsetX = 300;
    zone.offsetY = 200;
    zone.angle = 35;
    zone.scaleX = 2;
    zone.scaleY = 0.5f;
    std::string why;
    Ref<TZone> built = editor::BuildZone(zone, why);
    ASSERT_TRUE(built) << why;
    const std::vector<float> area = built->GetArea();
    for (int k = 0; k < 4; ++k) {
        float x = 0, y = 0;
        ASSERT_TRUE(editor::ZoneVertexInWorld(zone, k, x, y));
        EXPECT_NEAR(x, area[2 * k] + built->GetX(), 1e-3);
        EXPECT_NEAR(y, area[2 * k + 1] + built->GetY(), 1e-3);
        EXPECT_EQ(editor::ZoneVertexAt(zone, x + 1, y - 1, 3), k);
    }
    float x = 0, y = 0;
    EXPECT_FALSE(editor::ZoneVertexInWorld(zone, 4, x, y));
    EXPECT_EQ(editor::ZoneVertexAt(zone, 0, 0, 3), -1);
}

// The zone the edit view draws is the zone play and save build, vertex for vertex and
// cell for cell, but it takes no slot and no automatic group from the world.
TEST_F(WorldTest, ADetachedZoneIsTheBuiltZoneOutsideTheWorld) {
    editor::EditZone zone;
    zone.vertices = {0, 0, 100, 0, 120, 40, 10, 60};
    zone.style = TZone::HOLE;
    zone.offsetX = 300;
    zone.offsetY = 200;
    zone.angle = -20;
    zone.scaleX = 1.5f;
    zone.qtLevel = 5;
    std::string why;
    const int groupBefore = TPhysics::autoColGroup;
    const int zonesBefore = TZone::CountActive();
    Ref<TZone> detached = editor::BuildDetachedZone(zone, why);
    ASSERT_TRUE(detached) << why;
    EXPECT_EQ(detached->aIndex, -1);
    EXPECT_EQ(TZone::CountActive(), zonesBefore);
    EXPECT_EQ(TPhysics::autoColGroup, groupBefore);
    Ref<TZone> built = editor::BuildZone(zone, why);
    ASSERT_TRUE(built) << why;
    EXPECT_EQ(detached->GetArea(), built->GetArea());
    ASSERT_TRUE(detached->quadTree && built->quadTree);
    Ref<TMemoryStream> a = TMemoryStream::New(), b = TMemoryStream::New();
    detached->quadTree->Write(a);
    built->quadTree->Write(b);
    EXPECT_EQ(a->Bytes(), b->Bytes());
    zone.vertices = {5, 5};
    EXPECT_FALSE(editor::BuildDetachedZone(zone, why));
    EXPECT_NE(why.find("fewer than two vertices"), std::string::npos) << why;
}

// A point placed under the pointer lands where the pointer is, however the zone is
// turned and scaled; a zone flattened to a line has no inverse.
TEST(Picking, WorldPointsGoBackIntoTheZonesFrame) {
    editor::EditZone zone;
    zone.vertices = {0, 0};
    zone.offsetX = -40;
    zone.offsetY = 250;
    zone.scaleX = 1.5f;
    zone.scaleY = -0.75f;
    for (float angle : {0.0f, 35.0f, -120.0f, 180.0f}) {
        zone.angle = angle;
        for (const auto& [wx, wy] : {std::pair{0.0f, 0.0f}, {123.5f, -80.0f}, {-300.0f, 410.25f}}) {
            float zx = 0, zy = 0, x = 0, y = 0;
            ASSERT_TRUE(editor::ZonePointFromWorld(zone, wx, wy, zx, zy));
            zone.vertices = {zx, zy};
            ASSERT_TRUE(editor::ZoneVertexInWorld(zone, 0, x, y));
            EXPECT_NEAR(x, wx, 1e-3) << angle;
            EXPECT_NEAR(y, wy, 1e-3) << angle;
        }
    }
    zone.scaleY = 0.0f;
    float zx = 0, zy = 0;
    EXPECT_FALSE(editor::ZonePointFromWorld(zone, 10, 10, zx, zy));
}

}  // namespace
}  // namespace pliant
