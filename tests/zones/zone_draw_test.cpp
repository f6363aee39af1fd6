/*
 * Checks what a zone sends to the drawing layer by reading the records the fixture's backend
 * collects. Each test places a zone, draws it, then compares the kind, coordinates and stored
 * graphics state of the records. Two tests first set a distinctive caller state and expect it back
 * unchanged. Records pile up until cleared, so a test that draws more than once empties the list
 * in between.
 */
#include <gtest/gtest.h>

#include <pliant/pliant.hpp>
#include <support/drawing_fixture.hpp>

using namespace pliant;
using gfx::DrawRecord;

namespace {

// An 800 x 600 window onto an 800 x 600 world: the view is the identity, so a world
// point is the window pixel of the same coordinates.
class ZoneDrawTest : public pliant::testing::DrawingTest {
protected:
    ZoneDrawTest() : DrawingTest(800, 600) {}

    // A caller state that every zone drawing must leave as it found it.
    static void SetCallerState() {
        // Colour, alpha, rotation, scale and origin all differ from neutral values, so a draw that
        // leaks its own state gives a visible difference.
        gfx::SetColor(128, 128, 128);
        gfx::SetAlpha(0.5f);
        gfx::SetBlend(gfx::BLEND_ALPHA);
        gfx::SetRotation(10);
        gfx::SetScale(2, 3);
        gfx::SetOrigin(7, 9);
    }
};

}  // namespace

TEST_F(ZoneDrawTest, OutlineTintsTheCallerStateAndRestoresIt) {
    Ref<TZone> zone = TZone::Create({0, 0, 100, 0, 100, 50}, TZone::LOOP, 0, 1, 1);
    zone->Position(10, 20);
    zone->SetColor(128, 64, 0);
    zone->SetAlpha(0.5f);
    zone->SetBlend(gfx::BLEND_LIGHT);
    SetCallerState();
    const gfx::State before = gfx::CurrentState();
    zone->Draw();
    EXPECT_EQ(gfx::CurrentState(), before);

    ASSERT_EQ(backend->records.size(), 3u);
    // The position (10, 20) is added to the vertices, so (100, 50) becomes (110, 70). The third
    // line closes the loop back to the first vertex.
    const float expect[3][4] = {{10, 20, 110, 20}, {110, 20, 110, 70}, {110, 70, 10, 20}};
    for (int k = 0; k < 3; ++k) {
        const DrawRecord& r = backend->records[k];
        EXPECT_EQ(r.kind, DrawRecord::Kind::Line);
        EXPECT_FLOAT_EQ(r.x, expect[k][0]);
        EXPECT_FLOAT_EQ(r.y, expect[k][1]);
        EXPECT_FLOAT_EQ(r.x2, expect[k][2]);
        EXPECT_FLOAT_EQ(r.y2, expect[k][3]);
        // The zone's colour scales the caller's: 128 is about half of full, so 128, 64, 0 come out
        // as 64, 32, 0. Alpha multiplies too, while the blend mode is the zone's alone.
        EXPECT_EQ(r.state.red, 64);
        EXPECT_EQ(r.state.green, 32);
        EXPECT_EQ(r.state.blue, 0);
        EXPECT_FLOAT_EQ(r.state.alpha, 0.25f);
        EXPECT_EQ(r.state.blend, gfx::BLEND_LIGHT);
        // The line ends are already world coordinates, so the caller's rotation and scale must not
        // apply on top.
        EXPECT_EQ(r.state.rotation, 0);
        EXPECT_EQ(r.state.scaleX, 1);
        EXPECT_EQ(r.state.scaleY, 1);
    }
}

