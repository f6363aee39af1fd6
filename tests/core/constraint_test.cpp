/*
 * Checks TConstraint in two parts: the geometry of Satisfy and the getters, then the reference
 * counting that makes constraints and their masses active. Satisfy is called directly, without a
 * world step, so expected positions follow from one correction. Activation starts at the
 * constraint: its first reference registers both masses, its last one releases them, and a body
 * holds such a reference through its constraint list. Ref handles held by a test do not count
 * towards this.
 */
#include <gtest/gtest.h>

#include <pliant/bodies/body.hpp>
#include <pliant/core/constraint.hpp>
#include <pliant/core/mass.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

// One row is two masses, the constraint's rest length and stiffness, and the expected positions.
// The rows are filled by position, so the field order matters.
struct SatisfyCase {
    const char* name;
    float x1, y1, w1;
    bool frozen1;
    float x2, y2, w2;
    float rest, stiffness;
    float ex1, ey1, ex2, ey2;
};

// The correction is (distance - rest) * stiffness, split by the other mass's weight. For weights 1
// and 3 the excess is 28 - 20 = 8, so a moves 6 and b moves 2. With the first frozen and stiffness
// 0.5, b alone moves 10 * 0.5 = 5.
TEST_F(WorldTest, SatisfySharesTheCorrectionByWeight) {
    const SatisfyCase cases[] = {
        {"equal weights", 0, 0, 1, false, 30, 0, 1, 20, 1, 5, 0, 25, 0},
        {"first frozen, half stiff", 0, 0, 1, true, 30, 0, 1, 20, 0.5f, 0, 0, 25, 0},
        {"weights 1 and 3", 0, 0, 1, false, 28, 0, 3, 20, 1, 6, 0, 26, 0},
        {"compressed pushes apart", 0, 0, 1, false, 0, 10, 1, 20, 1, 0, -5, 0, 15},
        {"coincident masses stay", 7, 7, 1, false, 7, 7, 1, 20, 1, 7, 7, 7, 7},
    };
    for (const SatisfyCase& k : cases) {
        Ref<TMass> a = TMass::Create(k.x1, k.y1, k.w1, 1, 0, 1);
        Ref<TMass> b = TMass::Create(k.x2, k.y2, k.w2, 1, 0, 1);
        if (k.frozen1) a->Freeze();
        Ref<TConstraint> c = TConstraint::Create(a, b, k.rest, k.stiffness);
        c->Satisfy();
        EXPECT_FLOAT_EQ(a->posX, k.ex1) << k.name;
        EXPECT_FLOAT_EQ(a->posY, k.ey1) << k.name;
        EXPECT_FLOAT_EQ(b->posX, k.ex2) << k.name;
        EXPECT_FLOAT_EQ(b->posY, k.ey2) << k.name;
        // The previous positions stay: the correction becomes velocity.
        EXPECT_EQ(a->oldPosX, k.x1) << k.name;
        EXPECT_EQ(b->oldPosX, k.x2) << k.name;
    }
}

TEST_F(WorldTest, SatisfyMovesOnlyTheFreeMass) {
    Ref<TMass> a = TMass::Create(0, 0, 1, 1, 0, 1);
    Ref<TMass> b = TMass::Create(30, 0, 1, 1, 0, 1);
    b->Freeze();
    TConstraint::Create(a, b, 20, 1)->Satisfy();
    EXPECT_FLOAT_EQ(a->posX, 10.0f);
    EXPECT_EQ(b->posX, 30.0f);
    a->Freeze();
    // Position still moves a frozen mass. Back at 0 the pair is 10 too long again, so a correction
    // would show if either mass could move.
    a->Position(0, 0);
    TConstraint::Create(a, b, 20, 1)->Satisfy();
    EXPECT_EQ(a->posX, 0.0f);
    EXPECT_EQ(b->posX, 30.0f);
}

