/*
 * Calls Collide directly on pairs of round masses and compares positions, velocities and the
 * queued event with numbers worked out by hand. No world step runs in these tests, so the result
 * comes from that one call. Separation changes posX and posY, while friction shows up as a shift
 * in the previous position, because velocity is the difference between the two. The friction
 * budget used throughout is overlap times friction coefficient.
 */
#include <gtest/gtest.h>

#include <pliant/core/mass.hpp>
#include <pliant/events/col_event.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

// The radii sum to 20 and the centres are 15 apart, so the overlap is 5. The lighter mass takes
// the share of the other's weight: a moves 5 * 3/4 = 3.75 and b moves 5 * 1/4 = 1.25.
TEST_F(WorldTest, CollideSharesTheOverlapByWeightAndReportsIt) {
    Ref<TMass> a = TMass::Create(0, 0, 1, 10, 0, 1);
    Ref<TMass> b = TMass::Create(15, 0, 3, 10, 0, 2);
    a->Collide(b);
    EXPECT_FLOAT_EQ(a->posX, -3.75f);
    EXPECT_FLOAT_EQ(b->posX, 16.25f);
    EXPECT_EQ(a->posY, 0.0f);
    EXPECT_EQ(a->oldPosX, 0.0f);  // separation becomes velocity
    Ref<TColEvent> e = TColEvent::Poll();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GetID(), TColEvent::MASS_MASS);
    EXPECT_EQ(e->GetMass1(), a);
    EXPECT_EQ(e->GetMass2(), b);
    // The contact point is where the separated circles touch, -3.75 + 10 = 6.25, and the force is
    // the overlap of 5.
    EXPECT_FLOAT_EQ(e->GetX(), 6.25f);
    EXPECT_FLOAT_EQ(e->GetY(), 0.0f);
    EXPECT_FLOAT_EQ(e->GetForce(), 5.0f);
}

// The budget is 5 * 0.5 = 2.5, more than the slide of 2, so oldPosY is pulled level with posY. The
// frozen mass takes no share, so a moves the whole 5.
TEST_F(WorldTest, SingleFrictionStopsASmallSlide) {
    Ref<TMass> b = TMass::Create(0, 0, 1, 10, 0.5f, 2);
    b->Freeze();
    Ref<TMass> a = TMass::Create(15, 0, 1, 10, 0.5f, 1);
    a->oldPosY = 2;
    a->Collide(b);
    EXPECT_FLOAT_EQ(a->posX, 20.0f);
    EXPECT_FLOAT_EQ(a->posY, 0.0f);
    EXPECT_NEAR(a->oldPosX, 15.0f, 1e-5f);
    EXPECT_NEAR(a->oldPosY, 0.0f, 1e-5f);
    EXPECT_EQ(b->posX, 0.0f);

    // The frozen one may also be the mass whose test runs: the other one moves.
    a->Position(15, 0);
    a->oldPosY = 2;
    b->Collide(a);
    EXPECT_FLOAT_EQ(a->posX, 20.0f);
    EXPECT_NEAR(a->oldPosY, 0.0f, 1e-5f);
}

TEST_F(WorldTest, SingleFrictionShortensALongSlide) {
    Ref<TMass> b = TMass::Create(0, 0, 1, 10, 0.5f, 2);
    b->Freeze();
    Ref<TMass> a = TMass::Create(15, 0, 1, 10, 0.5f, 1);
    a->oldPosY = 6;  // sliding 6 across the normal, budget 2.5
    a->Collide(b);
    // The slide drops from 6 to 6 - 2.5 = 3.5, and the velocity of 5 along the normal comes from
    // the separation alone.
    EXPECT_FLOAT_EQ(a->posY - a->oldPosY, -3.5f);
    EXPECT_FLOAT_EQ(a->posX - a->oldPosX, 5.0f);
}

TEST_F(WorldTest, MutualFrictionPullsTangentialVelocitiesTogether) {
    // Equal weights side by side, overlapping by 2, sliding past each other along y.
    Ref<TMass> a = TMass::Create(0, 0, 1, 10, 1, 1);
    Ref<TMass> b = TMass::Create(18, 0, 1, 10, 1, 2);
    a->SetVelocity(0, 3);
    b->SetVelocity(0, -1);
    a->Collide(b);
    // Budget 2 takes the relative half-difference (2) off whole: both keep the mean.
    EXPECT_FLOAT_EQ(a->GetVY(), 1.0f);
    EXPECT_FLOAT_EQ(b->GetVY(), 1.0f);
    // The overlap of 2 is shared equally, which gives 1 of outward velocity to either mass.
    EXPECT_FLOAT_EQ(a->GetVX(), -1.0f);
    EXPECT_FLOAT_EQ(b->GetVX(), 1.0f);

    Ref<TMass> c = TMass::Create(0, 100, 1, 10, 0.25f, 1);
    Ref<TMass> d = TMass::Create(18, 100, 1, 10, 0.25f, 2);
    c->SetVelocity(0, 3);
    d->SetVelocity(0, -1);
    c->Collide(d);
    // Budget 0.5 only: each loses 0.5 of its difference from the mean.
    EXPECT_FLOAT_EQ(c->GetVY(), 2.5f);
    EXPECT_FLOAT_EQ(d->GetVY(), -0.5f);
}

TEST_F(WorldTest, TouchingAndFrozenPairsDoNothing) {
    struct Case {
        const char* name;
        float distance;
        bool bothFrozen;
        bool collides;
    } cases[] = {
        {"exactly touching", 20, false, false},
        {"just overlapping", 19.9f, false, true},
        {"far on one axis", 25, false, false},
        {"both frozen", 10, true, false},
    };
    for (const Case& k : cases) {
        // Drops the event a previous case may have queued, since Peek below must only see this
        // one.
        TColEvent::Flush();
        Ref<TMass> a = TMass::Create(0, 0, 1, 10, 0, 1);
        Ref<TMass> b = TMass::Create(k.distance, 0, 1, 10, 0, 2);
        if (k.bothFrozen) {
            a->Freeze();
            b->Freeze();
        }
        a->Collide(b);
        EXPECT_EQ(static_cast<bool>(TColEvent::Peek()), k.collides) << k.name;
        EXPECT_EQ(a->posX != 0.0f, k.collides) << k.name;
    }
}

// With no distance there is no direction to push in, so the positions stay, yet friction and the
// event still apply.
TEST_F(WorldTest, CoincidentMassesAreNotSeparatedButRubAndReport) {
    Ref<TMass> a = TMass::Create(5, 5, 1, 10, 0.5f, 1);
    Ref<TMass> b = TMass::Create(5, 5, 1, 10, 0.5f, 2);
    a->SetVelocity(4, 0);
    a->Collide(b);
    EXPECT_EQ(a->posX, 5.0f);
    EXPECT_EQ(b->posX, 5.0f);
    // Budget (20 - 0.0001) * 0.5 exceeds the half-difference 2: both keep the mean.
    EXPECT_FLOAT_EQ(a->GetVX(), 2.0f);
    EXPECT_FLOAT_EQ(b->GetVX(), 2.0f);
    Ref<TColEvent> e = TColEvent::Poll();
    ASSERT_TRUE(e);
    EXPECT_FLOAT_EQ(e->GetForce(), 20.0f - 0.0001f);
}

}  // namespace
}  // namespace pliant
