/*
 * Checks a mass on its own, without running a step: how it is made, moved, frozen, activated,
 * copied and tied to a body. Velocity follows from movement, so a call that shifts only the
 * current position adds speed, while one that carries the previous position along does not.
 * Activation goes through a counter that several constraints can raise, and the registry slot in
 * aIndex follows that counter. Exact float comparisons work here because the inputs are whole
 * numbers or exact binary fractions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/core/constraint.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

// The friction of 1.7 is cut to 1 on creation, while group 3 is taken as given. An index of -1
// stands for "no slot".
TEST_F(WorldTest, CreateMakesAnInactiveMassAtRest) {
    Ref<TMass> m = TMass::Create(10, 20, 1, 5, 1.7f, 3);
    EXPECT_EQ(m->GetName(), "Mass");
    EXPECT_EQ(m->GetX(), 10.0f);
    EXPECT_EQ(m->GetY(), 20.0f);
    EXPECT_EQ(m->GetVelocity(), 0.0f);
    EXPECT_EQ(m->GetMass(), 1.0f);
    EXPECT_EQ(m->GetRadius(), 5.0f);
    EXPECT_EQ(m->GetFriction(), 1.0f);
    EXPECT_EQ(m->GetColGroup(), 3);
    EXPECT_EQ(m->IsActive(), 0);
    EXPECT_EQ(m->aIndex, -1);
    EXPECT_EQ(m->abID, -1);
    EXPECT_EQ(m->GetIndex(), -1);
    EXPECT_FALSE(m->GetAdvBody());

    Ref<TMass> plain = TMass::New();
    EXPECT_EQ(plain->name, "");
    EXPECT_EQ(plain->friction, 0.0f);
    EXPECT_EQ(plain->colGroup, 0.0f);
}

TEST_F(WorldTest, SettersClampOnlyFriction) {
    Ref<TMass> m = TMass::Create(0, 0, 1, 5, -3, 0);
    EXPECT_EQ(m->GetFriction(), 0.0f);
    m->SetFriction(0.25f);
    EXPECT_EQ(m->GetFriction(), 0.25f);
    m->SetFriction(2);
    EXPECT_EQ(m->GetFriction(), 1.0f);
    m->SetMass(-4);
    m->SetRadius(-1);
    EXPECT_EQ(m->GetMass(), -4.0f);
    EXPECT_EQ(m->GetRadius(), -1.0f);
    m->SetColGroup(7);
    EXPECT_EQ(m->GetColGroup(), 7);
    m->colGroup = -2.75f;
    // Reading the group as a whole number drops the fraction towards zero: -2.75 gives -2, not -3.
    EXPECT_EQ(m->GetColGroup(), -2);
}

TEST_F(WorldTest, MoveTranslatePositionAndVelocity) {
    Ref<TMass> m = TMass::Create(0, 0, 1, 5, 0, 1);
    m->Move(3, 0);
    EXPECT_EQ(m->GetX(), 3.0f);
    EXPECT_EQ(m->GetVX(), 3.0f);
    // Both positions shift here, so x goes from 3 to 6 while the velocity stays at the (3, 0) left
    // by Move.
    m->Translate(3, 1);
    EXPECT_EQ(m->GetX(), 6.0f);
    EXPECT_EQ(m->GetY(), 1.0f);
    EXPECT_EQ(m->GetVelocityX(), 3.0f);
    EXPECT_EQ(m->GetVelocityY(), 0.0f);
    m->Position(50, 60);
    float x = 0, y = 0;
    m->GetPosition(x, y);
    EXPECT_EQ(x, 50.0f);
    EXPECT_EQ(y, 60.0f);
    EXPECT_EQ(m->GetVelocity(), 0.0f);
    m->SetVelocity(1, 2);
    EXPECT_FLOAT_EQ(m->GetVelocity(), std::sqrt(5.0f));
    m->AddVelocity(1, -2);
    EXPECT_EQ(m->GetVX(), 2.0f);
    EXPECT_EQ(m->GetVY(), 0.0f);
}

// Freezing stops the calls that would give speed, Move included, but Translate and Position still
// place the mass. The refused pushes are not saved up: after Thaw the velocity is still zero.
TEST_F(WorldTest, FrozenMassIgnoresPushesButNotPlacement) {
    Ref<TMass> m = TMass::Create(0, 0, 1, 5, 0, 1);
    m->SetVelocity(4, 4);
    m->Freeze();
    EXPECT_EQ(m->IsFrozen(), 1);
    EXPECT_EQ(m->GetVelocity(), 0.0f);
    m->Move(5, 5);
    m->SetVelocity(1, 2);
    m->AddVelocity(1, 2);
    EXPECT_EQ(m->GetX(), 0.0f);
    EXPECT_EQ(m->GetVelocity(), 0.0f);
    m->Translate(2, 0);
    EXPECT_EQ(m->GetX(), 2.0f);
    m->Position(9, 9);
    EXPECT_EQ(m->GetX(), 9.0f);
    m->Thaw();
    EXPECT_EQ(m->IsFrozen(), 0);
    EXPECT_EQ(m->GetVelocity(), 0.0f);
}

TEST_F(WorldTest, ActivationIsCountedAndOnlyTheEdgesRegister) {
    Ref<TMass> shared = TMass::Create(0, 0, 1, 5, 0, 1);
    Ref<TMass> b = TMass::Create(10, 0, 1, 5, 0, 1);
    Ref<TMass> c = TMass::Create(0, 10, 1, 5, 0, 1);
    Ref<TConstraint> first = TConstraint::Create(shared, b, 0, 1);
    Ref<TConstraint> second = TConstraint::Create(shared, c, 0, 1);
    first->AddRef();
    second->AddRef();
    // Each constraint activates both its ends, so the shared mass is counted twice but registered
    // once: three active masses, not four.
    EXPECT_EQ(shared->refCounter, 2);
    EXPECT_EQ(TMass::CountActive(), 3);
    first->SubRef();
    EXPECT_EQ(shared->IsActive(), 1);
    EXPECT_EQ(b->IsActive(), 0);
    second->SubRef();
    EXPECT_EQ(shared->IsActive(), 0);
    EXPECT_EQ(shared->aIndex, -1);
    EXPECT_EQ(TMass::CountActive(), 0);

    // Below zero: no deactivation, and climbing back to zero activates nothing.
    shared->SubRef();
    EXPECT_EQ(shared->refCounter, -1);
    shared->AddRef();
    EXPECT_EQ(shared->refCounter, 0);
    EXPECT_EQ(shared->aIndex, -1);
    EXPECT_EQ(TMass::CountActive(), 0);
}

// The source is activated first, so that a copy taking over its counter, registry slot or grid
// entry would show. Only index survives of the slot numbers; abID goes back to -1.
TEST_F(WorldTest, CopyIsInactiveAndKeepsTheSlotInItsBody) {
    Ref<TMass> m = TMass::Create(4, 5, 2, 6, 0.5f, -1);
    m->SetVelocity(1, -1);
    m->index = 3;
    m->abID = 0;
    m->AddRef();
    Ref<TMass> c = m->Copy();
    EXPECT_NE(c, m);
    EXPECT_EQ(c->IsActive(), 0);
    EXPECT_EQ(c->aIndex, -1);
    EXPECT_EQ(c->abID, -1);
    EXPECT_EQ(c->index, 3);
    EXPECT_FALSE(TGrid::IsFiled(*c));
    EXPECT_EQ(c->GetX(), 4.0f);
    EXPECT_EQ(c->GetVX(), 1.0f);
    EXPECT_EQ(c->GetVY(), -1.0f);
    EXPECT_EQ(c->GetColGroup(), m->GetColGroup());
    EXPECT_EQ(c->GetFriction(), 0.5f);
    EXPECT_EQ(c->GetMass(), 2.0f);
    EXPECT_EQ(c->GetRadius(), 6.0f);
}

TEST_F(WorldTest, GetAdvBodyLooksTheBodyUpBySlot) {
    Ref<TAdvBody> body = TAdvBody::New();
    Ref<TMass> m = TMass::Create(0, 0, 1, 1, 0, 1);
    m->abID = body->aIndex;
    EXPECT_EQ(m->GetAdvBody(), body);
    // A negative slot, one that no body holds and one far too large must each give an empty
    // reference.
    for (int slot : {-1, 1, 5000}) {
        m->abID = slot;
        EXPECT_FALSE(m->GetAdvBody()) << slot;
    }
}

}  // namespace
}  // namespace pliant