TEST_F(WorldTest, RestLengthAndStiffness) {
    Ref<TMass> a = TMass::Create(0, 0, 1, 1, 0, 1);
    Ref<TMass> b = TMass::Create(3, 4, 1, 1, 0, 1);
    Ref<TConstraint> c = TConstraint::Create(a, b, 0, 1);
    EXPECT_EQ(c->GetName(), "Con");
    EXPECT_EQ(c->GetMass1(), a);
    EXPECT_EQ(c->GetMass2(), b);
    EXPECT_FLOAT_EQ(c->GetRestLength(), 5.0f);
    // A rest length of zero or below means the current distance, here 5 from the 3-4-5 triangle.
    EXPECT_FLOAT_EQ(TConstraint::Create(a, b, -2, 1)->GetRestLength(), 5.0f);
    EXPECT_EQ(c->IsActive(), 0);

    // Create keeps a stiffness above 1 as given, whereas SetStiffness clamps to the range 0 to 1.
    Ref<TConstraint> over = TConstraint::Create(a, b, 10, 1.7f);
    EXPECT_FLOAT_EQ(over->GetStiffness(), 1.7f);
    over->SetStiffness(1.7f);
    EXPECT_EQ(over->GetStiffness(), 1.0f);
    over->SetStiffness(-1);
    EXPECT_EQ(over->GetStiffness(), 0.0f);
    over->SetRestLength(12);
    EXPECT_EQ(over->GetRestLength(), 12.0f);
    // Zero measures the distance anew, replacing the 12 set before.
    over->SetRestLength(0);
    EXPECT_FLOAT_EQ(over->GetRestLength(), 5.0f);
}

TEST_F(WorldTest, AngleLengthAndStress) {
    Ref<TMass> a = TMass::Create(0, 0, 1, 1, 0, 1);
    Ref<TMass> b = TMass::Create(0, 30, 1, 1, 0, 1);
    Ref<TConstraint> c = TConstraint::Create(a, b, 20, 1);
    // The angle is in degrees and points from the first mass to the second. Stress is length over
    // rest length, 30 / 20 = 1.5.
    EXPECT_FLOAT_EQ(c->GetAngle(), 90.0f);
    EXPECT_FLOAT_EQ(c->GetLength(), 30.0f);
    EXPECT_FLOAT_EQ(c->GetStress(), 1.5f);
    b->Position(-10, 0);
    EXPECT_FLOAT_EQ(c->GetAngle(), 180.0f);
}

TEST_F(WorldTest, ActivationRegistersBothMassesFirst) {
    Ref<TMass> a = TMass::Create(0, 0, 1, 1, 0, 1);
    Ref<TMass> b = TMass::Create(10, 0, 1, 1, 0, 1);
    Ref<TConstraint> c = TConstraint::Create(a, b, 0, 1);
    c->AddRef();
    // Masses and constraints are numbered in separate lists, so a and c both hold index 0.
    EXPECT_EQ(a->aIndex, 0);
    EXPECT_EQ(b->aIndex, 1);
    EXPECT_EQ(c->aIndex, 0);
    EXPECT_EQ(c->IsActive(), 1);
    EXPECT_EQ(TConstraint::CountActive(), 1);
    // A second reference and its release change nothing; only the last release deactivates the
    // constraint and resets its index to -1.
    c->AddRef();
    c->SubRef();
    EXPECT_EQ(TMass::CountActive(), 2);
    c->SubRef();
    EXPECT_EQ(c->aIndex, -1);
    EXPECT_EQ(TMass::CountActive(), 0);
    EXPECT_EQ(TConstraint::CountActive(), 0);
}

TEST_F(WorldTest, AssignAndFreeGoThroughTheBodysList) {
    Ref<TMass> a = TMass::Create(0, 0, 1, 1, 0, 1);
    Ref<TMass> b = TMass::Create(10, 0, 1, 1, 0, 1);
    Ref<TMass> c = TMass::Create(0, 10, 1, 1, 0, 1);
    Ref<TConstraint> ab = TConstraint::Create(a, b, 0, 1);
    Ref<TConstraint> ac = TConstraint::Create(a, c, 0, 1);
    Ref<TBody> body = TBody::New(), other = TBody::New();
    ab->Assign(body);
    // Assigning to the same body twice neither adds a reference nor a second list entry.
    ab->Assign(body);
    EXPECT_EQ(ab->refCounter, 1);
    EXPECT_EQ(body->conList.size(), 1u);
    // Freeing through a body that does not hold the constraint leaves its reference alone.
    ab->Free(other);
    EXPECT_EQ(ab->refCounter, 1);
    ac->Assign(body);
    // Two constraints share mass a: freeing one keeps it active.
    ab->Free(body);
    EXPECT_EQ(ab->IsActive(), 0);
    EXPECT_EQ(a->IsActive(), 1);
    EXPECT_EQ(b->IsActive(), 0);
    EXPECT_EQ(body->conList.size(), 1u);
    EXPECT_EQ(body->conList.front(), ac);
}

}  // namespace
}  // namespace pliant
