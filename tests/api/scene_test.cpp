// One scene driven twice, once through the object API and once only through the
// procedural functions: every position, event, view answer and drawn primitive agrees.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <pliant/api/procedural.hpp>
#include <pliant/platform/gfx.hpp>
#include <pliant/platform/input.hpp>
#include <pliant/platform/recording_backend.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using gfx::DrawRecord;

// What one run leaves behind for comparison. The entries carry no labels: position k in one trace
// is held against position k in the other, so both runs must record the same things in the same
// order.
struct Trace {
    // Counts and indices are cast to float so that one vector can hold everything. Small integers
    // survive that cast exactly.
    std::vector<float> values;
    std::vector<DrawRecord> draws;
    int events = 0;
    // The share of events that came from a mass meeting a zone. The test uses it to be sure the
    // scene was not empty of contacts.
    int zoneEvents = 0;
};

// Records bookkeeping as well as motion: refCounter and aIndex would give away a call that left
// the positions right but the activation different.
void RecordMass(Trace& t, const Ref<TMass>& m) {
    t.values.insert(t.values.end(), {m->posX, m->posY, m->oldPosX, m->oldPosY, float(m->refCounter), float(m->aIndex)});
}

void RecordEvent(Trace& t, const Ref<TColEvent>& e) {
    t.values.insert(t.values.end(), {float(e->id), e->x, e->y, e->force});
    ++t.events;
    // The comparison yields 0 or 1, so only MASS_ZONE events raise the count.
    t.zoneEvents += e->id == TColEvent::MASS_ZONE;
}