TEST_F(ZoneDrawTest, EachStyleDrawsItsShape) {
    const std::vector<float> notch = {0, 0, 100, 0, 100, 100, 50, 20, 0, 100};
    struct Case {
        int style;
        std::size_t lines;
        std::size_t polys;
    };
    // Five vertices make four segments for LINE and a fifth, closing one for LOOP and HOLE. The
    // values 7 and -1 match no style and must draw nothing.
    const Case cases[] = {{TZone::LINE, 4, 0}, {TZone::LOOP, 5, 0}, {TZone::HOLE, 5, 0}, {TZone::FILL, 0, 1},
                          {7, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        backend->records.clear();
        Ref<TZone> zone = TZone::Create(notch, c.style, 0, 1, 1);
        zone->Position(30, 40);
        zone->Draw();
        std::size_t lines = 0, polys = 0;
        for (const DrawRecord& r : backend->records) {
            lines += r.kind == DrawRecord::Kind::Line;
            polys += r.kind == DrawRecord::Kind::Poly;
            if (r.kind == DrawRecord::Kind::Poly) {
                // The concave outline goes to the layer whole, placed at the zone.
                EXPECT_EQ(r.points, notch);
                // The points stay local to the zone here, so the position travels in the origin.
                EXPECT_FLOAT_EQ(r.state.originX, 30);
                EXPECT_FLOAT_EQ(r.state.originY, 40);
            }
        }
        EXPECT_EQ(lines, c.lines) << c.style;
        EXPECT_EQ(polys, c.polys) << c.style;
        // The total catches a record that is neither line nor poly.
        EXPECT_EQ(backend->records.size(), c.lines + c.polys) << c.style;
        zone->Free();
    }
}

TEST_F(ZoneDrawTest, PictureReplacesTheOutline) {
    Ref<TZone> zone = TZone::Create({0, 0, 100, 0, 100, 100}, TZone::FILL, 0, 1, 1);
    zone->Position(200, 100);
    zone->SetScale(2, 0.5f);
    zone->Rotate(30);
    zone->ImageSetScale(3, 4);
    Ref<TImage> picture = TImage::Create(8, 8);
    zone->ImageSet(picture);
    SetCallerState();
    const gfx::State before = gfx::CurrentState();
    zone->Draw();
    EXPECT_EQ(gfx::CurrentState(), before);
    ASSERT_EQ(backend->records.size(), 1u);
    const DrawRecord& r = backend->records[0];
    EXPECT_EQ(r.kind, DrawRecord::Kind::Image);
    EXPECT_EQ(r.image, picture);
    EXPECT_FLOAT_EQ(r.x, 200);
    EXPECT_FLOAT_EQ(r.y, 100);
    EXPECT_FLOAT_EQ(r.state.rotation, 30);
    // Zone scale times picture scale: 2 * 3 = 6 and 0.5 * 4 = 2. The caller's scale takes no part.
    EXPECT_FLOAT_EQ(r.state.scaleX, 6);
    EXPECT_FLOAT_EQ(r.state.scaleY, 2);
    EXPECT_EQ(r.state.red, 128);
}

TEST_F(ZoneDrawTest, QuadTreeCellsAtTheZonePosition) {
    Ref<TZone> zone = TZone::Create({0, 0, 100, 0, 100, 100, 0, 100}, TZone::FILL, 0, 1, 1);
    zone->Position(50, 60);
    zone->DrawQuadTree(1);
    ASSERT_EQ(backend->records.size(), 1u);
    const DrawRecord& rect = backend->records[0];
    EXPECT_EQ(rect.kind, DrawRecord::Kind::Rect);
    // The cell reaches one unit beyond the square on each side: 50 - 1 = 49, and 100 + 2 = 102.
    EXPECT_FLOAT_EQ(rect.x, 49);
    EXPECT_FLOAT_EQ(rect.y, 59);
    EXPECT_FLOAT_EQ(rect.width, 102);
    EXPECT_FLOAT_EQ(rect.height, 102);

    backend->records.clear();
    zone->DrawQuadTree(0);
    ASSERT_EQ(backend->records.size(), 6u);
    // Four sides, then the two diagonals; the far corner is 49 + 102 = 151 and 59 + 102 = 161.
    const float expect[6][4] = {{49, 59, 151, 59}, {151, 59, 151, 161}, {151, 161, 49, 161},
                                {49, 161, 49, 59},  {49, 59, 151, 161}, {49, 161, 151, 59}};
    for (int k = 0; k < 6; ++k) {
        const DrawRecord& line = backend->records[k];
        EXPECT_EQ(line.kind, DrawRecord::Kind::Line);
        EXPECT_FLOAT_EQ(line.x, expect[k][0]);
        EXPECT_FLOAT_EQ(line.y, expect[k][1]);
        EXPECT_FLOAT_EQ(line.x2, expect[k][2]);
        EXPECT_FLOAT_EQ(line.y2, expect[k][3]);
    }

    // A LOOP square at level 3 draws its twelve border cells.
    backend->records.clear();
    zone->SetStyle(TZone::LOOP);
    // Level 1 gave one cell, so level 3 halves it twice into 4 by 4; without the four inner cells,
    // twelve remain.
    zone->CalcQuadTree(3);
    zone->DrawQuadTree(1);
    EXPECT_EQ(backend->records.size(), 12u);
}
