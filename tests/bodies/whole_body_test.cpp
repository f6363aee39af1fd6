/*
 * Exercises operations on a body as a whole: copying, activating, freeing, placing, turning,
 * moving and freezing, and asking for its collisions. Most tests load the demo box and compare
 * masses, slot by slot, with values worked out from its layout. Copies can be made active or
 * inactive, and only the collision tests run a world update. These set the event mode first, step
 * once and then query the bodies for what was queued.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/zones/zone.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

// Built from the source directory that the build passes in, so the tests do not depend on the
// working directory.
const std::string BOX_FILE = std::string(PLIANT_SOURCE_DIR) + "/demo/media/box.plb";

// The box has mass 0 at (400, 300) and masses 1 to 4 at its corners (390, 290), (410, 290), (390,
// 310) and (410, 310); the numbers in the tests follow from these. The check is EXPECT_TRUE
// because ASSERT_TRUE cannot be used in a function that returns a value.
Ref<TAdvBody> LoadBox() {
    Ref<TAdvBody> box = TAdvBody::Load(BOX_FILE, 0);
    EXPECT_TRUE(box);
    return box;
}

// A tolerance of 0 asks for exact equality, used where the arithmetic involves no sine or cosine.
void ExpectAt(TAdvBody& body, int slot, float x, float y, float tolerance = 1e-4f) {
    EXPECT_NEAR(body.MassGetX(slot), x, tolerance) << "mass " << slot;
    EXPECT_NEAR(body.MassGetY(slot), y, tolerance) << "mass " << slot;
}

void ExpectVelocity(TAdvBody& body, int slot, float vx, float vy, float tolerance = 1e-4f) {
    EXPECT_NEAR(body.MassGetVX(slot), vx, tolerance) << "mass " << slot;
    EXPECT_NEAR(body.MassGetVY(slot), vy, tolerance) << "mass " << slot;
}

TEST_F(WorldTest, CopySharesImagesAndNothingElse) {
    Ref<TAdvBody> box = LoadBox();
    const int bodies = TAdvBody::CountAll();
    Ref<TAdvBody> copy = box->Copy(0);
    EXPECT_EQ(TAdvBody::CountAll(), bodies + 1);
    EXPECT_NE(copy->aIndex, box->aIndex);
    EXPECT_EQ(copy->GetName(), box->GetName());
    EXPECT_EQ(copy->MassMaxIndex(), 4);
    EXPECT_EQ(copy->ConMaxIndex(), 7);
    EXPECT_EQ(copy->ImageMaxIndex(), 0);
    EXPECT_EQ(copy->RigMaxIndex(), 0);
    EXPECT_EQ(copy->mArray.size(), 5u);  // exactly the slots the source uses
    EXPECT_EQ(copy->ImageGet(0), box->ImageGet(0));
    // The list holds active constraints only, and this copy was not activated.
    EXPECT_TRUE(copy->conList.empty());

    const int group = copy->MassGetColGroup(0);
    // The automatic group counter runs downward, so a group handed out afresh lies below -2.
    EXPECT_LT(group, -2);
    EXPECT_NE(group, box->MassGetColGroup(0));
    for (int m = 0; m < 5; ++m) {
        EXPECT_NE(copy->MassGet(m), box->MassGet(m));
        EXPECT_EQ(copy->MassGet(m)->index, m);
        EXPECT_EQ(copy->MassGet(m)->abID, copy->aIndex);
        EXPECT_EQ(copy->MassGetColGroup(m), group);
        EXPECT_EQ(copy->MassIsActive(m), 0);
        ExpectAt(*copy, m, box->MassGetX(m), box->MassGetY(m), 0);
    }
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(copy->ConGetMass1(c), box->ConGetMass1(c));
        EXPECT_EQ(copy->ConGetMass2(c), box->ConGetMass2(c));
        EXPECT_EQ(copy->ConGetRestLength(c), box->ConGetRestLength(c));
        // The copied constraint must hold the copy's own mass, or moving one body would pull at
        // the other.
        EXPECT_EQ(copy->ConGet(c)->GetMass1(), copy->MassGet(copy->ConGetMass1(c)));
        EXPECT_EQ(copy->ConGet(c)->abID, copy->aIndex);
    }
    Ref<TRig> rig = copy->RigGet(0);
    EXPECT_NE(rig, box->RigGet(0));
    // Mass and constraint are looked up again in the copy by slot, while the image is the very
    // object the source uses.
    EXPECT_EQ(rig->mass, copy->MassGet(1));
    EXPECT_EQ(rig->con, copy->ConGet(0));
    EXPECT_EQ(rig->image, box->ImageGet(0));
    EXPECT_EQ(rig->abID, copy->aIndex);
    EXPECT_EQ(rig->GetName(), "Rig");

    // Copies of one source collide with each other: each gets groups of its own.
    EXPECT_NE(box->Copy(0)->MassGetColGroup(0), group);
}

TEST_F(WorldTest, CopyKeepsHolesNamesAndRigStyle) {
    Ref<TAdvBody> body = TAdvBody::New();
    // Masses 0 and 1 get an automatic group, masses 2 and 3 the fixed group 3, so both kinds go
    // through the copy.
    for (int i = 0; i < 4; ++i) body->MassAdd(10.0f * i, 0, 1, 1, 0, i < 2 ? -7 : 3);
    body->MassSetName(3, "tail");
    body->MassFreeze(3);
    body->ConAdd(0, 2, 0, 0.5f);
    body->ConAdd(2, 3, 0, 0.5f);
    body->ConSetName(1, "spring");
    body->ImageAdd(TImage::Create(2, 2));
    body->ImageAdd(TImage::Create(2, 2));
    body->RigAdd(1, 3, 1, 15);
    body->RigSetColor(0, 10, 20, 30);
    body->RigSetScale(0, 2, 0.5f);
    body->RigSetAlpha(0, 0.25f);
    body->RigSetBlend(0, 4);
    body->RigSetName(0, "face");
    // None of the removed parts is in use by what stays: constraint 1 joins masses 2 and 3, and
    // the rig uses image 1, mass 3 and constraint 1. The removals therefore only make holes, and
    // the copy must keep later parts at their slot numbers instead of closing up.
    body->MassRemove(1);
    body->ConRemove(0);
    body->ImageRemove(0);

    Ref<TAdvBody> copy = body->Copy(1);
    EXPECT_EQ(copy->MassExists(1), 0);
    EXPECT_EQ(copy->ConExists(0), 0);
    EXPECT_EQ(copy->ImageExists(0), 0);
    EXPECT_EQ(copy->MassGetName(3), "tail");
    EXPECT_EQ(copy->MassIsFrozen(3), 1);
    EXPECT_EQ(copy->MassGetColGroup(3), 3);  // positive groups stay
    EXPECT_EQ(copy->MassGetColGroup(0), TPhysics::autoColGroup + 1);  // the group handed out last
    EXPECT_EQ(copy->ConGetName(1), "spring");
    EXPECT_EQ(copy->RigGetImage(0), 1);
    EXPECT_EQ(copy->RigGetConstraint(0), 1);
    EXPECT_EQ(copy->RigGetName(0), "face");
    EXPECT_EQ(copy->RigGetAngle(0), 15.0f);
    EXPECT_EQ(copy->RigGetBlend(0), 4);
    EXPECT_EQ(copy->RigGetAlpha(0), 0.25f);
    int r, g, b;
    copy->RigGetColor(0, r, g, b);
    EXPECT_EQ(r + g + b, 60);
    float sx, sy;
    copy->RigGetScale(0, sx, sy);
    EXPECT_EQ(sx, 2.0f);
    // Activated on request.
    EXPECT_EQ(copy->conList.size(), 1u);
    EXPECT_EQ(copy->MassIsActive(2), 1);
}

TEST_F(WorldTest, ActivateAndDeActivateTheBox) {
    Ref<TAdvBody> copy = LoadBox()->Copy(0);
    copy->Activate();
    // A second call must change nothing; entering the constraints again would give 16 in the list
    // instead of 8.
    copy->Activate();
    EXPECT_EQ(copy->conList.size(), 8u);
    EXPECT_EQ(TMass::CountActive(), 5);
    copy->DeActivate();
    EXPECT_TRUE(copy->conList.empty());
    EXPECT_EQ(TMass::CountActive(), 0);
    EXPECT_EQ(TConstraint::CountActive(), 0);
}

TEST_F(WorldTest, FreeEmptiesEveryTableAndLeavesTheRegistry) {
    Ref<TAdvBody> box = LoadBox()->Copy(1);
    // Held so that the two can still be examined once the body has let go of them.
    Ref<TMass> corner = box->MassGet(1);
    Ref<TRig> rig = box->RigGet(0);
    const int bodies = TAdvBody::CountAll();
    EXPECT_EQ(box->Free(), 0);
    EXPECT_EQ(TAdvBody::CountAll(), bodies - 1);
    EXPECT_EQ(box->aIndex, -1);
    // Free empties the slots but does not lower the highest index.
    EXPECT_EQ(box->MassMaxIndex(), 4);
    // Slots 0 to 7 cover all eight constraints. The body has masses only up to slot 4, so the rest
    // also show that asking beyond them gives 0.
    for (int s = 0; s <= 7; ++s) {
        EXPECT_EQ(box->MassExists(s), 0);
        EXPECT_EQ(box->ConExists(s), 0);
    }
    EXPECT_EQ(box->ImageExists(0), 0);
    EXPECT_EQ(box->RigExists(0), 0);
    EXPECT_TRUE(box->conList.empty());
    EXPECT_EQ(TMass::CountActive(), 0);
    EXPECT_EQ(TConstraint::CountActive(), 0);
    EXPECT_EQ(corner->abID, -1);
    EXPECT_EQ(rig->abID, -1);
    // Freeing again is harmless: the body has already left the registry, and the count must not
    // drop twice.
    EXPECT_EQ(box->Free(), 0);
    EXPECT_EQ(TAdvBody::CountAll(), bodies - 1);
}

TEST_F(WorldTest, PositionPlacesTheReferenceMassAndStopsTheBody) {
    Ref<TAdvBody> box = LoadBox();
    // Gives every mass a velocity, so the zeros checked below show that Position stops the body.
    box->Move(3, 4);
    box->Position(100, 50);
    ExpectAt(*box, 0, 100, 50, 0);
    ExpectAt(*box, 1, 90, 40, 0);
    ExpectAt(*box, 4, 110, 60, 0);
    for (int m = 0; m < 5; ++m) ExpectVelocity(*box, m, 0, 0, 0);
    float x = 0, y = 0;
    box->GetPosition(x, y);
    EXPECT_EQ(x, 100.0f);
    EXPECT_EQ(box->GetY(), 50.0f);

    // Without mass 0 the lowest occupied slot is the reference.
    box->MassRemove(0);
    // Mass 1 is now the reference and goes to (0, 0). Mass 4 keeps its distance of 20 in x and y
    // from it.
    box->Position(0, 0);
    ExpectAt(*box, 1, 0, 0, 0);
    ExpectAt(*box, 4, 20, 20, 0);
}

TEST_F(WorldTest, RotateTurnsTheFirstConstraintToTheAngle) {
    Ref<TAdvBody> box = LoadBox();
    EXPECT_NEAR(box->GetRotation(), 0.0f, 1e-5f);
    // A velocity to lose: Rotate brings the body to rest.
    box->MassSetVelocity(2, 1, 1);
    // The first constraint stands at 0 degrees, so the box turns by the full 90. An offset (dx,
    // dy) from mass 0 becomes (-dy, dx), as y grows downward: mass 1 at (-10, -10) goes to (10,
    // -10), which is (410, 290).
    box->Rotate(90);
    ExpectAt(*box, 0, 400, 300);
    ExpectAt(*box, 1, 410, 290);
    ExpectAt(*box, 2, 410, 310);
    ExpectAt(*box, 4, 390, 310);
    EXPECT_NEAR(box->GetRotation(), 90.0f, 1e-3f);
    ExpectVelocity(*box, 2, 0, 0);
    // Rotating to where it stands changes nothing.
    box->Rotate(90);
    ExpectAt(*box, 1, 410, 290, 1e-3f);
}

TEST_F(WorldTest, SpinAndTurnTurnByTheAngle) {
    for (bool spin : {false, true}) {
        SCOPED_TRACE(spin ? "Spin" : "Turn");
        // Loaded anew in each round, so both ways of turning start from the same positions.
        Ref<TAdvBody> box = LoadBox();
        box->MassSetVelocity(3, 1, 2);
        box->MassFreeze(4);
        spin ? box->Spin(90) : box->Turn(90);
        ExpectAt(*box, 1, 410, 290);
        ExpectAt(*box, 2, 410, 310);
        ExpectAt(*box, 3, 390, 290);
        if (spin) {
            // Mass 1 went from (390, 290) to (410, 290), and that step of (20, 0) is its velocity.
            // Mass 3 went up by 20, which is added to the (1, 2) it had and gives (1, -18).
            ExpectVelocity(*box, 1, 20, 0);  // the turn became velocity
            ExpectVelocity(*box, 3, 1, -18);
            ExpectAt(*box, 4, 410, 310);     // frozen: stays
        } else {
            ExpectVelocity(*box, 1, 0, 0);   // velocities kept
            ExpectVelocity(*box, 3, 1, 2);
            ExpectAt(*box, 4, 390, 310);     // frozen masses turn too
        }
    }
}

TEST_F(WorldTest, MoveTranslateFreezeAndThaw) {
    Ref<TAdvBody> box = LoadBox();
    box->MassFreeze(2);
    // Move shifts the position and adds the same step to the velocity, but passes over frozen
    // masses. Translate, below, shifts every mass, frozen or not, and leaves velocities alone.
    box->Move(5, 0);
    ExpectAt(*box, 1, 395, 290, 0);
    ExpectVelocity(*box, 1, 5, 0, 0);
    ExpectAt(*box, 2, 410, 290, 0);
    box->Translate(5, 0);
    ExpectAt(*box, 1, 400, 290, 0);
    ExpectVelocity(*box, 1, 5, 0, 0);
    ExpectAt(*box, 2, 415, 290, 0);

    // Mass 1 still has velocity (5, 0) here, so the zeros show that freezing clears it.
    box->Freeze();
    for (int m = 0; m < 5; ++m) {
        EXPECT_EQ(box->MassIsFrozen(m), 1);
        ExpectVelocity(*box, m, 0, 0, 0);
    }
    box->Thaw();
    for (int m = 0; m < 5; ++m) EXPECT_EQ(box->MassIsFrozen(m), 0);
}

TEST_F(WorldTest, BodiesWithoutMassesOrConstraintsStayPut) {
    Ref<TAdvBody> empty = TAdvBody::New();
    float x = 7, y = 8;
    empty->Position(1, 2);
    empty->Rotate(30);
    empty->Spin(30);
    empty->Turn(30);
    // The result 0 reports that there is no position, and the variables passed in keep their old
    // values.
    EXPECT_EQ(empty->GetPosition(x, y), 0);
    EXPECT_EQ(x, 7.0f);
    EXPECT_EQ(empty->GetX(), 0.0f);
    EXPECT_EQ(empty->GetY(), 0.0f);
    EXPECT_EQ(empty->GetRotation(), 0.0f);

    // Without constraints Rotate turns by the angle from wherever the body stands.
    Ref<TAdvBody> pair = TAdvBody::New();
    pair->MassAdd(0, 0, 1, 1, 0, 1);
    pair->MassAdd(10, 0, 1, 1, 0, 1);
    EXPECT_EQ(pair->GetRotation(), 0.0f);
    // With no constraint to measure there is no current angle, so 90 is applied as a plain turn.
    // It goes about mass 0 at (0, 0) and takes (10, 0) to (0, 10).
    pair->Rotate(90);
    ExpectAt(*pair, 1, 0, 10);
}

// A zone that reports every mass it is asked about as a contact.
struct TouchingZone : TZone {
    // The contact is placed at the mass's own centre, so the result does not depend on any shape
    // or position of the zone.
    int Collide(Ref<TMass> mass) override {
        return TColEvent::Emit(TColEvent::Create(mass, Ref<TZone>(this), mass->posX, mass->posY, 1));
    }
};

class CollisionQueryTest : public WorldTest {
protected:
    // Two boxes overlapping by ten units, the first touching the left bound, and a
    // zone that touches everything; one update reports it all.
    void Step(int mode) {
        // The mode has to be set before the update, because it decides what becomes of events
        // emitted during it.
        TColEvent::SetMode(mode);
        Ref<TAdvBody> box = LoadBox();
        // Each copy gets an automatic group of its own, which lets the two boxes collide with each
        // other.
        left = box->Copy(1);
        right = box->Copy(1);
        // The corners of the left box now lie at x = 10 and 30, those of the right one at 60 and
        // 80.
        left->Position(20, 300);
        right->Position(70, 300);
        zone = Ref<TZone>(new TouchingZone);
        // The masses are in negative automatic groups, so the zone shares its group with none of
        // them.
        zone->colGroup = 5;
        zone->Activate();
        TPhysics::Update();
    }

    Ref<TAdvBody> left, right;
    Ref<TZone> zone;
};

TEST_F(CollisionQueryTest, BodiesListTheirQueuedEvents) {
    Step(TColEvent::MODE_UPDATE);
    std::list<Ref<TColEvent>> touching = left->CollideAdvBody(right);
    ASSERT_FALSE(touching.empty());
    for (const Ref<TColEvent>& e : touching) {
        EXPECT_EQ(e->GetID(), TColEvent::MASS_MASS);
        // An event may name the masses of the two bodies in either order, so the owner is read
        // from abID.
        const bool leftFirst = e->GetMass1()->abID == left->aIndex;
        EXPECT_EQ((leftFirst ? e->GetMass2() : e->GetMass1())->abID, right->aIndex);
    }
    // Asking from the other side must find the same contacts, whichever body is listed first in
    // them.
    EXPECT_EQ(right->CollideAdvBody(left).size(), touching.size());
    // Listed in this body's slot order, then the other body's.
    int lastSlot = -1;
    for (const Ref<TColEvent>& e : touching) {
        const Ref<TMass> mine = e->GetMass1()->abID == left->aIndex ? e->GetMass1() : e->GetMass2();
        // Equal slots are allowed, since one mass can touch several of the other body.
        EXPECT_GE(mine->index, lastSlot);
        lastSlot = mine->index;
    }

    std::list<Ref<TColEvent>> zoneEvents = left->CollideZone(zone);
    // One event for each of the left box's five masses. Those of the right box touched the zone as
    // well but must not be listed.
    EXPECT_EQ(zoneEvents.size(), 5u);
    EXPECT_EQ(zoneEvents.front()->GetZone(), zone);
    EXPECT_EQ(zoneEvents.front()->GetMass1(), left->MassGet(0));

    std::list<Ref<TColEvent>> bounds = left->CollideBounds();
    ASSERT_FALSE(bounds.empty());
    EXPECT_EQ(bounds.front()->GetID(), TColEvent::MASS_BOUNDS);
    // The right box is too far from the left bound to reach it, so the left box's events must not
    // show up here.
    EXPECT_TRUE(right->CollideBounds().empty());
    // A null zone or body is answered with an empty list.
    EXPECT_TRUE(left->CollideZone(nullptr).empty());
    EXPECT_TRUE(left->CollideAdvBody(nullptr).empty());
}

// The same contacts occur as in the test above, but the queries read the queue and do not test for
// contact themselves, so they find nothing.
TEST_F(CollisionQueryTest, NothingIsQueuedInDiscardMode) {
    Step(TColEvent::MODE_DISCARD);
    EXPECT_TRUE(left->CollideAdvBody(right).empty());
    EXPECT_TRUE(left->CollideZone(zone).empty());
    EXPECT_TRUE(left->CollideBounds().empty());
}

}  // namespace
}  // namespace pliant