// Drives the scene through the classes. RunWithFunctions is its twin: a step added, dropped or
// moved here needs the same change there, or the traces part. The picture comes from the caller so
// that both runs draw the very same image.
Trace RunWithObjects(const Ref<TImage>& picture) {
    Trace t;
    TPhysics::Create(400, 300, 0.5f, 0, 4);
    TPhysics::SetFriction(0.1f);
    TPhysics::UseShiftedGrid(1);
    TPhysics::SetGridSize(16);
    Ref<TZone> ramp = TZone::Create({0, 60, 200, 0, 200, 60}, TZone::FILL, 0.3f, 5, 4);
    ramp->Position(50, 180);
    Ref<TMass> a = TMass::Create(100, 100, 1, 8, 0.2f, 1);
    Ref<TMass> b = TMass::Create(130, 100, 2, 8, 0.2f, 1);
    Ref<TMass> c = TMass::Create(115, 80, 1, 8, 0.2f, 1);
    Ref<TMass> anchor = TMass::Create(250, 10, 1, 2, 0, 3);
    Ref<TMass> bob = TMass::Create(160, 40, 3, 10, 0.5f, 2);
    // Freezing the anchor gives the rope a fixed end for bob to hang from.
    anchor->Freeze();
    Ref<TBody> triangle = TBody::New(), pendulum = TBody::New();
    TConstraint::Create(a, b, 0, 1)->Assign(triangle);
    TConstraint::Create(b, c, 0, 1)->Assign(triangle);
    Ref<TConstraint> ca = TConstraint::Create(c, a, 0, 1);
    ca->SetStiffness(0.8f);
    ca->Assign(triangle);
    Ref<TConstraint> rope = TConstraint::Create(anchor, bob, 0, 1);
    rope->Assign(pendulum);
    bob->SetVelocity(-4, 1);
    Ref<TAdvBody> box = TAdvBody::New();
    box->MassAdd(300, 100, 1, 6, 0.3f, 6);
    box->MassAdd(330, 100, 1, 6, 0.3f, 6);
    box->MassAdd(330, 130, 1, 6, 0.3f, 6);
    box->MassAdd(300, 130, 1, 6, 0.3f, 6);
    // Four masses give six constraints, one for each pair. The twin leaves the stiffness out, so
    // the traces also compare its default with 1.0f.
    box->ConAddAll(1.0f);
    box->ImageAdd(picture);
    box->RigAdd(0, 0, 0, 15);
    box->Activate();
    box->Spin(10);
    for (int frame = 0; frame < 60; ++frame) {
        // Halfway through, the scene is disturbed before the update, so frames 0 to 29 run
        // undisturbed and frame 30 is the first to feel the changes.
        if (frame == 30) {
            box->Move(-3, -2);
            TPhysics::SetGravity(0.2f, 0.3f);
            // The new length comes from the simulated one, so a difference built up during the
            // first thirty frames would be carried on into the second half.
            rope->SetRestLength(rope->GetLength() * 0.5f);
            a->Move(2, 0);
            ramp->Turn(5);
        }
        // The queue is emptied after each update, which keeps the events in frame order in the
        // trace. An empty Ref from Poll ends the loop.
        TPhysics::Update();
        while (Ref<TColEvent> e = TColEvent::Poll()) RecordEvent(t, e);
    }
    for (const Ref<TMass>& m : {a, b, c, anchor, bob}) RecordMass(t, m);
    for (int m = 0; m < 4; ++m) RecordMass(t, box->MassGet(m));
    t.values.insert(t.values.end(), {float(TMass::CountActive()), float(TConstraint::CountActive()), rope->GetStress(),
                                     box->GetX(), box->GetRotation(), float(box->CollideBounds().size())});
    // The copy is moved and then read back, and the body count is taken while both bodies exist.
    Ref<TAdvBody> copy = box->Copy(0);
    copy->Position(50, 50);
    t.values.insert(t.values.end(), {copy->GetX(), copy->MassGetY(2), float(copy->MassIsActive(0)), float(TAdvBody::CountAll())});
    const std::vector<float> area = ramp->GetArea();
    t.values.insert(t.values.end(), area.begin(), area.end());

    // Recording starts only after the simulation, so the draw list holds just the calls below.
    Ref<gfx::RecordingBackend> backend = gfx::RecordingBackend::New();
    gfx::SetBackend(backend);
    TPhysics::SetDrawCoords(150, 120);
    TPhysics::SetDrawZoom(2);
    TPhysics::SetDrawRotation(30);
    // Follows the three view setters and comes before the coordinate questions and the drawing,
    // which are meant to see the new view.
    TPhysics::UpdateTransform();
    input::SetMousePosition(300, 200);
    t.values.insert(t.values.end(), {TPhysics::MouseX(), TPhysics::MouseY(), TPhysics::SimX(10, 20), TPhysics::SimY(10, 20),
                                     TPhysics::ScreenX(10, 20), TPhysics::ScreenY(10, 20)});
    for (const Ref<TMass>& m : {a, b, c, bob}) m->Draw();
    for (const Ref<TConstraint>& k : triangle->GetConstraints()) k->Draw();
    ramp->Draw();
    ramp->DrawQuadTree(1);
    box->Draw();
    TPhysics::DrawImage(picture, 50, 60, 0);
    TPhysics::DrawPoly({0, 0, 10, 0, 5, 8}, 70, 80);
    TPhysics::DrawLine(1, 2, 3, 4);
    TPhysics::DrawOval(5, 6, 7, 8);
    TPhysics::DrawRect(9, 10, 11, 12);
    // Detaches the backend before its records are read. The local Ref keeps it alive until they
    // have been copied.
    gfx::SetBackend(nullptr);
    t.draws = backend->records;

    triangle->Free();
    rope->Free(pendulum);
    box->Free();
    // Taken again after the release, so that the two ways of freeing are compared by what they
    // leave active.
    t.values.insert(t.values.end(), {float(TMass::CountActive()), float(TConstraint::CountActive()), float(TAdvBody::CountAll())});
    // The world is shared static state. Freeing it lets the second run begin with its own.
    TPhysics::Free();
    return t;
}

