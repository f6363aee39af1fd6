// The procedural functions hand their arguments to their member and its result back:
// fixed arguments, out-parameters, virtual dispatch, callbacks and the queue mode.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <pliant/api/procedural.hpp>
#include <pliant/platform/gfx.hpp>
#include <pliant/platform/hooks.hpp>
#include <pliant/platform/memory_stream.hpp>
#include <pliant/platform/recording_backend.hpp>
#include <platform/temp_dir.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

// Overrides that show whether a function called the method virtually.
class ProbeMass : public TMass {
public:
    // Leaves posX unread, so a 42 shows that the override ran and that the function did not read
    // the field directly.
    float GetX() override { return 42.0f; }
    int GetPosition(float& x, float& y) override {
        x = -1.0f;
        y = -2.0f;
        // A plain mass returns 0 here, so 7 can only have come from this override.
        return 7;
    }
};

// Counts the calls and then runs the base's Free, so a test can check both that the override was
// reached and that the body was really taken out of the world.
class CountingBody : public TBody {
public:
    int frees = 0;
    int Free() override {
        ++frees;
        return TBody::Free();
    }
};

TEST_F(WorldTest, BodyNewMakesAFreshEmptyBody) {
    Ref<TBody> a = BodyNew(), b = BodyNew();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // The variable holds the only reference; making a plain body leaves none behind elsewhere.
    EXPECT_EQ(a->RefCount(), 1);
    EXPECT_EQ(BodyGetName(a), "Body");
    EXPECT_TRUE(BodyGetConstraints(a).empty());
    EXPECT_EQ(BodySetName(a, "Crate"), 0);
    EXPECT_EQ(a->name, "Crate");
    // Renaming one body must not change the name of the other.
    EXPECT_EQ(b->name, "Body");
}

TEST_F(WorldTest, MethodsAreCalledVirtually) {
    // Held as a plain TMass reference, so only virtual dispatch can reach the overrides.
    Ref<TMass> probe(new ProbeMass);
    EXPECT_EQ(PointMassGetX(probe), 42.0f);
    float x = 0, y = 0;
    EXPECT_EQ(PointMassGetPosition(probe, x, y), 7);
    EXPECT_EQ(x, -1.0f);
    EXPECT_EQ(y, -2.0f);

    Ref<CountingBody> body(new CountingBody);
    Ref<TConstraint> c = ConstraintCreate(PointMassCreate(0, 0, 1, 1, 0, 1), PointMassCreate(10, 0, 1, 1, 0, 1), 0, 1);
    // Assigning to a body is what activates the constraint and its two masses; creating them does
    // not.
    EXPECT_EQ(ConstraintAssign(c, body), 0);
    EXPECT_EQ(ConstraintCountActive(), 1);
    EXPECT_EQ(BodyFree(body), 0);
    EXPECT_EQ(body->frees, 1);
    // The override passes on to TBody::Free, so the constraint and both masses leave the active
    // lists as well.
    EXPECT_EQ(ConstraintCountActive(), 0);
    EXPECT_EQ(PointMassCountActive(), 0);
}

TEST_F(WorldTest, OutParametersDeliverTheMembersValues) {
    // The corners are given the wrong way round on both axes. The bounds are sorted per axis, so x
    // 30 and 10 come back as minimum 10 and maximum 30.
    EXPECT_EQ(PhysicsSetBounds(30, 40, 10, -20), 0);
    // None of the expected values is 0, so a parameter left unwritten fails its check.
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    EXPECT_EQ(PhysicsGetBounds(minX, minY, maxX, maxY), 0);
    EXPECT_EQ(minX, 10.0f);
    EXPECT_EQ(minY, -20.0f);
    EXPECT_EQ(maxX, 30.0f);
    EXPECT_EQ(maxY, 40.0f);

    Ref<TMass> m = PointMassCreate(3.5f, -4.25f, 1, 1, 0, 1);
    float x = 0, y = 0;
    EXPECT_EQ(PointMassGetPosition(m, x, y), 0);
    EXPECT_EQ(x, 3.5f);
    EXPECT_EQ(y, -4.25f);
}

