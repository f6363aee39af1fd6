/*
 * Checks the mapping between world and window coordinates, and the drawing calls that go through
 * it. A world point is taken relative to the draw coordinates, scaled by the zoom, turned by the
 * rotation and placed relative to the middle of the window; SimX and SimY run the same path
 * backwards. The drawing tests read what reached the recording backend and compare the graphics
 * state before and after each call, since the view is combined with the caller's state only while
 * drawing.
 */
#include <gtest/gtest.h>

#include <pliant/core/constraint.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/platform/gfx.hpp>
#include <pliant/platform/input.hpp>
#include <pliant/platform/recording_backend.hpp>
#include <support/drawing_fixture.hpp>

namespace pliant {
namespace {

using gfx::DrawRecord;

// A 768 x 768 window drawn into a recording backend.
class ViewTest : public testing::DrawingTest {
protected:
    ViewTest() : DrawingTest(768, 768) {}

    // Needs at least one recorded draw, as back() on an empty list is undefined.
    const DrawRecord& Last() { return backend->records.back(); }
};

TEST_F(ViewTest, NewWorldShowsWorldCoordinatesAsPixels) {
    TPhysics& w = *TPhysics::world;
    EXPECT_EQ(w.centerX, 384.0f);
    EXPECT_EQ(w.centerY, 384.0f);
    EXPECT_EQ(w.drawScale, 1.0f);
    EXPECT_EQ(w.drawIX, 1.0f);
    EXPECT_EQ(w.drawJY, 1.0f);
    // With the centre at 384 and scale 1 the offset is 384 - 384 * 1 = 0, which makes world and
    // window coordinates equal.
    EXPECT_EQ(w.drawOffsetX, 0.0f);
    EXPECT_EQ(TPhysics::ScreenX(12, 34), 12.0f);
    EXPECT_EQ(TPhysics::ScreenY(12, 34), 34.0f);
    TPhysics::UpdateTransform();
    EXPECT_EQ(TPhysics::ScreenX(12, 34), 12.0f);
}

TEST_F(ViewTest, PanZoomAndRotationMapWorldToWindow) {
    TPhysics::SetDrawCoords(3840, 3840);
    TPhysics::SetDrawZoom(0.1f);
    struct Case {
        // With zoom 0.1 around 3840, the point 7680 lands at (7680 - 3840) * 0.1 + 384 = 768, the
        // far edge of the window.
        float x, y, sx, sy;
    } cases[] = {{0, 0, 0, 0}, {7680, 7680, 768, 768}, {3840, 3840, 384, 384}};
    for (const Case& k : cases) {
        EXPECT_NEAR(TPhysics::ScreenX(k.x, k.y), k.sx, 1e-3f);
        EXPECT_NEAR(TPhysics::ScreenY(k.x, k.y), k.sy, 1e-3f);
    }
    TPhysics::SetDrawCoords(0, 0);
    TPhysics::SetDrawZoom(1);
    // A quarter turn carries +x onto +y, which is down the window: (10, 0) becomes (0, 10), then
    // (384, 394) once the middle is added.
    TPhysics::SetDrawRotation(90);
    EXPECT_NEAR(TPhysics::ScreenX(10, 0), 384.0f, 1e-4f);
    EXPECT_NEAR(TPhysics::ScreenY(10, 0), 394.0f, 1e-4f);
}

TEST_F(ViewTest, SimInvertsScreen) {
    for (float rot : {0.0f, 33.0f, -120.0f, 270.0f}) {
        for (float zoom : {0.1f, 1.0f, 2.5f}) {
            TPhysics::SetDrawCoords(100, -50);
            TPhysics::SetDrawZoom(zoom);
            TPhysics::SetDrawRotation(rot);
            const float x = 123.5f, y = -77.25f;
            // Each inverse needs both screen coordinates, because under rotation world x and y
            // each contribute to both.
            float sx = TPhysics::ScreenX(x, y), sy = TPhysics::ScreenY(x, y);
            EXPECT_NEAR(TPhysics::SimX(sx, sy), x, 1e-3f) << rot << " " << zoom;
            EXPECT_NEAR(TPhysics::SimY(sx, sy), y, 1e-3f) << rot << " " << zoom;
        }
    }
}

TEST_F(ViewTest, MouseAtTheMiddleIsTheCentre) {
    TPhysics::SetDrawCoords(1000, 2000);
    TPhysics::SetDrawZoom(0.5f);
    TPhysics::SetDrawRotation(30);
    // The middle of the window is the one point that neither zoom nor rotation moves, so it must
    // give back the draw coordinates themselves.
    input::SetMousePosition(384, 384);
    EXPECT_NEAR(TPhysics::MouseX(), 1000.0f, 1e-2f);
    EXPECT_NEAR(TPhysics::MouseY(), 2000.0f, 1e-2f);
}

TEST_F(ViewTest, TransformFollowsTheGraphicsSize) {
    // The middle moves to (200, 100), half the new size, and that is where the draw coordinates
    // must now appear.
    gfx::SetGraphicsSize(400, 200);
    TPhysics::SetDrawCoords(0, 0);
    EXPECT_EQ(TPhysics::ScreenX(0, 0), 200.0f);
    EXPECT_EQ(TPhysics::ScreenY(0, 0), 100.0f);
}

TEST_F(ViewTest, DrawingRestoresTheLayerState) {
    TPhysics::SetDrawCoords(500, 500);
    TPhysics::SetDrawZoom(0.5f);
    TPhysics::SetDrawRotation(15);
    gfx::SetScale(2, 2);
    gfx::SetRotation(10);
    gfx::SetOrigin(3, 4);
    gfx::SetColor(10, 20, 30);
    // Taken after all the setters, so each later comparison is against the caller's own scale,
    // rotation, origin and colour.
    const gfx::State before = gfx::CurrentState();
    Ref<TImage> image = TImage::Create(4, 4);
    Ref<TMass> a = TMass::Create(500, 500, 1, 10, 0, 1);
    Ref<TMass> b = TMass::Create(520, 500, 1, 10, 0, 1);

    TPhysics::DrawImage(image, 500, 500, 0);
    EXPECT_EQ(Last().kind, DrawRecord::Kind::Image);
    EXPECT_FLOAT_EQ(Last().state.scaleX, 1.0f);  // the caller's scale times the zoom
    // The caller's 10 degrees plus the view's 15.
    EXPECT_FLOAT_EQ(Last().state.rotation, 25.0f);
    EXPECT_FLOAT_EQ(Last().x, 384.0f);
    EXPECT_FLOAT_EQ(Last().y, 384.0f);
    EXPECT_EQ(gfx::CurrentState(), before);

    TPhysics::DrawPoly({0, 0, 10, 0, 10, 10}, 500, 500);
    EXPECT_EQ(Last().kind, DrawRecord::Kind::Poly);
    EXPECT_FLOAT_EQ(Last().state.scaleX, 0.5f);  // the zoom replaces the caller's scale
    // The caller's origin is added to the mapped position: 3 + 384 = 387 and 4 + 384 = 388.
    EXPECT_FLOAT_EQ(Last().state.originX, 387.0f);
    EXPECT_FLOAT_EQ(Last().state.originY, 388.0f);
    EXPECT_FLOAT_EQ(Last().state.rotation, 25.0f);
    EXPECT_EQ(gfx::CurrentState(), before);

    TPhysics::DrawRect(500, 500, 40, 20);
    EXPECT_EQ(Last().kind, DrawRecord::Kind::Rect);
    // The zoom goes into the size here: 40 * 0.5 = 20 wide and 20 * 0.5 = 10 high.
    EXPECT_FLOAT_EQ(Last().width, 20.0f);
    EXPECT_FLOAT_EQ(Last().height, 10.0f);
    EXPECT_FLOAT_EQ(Last().state.rotation, 25.0f);
    EXPECT_EQ(gfx::CurrentState(), before);

    a->Draw();  // an oval with the caller's rotation set aside, the view's kept
    EXPECT_EQ(Last().kind, DrawRecord::Kind::Oval);
    EXPECT_FLOAT_EQ(Last().state.rotation, 15.0f);
    // A radius of 10 gives a diameter of 20, halved by the zoom. The oval is placed by the corner
    // of its bounding box, world point (490, 490), not by its centre.
    EXPECT_FLOAT_EQ(Last().width, 10.0f);
    EXPECT_FLOAT_EQ(Last().x, TPhysics::ScreenX(490, 490));
    EXPECT_EQ(Last().state.red, 10);
    EXPECT_EQ(gfx::CurrentState(), before);

    TConstraint::Create(a, b, 0, 1)->Draw();
    EXPECT_EQ(Last().kind, DrawRecord::Kind::Line);
    EXPECT_TRUE(Last().lastPixel);
    EXPECT_FLOAT_EQ(Last().x, 384.0f);
    // The view's 15 degrees tilt the line, so its far end is at about 393.7, not 394.
    EXPECT_FLOAT_EQ(Last().x2, TPhysics::ScreenX(520, 500));
    EXPECT_FLOAT_EQ(Last().y2, TPhysics::ScreenY(520, 500));
    EXPECT_EQ(gfx::CurrentState(), before);
    // One record for each of the five draws, so none of them issued an extra primitive.
    EXPECT_EQ(backend->records.size(), 5u);
}

TEST_F(ViewTest, NothingIsDrawnWithoutAWorld) {
    // From here no world exists: masses can still be created, but drawing leaves no record and
    // ScreenX answers 0 instead of a mapped value.
    TPhysics::Free();
    TPhysics::DrawLine(0, 0, 1, 1);
    TMass::Create(0, 0, 1, 1, 0, 1)->Draw();
    EXPECT_TRUE(backend->records.empty());
    EXPECT_EQ(TPhysics::ScreenX(5, 5), 0.0f);
}

}  // namespace
}  // namespace pliant