// The same scene through the free functions. Where a function has a default argument the call
// leaves it out, so the defaults are checked along with the functions.
Trace RunWithFunctions(const Ref<TImage>& picture) {
    Trace t;
    PhysicsCreate(400, 300, 0.5f, 0, 4);
    PhysicsSetFriction(0.1f);
    PhysicsUseShiftedGrid(1);
    PhysicsSetGridSize(16);
    Ref<TZone> ramp = ZoneCreate({0, 60, 200, 0, 200, 60}, TZone::FILL, 0.3f, 5, 4);
    ZonePosition(ramp, 50, 180);
    Ref<TMass> a = PointMassCreate(100, 100, 1, 8, 0.2f, 1);
    Ref<TMass> b = PointMassCreate(130, 100, 2, 8, 0.2f, 1);
    Ref<TMass> c = PointMassCreate(115, 80, 1, 8, 0.2f, 1);
    Ref<TMass> anchor = PointMassCreate(250, 10, 1, 2, 0, 3);
    Ref<TMass> bob = PointMassCreate(160, 40, 3, 10, 0.5f, 2);
    PointMassFreeze(anchor);
    Ref<TBody> triangle = BodyNew(), pendulum = BodyNew();
    ConstraintAssign(ConstraintCreate(a, b, 0, 1), triangle);
    ConstraintAssign(ConstraintCreate(b, c, 0, 1), triangle);
    Ref<TConstraint> ca = ConstraintCreate(c, a, 0, 1);
    ConstraintSetStiffness(ca, 0.8f);
    ConstraintAssign(ca, triangle);
    Ref<TConstraint> rope = ConstraintCreate(anchor, bob, 0, 1);
    ConstraintAssign(rope, pendulum);
    PointMassSetVelocity(bob, -4, 1);
    Ref<TAdvBody> box = AdvBodyNew();
    AdvBodyMassAdd(box, 300, 100, 1, 6, 0.3f, 6);
    AdvBodyMassAdd(box, 330, 100, 1, 6, 0.3f, 6);
    AdvBodyMassAdd(box, 330, 130, 1, 6, 0.3f, 6);
    AdvBodyMassAdd(box, 300, 130, 1, 6, 0.3f, 6);
    AdvBodyConAddAll(box);
    AdvBodyImageAdd(box, picture);
    AdvBodyRigAdd(box, 0, 0, 0, 15);
    AdvBodyActivate(box);
    AdvBodySpin(box, 10);
    for (int frame = 0; frame < 60; ++frame) {
        if (frame == 30) {
            AdvBodyMove(box, -3, -2);
            PhysicsSetGravity(0.2f, 0.3f);
            ConstraintSetRestLength(rope, ConstraintGetLength(rope) * 0.5f);
            PointMassMove(a, 2, 0);
            ZoneTurn(ramp, 5);
        }
        PhysicsUpdate();
        while (Ref<TColEvent> e = ColEventPoll()) RecordEvent(t, e);
    }
    for (const Ref<TMass>& m : {a, b, c, anchor, bob}) RecordMass(t, m);
    for (int m = 0; m < 4; ++m) RecordMass(t, AdvBodyMassGet(box, m));
    t.values.insert(t.values.end(), {float(PointMassCountActive()), float(ConstraintCountActive()), ConstraintGetStress(rope),
                                     AdvBodyGetX(box), AdvBodyGetRotation(box), float(AdvBodyCollideBounds(box).size())});
    // The object run passes 0 here.
    Ref<TAdvBody> copy = AdvBodyCopy(box);
    AdvBodyPosition(copy, 50, 50);
    t.values.insert(t.values.end(), {AdvBodyGetX(copy), AdvBodyMassGetY(copy, 2), float(AdvBodyMassIsActive(copy, 0)), float(AdvBodyCountAll())});
    const std::vector<float> area = ZoneGetArea(ramp);
    t.values.insert(t.values.end(), area.begin(), area.end());

    Ref<gfx::RecordingBackend> backend = gfx::RecordingBackend::New();
    gfx::SetBackend(backend);
    PhysicsSetDrawCoords(150, 120);
    PhysicsSetDrawZoom(2);
    PhysicsSetDrawRotation(30);
    PhysicsUpdateTransform();
    input::SetMousePosition(300, 200);
    t.values.insert(t.values.end(), {PhysicsMouseX(), PhysicsMouseY(), PhysicsSimX(10, 20), PhysicsSimY(10, 20),
                                     PhysicsScreenX(10, 20), PhysicsScreenY(10, 20)});
    for (const Ref<TMass>& m : {a, b, c, bob}) PointMassDraw(m);
    for (const Ref<TConstraint>& k : BodyGetConstraints(triangle)) ConstraintDraw(k);
    ZoneDraw(ramp);
    // The object run passes 1 here, so a different default would show in the draw list.
    ZoneDrawQuadTree(ramp);
    AdvBodyDraw(box);
    PhysicsDrawImage(picture, 50, 60, 0);
    PhysicsDrawPoly({0, 0, 10, 0, 5, 8}, 70, 80);
    PhysicsDrawLine(1, 2, 3, 4);
    PhysicsDrawOval(5, 6, 7, 8);
    PhysicsDrawRect(9, 10, 11, 12);
    gfx::SetBackend(nullptr);
    t.draws = backend->records;

    BodyClear(triangle);
    ConstraintFree(rope, pendulum);
    // The advanced body goes in through the function for plain bodies. The body count recorded
    // next must still match box->Free().
    BodyFree(box);
    t.values.insert(t.values.end(), {float(PointMassCountActive()), float(ConstraintCountActive()), float(AdvBodyCountAll())});
    PhysicsFree();
    return t;
}