TEST_F(WorldTest, QueriesReturnTheMembersAnswers) {
    Ref<TMass> a = PointMassCreate(0, 0, 1, 2, 0.5f, 1);
    Ref<TMass> b = PointMassCreate(30, 40, 3, 4, 0.25f, 2);
    // The masses are 50 apart (30 across, 40 down) and the rest length is 25, so the stress
    // expected below is 50 / 25 = 2.
    Ref<TConstraint> c = ConstraintCreate(a, b, 25, 0.5f);
    Ref<TBody> body = BodyNew();
    ConstraintAssign(c, body);
    PointMassSetVelocity(b, 1.5f, -2);

    // Comparing with the member shows that the call is forwarded; the fixed number after it
    // catches both being wrong together.
    EXPECT_EQ(PointMassCountActive(), TMass::CountActive());
    EXPECT_EQ(PointMassCountActive(), 2);
    EXPECT_EQ(ConstraintCountActive(), TConstraint::CountActive());
    EXPECT_EQ(ConstraintGetStress(c), c->GetStress());
    EXPECT_EQ(ConstraintGetStress(c), 2.0f);
    EXPECT_EQ(ConstraintGetLength(c), c->GetLength());
    EXPECT_EQ(ConstraintGetAngle(c), c->GetAngle());
    EXPECT_EQ(ConstraintGetMass2(c), b);
    EXPECT_EQ(ConstraintGetIndex(c), c->index);
    EXPECT_EQ(ConstraintIsActive(c), 1);
    EXPECT_EQ(PointMassGetVelocity(b), b->GetVelocity());
    // No step has run since the velocity was set, so it reads back exactly.
    EXPECT_EQ(PointMassGetVX(b), 1.5f);
    EXPECT_EQ(PointMassGetVelocityY(b), -2.0f);
    EXPECT_EQ(PointMassGetFriction(b), 0.25f);
    EXPECT_EQ(PointMassGetColGroup(b), 2);
    EXPECT_EQ(PointMassIsActive(b), 1);
    EXPECT_EQ(PointMassGetAdvBody(b), nullptr);

    Ref<TMass> copy = PointMassCopy(b);
    EXPECT_NE(copy, b);
    EXPECT_EQ(PointMassGetX(copy), 30.0f);
    // The copy takes the position but not the active state, although its source is active.
    EXPECT_EQ(PointMassIsActive(copy), 0);
}

TEST_F(WorldTest, CallbacksPassThroughUnchanged) {
    Ref<TBody> body = BodyNew();
    // Three constraints with two masses of their own each make six active masses.
    for (int k = 0; k < 3; ++k)
        ConstraintAssign(ConstraintCreate(PointMassCreate(k, 0, 1, 1, 0, 1), PointMassCreate(k, 9, 1, 1, 0, 1), 0, 1), body);
    std::vector<TMass*> viaLayer, viaMember;
    // The callback returns 1 and all six masses are still visited, so a nonzero result does not
    // end the walk.
    EXPECT_EQ(PointMassApplyToActive([&](Ref<TMass> m) { viaLayer.push_back(m.get()); return 1; }), 0);
    TMass::ApplyToActive([&](Ref<TMass> m) { viaMember.push_back(m.get()); return 1; });
    // Compares the order of the visits as well as the masses visited.
    EXPECT_EQ(viaLayer, viaMember);
    EXPECT_EQ(viaLayer.size(), 6u);

    int seen = 0;
    // Returns 1, 2 and then 3, so the walk must also ignore results that change.
    ConstraintApplyToActive([&](Ref<TConstraint>) { return ++seen; });
    EXPECT_EQ(seen, 3);
}

TEST_F(WorldTest, DiscardModeKeepsEmittedEventsOutOfTheQueue) {
    int hooked = 0;
    // Handing the data back passes the event on unchanged, so the empty queue below is the work of
    // the mode and not of the hook.
    int handle = AddHook(TColEvent::eventHookId, [&](int, Ref<TObject> data, Ref<TObject>) {
        ++hooked;
        return data;
    }, nullptr, 0);
    EXPECT_EQ(ColEventSetMode(0), 0);
    EXPECT_EQ(TColEvent::queueMode, TColEvent::MODE_DISCARD);

    // Two overlapping masses of different groups collide in the step...
    Ref<TBody> body = BodyNew();
    // The centres are 5 apart and the radii add up to 20, so the two overlap from the start.
    Ref<TMass> a = PointMassCreate(100, 100, 1, 10, 0, 1);
    Ref<TMass> b = PointMassCreate(105, 100, 1, 10, 0, 2);
    // The partner masses exist only to make a and b active. They sit 50 away, clear of the
    // collision, in groups of their own.
    ConstraintAssign(ConstraintCreate(a, PointMassCreate(100, 50, 1, 1, 0, 3), 0, 1), body);
    ConstraintAssign(ConstraintCreate(b, PointMassCreate(105, 150, 1, 1, 0, 4), 0, 1), body);
    PhysicsUpdate();
    // ... and an event is emitted by hand: hooks see both, the queue keeps neither.
    EXPECT_EQ(ColEventEmit(ColEventCreate(a, b, 1, 2, 3)), 0);
    // At least one event comes from the step and one from the emission by hand; the step may
    // report more than one.
    EXPECT_GE(hooked, 2);
    // Poll, Peek and Seek each look at the queue in their own way, and none may find an event.
    EXPECT_EQ(ColEventPoll(), nullptr);
    EXPECT_EQ(ColEventPeek(), nullptr);
    EXPECT_EQ(ColEventSeek(a, b), nullptr);
    RemoveHook(TColEvent::eventHookId, handle);

    // Back in the updating mode the same emission is queued, and the getters read it.
    ColEventSetMode(TColEvent::MODE_UPDATE);
    ColEventEmit(ColEventCreate(a, b, 1, 2, 3));
    Ref<TColEvent> e = ColEventPoll();
    ASSERT_TRUE(e);
    // Polling also makes the event the current one.
    EXPECT_EQ(ColEventGetCurrent(), e);
    EXPECT_EQ(ColEventGetID(e), TColEvent::MASS_MASS);
    EXPECT_EQ(ColEventGetMass1(e), a);
    EXPECT_EQ(ColEventGetMass2(e), b);
    EXPECT_EQ(ColEventGetZone(e), nullptr);
    EXPECT_EQ(ColEventGetForce(e), 3.0f);
    // A polled event can still be found by its pair of masses; only the flush below makes Seek
    // return null.
    EXPECT_EQ(ColEventSeek(a, b), e);
    EXPECT_EQ(ColEventFlush(), 0);
    EXPECT_EQ(ColEventSeek(a, b), nullptr);
}

