/*
 * Checks the static world interface through the one current world, TPhysics::world: creating it,
 * changing its settings, freeing it, and calling it when none exists. Settings are written through
 * static calls and read back from the world object's fields. The later cases follow masses,
 * constraints and bodies through their registries, because Create and Free also decide what counts
 * as registered. A constraint brings its two masses in with its first reference and lets them go
 * with its last.
 */
#include <gtest/gtest.h>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/core/constraint.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/zones/zone.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

// The gravity arguments run vertical, then horizontal, so 0.5 must land in gravityY. Swapping them
// would still compile, as both are plain numbers.
TEST_F(WorldTest, CreateTakesVerticalGravityThird) {
    Ref<TPhysics> w = TPhysics::Create(800, 600, 0.5f, 0, 10);
    EXPECT_EQ(TPhysics::world, w);
    float minX = -1, minY = -1, maxX = -1, maxY = -1;
    TPhysics::GetBounds(minX, minY, maxX, maxY);
    EXPECT_EQ(minX, 0.0f);
    EXPECT_EQ(minY, 0.0f);
    EXPECT_EQ(maxX, 800.0f);
    EXPECT_EQ(maxY, 600.0f);
    EXPECT_EQ(w->gravityX, 0.0f);
    EXPECT_EQ(w->gravityY, 0.5f);
    EXPECT_EQ(w->i, 10);
    EXPECT_EQ(w->friction, 1.0f);
    EXPECT_EQ(w->gridsize, 8);
    EXPECT_EQ(w->gridon, 0);
    // Each ratio is the grid size over the world's extent on that axis: 8 / 800 = 0.01 across and
    // 8 / 600 down.
    EXPECT_FLOAT_EQ(w->ratiox, 0.01f);
    EXPECT_FLOAT_EQ(w->ratioy, 8.0f / 600.0f);
}

TEST_F(WorldTest, SettersStoreWhatTheyAreGiven) {
    // The corners are given in the wrong order on purpose. Each axis is sorted by itself, so x
    // becomes 0 to 100 and y becomes -20 to 50.
    TPhysics::SetBounds(100, 50, 0, -20);
    float b[4];
    TPhysics::GetBounds(b[0], b[1], b[2], b[3]);
    EXPECT_EQ(b[0], 0.0f);
    EXPECT_EQ(b[1], -20.0f);
    EXPECT_EQ(b[2], 100.0f);
    EXPECT_EQ(b[3], 50.0f);

    TPhysics::SetGravity(0.25f, -3);
    // Iterations and friction are kept as given, even when negative or above 1; only the bounds
    // are reordered.
    TPhysics::SetIterations(-4);
    TPhysics::SetFriction(7.5f);
    TPhysics::UseShiftedGrid(1);
    TPhysics& w = *TPhysics::world;
    EXPECT_EQ(w.gravityX, 0.25f);
    EXPECT_EQ(w.gravityY, -3.0f);
    EXPECT_EQ(w.i, -4);
    EXPECT_EQ(w.friction, 7.5f);
    EXPECT_EQ(w.gridon, 1);
}

