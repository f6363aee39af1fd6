/*
 * Exercises the collision event queue without running a simulation step: events are made by hand
 * and passed to Emit, Post or Report, then read back with Peek, Poll, Seek and GetCurrent. Two
 * stores are involved, the queue in order of first contact and a table holding one event per
 * unordered pair, and polling takes an event from the queue but not from the table. A repeated
 * pair therefore merges into its recorded event until Flush clears both. Hooks see an event before
 * it is queued and may drop or replace it.
 */
#include <gtest/gtest.h>

#include <vector>

#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/platform/hooks.hpp>
#include <pliant/zones/zone.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

// Just enough of a zone to be a party to an event: its Collide reports no contact.
class PlainZone : public TZone {
public:
    int Collide(Ref<TMass>) override { return 0; }
};

// Registers a hook for the life of the object.
class ScopedHook {
public:
    // Tied to scope because the hooks below capture locals of their test by reference: they must
    // be removed before those locals go, even when an ASSERT leaves the test early.
    explicit ScopedHook(HookFunction fn) : handle_(AddHook(TColEvent::eventHookId, std::move(fn), nullptr, 0)) {}
    ~ScopedHook() { RemoveHook(TColEvent::eventHookId, handle_); }

private:
    int handle_;
};

// Three masses give three distinct pairs, enough to tell merging from queueing.
class EventTest : public WorldTest {
protected:
    Ref<TMass> a = TMass::Create(0, 0, 1, 1, 0, 1);
    Ref<TMass> b = TMass::Create(5, 0, 1, 1, 0, 2);
    Ref<TMass> c = TMass::Create(9, 0, 1, 1, 0, 3);
};

// The kind follows from what the other party is: a mass, a zone, the world, or anything else. None
// counts as custom here, although Seek takes none to mean the world.
TEST_F(EventTest, CreateTakesItsKindFromTheOtherParty) {
    Ref<TObject> zone(new PlainZone);
    struct Case {
        Ref<TObject> other;
        int id;
    } cases[] = {
        {b, TColEvent::MASS_MASS},
        {zone, TColEvent::MASS_ZONE},
        {TPhysics::world, TColEvent::MASS_BOUNDS},
        {nullptr, TColEvent::MASS_CUSTOM},
        {Ref<TObject>(new TObject), TColEvent::MASS_CUSTOM},
    };
    for (const Case& k : cases) {
        Ref<TColEvent> e = TColEvent::Create(a, k.other, 1, 2, 3);
        EXPECT_EQ(e->GetID(), k.id);
        EXPECT_EQ(e->GetMass1(), a);
        EXPECT_EQ(e->GetX(), 1.0f);
        EXPECT_EQ(e->GetY(), 2.0f);
        EXPECT_EQ(e->GetForce(), 3.0f);
        // Each getter gives its party only for its own kind and null for the others.
        EXPECT_EQ(static_cast<bool>(e->GetMass2()), k.id == TColEvent::MASS_MASS);
        EXPECT_EQ(static_cast<bool>(e->GetZone()), k.id == TColEvent::MASS_ZONE);
    }
    EXPECT_FALSE(TColEvent::Peek());  // Create queues nothing
}

TEST_F(EventTest, RepeatedPairsMergeByMode) {
    struct Case {
        int mode;
        // Reports of 2 and 3 give 5 when forces add up and 3 when the newest replaces the old. The
        // unlisted mode 7 adds up as MODE_UPDATE does.
        float force;
    } cases[] = {{TColEvent::MODE_UPDATE, 5}, {TColEvent::MODE_REPLACE, 3}, {7, 5}};
    for (const Case& k : cases) {
        // Needed between cases: the polled event stays recorded for a and b, so the next reports
        // would merge into it and leave nothing to poll.
        TColEvent::Flush();
        TColEvent::SetMode(k.mode);
        TColEvent::Emit(TColEvent::Create(a, b, 1, 1, 2));
        // The same pair the other way round merges too. The first event's parties keep their
        // order, while the point becomes the newest, (4, 6).
        TColEvent::Emit(TColEvent::Create(b, a, 4, 6, 3));
        Ref<TColEvent> e = TColEvent::Poll();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->obj1, a);
        EXPECT_EQ(e->obj2, b);
        EXPECT_EQ(e->x, 4.0f);
        EXPECT_EQ(e->y, 6.0f);
        EXPECT_EQ(e->force, k.force) << k.mode;
        EXPECT_FALSE(TColEvent::Poll());
    }
}

TEST_F(EventTest, DiscardQueuesNothingButHooksStillSee) {
    int seen = 0;
    ScopedHook hook([&](int, Ref<TObject> d, Ref<TObject>) {
        ++seen;
        return d;
    });
    TColEvent::SetMode(TColEvent::MODE_DISCARD);
    TColEvent::Emit(TColEvent::Create(a, b, 0, 0, 1));
    TColEvent::Report(*a, c.get(), 0, 0, 1);
    // Emit and Report each reached the hook once, though discarding leaves neither a queued event
    // nor a recorded pair.
    EXPECT_EQ(seen, 2);
    EXPECT_FALSE(TColEvent::Poll());
    EXPECT_FALSE(TColEvent::Seek(a, b));
}