TEST_F(WorldTest, PostKeepsTheModeItIsGiven) {
    Ref<TMass> a = PointMassCreate(0, 0, 1, 1, 0, 1), b = PointMassCreate(1, 0, 1, 1, 0, 2);
    Ref<TColEvent> first = ColEventCreate(a, b, 0, 0, 2);
    EXPECT_EQ(ColEventPost(first, TColEvent::MODE_UPDATE), 0);
    ColEventPost(ColEventCreate(a, b, 5, 6, 3), TColEvent::MODE_UPDATE);
    // Updating adds the forces of the same pair into the event already queued: 2 + 3 = 5.
    EXPECT_EQ(ColEventGetForce(first), 5.0f);
    ColEventPost(ColEventCreate(a, b, 7, 8, 4), TColEvent::MODE_REPLACE);
    // Replacing overwrites instead of adding: the force becomes 4, not 9, and the position becomes
    // that of the new event. The first event object is changed in place, so the old reference sees
    // it.
    EXPECT_EQ(ColEventGetForce(first), 4.0f);
    EXPECT_EQ(ColEventGetX(first), 7.0f);
    EXPECT_EQ(ColEventGetY(first), 8.0f);
}

// Corners as x, y pairs in order around a square with sides of 100; vertex 2 is (100, 100).
const std::vector<float> kSquare = {0, 0, 100, 0, 100, 100, 0, 100};

