// World snapshots: a restored world steps on exactly as it did from the moment of the
// snapshot, whatever happened in between; a snapshot that does not belong to the
// current world is refused and changes nothing.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/core/constraint.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/core/world_snapshot.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/events/contact_tracking.hpp>
#include <pliant/platform/diagnostics.hpp>
#include <pliant/platform/hooks.hpp>
#include <pliant/zones/zone.hpp>
#include <scenes/cave_scene.hpp>
#include <scenes/soft_box_scene.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

std::uint64_t fold(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 0x100000001B3ull; }

std::uint64_t fold(std::uint64_t h, float v) { return fold(h, static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v))); }

// Every field an event shows, with its parties by registry slot.
std::uint64_t foldEvent(std::uint64_t h, const TColEvent& e) {
    h = fold(h, static_cast<std::uint64_t>(e.id));
    h = fold(h, static_cast<std::uint64_t>(e.obj1 ? e.obj1->aIndex : -2));
    h = fold(h, e.x);
    h = fold(h, e.y);
    return fold(h, e.force);
}

std::uint64_t queueDigest() {
    std::uint64_t h = 0xcbf29ce484222325ull;
    const TEventQueue& q = TColEvent::eventQueue;
    for (std::size_t k = q.head; k < q.events.size(); ++k) h = foldEvent(h, *q.events[k]);
    return fold(h, static_cast<std::uint64_t>(TColEvent::eventPairs.size()));
}

// What a run shows from outside: positions, the queue, what the hooks saw, the tables.
struct Outcome {
    std::uint64_t positions, queue, hooked, bodyTables, contacts;
    int masses, constraints, zones, bodies, autoGroup;
    bool operator==(const Outcome&) const = default;
};

class SnapshotTest : public WorldTest {
protected:
    void TearDown() override {
        if (hook >= 0) RemoveHook(TColEvent::eventHookId, hook);
        WorldTest::TearDown();
    }
    void HookEvents() {
        hook = AddHook(
            TColEvent::eventHookId,
            [this](int, Ref<TObject> data, Ref<TObject>) {
                hooked = foldEvent(hooked, *RefCast<TColEvent>(data));
                return data;
            },
            nullptr, 0);
    }
    static void Step(int n) {
        for (int s = 0; s < n; ++s) TPhysics::Update();
    }
    Outcome Now() const {
        return {scenes::PositionsHash(),   queueDigest(),         hooked, bodyTables(), contactsDigest(),
                TMass::CountActive(),      TConstraint::CountActive(), TZone::activeCount - TZone::freeCount,
                TAdvBody::activeCount - TAdvBody::freeCount, TPhysics::autoColGroup};
    }
    // The last step's contact records, their parties by slot.
    static std::uint64_t contactsDigest() {
        std::uint64_t h = 0;
        for (const auto* records : {&TContacts::Begins(), &TContacts::Persists(), &TContacts::Ends()}) {
            for (const TContact& c : *records) {
                h = fold(fold(fold(h, static_cast<std::uint64_t>(c.mass->aIndex)), c.force),
                         static_cast<std::uint64_t>(c.steps));
            }
            h = fold(h, static_cast<std::uint64_t>(records->size()));
        }
        return h;
    }
    static std::uint64_t bodyTables() {
        std::uint64_t h = 0;
        for (int s = 0; s < TAdvBody::activeCount; ++s) {
            if (const TAdvBody* b = TAdvBody::activeArray[s].get()) {
                h = fold(fold(fold(h, static_cast<std::uint64_t>(b->mIndex)), static_cast<std::uint64_t>(b->cIndex)),
                         static_cast<std::uint64_t>(b->conList.size()));
            }
        }
        return h;
    }
    // A rope of three masses hung from a frozen one.
    static Ref<TAdvBody> HangRope() {
        Ref<TAdvBody> rope = TAdvBody::New();
        for (int k = 0; k < 3; ++k) rope->MassAdd(600.0f + 15.0f * static_cast<float>(k), 300, 1, 5, 0.5f, -1);
        rope->MassGet(0)->Freeze();
        rope->ConAdd(0, 1, 15, 1);
        rope->ConAdd(1, 2, 15, 1);
        rope->Activate();
        return rope;
    }
    // Bodies of both kinds, a lone mass, a mass of the scene taken out, a constraint
    // and a body's tables changed, the queue read and its events altered, and the
    // contact tracking turned off.
    void ChangeTheWorld(TAdvBody& rope) {
        added.push_back(scenes::AddSoftBox(300, 200, 20, 1, 0));
        Ref<TAdvBody> body = TAdvBody::New();
        body->MassAdd(500, 150, 1, 6, 0.5f, -1);
        body->MassAdd(520, 150, 1, 6, 0.5f, -1);
        body->ConAdd(0, 1, 20, 1);
        body->Activate();
        TMass::Create(700, 100, 1, 5, 0.5f, -1)->AddRef();
        TMass::activeArray[3]->SubRef();
        TPhysics::SetGravity(0.3f, -0.1f);
        TConstraint::activeArray[5]->SetRestLength(3);
        rope.MassAdd(660, 300, 1, 5, 0.5f, -1);
        rope.ConAdd(2, 3, 15, 1);
        rope.Activate();
        if (Ref<TColEvent> e = TColEvent::Peek()) e->force += 1.0f;
        TColEvent::Poll();
        TContacts::Track(false);
    }

