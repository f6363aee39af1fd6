// The free functions for what games reach for: user data, whole-body motion, slot
// counts and contact normals. Named here so that a missing one stops the build, and
// each checked to hand its call on.

#include <gtest/gtest.h>

#include <cstdint>

#include <pliant/api/procedural.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

// Makes a distinct pointer value out of a small integer. Nothing in these tests dereferences it,
// so it needs no object behind it.
void* Tag(std::uintptr_t n) { return reinterpret_cast<void*>(n); }

TEST_F(WorldTest, UserDataFunctionsStoreOnEachKind) {
    Ref<TMass> m = PointMassCreate(0, 0, 1, 1, 0, 1);
    Ref<TConstraint> c = ConstraintCreate(m, PointMassCreate(5, 0, 1, 1, 0, 1), 0, 1);
    Ref<TBody> b = BodyNew();
    Ref<TZone> z = ZoneCreate({0, 0, 10, 0}, TZone::LINE, 0, 1, 2);
    PointMassSetUserData(m, Tag(1));
    ConstraintSetUserData(c, Tag(2));
    BodySetUserData(b, Tag(3));
    ZoneSetUserData(z, Tag(4));
    EXPECT_EQ(PointMassGetUserData(m), Tag(1));
    EXPECT_EQ(ConstraintGetUserData(c), Tag(2));
    EXPECT_EQ(BodyGetUserData(b), Tag(3));
    EXPECT_EQ(ZoneGetUserData(z), Tag(4));
    // Reads through the object as well, which shows that the free function stored the pointer on
    // the mass itself.
    EXPECT_EQ(m->GetUserData(), Tag(1));
}

TEST_F(WorldTest, BodyMotionFunctionsHandTheirCallOn) {
    Ref<TAdvBody> body = AdvBodyNew();
    AdvBodyMassAdd(body, 0, 0, 1, 1, 0, 1);
    AdvBodyMassAdd(body, 4, 0, 3, 1, 0, 1);
    AdvBodyConAdd(body, 0, 1, 0, 1);
    float x = 0, y = 0;
    BodyGetCenterOfMass(body, x, y);
    // The centre is weighted by mass: weight 1 at x = 0 and weight 3 at x = 4 give 12 / 4 = 3.
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(BodyGetMasses(body).size(), 2u);
    BodyApplyImpulse(body, 4, 0);
    BodyApplyForce(body, 0, 8);
    BodyGetLinearVelocity(body, x, y);
    // Total mass is 4, so the impulse of 4 adds 1 along x and the force of 8 adds 2 along y. Both
    // show without a world update in between.
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 2.0f);
    EXPECT_EQ(BodyGetAngularVelocity(body), body->GetAngularVelocity());
    EXPECT_EQ(AdvBodyMassSlotCount(body), 2);
    EXPECT_EQ(AdvBodyConSlotCount(body), 1);
    EXPECT_EQ(AdvBodyRigSlotCount(body), 0);
    EXPECT_EQ(AdvBodyImageSlotCount(body), 0);
}

TEST_F(WorldTest, EventNormalFunctionsReadTheEvent) {
    // The normal and depth are written by hand, so no collision has to be simulated.
    Ref<TColEvent> e = ColEventCreate(PointMassCreate(0, 0, 1, 1, 0, 1), nullptr, 1, 2, 3);
    e->normalX = 0.6f;
    e->normalY = -0.8f;
    e->depth = 0.25f;
    float nx = 0, ny = 0;
    ColEventGetNormal(e, nx, ny);
    EXPECT_EQ(nx, 0.6f);
    EXPECT_EQ(ny, -0.8f);
    EXPECT_EQ(ColEventGetDepth(e), 0.25f);
}

}  // namespace
}  // namespace pliant