void ExpectSameDraws(const std::vector<DrawRecord>& objects, const std::vector<DrawRecord>& functions) {
    // Lengths come first, because the loop indexes both lists by the size of one. ASSERT leaves
    // only this helper, not the calling test.
    ASSERT_EQ(objects.size(), functions.size());
    for (size_t k = 0; k < objects.size(); ++k) {
        const DrawRecord &o = objects[k], &f = functions[k];
        EXPECT_EQ(o.kind, f.kind) << k;
        // Wrapped in EXPECT_TRUE, so a failure reports the position k and not the contents of the
        // two states.
        EXPECT_TRUE(o.state == f.state) << k;
        EXPECT_EQ(o.x, f.x) << k;
        EXPECT_EQ(o.y, f.y) << k;
        EXPECT_EQ(o.x2, f.x2) << k;
        EXPECT_EQ(o.y2, f.y2) << k;
        EXPECT_EQ(o.width, f.width) << k;
        EXPECT_EQ(o.height, f.height) << k;
        EXPECT_EQ(o.points, f.points) << k;
        EXPECT_EQ(o.image, f.image) << k;
    }
}

// Adds a known screen size, drawing state and mouse position around the plain world fixture, since
// these are global and the scene reads them.
class SceneTest : public testing::WorldTest {
protected:
    void SetUp() override {
        gfx::SetGraphicsSize(640, 480);
        gfx::ResetState();
        testing::WorldTest::SetUp();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the world first, then the graphics and input
        // values, so that later tests do not inherit them.
        testing::WorldTest::TearDown();
        gfx::ResetState();
        gfx::SetGraphicsSize(0, 0);
        input::SetMousePosition(0, 0);
    }
};

TEST_F(SceneTest, ProceduralSceneEndsInTheSameStateAsTheObjectScene) {
    Ref<TImage> picture = TImage::Create(4, 4);
    Trace objects = RunWithObjects(picture);
    Trace functions = RunWithFunctions(picture);
    // Something happened: the scene produced contacts and drew every primitive asked for.
    EXPECT_GT(objects.zoneEvents, 0);
    EXPECT_EQ(objects.events, functions.events);
    // Four masses, three constraints, the ramp, the box and five direct calls make 14. The quad
    // tree adds to that, hence strictly more.
    EXPECT_GT(objects.draws.size(), 4u + 3 + 1 + 1 + 5);
    // The box's rig and the world's own image call.
    EXPECT_EQ(std::count_if(objects.draws.begin(), objects.draws.end(),
                            [](const DrawRecord& d) { return d.kind == DrawRecord::Kind::Image; }),
              2);
    // Exact equality with no tolerance, because both runs are expected to do the same arithmetic
    // in the same order. A difference in length fails too.
    EXPECT_EQ(objects.values, functions.values);
    ExpectSameDraws(objects.draws, functions.draws);
}

}  // namespace
}  // namespace pliant
