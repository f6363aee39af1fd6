/*
 * Checks how a body's masses move together: centre of mass, linear and angular velocity, and the
 * effect of impulses and forces. The weighting and push tests build the same masses both as an
 * advanced and as a plain body, so one set of expected numbers holds for the two kinds. Motion is
 * set directly on the masses or through the body, then read back from the body or its masses. Only
 * the end of the angular velocity test steps the simulation. The last test covers the slot counts
 * of an advanced body's four tables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/bodies/body.hpp>
#include <pliant/core/physics.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

constexpr float PI = 3.14159265358979f;

// A body of masses given as (x, y, weight), either advanced (mass slots) or plain (the
// masses of a chain of constraints, each inner mass listed by two).
struct Shape {
    const char* name;
    // Builds a body from the list; each inner vector needs at least three values, since they are
    // indexed without a check.
    std::function<Ref<TBody>(const std::vector<std::vector<float>>&)> make;
};

Ref<TBody> AdvancedBody(const std::vector<std::vector<float>>& masses) {
    Ref<TAdvBody> body = TAdvBody::New();
    for (const auto& m : masses) body->MassAdd(m[0], m[1], m[2], 1, 0, 1);
    return body;
}

// Needs two masses or more: the body knows its masses only through constraints, so a single mass
// would form no pair and the body would stay empty.
Ref<TBody> PlainBody(const std::vector<std::vector<float>>& masses) {
    Ref<TBody> body = TBody::New();
    std::vector<Ref<TMass>> made;
    for (const auto& m : masses) made.push_back(TMass::Create(m[0], m[1], m[2], 1, 0, 1));
    // Writing k + 1 < size, not k < size - 1, keeps an empty list from wrapping the unsigned size
    // around.
    for (size_t k = 0; k + 1 < made.size(); ++k) TConstraint::Create(made[k], made[k + 1], 0, 1)->Assign(body);
    return body;
}

const Shape SHAPES[] = {{"advanced", AdvancedBody}, {"plain", PlainBody}};

TEST_F(WorldTest, CentreOfMassAndVelocityAreWeightedByEachMass) {
    struct Case {
        const char* name;
        std::vector<std::vector<float>> masses;
        float x, y;
    };
    // Weighted means: (0*1 + 4*3) / 4 = 3 for the first. The second weighs 6, so x = 6*1 / 6 = 1
    // and y = 9*3 / 6 = 4.5. With a total weight of 0 the plain mean is expected: (0 + 4) / 2 = 2
    // and (0 + 2) / 2 = 1.
    const Case cases[] = {
        {"weights 1 and 3", {{0, 0, 1}, {4, 0, 3}}, 3, 0},
        {"three", {{0, 0, 2}, {6, 0, 1}, {0, 9, 3}}, 1, 4.5f},
        {"weights of 0 count alike", {{0, 0, 0}, {4, 2, 0}}, 2, 1},
    };
    for (const Shape& shape : SHAPES) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(shape.name) + ": " + c.name);
            Ref<TBody> body = shape.make(c.masses);
            // No case expects -1, so an output left unwritten shows up as a failure.
            float x = -1, y = -1;
            body->GetCenterOfMass(x, y);
            EXPECT_NEAR(x, c.x, 1e-5f);
            EXPECT_NEAR(y, c.y, 1e-5f);
            // Moving every mass by the same push moves the centre at that velocity.
            for (const Ref<TMass>& m : body->GetMasses()) m->Move(0.5f, -2);
            float vx = 0, vy = 0;
            body->GetLinearVelocity(vx, vy);
            EXPECT_NEAR(vx, 0.5f, 1e-5f);
            EXPECT_NEAR(vy, -2.0f, 1e-5f);
        }
    }
}

TEST_F(WorldTest, APlainBodyCountsEachMassOnceAndAnAdvancedOneItsSlots) {
    Ref<TBody> plain = PlainBody({{0, 0, 1}, {10, 0, 1}, {20, 0, 1}});
    EXPECT_EQ(plain->GetMasses().size(), 3u) << "the middle mass is in two constraints";
    Ref<TAdvBody> advanced = TAdvBody::New();
    advanced->MassAdd(0, 0, 1, 1, 0, 1);
    advanced->MassAdd(8, 0, 1, 1, 0, 1);
    advanced->MassAdd(30, 0, 1, 1, 0, 1);
    // Leaves slots 0 and 2, so the centre is (0 + 30) / 2 = 15. Dividing by all three slots would
    // give 10.
    advanced->MassRemove(1);
    float x = 0, y = 0;
    advanced->GetCenterOfMass(x, y);
    EXPECT_FLOAT_EQ(x, 15.0f) << "holes hold no mass";

    // Without masses nothing is written.
    Ref<TBody> empty = TBody::New();
    // Values other than 0, so that a getter writing zeros would be noticed as well.
    x = 7, y = 8;
    empty->GetCenterOfMass(x, y);
    empty->GetLinearVelocity(x, y);
    EXPECT_EQ(x, 7.0f);
    EXPECT_EQ(y, 8.0f);
    EXPECT_EQ(empty->GetAngularVelocity(), 0.0f);
    EXPECT_EQ(empty->ApplyImpulse(1, 1), 0);
}

TEST_F(WorldTest, AnImpulseOrAForceChangesTheVelocityByItsSizeOverTheWeight) {
    for (const Shape& shape : SHAPES) {
        for (const bool force : {false, true}) {
            SCOPED_TRACE(std::string(shape.name) + (force ? " force" : " impulse"));
            Ref<TBody> body = shape.make({{0, 0, 1}, {4, 0, 3}});  // weighs 4
            // A start velocity other than 0 shows that the push is added to the motion and does
            // not replace it.
            for (const Ref<TMass>& m : body->GetMasses()) m->SetVelocity(1, 1);
            if (force) {
                body->ApplyForce(8, -4);
            } else {
                body->ApplyImpulse(8, -4);
            }
            // 8 / 4 = 2 and -4 / 4 = -1 on top of (1, 1) give (3, 0), the same for the light and
            // the heavy mass.
            for (const Ref<TMass>& m : body->GetMasses()) {
                EXPECT_NEAR(m->GetVX(), 3.0f, 1e-5f);
                EXPECT_NEAR(m->GetVY(), 0.0f, 1e-5f);
            }
            float vx = 0, vy = 0;
            body->GetLinearVelocity(vx, vy);
            EXPECT_NEAR(vx, 3.0f, 1e-5f);
            EXPECT_NEAR(vy, 0.0f, 1e-5f);
        }
    }
    // A frozen mass stays; the others gain no more for it.
    Ref<TAdvBody> body = TAdvBody::New();
    body->MassAdd(0, 0, 1, 1, 0, 1);
    body->MassAdd(4, 0, 1, 1, 0, 1);
    body->MassFreeze(0);
    // The frozen mass still counts in the weight: 4 / (1 + 1) = 2. Leaving it out would give the
    // free mass 4.
    body->ApplyImpulse(4, 0);
    EXPECT_EQ(body->MassGetVX(0), 0.0f);
    EXPECT_NEAR(body->MassGetVX(1), 2.0f, 1e-6f);
}

// A ring of 12 masses of radius 50 about (400, 300).
Ref<TAdvBody> Ring() {
    Ref<TAdvBody> ring = TAdvBody::New();
    for (int k = 0; k < 12; ++k) {
        const float a = 2 * PI * k / 12;
        // The weights run 1, 2, 3 and repeat, so equal weights sit a quarter turn apart and the
        // centre of mass stays at (400, 300) although the masses differ.
        ring->MassAdd(400 + 50 * std::cos(a), 300 + 50 * std::sin(a), 1 + k % 3, 2, 0, 1);
    }
    ring->ConAddAll(1);
    return ring;
}

TEST_F(WorldTest, TheAngularVelocityIsTheTurnOfTheLastStep) {
    for (const float degrees : {5.0f, -30.0f, 90.0f, 0.0f}) {
        SCOPED_TRACE(degrees);
        Ref<TAdvBody> ring = Ring();
        ring->Spin(degrees);  // a push: the turn becomes velocity
        EXPECT_NEAR(ring->GetAngularVelocity(), degrees, 1e-3f);
        ring->Move(3, 4);  // a push along: the turn stays
        EXPECT_NEAR(ring->GetAngularVelocity(), degrees, 1e-3f);
        // The registry holds its own reference to an advanced body, so leaving the scope would not
        // remove the ring.
        ring->Free();
    }
    // A ring spinning in the world keeps turning by about as much each step.
    TPhysics::SetIterations(4);
    Ref<TAdvBody> ring = Ring();
    ring->Activate();
    ring->Spin(3);
    // Ten steps; the tolerance of 0.15 below allows a loss of 5% of the 3 degrees.
    for (int s = 0; s < 10; ++s) TPhysics::Update();
    // The constraints' corrections of each step take a little of the turn.
    EXPECT_NEAR(ring->GetAngularVelocity(), 3.0f, 0.15f);
}

TEST_F(WorldTest, SlotCountsReachTheLastSlot) {
    Ref<TAdvBody> body = TAdvBody::New();
    EXPECT_EQ(body->MassSlotCount(), 0);
    EXPECT_EQ(body->ConSlotCount(), 0);
    EXPECT_EQ(body->RigSlotCount(), 0);
    EXPECT_EQ(body->ImageSlotCount(), 0);
    for (int k = 0; k < 3; ++k) body->MassAdd(10.0f * k, 0, 1, 1, 0, 1);
    body->ConAdd(0, 1, 0, 1);
    body->ConAdd(1, 2, 0, 1);
    body->ImageAdd(TImage::Create(2, 2));
    // The rig uses image 0, mass 2 and constraint 1, which joins masses 1 and 2, so neither
    // depends on mass 0, removed next.
    body->RigAdd(0, 2, 1, 0);
    body->MassRemove(0);  // a hole first: the counts still reach the last slot
    struct Case {
        const char* table;
        int count, maxIndex;
    };
    const Case cases[] = {{"mass", body->MassSlotCount(), body->MassMaxIndex()},
                          {"constraint", body->ConSlotCount(), body->ConMaxIndex()},
                          {"rig", body->RigSlotCount(), body->RigMaxIndex()},
                          {"image", body->ImageSlotCount(), body->ImageMaxIndex()}};
    for (const Case& c : cases) EXPECT_EQ(c.count, c.maxIndex + 1) << c.table;
    EXPECT_EQ(body->MassSlotCount(), 3);
    float last = 0;
    // The count is an upper bound for slot numbers, not the number of masses, hence the MassExists
    // check. Stopping after two slots, the number of masses left, would end at x = 10 and miss the
    // 20 in slot 2.
    for (int s = 0; s < body->MassSlotCount(); ++s) {
        if (body->MassExists(s)) last = body->MassGetX(s);
    }
    EXPECT_EQ(last, 20.0f);
}

}  // namespace
}  // namespace pliant
