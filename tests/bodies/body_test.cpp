/*
 * Checks how bodies hold constraints and how advanced bodies are registered. Assigning a
 * constraint to a body adds one to its refCounter, and Free, Clear or the end of the body takes
 * that one away again. At zero the constraint and its masses are no longer active, which the
 * global counts confirm. Advanced bodies differ in that the registry also holds them, so dropping
 * the last outside reference does not end them.
 */
#include <gtest/gtest.h>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/bodies/body.hpp>
#include <pliant/core/constraint.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

// Both masses are made for this constraint alone, so their active state follows its use and no
// other's.
Ref<TConstraint> newConstraint() {
    return TConstraint::Create(TMass::Create(0, 0, 1, 1, 0, 1), TMass::Create(10, 0, 1, 1, 0, 1), 0, 1);
}

TEST_F(WorldTest, BodyStartsEmptyAndNamed) {
    Ref<TBody> body = TBody::New();
    EXPECT_EQ(body->GetName(), "Body");
    EXPECT_TRUE(body->conList.empty());
    EXPECT_TRUE(body->GetConstraints().empty());
    body->SetName("Crate");
    EXPECT_EQ(body->GetName(), "Crate");
    EXPECT_EQ(body->Free(), 0);
    // Freeing a body that is already empty is allowed and also returns 0.
    EXPECT_EQ(body->Free(), 0);
}

TEST_F(WorldTest, FreeAndClearGiveBackOneReferencePerConstraint) {
    for (bool useClear : {false, true}) {
        Ref<TConstraint> a = newConstraint(), b = newConstraint();
        Ref<TBody> first = TBody::New(), second = TBody::New();
        // Constraint a goes into both bodies and b only into the first. Emptying the first must
        // therefore leave a at 1 and bring b to 0.
        a->Assign(first);
        b->Assign(first);
        a->Assign(second);
        EXPECT_EQ(a->refCounter, 2);
        useClear ? first->Clear() : first->Free();
        EXPECT_TRUE(first->conList.empty());
        EXPECT_EQ(a->refCounter, 1);
        EXPECT_EQ(b->refCounter, 0);
        EXPECT_EQ(b->GetMass1()->IsActive(), 0);
        useClear ? second->Clear() : second->Free();
        EXPECT_EQ(a->refCounter, 0);
        EXPECT_EQ(TConstraint::CountActive(), 0);
        EXPECT_EQ(TMass::CountActive(), 0);
        // An emptied body can be used again.
        b->Assign(first);
        EXPECT_EQ(b->refCounter, 1);
        first->Free();
    }
}

TEST_F(WorldTest, GetConstraintsIsAShallowCopy) {
    Ref<TConstraint> a = newConstraint(), b = newConstraint();
    Ref<TBody> body = TBody::New();
    a->Assign(body);
    b->Assign(body);
    auto list = body->GetConstraints();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.front(), a);
    EXPECT_EQ(list.back(), b);
    // Changes only the returned list: the body keeps both entries and a's count stays at 1.
    list.pop_front();
    EXPECT_EQ(body->conList.size(), 2u);
    EXPECT_EQ(a->refCounter, 1);
}

TEST_F(WorldTest, DroppingABodyReleasesItsConstraints) {
    Ref<TConstraint> c = newConstraint();
    {
        // The only reference to this plain body ends with the block, so its constraint must be
        // given back without a call to Free or Clear.
        Ref<TBody> body = TBody::New();
        c->Assign(body);
        EXPECT_EQ(TMass::CountActive(), 2);
    }
    EXPECT_EQ(c->refCounter, 0);
    EXPECT_EQ(TMass::CountActive(), 0);
}

TEST_F(WorldTest, AdvancedBodiesTakeBodyRegistrySlots) {
    Ref<TAdvBody> a = TAdvBody::New(), b = TAdvBody::New();
    // Slots 0 and 1 are right only when the registry is empty at the start of the test.
    EXPECT_EQ(a->aIndex, 0);
    EXPECT_EQ(b->aIndex, 1);
    EXPECT_EQ(a->GetName(), "Body");
    EXPECT_EQ(TAdvBody::CountAll(), 2);
    EXPECT_EQ(TAdvBody::AtSlot(1), b);
    EXPECT_FALSE(TAdvBody::AtSlot(2));
    std::vector<TAdvBody*> seen;
    TAdvBody::ApplyToAll([&](Ref<TAdvBody> body) {
        seen.push_back(body.get());
        return 0;
    });
    EXPECT_EQ(seen, (std::vector<TAdvBody*>{a.get(), b.get()}));
    // The registry keeps them alive, and keeps its storage through Free.
    TAdvBody* raw = a.get();
    a = nullptr;
    EXPECT_EQ(TAdvBody::AtSlot(0).get(), raw);
    TPhysics::Free();
    EXPECT_EQ(TAdvBody::CountAll(), 2);
}

}  // namespace
}  // namespace pliant
