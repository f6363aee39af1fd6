/*
 * Checks the table that gives each active mass a slot, and the counter behind automatic collision
 * groups. A mass keeps its slot number in aIndex, and freed slots wait on a stack to be handed out
 * again. The tables are static and start afresh with a new world, but masses can outlive that
 * change and still carry old slot numbers. The group counter, by contrast, runs on from world to
 * world.
 */
#include <gtest/gtest.h>

#include <vector>

#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

// Read before any test runs: the counter's value at program start.
const int groupAtStart = TPhysics::autoColGroup;

Ref<TMass> activeMass() {
    Ref<TMass> m = TMass::Create(10, 10, 1, 1, 0, 1);
    m->AddRef();
    return m;
}

TEST_F(WorldTest, SlotsAreReusedLastFreedFirstAndCollapse) {
    Ref<TMass> a = activeMass(), b = activeMass(), c = activeMass();
    EXPECT_EQ(a->aIndex, 0);
    EXPECT_EQ(b->aIndex, 1);
    EXPECT_EQ(c->aIndex, 2);
    b->SubRef();
    EXPECT_EQ(b->aIndex, -1);
    EXPECT_FALSE(TMass::activeArray[1]);
    Ref<TMass> d = activeMass();
    EXPECT_EQ(d->aIndex, 1);
    EXPECT_EQ(TMass::CountActive(), 3);

    a->SubRef();
    c->SubRef();
    // activeCount covers every slot handed out so far, freed ones included: 3 slots less 2 free
    // leaves d alone. Once d goes too, both counts drop to 0 and numbering restarts.
    EXPECT_EQ(TMass::activeCount, 3);
    EXPECT_EQ(TMass::freeCount, 2);
    EXPECT_EQ(TMass::freeArray[1], 2);  // c, released last, is on top
    d->SubRef();
    EXPECT_EQ(TMass::activeCount, 0);
    EXPECT_EQ(TMass::freeCount, 0);
    EXPECT_EQ(activeMass()->aIndex, 0);
}

TEST_F(WorldTest, TablesDoubleWhenTheLastSlotIsHandedOut) {
    std::vector<Ref<TMass>> masses;
    for (int k = 0; k < 1023; ++k) masses.push_back(activeMass());
    // The 1023 masses fill slots 0 to 1022, so one is still free. The next mass takes slot 1023
    // and both tables double at once, not at the following request.
    EXPECT_EQ(TMass::activeArray.size(), 1024u);
    masses.push_back(activeMass());
    EXPECT_EQ(masses.back()->aIndex, 1023);
    EXPECT_EQ(TMass::activeArray.size(), 2048u);
    EXPECT_EQ(TMass::freeArray.size(), 2048u);
    EXPECT_EQ(TMass::CountActive(), 1024);
    EXPECT_EQ(TMass::activeArray[1023], masses.back());
}

TEST_F(WorldTest, WalksVisitOccupiedSlotsInSlotOrder) {
    Ref<TMass> a = activeMass(), b = activeMass(), c = activeMass();
    b->SubRef();
    Ref<TMass> d = activeMass();  // takes slot 1
    std::vector<TMass*> seen;
    TMass::ApplyToActive([&](Ref<TMass> m) {
        seen.push_back(m.get());
        // Appended during the walk: not visited by it.
        if (seen.size() == 1) activeMass();
        return 0;
    });
    // Slot order decides, not age: d was activated last but sits in slot 1, ahead of c.
    EXPECT_EQ(seen, (std::vector<TMass*>{a.get(), d.get(), c.get()}));
}

// A slot number from discarded tables must never release whatever now sits there.
TEST_F(WorldTest, StaleSlotsAreOnlyReset) {
    Ref<TMass> old1 = activeMass(), old2 = activeMass();
    TPhysics::Create(800, 600, 0, 0, 1);
    Ref<TMass> fresh0 = activeMass(), fresh1 = activeMass();
    // The old number must match a slot now held by fresh1, or the checks below would prove
    // nothing.
    ASSERT_EQ(old2->aIndex, 1);
    old2->SubRef();
    EXPECT_EQ(old2->aIndex, -1);
    EXPECT_EQ(TMass::activeArray[1], fresh1);
    EXPECT_EQ(TMass::CountActive(), 2);
    // A slot pushed here would be handed out again while fresh1 still sits in it.
    EXPECT_EQ(TMass::freeCount, 0);

    TPhysics::Free();
    old1->SubRef();
    fresh0->SubRef();
    EXPECT_EQ(old1->aIndex, -1);
    EXPECT_EQ(fresh0->aIndex, -1);
    EXPECT_EQ(TMass::CountActive(), 0);
}

TEST_F(WorldTest, AutomaticGroupsCountDownAcrossWorlds) {
    EXPECT_EQ(groupAtStart, -2);
    int next = TPhysics::autoColGroup;
    Ref<TMass> a = TMass::Create(0, 0, 1, 1, 0, -1);
    TPhysics::Create(100, 100, 0, 0, 1);
    Ref<TMass> b = TMass::Create(0, 0, 1, 1, 0, -1);
    Ref<TMass> c = TMass::Create(0, 0, 1, 1, 0, 5);
    // Asking for -1 draws a number through the setter as well; creating c with group 5 drew none,
    // so three are used in all.
    c->SetColGroup(-1);
    EXPECT_EQ(a->GetColGroup(), next);
    EXPECT_EQ(b->GetColGroup(), next - 1);
    EXPECT_EQ(c->GetColGroup(), next - 2);
    EXPECT_EQ(TPhysics::autoColGroup, next - 3);
}

}  // namespace
}  // namespace pliant