    int hook = -1;
    std::uint64_t hooked = 0;
    // Plain bodies made after a snapshot, let go of before restoring.
    std::vector<Ref<TBody>> added;
};

TEST_F(SnapshotTest, StepsOnFromARestoreAsFromTheSnapshot) {
    struct Case {
        const char* name;
        int mode;
        bool hooks;
        int gridOn;
    };
    const Case cases[] = {
        {"updating queue", TColEvent::MODE_UPDATE, false, 1},
        {"replacing queue, hooks", TColEvent::MODE_REPLACE, true, 1},
        {"discarding queue", TColEvent::MODE_DISCARD, false, 1},
        {"discarding queue, hooks", TColEvent::MODE_DISCARD, true, 1},
        {"updating queue, hooks, no grid", TColEvent::MODE_UPDATE, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const scenes::CaveScene scene = scenes::BuildCaveScene({.boxes = 60, .worldSize = 900.0f});
        TPhysics::UseShiftedGrid(c.gridOn);
        TColEvent::SetMode(c.mode);
        if (c.hooks) HookEvents();
        const Ref<TAdvBody> rope = HangRope();
        TContacts::Track(true);
        Step(100);
        Ref<TWorldSnapshot> snapshot = TWorldSnapshot::New();
        ASSERT_EQ(TPhysics::Snapshot(snapshot), 0);
        const Outcome atSnapshot = Now();
        ASSERT_EQ(atSnapshot.masses, 303);
        hooked = 0;
        Step(200);
        const Outcome first = Now();

        ASSERT_EQ(TPhysics::Restore(snapshot), 0);
        ChangeTheWorld(*rope);
        Step(50);
        added.clear();
        ASSERT_EQ(TPhysics::Restore(snapshot), 0);
        hooked = atSnapshot.hooked;
        EXPECT_EQ(Now(), atSnapshot);
        hooked = 0;
        Step(200);
        EXPECT_EQ(Now(), first);

        if (hook >= 0) RemoveHook(TColEvent::eventHookId, hook);
        hook = -1;
        TColEvent::Flush();
    }
}

TEST_F(SnapshotTest, HeldObjectsGetTheirSlotsAndValuesBack) {
    Ref<TMass> kept = TMass::Create(100, 100, 1, 5, 0.5f, -1);
    kept->AddRef();
    kept->SetName("kept");
    Ref<TWorldSnapshot> snapshot = TWorldSnapshot::New();
    TPhysics::Snapshot(snapshot);

    kept->SubRef();
    kept->SetName("renamed after the snapshot");
    kept->Position(400, 300);
    Ref<TMass> added = TMass::Create(200, 200, 1, 5, 0.5f, -1);
    added->AddRef();
    ASSERT_EQ(added->aIndex, 0) << "the freed slot was taken again";

    ASSERT_EQ(TPhysics::Restore(snapshot), 0);
    EXPECT_EQ(kept->aIndex, 0);
    EXPECT_EQ(TMass::activeArray[0], kept);
    EXPECT_EQ(kept->name, "kept");
    EXPECT_EQ(kept->posX, 100.0f);
    EXPECT_EQ(kept->refCounter, 1);
    EXPECT_EQ(added->aIndex, -1) << "registered after the snapshot: no slot any more";
    EXPECT_EQ(added->IsActive(), 0);
    EXPECT_EQ(TMass::CountActive(), 1);
    // The mass left out joins again like any other.
    added->AddRef();
    EXPECT_EQ(added->aIndex, 1);
    TPhysics::Update();
    EXPECT_EQ(TMass::CountActive(), 2);
}

TEST_F(SnapshotTest, ASnapshotOfAnotherWorldIsRefusedAndChangesNothing) {
    std::vector<Ref<TBody>> boxes = scenes::BuildSoftBoxScene({.boxes = 30, .worldSize = 600.0f, .gridSize = 16});
    Ref<TWorldSnapshot> before = TWorldSnapshot::New();
    TPhysics::Snapshot(before);
    Ref<TWorldSnapshot> never = TWorldSnapshot::New();

    struct Case {
        const char* name;
        Ref<TWorldSnapshot> snapshot;
        bool freeFirst;
        TErrorCode code;
    };
    const Case cases[] = {
        {"none", nullptr, false, TErrorCode::FOREIGN_SNAPSHOT},
        {"never taken", never, false, TErrorCode::FOREIGN_SNAPSHOT},
        {"taken from the previous world", before, false, TErrorCode::FOREIGN_SNAPSHOT},
        {"after Free", before, true, TErrorCode::NO_WORLD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes = scenes::BuildSoftBoxScene({.boxes = 20, .worldSize = 600.0f, .gridSize = 16, .seed = 2});
        TPhysics::Update();
        if (c.freeFirst) TPhysics::Free();
        const std::uint64_t positions = scenes::PositionsHash();
        const int masses = TMass::CountActive();
        ASSERT_EQ(masses, c.freeFirst ? 0 : 100);
        ClearLastError();
        EXPECT_EQ(TPhysics::Restore(c.snapshot), -1);
        EXPECT_EQ(LastError().code, c.code);
        EXPECT_NE(LastError().message.find("TPhysics::Restore"), std::string::npos) << LastError().message;
        EXPECT_EQ(scenes::PositionsHash(), positions);
        EXPECT_EQ(TMass::CountActive(), masses);
    }
    ClearLastError();
    EXPECT_EQ(TPhysics::Snapshot(nullptr), -1);
    EXPECT_EQ(LastError().code, TErrorCode::NO_WORLD) << "the last case freed the world";
}

// A plain body is registered nowhere, yet holds a reference on each constraint it lists:
// a restore puts its list back beside the counts, so freeing it or assigning the
// constraint elsewhere afterwards does what it would have done at the snapshot.
TEST_F(SnapshotTest, PlainBodiesGetTheirConstraintListsBack) {
    struct Case {
        const char* name;
        bool assignedAtSnapshot;  // else assigned after the snapshot
        bool madeBeforeSnapshot;  // the body; else made after it
    };
    const Case cases[] = {
        {"freed after the snapshot", true, true},
        {"assigned after the snapshot, body made before", false, true},
        {"assigned after the snapshot, body made after", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPhysics::Create(800, 600, 0.5f, 0, 4);
        Ref<TMass> a = TMass::Create(100, 100, 1, 10, 0.5f, -1), b = TMass::Create(130, 100, 1, 10, 0.5f, -1);
        Ref<TConstraint> con = TConstraint::Create(a, b, 0, 1);
        Ref<TBody> body = c.madeBeforeSnapshot ? TBody::New() : nullptr;
        if (c.assignedAtSnapshot) con->Assign(body);
        Ref<TWorldSnapshot> snapshot = TWorldSnapshot::New();
        ASSERT_EQ(TPhysics::Snapshot(snapshot), 0);
        if (c.assignedAtSnapshot) {
            body->Free();
        } else {
            if (!body) body = TBody::New();
            con->Assign(body);
        }
        ASSERT_EQ(TPhysics::Restore(snapshot), 0);

        EXPECT_EQ(con->IsActive(), c.assignedAtSnapshot ? 1 : 0);
        EXPECT_EQ(body->conList.size(), c.assignedAtSnapshot ? 1u : 0u);
        // Freeing the body gives back what it holds, and no more.
        body->Free();
        EXPECT_EQ(con->refCounter, 0);
        EXPECT_EQ(con->IsActive(), 0);
        EXPECT_EQ(TConstraint::CountActive(), 0);
        EXPECT_EQ(TMass::CountActive(), 0);
        // Assigned anew, the constraint joins the world with its masses.
        Ref<TBody> other = TBody::New();
        con->Assign(other);
        EXPECT_EQ(con->IsActive(), 1);
        EXPECT_EQ(TConstraint::CountActive(), 1);
        EXPECT_EQ(TMass::CountActive(), 2);
        other->Free();
    }
}

// A plain body that listed constraints at the snapshot and has gone since took its
// references with it: the restore cannot give them an owner, so it refuses and changes
// nothing. A body that listed nothing may go.
TEST_F(SnapshotTest, ARestoreMissingAPlainBodyThatHeldConstraintsIsRefused) {
    std::vector<Ref<TBody>> boxes = scenes::BuildSoftBoxScene({.boxes = 10, .worldSize = 600.0f, .gridSize = 16});
    Ref<TBody> empty = TBody::New();
    Ref<TWorldSnapshot> snapshot = TWorldSnapshot::New();
    ASSERT_EQ(TPhysics::Snapshot(snapshot), 0);
    empty = nullptr;
    TPhysics::Update();
    ASSERT_EQ(TPhysics::Restore(snapshot), 0);

    boxes.pop_back();  // its constraints and masses leave the world with it
    TPhysics::Update();
    const std::uint64_t positions = scenes::PositionsHash();
    const int masses = TMass::CountActive(), constraints = TConstraint::CountActive();
    ClearLastError();
    EXPECT_EQ(TPhysics::Restore(snapshot), -1);
    EXPECT_EQ(LastError().code, TErrorCode::FOREIGN_SNAPSHOT);
    EXPECT_NE(LastError().message.find("plain body"), std::string::npos) << LastError().message;
    EXPECT_EQ(scenes::PositionsHash(), positions);
    EXPECT_EQ(TMass::CountActive(), masses);
    EXPECT_EQ(TConstraint::CountActive(), constraints);
}

}  // namespace
}  // namespace pliant
