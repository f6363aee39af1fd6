/*
 * Checks the sandbox camera's mapping between world and screen, and the tool that drags a mass
 * with the mouse. The camera tests set a view, apply it, then read the result back through the
 * TPhysics conversions. The drag test grabs a mass, moves the target and pulls, with no simulation
 * step in between, so the changes come from the pull alone.
 */
#include <gtest/gtest.h>

#include <pliant/pliant.hpp>
#include <sandbox/core/camera.hpp>
#include <sandbox/core/drag_tool.hpp>

namespace sandbox {
namespace {

using namespace pliant;

// A world in a 1000 x 600 window whose right 300 pixels are the panel.
class CameraAndDrag : public ::testing::Test {
protected:
    void SetUp() override {
        gfx::SetGraphicsSize(1000, 600);
        TPhysics::Create(2000, 2000, 0, 0, 1);
        TPhysics::UseShiftedGrid(1);
        TPhysics::SetGridSize(32);
    }
    void TearDown() override {
        TPhysics::Free();
        gfx::SetGraphicsSize(0, 0);
    }
    const Viewport viewport{700, 600, 1000};
};

TEST_F(CameraAndDrag, TheCentreShowsInTheViewportsMiddleAtAnyTurn) {
    Camera camera;
    camera.Fit({500, 300, 1400, 600}, viewport);
    // The height would allow 600 / 600 = 1, so the smaller factor wins and the whole area fits.
    EXPECT_FLOAT_EQ(camera.zoom, 0.5f);  // 700 pixels for 1400 units
    for (float turn : {0.0f, 30.0f, -135.0f}) {
        camera.rotation = turn;
        camera.Apply(viewport);
        EXPECT_NEAR(TPhysics::ScreenX(500, 300), 350, 1e-3) << turn;
        EXPECT_NEAR(TPhysics::ScreenY(500, 300), 300, 1e-3) << turn;
    }
}

TEST_F(CameraAndDrag, ZoomKeepsThePointUnderTheCursorAndPanFollowsTheMouse) {
    Camera camera;
    camera.Fit({1000, 1000, 700, 600}, viewport);
    camera.rotation = 40;
    camera.Apply(viewport);
    const float x = TPhysics::SimX(120, 450), y = TPhysics::SimY(120, 450);
    camera.ZoomAt(3.0f, 120, 450, viewport);
    // Read without another Apply, so ZoomAt has to update the conversions itself; PanPixels below
    // is followed by one.
    EXPECT_NEAR(TPhysics::SimX(120, 450), x, 1e-2);
    EXPECT_NEAR(TPhysics::SimY(120, 450), y, 1e-2);
    EXPECT_FLOAT_EQ(camera.zoom, 3.0f);
    camera.PanPixels(-50, 25);
    camera.Apply(viewport);
    // The point under the cursor moves with the pan: 120 - 50 = 70 and 450 + 25 = 475.
    EXPECT_NEAR(TPhysics::ScreenX(x, y), 70, 1e-2);
    EXPECT_NEAR(TPhysics::ScreenY(x, y), 475, 1e-2);
}

TEST_F(CameraAndDrag, ThePullMovesTheHeldMassTowardsTheTargetAndDampsIt) {
    Ref<TMass> mass = TMass::Create(100, 100, 1, 10, 0.5f, -1);
    mass->AddRef();  // active without a body
    mass->SetVelocity(4, -2);
    DragTool drag;
    EXPECT_FALSE(drag.Grab(300, 300));  // nothing there
    ASSERT_TRUE(drag.Grab(105, 96));
    EXPECT_EQ(drag.Mass(), mass);
    drag.MoveTarget(200, 50);
    drag.strength = 0.5f;
    drag.Pull();
    // Half of the way to the target: 100 to 200 gives 150. The grab was 5 off centre, yet the
    // centre itself heads for the target; keeping that offset would give 147.5. Velocity shrinks
    // by the same share, from 4 to 2.
    EXPECT_FLOAT_EQ(mass->posX, 150);
    EXPECT_FLOAT_EQ(mass->posY, 75);
    EXPECT_FLOAT_EQ(mass->GetVX(), 2);
    EXPECT_FLOAT_EQ(mass->GetVY(), -1);
    drag.strength = 1.0f;
    drag.Pull();
    EXPECT_FLOAT_EQ(mass->posX, 200);
    EXPECT_FLOAT_EQ(mass->posY, 50);
    EXPECT_FLOAT_EQ(mass->GetVX(), 0);
    mass->SubRef();  // leaves the world: the next pull lets it go and moves nothing
    drag.MoveTarget(0, 0);
    drag.Pull();
    EXPECT_FALSE(drag.Mass());
    EXPECT_FLOAT_EQ(mass->posX, 200);
}

}  // namespace
}  // namespace sandbox
