/*
 * Exercises the four slot tables of a TAdvBody, which hold masses, constraints, rigs and images,
 * and the registry that numbers the bodies themselves. Adding appends a slot, removing leaves a
 * hole, and only cleaning closes holes and renumbers what moved. The tables lean on each other:
 * constraints need masses and rigs need an image and a mass, so removing one thing also removes
 * what depends on it. Activation is a separate step that assigns the constraints and through them
 * the masses. Most tests build a small row of masses, change it, then read back both the slots and
 * the objects.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/core/physics.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

// A body with `n` masses along the x axis, 10 apart, weight 1, radius 2, group 1.
Ref<TAdvBody> BodyWithMasses(int n) {
    Ref<TAdvBody> body = TAdvBody::New();
    // Slot i gets x = 10 * i, so later checks can tell a mass by its position: x = 20 is the one
    // that began in slot 2.
    for (int i = 0; i < n; ++i) body->MassAdd(10.0f * i, 0, 1, 2, 0.5f, 1);
    return body;
}

// Makes a new image on each call, so two calls give two different pictures to tell apart.
Ref<TImage> Picture() { return TImage::Create(4, 4); }

TEST_F(WorldTest, MassesAppendAndTheTableDoubles) {
    Ref<TAdvBody> body = TAdvBody::New();
    EXPECT_EQ(body->MassMaxIndex(), -1);
    EXPECT_EQ(body->MassAdd(1, 2, 3, 4, 1.7f, 5), 0);
    // A full table grows to twice the count it needs: the first mass gives 2 * 1 = 2, the second
    // still fits, and the third gives 2 * 3 = 6.
    EXPECT_EQ(body->mArray.size(), 2u);
    EXPECT_EQ(body->MassAdd(0, 0, 1, 1, 0, 1), 1);
    EXPECT_EQ(body->MassAdd(0, 0, 1, 1, 0, 1), 2);
    EXPECT_EQ(body->MassMaxIndex(), 2);
    EXPECT_EQ(body->mArray.size(), 6u);

    Ref<TMass> m = body->MassGet(0);
    EXPECT_EQ(m->GetName(), "Mass");
    EXPECT_EQ(m->abID, body->aIndex);
    EXPECT_EQ(m->index, 0);
    EXPECT_EQ(body->MassGetFriction(0), 1.0f);  // clamped by the mass
    EXPECT_EQ(body->MassGetColGroup(0), 5);
    EXPECT_EQ(body->MassIsActive(0), 0);       // adding never activates
    EXPECT_EQ(m->GetAdvBody(), body);
}

TEST_F(WorldTest, RemovingLeavesAHoleAndCleanIndexClosesIt) {
    Ref<TAdvBody> body = BodyWithMasses(3);
    Ref<TMass> last = body->MassGet(2);
    body->MassRemove(1);
    EXPECT_EQ(body->MassExists(1), 0);
    // The maximum index marks the end of the used range, not the number of masses left, so a hole
    // below it does not lower it.
    EXPECT_EQ(body->MassMaxIndex(), 2);
    // Slot 1 held x = 10 before, so this 0 is the neutral answer for a hole.
    EXPECT_EQ(body->MassGetX(1), 0.0f);
    EXPECT_EQ(body->MassGetName(1), "");
    EXPECT_EQ(body->MassGetX(2), 20.0f);

    body->MassCleanIndex();
    EXPECT_EQ(body->MassMaxIndex(), 1);
    // The same object moves down from slot 2, and its own index is rewritten to match.
    EXPECT_EQ(body->MassGet(1), last);
    EXPECT_EQ(last->index, 1);
    EXPECT_EQ(body->mArray.size(), 6u);  // the array keeps its length
}

TEST_F(WorldTest, CleanIndexCompactsEveryTableKeepingOrder) {
    Ref<TAdvBody> body = BodyWithMasses(4);
    body->ConAdd(0, 1, 0, 1);
    body->ConAdd(1, 2, 0, 1);
    body->ConAdd(2, 3, 0, 1);
    body->ImageAdd(Picture());
    body->ImageAdd(Picture());
    body->RigAdd(1, 2, 2, 0);
    // Uses image 1 and mass 3, neither of which is removed below, so this rig outlives the three
    // removals.
    body->RigAdd(1, 3, -1, 0);
    body->ConRemove(0);
    body->ImageRemove(0);
    body->RigRemove(0);
    Ref<TRig> survivor = body->RigGet(1);

    body->CleanIndex();
    EXPECT_EQ(body->MassMaxIndex(), 3);
    EXPECT_EQ(body->ConMaxIndex(), 1);
    // Constraint 0 is gone, so slot 0 now holds the one that joined masses 1 and 2.
    EXPECT_EQ(body->ConGetMass1(0), 1);
    EXPECT_EQ(body->ConGet(1)->index, 1);
    EXPECT_EQ(body->ImageMaxIndex(), 0);
    EXPECT_EQ(body->RigMaxIndex(), 0);
    EXPECT_EQ(body->RigGet(0), survivor);
    EXPECT_EQ(survivor->index, 0);
    EXPECT_EQ(body->RigGetImage(0), 0);  // rigs hold objects, so compaction breaks nothing
    EXPECT_EQ(body->RigGetMass(0), 3);
}

TEST_F(WorldTest, ConAddRefusesEmptyAndEqualSlots) {
    Ref<TAdvBody> body = BodyWithMasses(3);
    body->MassRemove(2);
    // Four ways to fail: a mass joined to itself, the hole just made, a slot past the count and a
    // negative slot.
    EXPECT_EQ(body->ConAdd(0, 0, 10, 1), -1);
    EXPECT_EQ(body->ConAdd(0, 2, 10, 1), -1);
    EXPECT_EQ(body->ConAdd(0, 7, 10, 1), -1);
    EXPECT_EQ(body->ConAdd(-1, 1, 10, 1), -1);
    // A refused add uses up no slot, so the next good one still gets 0.
    EXPECT_EQ(body->cIndex, 0);

    EXPECT_EQ(body->ConAdd(0, 1, 0, 1.7f), 0);
    Ref<TConstraint> con = body->ConGet(0);
    EXPECT_EQ(con->GetName(), "Con");
    EXPECT_EQ(body->ConGetRestLength(0), 10.0f);  // 0 means the current distance
    // Stiffness is stored as given, unlike friction, which the mass limits to 1.
    EXPECT_EQ(body->ConGetStiffness(0), 1.7f);
    EXPECT_EQ(con->abID, body->aIndex);
    EXPECT_EQ(con->IsActive(), 0);
    // Adding a constraint only fills the table. It joins the active list when it is assigned.
    EXPECT_TRUE(body->conList.empty());
}

TEST_F(WorldTest, ConAddAllJoinsEveryPairInOrder) {
    Ref<TAdvBody> body = BodyWithMasses(4);
    // Moves mass 3 off the axis, so the lengths differ in more than multiples of ten: pair 0 and 3
    // is 40 apart, pair 2 and 3 about 44.7.
    body->MassPosition(3, 0, 40);
    body->ConAddAll(1.0f);
    const int pairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    ASSERT_EQ(body->ConMaxIndex(), 5);
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(body->ConGetMass1(c), pairs[c][0]);
        EXPECT_EQ(body->ConGetMass2(c), pairs[c][1]);
        EXPECT_FLOAT_EQ(body->ConGetRestLength(c), body->ConGetLength(c));
    }
    // Empty slots are skipped, and existing constraints are not looked at.
    body->MassRemove(3);
    body->ConAddAll(1.0f);
    // Three masses remain and give three new pairs. They go in slots 6, 7 and 8, although removing
    // mass 3 had emptied slots 2, 4 and 5.
    EXPECT_EQ(body->ConMaxIndex(), 8);
}

TEST_F(WorldTest, RemovingAMassRemovesItsRigsThenItsConstraints) {
    Ref<TAdvBody> body = BodyWithMasses(4);
    body->ConAdd(0, 1, 0, 1);
    body->ConAdd(1, 2, 0, 1);
    body->ConAdd(2, 3, 0, 1);
    body->ImageAdd(Picture());
    body->RigAdd(0, 1, -1, 0);
    body->RigAdd(0, 3, 2, 0);
    body->Activate();
    // These handles are taken before the removal, since the slots can no longer give the objects
    // afterwards.
    Ref<TMass> m = body->MassGet(1);
    Ref<TConstraint> c0 = body->ConGet(0), c1 = body->ConGet(1);
    Ref<TRig> rig = body->RigGet(0);

    // Mass 1 sits in constraints 0 and 1 and carries rig 0, so all three go with it. Constraint 2
    // joins masses 2 and 3, and rig 1 hangs on mass 3, so both stay.
    body->MassRemove(1);
    EXPECT_EQ(body->RigExists(0), 0);
    EXPECT_EQ(rig->abID, -1);
    EXPECT_EQ(body->ConExists(0), 0);
    EXPECT_EQ(body->ConExists(1), 0);
    EXPECT_EQ(body->MassExists(1), 0);
    EXPECT_EQ(m->abID, -1);
    EXPECT_EQ(m->index, 1);  // the mass keeps its last slot number
    // The constraints gave their activation back, and with them the mass.
    EXPECT_EQ(c0->IsActive(), 0);
    EXPECT_EQ(c1->IsActive(), 0);
    EXPECT_EQ(m->IsActive(), 0);
    EXPECT_EQ(body->conList.size(), 1u);
    // Nothing else moved.
    EXPECT_EQ(body->ConGetMass1(2), 2);
    EXPECT_EQ(body->RigGetMass(1), 3);
    EXPECT_EQ(body->MassMaxIndex(), 3);
    EXPECT_EQ(body->ConMaxIndex(), 2);
}

TEST_F(WorldTest, RemovingAConstraintRemovesItsRigsAndItsActivation) {
    Ref<TAdvBody> body = BodyWithMasses(2);
    body->ConAdd(0, 1, 0, 1);
    body->ImageAdd(Picture());
    body->RigAdd(0, 0, 0, 0);
    body->RigAdd(0, 1, -1, 0);
    body->ConAssign(0);
    body->ConAssign(0);
    Ref<TConstraint> con = body->ConGet(0);
    // Assigning the same constraint twice counts once, so the single removal below is enough to
    // bring the counter to 0.
    EXPECT_EQ(con->refCounter, 1);
    body->ConRemove(0);
    EXPECT_EQ(con->refCounter, 0);
    EXPECT_EQ(con->abID, -1);
    EXPECT_TRUE(body->conList.empty());
    EXPECT_EQ(body->RigExists(0), 0);
    // Rig 1 was made with constraint -1, so it does not depend on the one removed.
    EXPECT_EQ(body->RigExists(1), 1);
}

TEST_F(WorldTest, ImagesAreSharedAndRemovingOneTakesItsRigs) {
    Ref<TAdvBody> body = BodyWithMasses(2);
    Ref<TImage> picture = Picture();
    EXPECT_EQ(body->ImageAdd(picture), 0);
    EXPECT_EQ(body->ImageGet(0), picture);
    // An empty image, a file that cannot be loaded and an empty stream are each refused, and the
    // image count stays at 1. The typed empty Refs also choose the overload.
    EXPECT_EQ(body->ImageAdd(Ref<TImage>()), -1);
    EXPECT_EQ(body->ImageAdd(std::string("/no/such/picture.png")), -1);
    EXPECT_EQ(body->ImageAdd(Ref<TStream>()), -1);
    EXPECT_EQ(body->iIndex, 1);

    body->RigAdd(0, 0, -1, 0);
    body->RigAdd(0, 1, -1, 0);
    Ref<TImage> replacement = Picture();
    EXPECT_EQ(body->ImageReplace(0, replacement), 1);
    // Replacing a slot's picture also changes the rigs that showed the old one, so both rigs
    // follow.
    EXPECT_EQ(body->RigGet(0)->image, replacement);
    EXPECT_EQ(body->RigGet(1)->image, replacement);
    EXPECT_EQ(body->ImageReplace(0, std::string("/no/such/picture.png")), 0);
    EXPECT_EQ(body->ImageGet(0), replacement);
    EXPECT_EQ(body->ImageReplace(1, Picture()), 0);  // beyond the count: refused
    EXPECT_EQ(body->iIndex, 1);

    body->ImageRemove(0);
    EXPECT_EQ(body->RigExists(0), 0);
    EXPECT_EQ(body->RigExists(1), 0);
    EXPECT_EQ(body->ImageExists(0), 0);
    // An empty slot can be filled by ImageReplace; the count does not change.
    EXPECT_EQ(body->ImageReplace(0, picture), 1);
    EXPECT_EQ(body->ImageGet(0), picture);
    EXPECT_EQ(body->iIndex, 1);
}

TEST_F(WorldTest, RigsTranslateBetweenSlotsAndObjects) {
    Ref<TAdvBody> body = BodyWithMasses(3);
    body->ConAdd(0, 1, 0, 1);
    body->ConAdd(1, 2, 0, 1);
    Ref<TImage> picture = Picture();
    body->ImageAdd(Picture());
    body->ImageAdd(picture);
    body->ImageAdd(picture);

    EXPECT_EQ(body->RigAdd(5, 1, -1, 0), -1);
    EXPECT_EQ(body->RigAdd(1, 9, -1, 0), -1);
    // Asks for image slot 2, but the rig keeps the picture and not the slot. Slots 1 and 2 share
    // that picture, so looking it up gives 1.
    EXPECT_EQ(body->RigAdd(2, 1, -1, 30), 0);
    Ref<TRig> rig = body->RigGet(0);
    EXPECT_EQ(rig->GetName(), "Rig");
    EXPECT_EQ(rig->abID, body->aIndex);
    EXPECT_EQ(rig->GetAdvBody(), body);
    EXPECT_EQ(body->RigGetImage(0), 1);  // the lowest slot holding the picture
    EXPECT_EQ(body->RigGetMass(0), 1);
    EXPECT_EQ(body->RigGetConstraint(0), -1);
    EXPECT_EQ(body->RigGetAngle(0), 30.0f);

    body->RigSetConstraint(0, 1);
    EXPECT_EQ(body->RigGetConstraint(0), 1);
    body->RigSetConstraint(0, 7);  // out of range: no constraint
    EXPECT_EQ(body->RigGetConstraint(0), -1);
    body->RigSetConstraint(0, 0);
    body->RigSetConstraint(0, -1);
    EXPECT_EQ(body->RigGetConstraint(0), -1);

    body->RigSetMass(0, 2);
    EXPECT_EQ(body->RigGetMass(0), 2);
    // A bad mass or image slot leaves the rig as it was, while a bad constraint slot clears the
    // constraint. A rig can do without a constraint but not without the other two.
    body->RigSetMass(0, 8);  // empty: nothing happens
    EXPECT_EQ(body->RigGetMass(0), 2);
    body->RigSetImage(0, 0);
    EXPECT_EQ(body->RigGetImage(0), 0);
    body->RigSetImage(0, 3);
    EXPECT_EQ(body->RigGetImage(0), 0);

    // A picture set on the rig directly sits in no slot.
    rig->SetImage(Picture());
    EXPECT_EQ(body->RigGetImage(0), -1);

    body->RigRemove(0);
    body->RigRemove(0);  // an empty slot stays as it is
    EXPECT_EQ(rig->abID, -1);
    // With the rig gone the answer is the neutral 0, whereas a live rig without a constraint
    // answers -1. Since 0 is also a real slot, RigExists is the way to tell an empty slot.
    EXPECT_EQ(body->RigGetConstraint(0), 0);
    EXPECT_EQ(body->RigGetImage(0), 0);
}

TEST_F(WorldTest, SwapIgnoresSlotsOutsideTheCount) {
    Ref<TAdvBody> body = BodyWithMasses(3);
    Ref<TMass> a = body->MassGet(0), c = body->MassGet(2);
    // mIndex is 3 here, a slot that the array of six has room for. Swapping goes by the count, not
    // by the array's length.
    body->MassSwapIndex(0, body->mIndex);
    body->MassSwapIndex(-1, 0);
    body->MassSwapIndex(2, 2);
    EXPECT_EQ(body->MassGet(0), a);
    EXPECT_EQ(a->index, 0);
    body->MassSwapIndex(0, 2);
    EXPECT_EQ(body->MassGet(0), c);
    // Both masses carry their new slot numbers after the swap, not just the table.
    EXPECT_EQ(c->index, 0);
    EXPECT_EQ(a->index, 2);
    // A hole can be swapped like anything else.
    body->MassRemove(1);
    body->MassSwapIndex(1, 2);
    EXPECT_EQ(body->MassExists(2), 0);
    // The mass from slot 2 moved into the hole and was renumbered, while the hole went to slot 2.
    EXPECT_EQ(a->index, 1);
}

// Every accessor addressed to a slot that holds nothing - a hole, a slot past the
// count, a negative slot, a wild one - does nothing and answers the neutral value.
TEST_F(WorldTest, AccessorsOnEmptySlotsAreNeutral) {
    Ref<TAdvBody> body = BodyWithMasses(2);
    body->ConAdd(0, 1, 0, 1);
    body->ImageAdd(Picture());
    body->RigAdd(0, 0, 0, 0);
    body->MassRemove(1);  // takes the constraint and the rig with it
    body->ImageRemove(0);
    // Slot 1 is the mass hole and 2 the first mass slot past the count. The two extremes would
    // catch index arithmetic that overflows. Slot 0 is left out because its mass is still there.
    for (int s : {1, 2, 5, -1, -7, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(s);
        // Starting at 9 shows that a getter which fails leaves its output arguments untouched,
        // instead of writing zeros.
        float x = 9, y = 9;
        int r = 9, g = 9, b = 9;
        EXPECT_EQ(body->MassExists(s), 0);
        EXPECT_FALSE(body->MassGet(s));
        EXPECT_EQ(body->MassGetName(s), "");
        EXPECT_EQ(body->MassSetName(s, "x"), 0);
        EXPECT_EQ(body->MassMove(s, 1, 1), 0);
        EXPECT_EQ(body->MassGetVelocity(s), 0.0f);
        EXPECT_EQ(body->MassGetPosition(s, x, y), 0);
        EXPECT_EQ(x, 9.0f);
        EXPECT_EQ(body->MassIsFrozen(s), 0);
        EXPECT_EQ(body->MassSetColGroup(s, -1), 0);
        EXPECT_EQ(body->MassRemove(s), 0);
        EXPECT_EQ(body->ConExists(s), 0);
        EXPECT_EQ(body->ConGetMass1(s), 0);
        EXPECT_EQ(body->ConGetStress(s), 0.0f);
        EXPECT_EQ(body->ConAssign(s), 0);
        EXPECT_EQ(body->ConRemove(s), 0);
        EXPECT_EQ(body->RigExists(s), 0);
        EXPECT_EQ(body->RigGetName(s), "");
        EXPECT_EQ(body->RigGetMass(s), 0);
        EXPECT_EQ(body->RigGetAlpha(s), 0.0f);
        EXPECT_EQ(body->RigGetColor(s, r, g, b), 0);
        EXPECT_EQ(r, 9);
        EXPECT_EQ(body->RigGetScale(s, x, y), 0);
        EXPECT_EQ(x, 9.0f);
        EXPECT_EQ(body->RigSetImage(s, 0), 0);
        EXPECT_EQ(body->RigDraw(s), 0);
        EXPECT_EQ(body->ImageExists(s), 0);
        EXPECT_FALSE(body->ImageGet(s));
        EXPECT_EQ(body->ImageReplace(s, Picture()), 0);
        EXPECT_EQ(body->RigAdd(s, 0, -1, 0), -1);
        EXPECT_EQ(body->ConAdd(0, s, 1, 1), -1);
    }
    // The refused adds in the loop did not raise the counts, and the checks below show that no
    // write strayed into mass 0.
    EXPECT_EQ(body->mIndex, 2);
    EXPECT_EQ(body->cIndex, 1);
    EXPECT_EQ(body->MassGetX(0), 0.0f);
    EXPECT_EQ(body->MassGetName(0), "Mass");
}

TEST_F(WorldTest, ActivateAssignsEveryConstraintOnce) {
    Ref<TAdvBody> body = BodyWithMasses(3);
    body->MassAdd(500, 500, 1, 1, 0, 1);  // joined by no constraint: stays out
    body->ConAddAll(1);
    // Joining four masses fills slots 0 to 5 with the pairs 01, 02, 03, 12, 13 and 23. Removing 2
    // to 5 keeps 01 and 02, so masses 0 to 2 are joined and mass 3 is not.
    body->ConRemove(2);
    body->ConRemove(3);
    body->ConRemove(4);
    body->ConRemove(5);
    body->Activate();
    // A second call must add nothing, so that one DeActivate is enough to undo both.
    body->Activate();
    EXPECT_EQ(body->conList.size(), 2u);
    EXPECT_EQ(TConstraint::CountActive(), 2);
    EXPECT_EQ(TMass::CountActive(), 3);
    EXPECT_EQ(body->MassIsActive(3), 0);
    EXPECT_EQ(body->ConGet(0)->refCounter, 1);
    body->DeActivate();
    EXPECT_TRUE(body->conList.empty());
    EXPECT_EQ(TMass::CountActive(), 0);
    EXPECT_EQ(TConstraint::CountActive(), 0);
}

TEST_F(WorldTest, BodyRegistryCountsAndWalksBodies) {
    Ref<TAdvBody> a = TAdvBody::New(), b = TAdvBody::New(), c = TAdvBody::New();
    EXPECT_EQ(a->aIndex, 0);
    // Freeing b below leaves c at index 2: the registry keeps a hole and does not renumber.
    EXPECT_EQ(c->aIndex, 2);
    b->Free();
    EXPECT_EQ(b->aIndex, -1);
    EXPECT_EQ(TAdvBody::CountAll(), 2);
    std::vector<Ref<TAdvBody>> seen;
    TAdvBody::ApplyToAll([&](Ref<TAdvBody> body) {
        seen.push_back(body);
        // Returning 0 lets the walk go on, as both remaining bodies are reached, in index order.
        return 0;
    });
    EXPECT_EQ(seen, (std::vector<Ref<TAdvBody>>{a, c}));
    // A new body takes the index that b gave up, rather than 3.
    EXPECT_EQ(TAdvBody::New()->aIndex, 1);
}

}  // namespace
}  // namespace pliant
