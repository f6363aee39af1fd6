/*
 * Checks what a rig stores and what it draws, reading the drawing back from the records of the
 * recording backend. The tests combine the fixture's image and masses into rigs, set up a caller's
 * drawing state, draw, and compare both the record and the state left behind. Some set the world's
 * view too, which enters the recorded position, rotation and scale. The last test goes through a
 * body, where rigs name their parts by slot number.
 */
#include <gtest/gtest.h>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/bodies/rig.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/platform/gfx.hpp>
#include <pliant/platform/recording_backend.hpp>
#include <support/drawing_fixture.hpp>

namespace pliant {
namespace {

using gfx::DrawRecord;

// Rigs drawn into a recording backend, in an 800 x 600 window whose view is the identity.
class RigTest : public testing::DrawingTest {
protected:
    RigTest() : DrawingTest(800, 600) {}

    Ref<TImage> picture = TImage::Create(8, 8);
    // Both masses share x = 100 and lie 30 apart in y, so a constraint from top to below points
    // straight down the screen.
    Ref<TMass> top = TMass::Create(100, 50, 1, 1, 0, 1);
    Ref<TMass> below = TMass::Create(100, 80, 1, 1, 0, 1);
};

TEST_F(RigTest, CreateSetsItsArgumentsAndDefaults) {
    Ref<TConstraint> con = TConstraint::Create(top, below, 0, 1);
    Ref<TRig> rig = TRig::Create(picture, top, con, 12);
    EXPECT_EQ(rig->GetName(), "Rig");
    EXPECT_EQ(rig->GetImage(), picture);
    EXPECT_EQ(rig->GetMass(), top);
    EXPECT_EQ(rig->GetConstraint(), con);
    EXPECT_EQ(rig->GetAngle(), 12.0f);
    float sx, sy;
    rig->GetScale(sx, sy);
    EXPECT_EQ(sx, 1.0f);
    EXPECT_EQ(sy, 1.0f);
    int r, g, b;
    rig->GetColor(r, g, b);
    // No channel can exceed 255, so the sum reaches 765 only when all three are at their maximum.
    EXPECT_EQ(r + g + b, 3 * 255);
    EXPECT_EQ(rig->GetAlpha(), 1.0f);
    EXPECT_EQ(rig->GetBlend(), 1);
    // A rig made on its own has no slot and no body until a body takes it in.
    EXPECT_EQ(rig->GetIndex(), -1);
    EXPECT_FALSE(rig->GetAdvBody());
    // The default name comes from Create; a rig from New has an empty one.
    EXPECT_EQ(TRig::New()->GetName(), "");
}

TEST_F(RigTest, ColourAndAlphaClamp) {
    Ref<TRig> rig = TRig::New();
    int r, g, b;
    rig->SetColor(300, -5, 128);
    rig->GetColor(r, g, b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 128);
    // Each value in range must come back exactly, which would fail if storing or reading a channel
    // lost a step to rounding. The second channel runs the opposite way, so swapped channels would
    // show.
    for (int v = 0; v <= 255; ++v) {
        rig->SetColor(v, 255 - v, v);
        rig->GetColor(r, g, b);
        ASSERT_EQ(r, v);
        ASSERT_EQ(g, 255 - v);
    }
    rig->SetAlpha(1.5f);
    EXPECT_EQ(rig->GetAlpha(), 1.0f);
    rig->SetAlpha(-1);
    EXPECT_EQ(rig->GetAlpha(), 0.0f);
    rig->SetScale(-2, 300);  // scale and blend are stored as given
    float sx, sy;
    rig->GetScale(sx, sy);
    EXPECT_EQ(sx, -2.0f);
    EXPECT_EQ(sy, 300.0f);
    rig->SetBlend(42);
    EXPECT_EQ(rig->GetBlend(), 42);
}

TEST_F(RigTest, DrawMultipliesTheCallersColourAndRestoresTheState) {
    Ref<TRig> rig = TRig::Create(picture, top, nullptr, 0);
    rig->SetColor(255, 128, 0);
    rig->SetAlpha(0.5f);
    rig->SetBlend(3);
    rig->SetScale(2, 3);
    gfx::SetColor(128, 128, 128);
    gfx::SetAlpha(1.0f);
    gfx::SetScale(5, 5);
    gfx::SetRotation(17);
    gfx::SetBlend(2);
    // Taken after the caller's settings and before Draw, which must put back every one of them
    // although it uses its own.
    const gfx::State before = gfx::CurrentState();

    rig->Draw();
    ASSERT_EQ(backend->records.size(), 1u);
    const DrawRecord& drawn = backend->records[0];
    EXPECT_EQ(drawn.kind, DrawRecord::Kind::Image);
    EXPECT_EQ(drawn.image, picture);
    EXPECT_EQ(drawn.x, 100.0f);
    EXPECT_EQ(drawn.y, 50.0f);
    // Each channel is the caller's times the rig's over 255: 128 * 255 / 255 = 128, 128 * 128 /
    // 255 = 64.25, stored as 64, and 128 * 0 = 0.
    EXPECT_EQ(drawn.state.red, 128);
    EXPECT_EQ(drawn.state.green, 64);
    EXPECT_EQ(drawn.state.blue, 0);
    EXPECT_EQ(drawn.state.alpha, 0.5f);
    // The rig's blend mode replaces the caller's 2, where colour is multiplied.
    EXPECT_EQ(drawn.state.blend, 3);
    EXPECT_EQ(drawn.state.scaleX, 2.0f);  // the rig's scale replaces the caller's
    EXPECT_EQ(drawn.state.scaleY, 3.0f);
    // The caller's 17 degrees have no part in it: the rig's angle is 0, it has no constraint, and
    // the view is not turned.
    EXPECT_EQ(drawn.state.rotation, 0.0f);
    EXPECT_EQ(gfx::CurrentState(), before);
}

TEST_F(RigTest, DrawTurnsWithTheConstraintAndTheView) {
    Ref<TConstraint> con = TConstraint::Create(top, below, 0, 1);  // second mass straight below
    Ref<TRig> turned = TRig::Create(picture, top, con, 0);
    turned->Draw();
    // The constraint runs from (100, 50) to (100, 80). With y growing downward this is 90 degrees,
    // to which the rig adds its own angle of 0.
    EXPECT_NEAR(backend->records.back().state.rotation, 90.0f, 1e-4f);

    Ref<TRig> alone = TRig::Create(picture, top, nullptr, 30);
    TPhysics::SetDrawZoom(0.5f);
    TPhysics::SetDrawRotation(10);
    gfx::SetRotation(55);  // the caller's rotation is replaced, then restored
    alone->Draw();
    const DrawRecord& drawn = backend->records.back();
    // The rig's 30 degrees plus the view's 10. The scale is likewise the rig's 1 times the zoom of
    // 0.5.
    EXPECT_NEAR(drawn.state.rotation, 40.0f, 1e-4f);
    EXPECT_EQ(drawn.state.scaleX, 0.5f);
    EXPECT_EQ(drawn.x, TPhysics::ScreenX(100, 50));
    EXPECT_EQ(drawn.y, TPhysics::ScreenY(100, 50));
    EXPECT_EQ(gfx::GetRotation(), 55.0f);
}

// Create accepts a null image or mass; Draw then leaves without a record. A missing constraint
// alone does not stop it, as the tests above show.
TEST_F(RigTest, RigsWithoutImageOrMassDrawNothing) {
    TRig::Create(nullptr, top, nullptr, 0)->Draw();
    TRig::Create(picture, nullptr, nullptr, 0)->Draw();
    EXPECT_TRUE(backend->records.empty());
}

TEST_F(RigTest, BodyDrawsItsRigsInSlotOrderAndRestoresTheState) {
    Ref<TAdvBody> body = TAdvBody::New();
    body->MassAdd(10, 20, 1, 1, 0, 1);
    body->MassAdd(30, 40, 1, 1, 0, 1);
    body->ConAdd(0, 1, 0, 1);
    Ref<TImage> other = TImage::Create(2, 2);
    body->ImageAdd(picture);
    body->ImageAdd(other);
    // The arguments are image slot, mass slot, constraint slot or -1 for none, and angle. The
    // first rig uses image 1 and the second image 0, so slot order can be told from image order.
    body->RigAdd(1, 1, -1, 0);
    body->RigAdd(0, 0, 0, 0);
    body->RigAdd(0, 1, -1, 0);
    // The removed rig leaves an empty slot that Draw has to skip, hence two records and not three.
    body->RigRemove(2);
    gfx::SetColor(200, 100, 50);
    gfx::SetOrigin(3, 4);
    const gfx::State before = gfx::CurrentState();

    body->Draw();
    ASSERT_EQ(backend->records.size(), 2u);
    EXPECT_EQ(backend->records[0].image, other);
    EXPECT_EQ(backend->records[1].image, picture);
    EXPECT_EQ(backend->records[1].x, 10.0f);
    EXPECT_EQ(gfx::CurrentState(), before);

    // Masses and constraints draw only when asked, each in the caller's state.
    backend->records.clear();
    body->MassDrawAll();
    body->ConDrawAll();
    // Two ovals for the masses come first, then one line for the constraint.
    ASSERT_EQ(backend->records.size(), 3u);
    EXPECT_EQ(backend->records[0].kind, DrawRecord::Kind::Oval);
    EXPECT_EQ(backend->records[2].kind, DrawRecord::Kind::Line);
    EXPECT_EQ(backend->records[2].state.red, 200);
    EXPECT_EQ(gfx::CurrentState(), before);
}

}  // namespace
}  // namespace pliant
