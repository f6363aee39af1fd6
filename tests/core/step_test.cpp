/*
 * Runs the world for a few steps at a time on tiny hand-placed scenes and checks the results as
 * exact numbers: positions, contact events and the order in which the step calls masses and zones.
 * Events are read in two ways: polled from the queue after a step, where contacts may have been
 * merged, or caught one by one by a hook during it. Subclasses that override a virtual method
 * record what the step asks of them, or end the world in the middle of it. Most scenes use small
 * integers, so that a result can be worked out by hand and compared without a tolerance.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <pliant/bodies/body.hpp>
#include <pliant/core/constraint.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/platform/hooks.hpp>
#include <pliant/zones/zone.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::ActiveMass;
using testing::WorldTest;


// Records every contact the step reports, in order, while it lives.
class ContactLog {
public:
    // The hook captures this, so the log must stay where it was built and remove the hook before
    // it goes. It returns the event unchanged, so the step goes on as if nobody watched.
    ContactLog() {
        handle_ = AddHook(TColEvent::eventHookId, [this](int, Ref<TObject> data, Ref<TObject>) {
            events.push_back(RefCast<TColEvent>(data));
            forces.push_back(events.back()->force);  // the recorded event changes later
            return data;
        }, nullptr, 0);
    }
    ~ContactLog() { RemoveHook(TColEvent::eventHookId, handle_); }
    std::vector<std::pair<TMass*, TObject*>> Pairs() const {
        std::vector<std::pair<TMass*, TObject*>> out;
        for (const auto& e : events) out.emplace_back(e->obj1.get(), e->obj2.get());
        return out;
    }
    // Counted references: a logged event stays valid after the queue has let it go.
    std::vector<Ref<TColEvent>> events;
    std::vector<float> forces;

private:
    int handle_;
};

TEST_F(WorldTest, MassFallsOneTwoThreeUnitsPerStep) {
    TPhysics::Create(800, 600, 1, 0, 1);
    Ref<TMass> m = ActiveMass(100, 100, 1, 1);
    // Velocity is the distance from the previous position, so gravity 1 lengthens each step's move
    // by one: 100 + 1, + 2, + 3, + 4, + 5.
    const float expected[] = {101, 103, 106, 110, 115};
    for (float y : expected) {
        TPhysics::Update();
        EXPECT_EQ(m->posY, y);
        EXPECT_EQ(m->posX, 100.0f);
    }
}

TEST_F(WorldTest, WithoutIterationsMassesFlyFreely) {
    TPhysics::Create(100, 100, 0, 0, 0);
    Ref<TMass> a = ActiveMass(5, 50, 10, 1);
    Ref<TMass> b = ActiveMass(8, 50, 10, 2);
    Ref<TConstraint> c = TConstraint::Create(a, b, 50, 1);
    c->AddRef();
    a->SetVelocity(-3, 0);
    // Queued by hand before the step: the check at the end shows that a step empties the queue of
    // older events even when it runs no iteration.
    TColEvent::Report(*a, b.get(), 0, 0, 1);
    ASSERT_TRUE(TColEvent::Peek());
    TPhysics::Update();
    EXPECT_EQ(a->posX, 2.0f);  // inside the wall and the other mass, unconstrained
    EXPECT_EQ(b->posX, 8.0f);
    EXPECT_FALSE(TColEvent::Peek());
}

// The velocity of 5 is ignored, as y shows by staying at 300. Only the left bound moves the mass,
// from 3 to its radius, 10.
TEST_F(WorldTest, FrozenMassStaysButIsHeldInsideTheBounds) {
    Ref<TMass> m = ActiveMass(3, 300, 10, 1);
    m->SetVelocity(5, 5);
    m->Freeze();
    TPhysics::Update();
    EXPECT_EQ(m->posX, 10.0f);
    EXPECT_EQ(m->posY, 300.0f);
}

TEST_F(WorldTest, BoundsPushBackAndReportTheDepth) {
    Ref<TMass> m = ActiveMass(3, 300, 10, 1);
    TPhysics::Update();
    EXPECT_EQ(m->posX, 10.0f);
    EXPECT_EQ(m->oldPosX, 3.0f);  // the correction becomes velocity
    Ref<TColEvent> e = TColEvent::Poll();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GetID(), TColEvent::MASS_BOUNDS);
    EXPECT_EQ(e->GetMass1(), m);
    EXPECT_EQ(e->obj2, TPhysics::world);
    EXPECT_EQ(e->GetX(), 0.0f);
    EXPECT_EQ(e->GetY(), 300.0f);
    // The depth is the radius less the distance to the wall: 10 - 3 = 7.
    EXPECT_EQ(e->GetForce(), 7.0f);
    EXPECT_FALSE(TColEvent::Poll());
}

TEST_F(WorldTest, EachSideReportsItsOwnPoint) {
    struct Case {
        float x, y, ex, ey, force;
    } cases[] = {
        {795, 300, 800, 300, 5},  // max x
        {400, 2, 400, 0, 8},      // min y
        {400, 599, 400, 600, 9},  // max y
    };
    for (const auto& k : cases) {
        // A fresh world drops the last case's mass, so the event polled belongs to this one. The
        // force is again the depth, for example 795 + 10 - 800 = 5 on the right.
        TPhysics::Create(800, 600, 0, 0, 1);
        Ref<TMass> m = ActiveMass(k.x, k.y, 10, 1);
        TPhysics::Update();
        Ref<TColEvent> e = TColEvent::Poll();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->GetX(), k.ex);
        EXPECT_EQ(e->GetY(), k.ey);
        EXPECT_EQ(e->GetForce(), k.force);
    }
}

TEST_F(WorldTest, RepeatedWallContactsOfOneStepMergeIntoOneEvent) {
    // A frozen anchor on the wall pulls the mass 5 units into it in every iteration.
    TPhysics::Create(800, 600, 0, 0, 3);
    Ref<TMass> anchor = TMass::Create(0, 300, 1, 0, 0, 0);
    anchor->Freeze();
    Ref<TMass> m = TMass::Create(10, 300, 1, 10, 0, 2);
    // Rest length 5 at full stiffness: the anchor cannot move, so the mass takes the whole
    // correction, from 10 to 5, and the wall then pushes it back to 10. Each of the three
    // iterations therefore makes a contact of depth 5.
    TConstraint::Create(anchor, m, 5, 1)->AddRef();
    {
        // The hook sees each contact on its own, while the queue adds them up to 5 + 5 + 5 = 15.
        // The block ends the log before the second step.
        ContactLog log;
        TPhysics::Update();
        ASSERT_EQ(log.events.size(), 3u);
        EXPECT_EQ(log.forces, (std::vector<float>{5, 5, 5}));
        EXPECT_EQ(log.events[0]->GetID(), TColEvent::MASS_BOUNDS);
    }
    Ref<TColEvent> e = TColEvent::Poll();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->force, 15.0f);
    EXPECT_FALSE(TColEvent::Poll());

    // Replacing keeps only the last contact's depth: 5 instead of 15.
    TColEvent::SetMode(TColEvent::MODE_REPLACE);
    TPhysics::Update();
    // A null second mass finds the bounds event, although its obj2 is the world.
    e = TColEvent::Seek(m, nullptr);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->force, 5.0f);
}

TEST_F(WorldTest, CornerContactsShareOneEvent) {
    Ref<TMass> corner = ActiveMass(5, 5, 10, 2);
    TPhysics::Update();
    Ref<TColEvent> e = TColEvent::Seek(corner, nullptr);
    ASSERT_TRUE(e);
    // Depth 5 against the left bound plus depth 5 against the top one: both contacts have the same
    // mass and the same world, so they merge.
    EXPECT_EQ(e->force, 10.0f);
    // The y contact came last: its point is (the corrected x, the top bound).
    EXPECT_EQ(e->x, 10.0f);
    EXPECT_EQ(e->y, 0.0f);
    EXPECT_EQ(TColEvent::eventQueue.Size(), 1u);
}

TEST_F(WorldTest, WallFrictionLimitsTheSlide) {
    // Sliding right at 2, pressed 1 unit into the floor (at 590 for radius 10).
    Ref<TMass> m = ActiveMass(100, 591, 10, 1);
    m->SetFriction(0.5f);
    m->oldPosX = 98;
    TPhysics::Update();
    EXPECT_EQ(m->posY, 590.0f);
    // Friction takes 0.75 from the slide of 2. The slide of 0.5 below is smaller than that, so it
    // is stopped and not turned round.
    EXPECT_FLOAT_EQ(m->posX - m->oldPosX, 1.25f);

    Ref<TMass> slow = ActiveMass(300, 591, 10, 2);
    slow->SetFriction(0.5f);
    slow->oldPosX = 299.5f;
    TPhysics::Update();
    EXPECT_EQ(slow->posX, slow->oldPosX);  // 0.5 is within the limit: the slide stops
}

TEST_F(WorldTest, GroupsDecideWhoCollides) {
    TPhysics::UseShiftedGrid(1);
    // Both pairs lie 5 apart with radii that add up to 20, so a collision would show in x.
    Ref<TMass> a = ActiveMass(100, 100, 10, 4);
    Ref<TMass> b = ActiveMass(105, 100, 10, 4);   // same group as a: passes through
    Ref<TMass> ghost = ActiveMass(300, 300, 10, 0);
    Ref<TMass> c = ActiveMass(305, 300, 10, 5);  // meets a group-0 mass: nothing
    TPhysics::Update();
    EXPECT_EQ(a->posX, 100.0f);
    EXPECT_EQ(b->posX, 105.0f);
    EXPECT_EQ(ghost->posX, 300.0f);
    EXPECT_EQ(c->posX, 305.0f);
    EXPECT_FALSE(TColEvent::Peek());
    ghost->Position(-50, 300);
    TPhysics::Update();
    EXPECT_EQ(ghost->posX, 10.0f);  // but the bounds hold it
}

// A mass that logs every test the step asks of it.
class RecordingMass : public TMass {
public:
    // The masses of a test share one log, which gives the order of calls across all of them. It is
    // held by reference and must outlive them.
    explicit RecordingMass(std::vector<std::pair<TMass*, TMass*>>& log) : log_(log) {}
    int Collide(Ref<TMass> other) override {
        log_.emplace_back(this, other.get());
        return TMass::Collide(other);
    }

private:
    std::vector<std::pair<TMass*, TMass*>>& log_;
};

using Calls = std::vector<std::pair<TMass*, TMass*>>;

Ref<TMass> recordingMass(Calls& log, float x, float y, int group) {
    // Built with new because the type is the test's own, so the fields are filled in by hand.
    Ref<TMass> m(new RecordingMass(log));
    m->Position(x, y);
    m->radius = 1;
    m->mass = 1;
    m->colGroup = static_cast<float>(group);
    m->AddRef();
    return m;
}

// Four masses make six pairs. The last two share group 3 and are skipped, which leaves five calls,
// each made on the mass in the lower slot. Two iterations repeat the same five in the same order.
TEST_F(WorldTest, BruteForceTestsEachPairOnceInSlotOrder) {
    TPhysics::Create(800, 600, 0, 0, 2);
    Calls calls;
    Ref<TMass> m0 = recordingMass(calls, 100, 100, 1);
    Ref<TMass> m1 = recordingMass(calls, 300, 100, 2);
    Ref<TMass> m2 = recordingMass(calls, 500, 100, 3);
    Ref<TMass> same = recordingMass(calls, 700, 100, 3);
    TPhysics::Update();
    const Calls once = {{m0.get(), m1.get()}, {m0.get(), m2.get()}, {m0.get(), same.get()},
                        {m1.get(), m2.get()}, {m1.get(), same.get()}};
    Calls twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(calls, twice);
}

// Unlike brute force, the grid tests each pair from both sides. Cell (1, 1) starts as a, d.
// Re-filing a makes it d, a, so a meets b in column 0, then c and d in column 1, and b and c both
// find d before a. Re-filing d turns the cell back to a, d before d's own scan.
TEST_F(WorldTest, GridScansRefiledNeighbourCellsColumnByColumn) {
    TPhysics::Create(800, 800, 0, 0, 1);  // 8 cells of 100
    TPhysics::UseShiftedGrid(1);
    Calls calls;
    // The raw pointers stay good after the returned Ref is gone, because recordingMass added a
    // reference.
    TMass* a = recordingMass(calls, 150, 150, 1).get();  // cell (1, 1)
    TMass* b = recordingMass(calls, 50, 150, 2).get();   // cell (0, 1)
    TMass* c = recordingMass(calls, 150, 50, 3).get();   // cell (1, 0)
    TMass* d = recordingMass(calls, 160, 160, 4).get();  // cell (1, 1), after a
    recordingMass(calls, 350, 150, 5);                    // cell (3, 1): nobody's neighbour
    TPhysics::Update();
    // Each mass is re-filed (moved to the end of its cell) just before its own scan.
    const Calls expected = {{a, b}, {a, c}, {a, d},   // (1,1) holds d, a
                            {b, c}, {b, d}, {b, a},   //
                            {c, b}, {c, d}, {c, a},   //
                            {d, b}, {d, c}, {d, a}};  // (1,1) holds a, d
    EXPECT_EQ(calls, expected);
}

// A zone that records the masses the step hands it.
class RecordingZone : public TZone {
public:
    int Collide(Ref<TMass> mass) override {
        seen.push_back(mass.get());
        return 0;
    }
    std::vector<TMass*> seen;
};

TEST_F(WorldTest, ZonesMeetUnfrozenMassesOfOtherNonZeroGroups) {
    Ref<RecordingZone> zone(new RecordingZone);
    zone->colGroup = 3;
    zone->Activate();
    Ref<RecordingZone> off(new RecordingZone);
    off->colGroup = 0;
    off->Activate();
    ASSERT_EQ(TZone::CountActive(), 2);
    Ref<TMass> meets = ActiveMass(100, 100, 1, 1);
    Ref<TMass> sameGroup = ActiveMass(200, 100, 1, 3);
    Ref<TMass> noGroup = ActiveMass(300, 100, 1, 0);
    Ref<TMass> frozen = ActiveMass(400, 100, 1, 1);
    frozen->Freeze();
    TPhysics::SetIterations(2);
    TPhysics::Update();
    // One entry for each of the two iterations, both for the only mass that is unfrozen and in
    // another group than 0 or 3.
    EXPECT_EQ(zone->seen, (std::vector<TMass*>{meets.get(), meets.get()}));
    EXPECT_TRUE(off->seen.empty());
    zone->DeActivate();
    EXPECT_EQ(zone->aIndex, -1);
    EXPECT_EQ(TZone::CountActive(), 1);
}

TEST_F(WorldTest, SoftBodyHoldsTogetherThroughBodyAssignment) {
    TPhysics::Create(800, 600, 0.5f, 0, 4);
    Ref<TMass> a = TMass::Create(100, 100, 1, 5, 0.5f, -1);
    Ref<TMass> b = TMass::Create(130, 100, 1, 5, 0.5f, a->GetColGroup());
    // Rest length 0 stands for the present distance, 30. Taken literally, it would pull the masses
    // together.
    Ref<TConstraint> c = TConstraint::Create(a, b, 0, 1);
    Ref<TBody> body = TBody::New();
    // Only the constraint is assigned; its two masses become active through it.
    c->Assign(body);
    for (int frame = 0; frame < 60; ++frame) TPhysics::Update();
    EXPECT_NEAR(c->GetLength(), 30.0f, 0.01f);
    EXPECT_GT(a->posY, 100.0f);
    // The local Refs still hold the masses, yet they leave the step: the body's hold kept them
    // active, and a Ref alone does not.
    body->Free();
    EXPECT_EQ(TMass::CountActive(), 0);
    float y = a->posY;
    TPhysics::Update();
    EXPECT_EQ(a->posY, y);  // inactive: no longer simulated
}

// Hooks run in the middle of the step; what they do to the world must not crash it.
TEST_F(WorldTest, HooksMayDeactivateMassesOrReplaceTheWorld) {
    TPhysics::UseShiftedGrid(1);
    TColEvent::SetMode(TColEvent::MODE_DISCARD);  // the scan's hold is the last one
    std::vector<Ref<TMass>> masses;
    for (int k = 0; k < 6; ++k) masses.push_back(ActiveMass(100 + 4.0f * k, 100, 10, k + 1));
    int calls = 0;
    // The second contact drops a mass that the scan is using, and the fifth replaces the whole
    // world under the running step. The hook captures locals by reference, so it is removed before
    // the test returns.
    int handle = AddHook(TColEvent::eventHookId, [&](int, Ref<TObject> data, Ref<TObject>) {
        auto e = RefCast<TColEvent>(data);
        if (++calls == 2 && e) {
            auto other = e->GetMass2();
            // Drop the partner entirely while the scan stands on it.
            for (auto& m : masses) {
                if (m == other) m = nullptr;
            }
            // Clearing the Ref in the list is not enough: the count that keeps the mass active
            // must go too.
            if (other) other->SubRef();
        }
        if (calls == 5) TPhysics::Create(800, 600, 0, 0, 1);
        return data;
    }, nullptr, 0);
    TPhysics::Update();
    RemoveHook(TColEvent::eventHookId, handle);
    // With fewer than five contacts the world would not have been replaced, and the test would
    // prove little.
    EXPECT_GE(calls, 5);
    EXPECT_EQ(TMass::CountActive(), 0);
}

// Overridden methods are caller code too.
class WorldEndingConstraint : public TConstraint {
public:
    // The base method runs after the world has been replaced, so it too must cope with masses that
    // are no longer active.
    int Satisfy() override {
        TPhysics::Create(800, 600, 0, 0, 1);
        return TConstraint::Satisfy();
    }
};

class WorldEndingMass : public TMass {
public:
    // Files the mass first, then frees the world, so the step returns from this call to find no
    // world at all.
    int AddToGrid() override {
        TMass::AddToGrid();
        return TPhysics::Free();
    }
};

// The first round replaces the world while constraints relax, the second frees it during
// integration. Either way the step must stop without touching the old masses, and none may be left
// active.
TEST_F(WorldTest, OverridesMayReplaceOrFreeTheWorld) {
    for (bool inIntegration : {false, true}) {
        TPhysics::Create(800, 600, 0, 0, 2);
        TPhysics::UseShiftedGrid(1);
        Ref<TMass> a = inIntegration ? Ref<TMass>(new WorldEndingMass) : TMass::New();
        Ref<TMass> b = TMass::New();
        a->Position(100, 100);
        b->Position(110, 100);
        for (const Ref<TMass>& m : {a, b}) {
            m->radius = 10;
            m->mass = 1;
        }
        a->colGroup = 1;
        b->colGroup = 2;
        Ref<TConstraint> c = inIntegration ? TConstraint::New() : Ref<TConstraint>(new WorldEndingConstraint);
        c->m[0] = a;
        c->m[1] = b;
        c->restLength = 5;
        c->stiffness = 1;
        c->AddRef();
        // Overlaps both other masses and comes after them, so the step still has work waiting when
        // the world ends.
        Ref<TMass> bystander = TMass::Create(105, 100, 1, 10, 0, 3);
        bystander->AddRef();
        TPhysics::Update();
        EXPECT_EQ(TMass::CountActive(), 0) << inIntegration;
        bystander->SubRef();
        c->SubRef();
        // Only the round that frees the world leaves none behind.
        if (!TPhysics::world) TPhysics::Create(800, 600, 0, 0, 1);
    }
}

}  // namespace
}  // namespace pliant