TEST_F(WorldTest, ZoneLoadAndSaveReachTheZoneFile) {
    test::TempDir dir;
    Ref<TZone> zone = ZoneCreate(kSquare, TZone::FILL, 0.5f, 4, 2);
    ZoneSetName(zone, "Floor");
    const std::string path = dir / "floor.plz";
    EXPECT_EQ(ZoneSave(zone, path, 0, 1), 0);
    EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
    // The extra vertex makes the second file differ from the first, so the count of 5 below shows
    // that the later save was the one loaded.
    ZoneVertAddLast(zone, -10, 50);
    EXPECT_EQ(ZoneSave(zone, path, 1, 1), 0);
    EXPECT_TRUE(std::filesystem::exists(path + ".bak"));

    Ref<TZone> loaded = ZoneLoad(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(ZoneGetName(loaded), "Floor");
    EXPECT_EQ(ZoneVertCount(loaded), 5);
    EXPECT_EQ(loaded->origArea, zone->origArea);
    Ref<TZone> viaMember = TZone::Load(path);
    EXPECT_EQ(ZoneGetArea(loaded), viaMember->GetArea());
    // A loaded zone is active at once; unlike the body loader, this call takes no activation flag.
    EXPECT_NE(loaded->aIndex, -1);
    EXPECT_EQ(ZoneLoad(dir / "missing.plz"), nullptr);

    Ref<TMemoryStream> stream = TMemoryStream::New();
    EXPECT_EQ(ZoneSave(zone, stream, 0, 1), 0);
    // The stream stands at the end of what was written, so it is rewound before reading.
    stream->Seek(0);
    Ref<TZone> streamed = ZoneLoad(stream);
    ASSERT_TRUE(streamed);
    EXPECT_EQ(streamed->origArea, zone->origArea);
    EXPECT_EQ(ZoneCountActive(), TZone::CountActive());
    // The original, the two loaded from the path and the one from the stream; the failed load adds
    // none.
    EXPECT_EQ(ZoneCountActive(), 4);
}

TEST_F(WorldTest, ZoneScalesComeBackThroughOutParameters) {
    Ref<TZone> zone = ZoneCreate(kSquare, TZone::LOOP, 0, 1, 0);
    EXPECT_EQ(ZoneSetScale(zone, 2, 3), 0);
    // The zone and its image have separate scales. Different values show that neither setter
    // writes to the other's.
    EXPECT_EQ(ZoneImageSetScale(zone, 0.5f, 0.25f), 0);
    float sx = 0, sy = 0;
    EXPECT_EQ(ZoneGetScale(zone, sx, sy), 0);
    EXPECT_EQ(sx, 2.0f);
    EXPECT_EQ(sy, 3.0f);
    EXPECT_EQ(ZoneImageGetScale(zone, sx, sy), 0);
    EXPECT_EQ(sx, 0.5f);
    EXPECT_EQ(sy, 0.25f);

    int r = 0, g = 0, b = 0;
    // Out-of-range channels are clamped at both ends: 300 becomes 255 and -5 becomes 0.
    ZoneSetColor(zone, 10, 300, -5);
    EXPECT_EQ(ZoneGetColor(zone, r, g, b), 0);
    EXPECT_EQ(r, 10);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(b, 0);
    float x = 0, y = 0;
    // The vertex comes back as it was created, without the zone's scale of 2 by 3.
    EXPECT_EQ(ZoneVertGetPosition(zone, 2, x, y), 0);
    EXPECT_EQ(x, 100.0f);
    EXPECT_EQ(y, 100.0f);
}

TEST_F(WorldTest, ZoneDrawQuadTreeFillsTheLeafCells) {
    // Stands in for a real display and records each draw call, so that two drawings can be
    // compared.
    Ref<gfx::RecordingBackend> backend = gfx::RecordingBackend::New();
    gfx::SetBackend(backend);
    // The slope crosses cells, so the tree divides down to its level.
    Ref<TZone> zone = ZoneCreate({0, 0, 100, 0, 0, 100}, TZone::FILL, 0, 1, 4);
    ZonePosition(zone, 40, 30);
    EXPECT_EQ(ZoneDrawQuadTree(zone), 0);
    // Has to be a copy, as the backend's list is cleared for the second drawing.
    const std::vector<gfx::DrawRecord> viaLayer = backend->records;
    backend->records.clear();
    zone->DrawQuadTree(1);
    // The backend is global, so it is reset before the assertions: a failed ASSERT leaves the test
    // at once and would skip a reset placed after it.
    gfx::SetBackend(nullptr);

    ASSERT_GT(viaLayer.size(), 1u);
    // Equal sizes also keep the indexing of both lists in the loop within range.
    ASSERT_EQ(viaLayer.size(), backend->records.size());
    for (size_t k = 0; k < viaLayer.size(); ++k) {
        EXPECT_EQ(viaLayer[k].kind, gfx::DrawRecord::Kind::Rect) << k;
        EXPECT_EQ(viaLayer[k].x, backend->records[k].x) << k;
        EXPECT_EQ(viaLayer[k].y, backend->records[k].y) << k;
        EXPECT_EQ(viaLayer[k].width, backend->records[k].width) << k;
    }
}

TEST_F(WorldTest, ZoneResponsePassesThrough) {
    Ref<TZone> zone = ZoneCreate(kSquare, TZone::FILL, 0, 1, 2);
    // Raw pointers are enough for comparing identity, as the zone and the mass outlive the list's
    // use.
    std::vector<std::pair<TZone*, TMass*>> calls;
    EXPECT_EQ(ZoneOverrideCollision(zone, [&](Ref<TZone> z, Ref<TMass> m, float, float, float) {
        calls.emplace_back(z.get(), m.get());
        return 0;
    }), 0);
    // Both this mass and its partner lie inside the square, so the zone has something to collide
    // with in the very first step.
    Ref<TMass> inside = PointMassCreate(50, 45, 1, 2, 0, 2);
    Ref<TBody> body = BodyNew();
    ConstraintAssign(ConstraintCreate(inside, PointMassCreate(50, 55, 1, 2, 0, 2), 0, 1), body);
    PhysicsUpdate();
    // Guards the calls to front() below, which are undefined on an empty vector.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().first, zone.get());
    EXPECT_EQ(calls.front().second, inside.get());
    // The response left the mass where it was: the default push-out did not run.
    EXPECT_EQ(PointMassGetX(inside), 50.0f);
}

}  // namespace
}  // namespace pliant