TEST_F(EventTest, HooksMayDropOrSubstitute) {
    Ref<TColEvent> substitute = TColEvent::Create(c, a, 7, 7, 7);
    int calls = 0;
    // Three answers in turn: none drops the event, an object that is no TColEvent drops it as
    // well, and a different event takes its place.
    ScopedHook hook([&](int, Ref<TObject>, Ref<TObject>) -> Ref<TObject> {
        switch (++calls) {
            case 1: return nullptr;
            case 2: return Ref<TObject>(new TObject);
            default: return substitute;
        }
    });
    for (int mode : {TColEvent::MODE_UPDATE, TColEvent::MODE_REPLACE}) {
        // Starts the three answers over for each mode. The Flush below also forgets the substitute
        // recorded in the previous round.
        calls = 0;
        TColEvent::Flush();
        TColEvent::SetMode(mode);
        TColEvent::Emit(TColEvent::Create(a, b, 0, 0, 1));
        TColEvent::Emit(TColEvent::Create(a, b, 0, 0, 1));
        EXPECT_FALSE(TColEvent::Peek());
        TColEvent::Report(*a, b.get(), 0, 0, 1);
        EXPECT_EQ(TColEvent::Poll(), substitute);
        // The substitute is recorded under its own parties, c and a, so the pair that was actually
        // reported has no entry.
        EXPECT_FALSE(TColEvent::Seek(a, b));
        EXPECT_EQ(TColEvent::Seek(a, c), substitute);
    }
}

TEST_F(EventTest, PolledEventStaysRecordedForItsPair) {
    TColEvent::Emit(TColEvent::Create(a, b, 1, 1, 2));
    Ref<TColEvent> polled = TColEvent::Poll();
    EXPECT_EQ(TColEvent::GetCurrent(), polled);
    TColEvent::Emit(TColEvent::Create(a, b, 3, 3, 4));
    // The second Emit merged into the polled event instead of queueing a new one, so its force is
    // 2 + 4 = 6 with the newest point; whoever still holds the event sees it change.
    EXPECT_FALSE(TColEvent::Peek());
    EXPECT_EQ(TColEvent::Seek(a, b), polled);
    EXPECT_EQ(TColEvent::Seek(b, a), polled);
    EXPECT_EQ(polled->force, 6.0f);
    EXPECT_EQ(polled->x, 3.0f);
    // Without hooks the simulation's own reports merge the same way.
    TColEvent::Report(*b, a.get(), 5, 5, 1);
    EXPECT_EQ(polled->force, 7.0f);
    EXPECT_EQ(polled->x, 5.0f);
}

TEST_F(EventTest, SeekWithNoneMeansTheWorld) {
    // Only a has touched the world, so Seek finds its event by none or by the world itself, and
    // finds nothing for b.
    TColEvent::Report(*a, TPhysics::world.get(), 0, 3, 2);
    Ref<TColEvent> e = TColEvent::Seek(a, nullptr);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GetID(), TColEvent::MASS_BOUNDS);
    EXPECT_EQ(TColEvent::Seek(a, TPhysics::world), e);
    EXPECT_FALSE(TColEvent::Seek(b, nullptr));
}

// Four events give three entries: c with b joins b with c and leaves it in first place, ahead of
// the pairs reported after it.
TEST_F(EventTest, QueueKeepsFirstContactOrderAndPeekLeavesIt) {
    TColEvent::Emit(TColEvent::Create(b, c, 0, 0, 1));
    TColEvent::Emit(TColEvent::Create(a, b, 0, 0, 1));
    TColEvent::Emit(TColEvent::Create(c, b, 0, 0, 1));  // merges into the first
    TColEvent::Emit(TColEvent::Create(a, c, 0, 0, 1));
    EXPECT_EQ(TColEvent::Peek(), TColEvent::Peek());
    std::vector<std::pair<TObject*, TObject*>> order;
    while (Ref<TColEvent> e = TColEvent::Poll()) order.emplace_back(e->obj1.get(), e->obj2.get());
    std::vector<std::pair<TObject*, TObject*>> expected = {{b.get(), c.get()}, {a.get(), b.get()}, {a.get(), c.get()}};
    EXPECT_EQ(order, expected);
    // The loop's last Poll found the queue empty and so cleared the current event.
    EXPECT_FALSE(TColEvent::GetCurrent());
}

TEST_F(EventTest, PostingOneEventTwiceDoublesItsForce) {
    Ref<TColEvent> e = TColEvent::Create(a, b, 0, 0, 2.5f);
    TColEvent::Post(e, TColEvent::MODE_UPDATE);
    // The event finds itself recorded for its pair and adds its own force, 2.5 + 2.5 = 5, without
    // entering the queue a second time.
    TColEvent::Post(e, TColEvent::MODE_UPDATE);
    EXPECT_EQ(e->force, 5.0f);
    EXPECT_EQ(TColEvent::eventQueue.Size(), 1u);
}

TEST_F(EventTest, FlushEmptiesQueueTableAndCurrent) {
    TColEvent::Emit(TColEvent::Create(a, b, 0, 0, 1));
    TColEvent::Emit(TColEvent::Create(a, c, 0, 0, 1));
    // Makes one event current and leaves another queued, so that Flush has all three to clear:
    // current event, queue and table.
    TColEvent::Poll();
    TColEvent::Flush();
    EXPECT_FALSE(TColEvent::GetCurrent());
    EXPECT_FALSE(TColEvent::Poll());
    EXPECT_FALSE(TColEvent::GetCurrent());
    EXPECT_FALSE(TColEvent::Seek(a, b));
    EXPECT_TRUE(TColEvent::eventPairs.empty());
}

TEST_F(EventTest, AnEventKeepsItsPartiesAlive) {
    TMass* raw = b.get();
    TColEvent::Emit(TColEvent::Create(a, b, 0, 0, 1));
    // Gives up the fixture's own reference; the queued event must still hold the mass. `raw` is
    // only compared, not dereferenced.
    b = nullptr;
    EXPECT_EQ(TColEvent::Peek()->GetMass2().get(), raw);
}

}  // namespace
}  // namespace pliant