TEST_F(WorldTest, GridSizeIsClampedAndFittedToTheBounds) {
    TPhysics::Create(7680, 7680, 0, 0, 1);
    TPhysics& w = *TPhysics::world;
    TPhysics::SetGridSize(4);
    EXPECT_EQ(w.gridsize, 8);
    TPhysics::SetGridSize(500);
    EXPECT_EQ(w.gridsize, 128);
    TPhysics::SetGridSize(128);
    // 128 / 7680 is 1/60, so a position times the ratio gives a cell number from 0 to 60.
    EXPECT_FLOAT_EQ(w.ratiox, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(w.ratioy, 1.0f / 60.0f);
    // SetBounds leaves the ratios to the next SetGridSize.
    TPhysics::SetBounds(0, 0, 1280, 640);
    EXPECT_FLOAT_EQ(w.ratiox, 1.0f / 60.0f);
    TPhysics::SetGridSize(64);
    EXPECT_FLOAT_EQ(w.ratiox, 0.05f);
    EXPECT_FLOAT_EQ(w.ratioy, 0.1f);
}

TEST_F(WorldTest, FreeClearsSettingsAndLeavesNoWorld) {
    // This reference keeps the world object alive after Free drops the static one, so its cleared
    // fields can still be read.
    Ref<TPhysics> w = TPhysics::world;
    TPhysics::SetGravity(1, 2);
    Ref<TMass> m = TMass::Create(10, 10, 1, 1, 0, 1);
    m->AddRef();
    ASSERT_EQ(TMass::CountActive(), 1);
    TPhysics::Free();
    EXPECT_FALSE(TPhysics::world);
    EXPECT_EQ(w->boundsMaxX, 0.0f);
    EXPECT_EQ(w->boundsMaxY, 0.0f);
    EXPECT_EQ(w->gravityX, 0.0f);
    EXPECT_EQ(w->gravityY, 0.0f);
    EXPECT_EQ(w->friction, 0.0f);
    EXPECT_EQ(w->i, 0);
    // The registries behave as empty until the next Create; the mass keeps its count.
    EXPECT_EQ(TMass::CountActive(), 0);
    int visited = 0;
    TMass::ApplyToActive([&](Ref<TMass>) { return ++visited; });
    EXPECT_EQ(visited, 0);
    EXPECT_EQ(m->refCounter, 1);
}

TEST_F(WorldTest, SecondCreateLeavesNothingRegistered) {
    Ref<TMass> a = TMass::Create(0, 0, 1, 1, 0, 1);
    Ref<TMass> b = TMass::Create(5, 0, 1, 1, 0, 1);
    Ref<TConstraint> c = TConstraint::Create(a, b, 0, 1);
    // The constraint's first reference activates both masses as well, which is why two masses
    // count as active below.
    c->AddRef();
    Ref<TAdvBody> body = TAdvBody::New();
    ASSERT_EQ(TMass::CountActive(), 2);
    ASSERT_EQ(TConstraint::CountActive(), 1);
    ASSERT_EQ(TAdvBody::CountAll(), 1);
    TPhysics::Create(800, 600, 0, 0, 1);
    EXPECT_EQ(TMass::CountActive(), 0);
    EXPECT_EQ(TConstraint::CountActive(), 0);
    EXPECT_EQ(TZone::CountActive(), 0);
    EXPECT_EQ(TAdvBody::CountAll(), 0);
}

TEST_F(WorldTest, NoWorldMeansNothingHappens) {
    TPhysics::Free();
    EXPECT_EQ(TPhysics::Update(), 0);
    EXPECT_EQ(TPhysics::SetGravity(1, 1), 0);
    EXPECT_EQ(TPhysics::SetGridSize(16), 0);
    float x = 7;
    // The same variable stands in for all four outputs, so a write to any of them would replace
    // the 7.
    TPhysics::GetBounds(x, x, x, x);
    EXPECT_EQ(x, 7.0f);

    // Activation counts the reference but registers and files nothing.
    Ref<TMass> a = TMass::Create(0, 0, 1, 1, 0, 1);
    Ref<TMass> b = TMass::Create(5, 0, 1, 1, 0, 1);
    Ref<TConstraint> c = TConstraint::Create(a, b, 0, 1);
    Ref<TBody> body = TBody::New();
    c->Assign(body);
    EXPECT_EQ(c->refCounter, 1);
    EXPECT_EQ(c->aIndex, -1);
    EXPECT_EQ(a->aIndex, -1);
    EXPECT_FALSE(TGrid::IsFiled(*a));
    EXPECT_EQ(TMass::CountActive(), 0);
    // Freeing the body drops the constraint's only reference, and the constraint in turn drops its
    // masses, so the counts balance without a world too.
    body->Free();
    EXPECT_EQ(c->refCounter, 0);
    EXPECT_EQ(a->refCounter, 0);

    // The body registry keeps its storage through Free, so a body still registers.
    Ref<TAdvBody> adv = TAdvBody::New();
    EXPECT_EQ(TAdvBody::CountAll(), 1);
    EXPECT_EQ(adv->aIndex, 0);
}

}  // namespace
}  // namespace pliant
