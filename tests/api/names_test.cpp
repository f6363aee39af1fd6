// Names every procedural function, family by family, so that a missing or misnamed one
// stops the build; overloaded names are taken once per signature, which pins those down.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <pliant/api/procedural.hpp>

namespace pliant {
namespace {

// One row of the table. Functions of many signatures have to share one vector, so each address is
// kept under a single common pointer type and the name travels beside it for the messages.
struct Named {
    // Views a string literal made by the macros. Literals live as long as the program, so copies
    // of the view stay valid after the table is gone.
    std::string_view name;
    // Good only for comparing. Calling through it would be undefined unless it were first cast
    // back to the function's real type.
    void (*address)();
};

// F is deduced from the argument, so one template takes any plain function. An overloaded name
// gives nothing to deduce from until a cast has picked one signature, which is why the table needs
// a second macro for those.
template <class F>
Named Entry(std::string_view name, F* fn) {
    // The language allows a cast between function pointer types and keeps the value, so a valid
    // function still gives a non-null address here.
    return {name, reinterpret_cast<void (*)()>(fn)};
}

// The stringised name is the identifier itself, so the table cannot drift from the code.
#define FN(f) Entry(#f, &f)
// The signature is taken as variadic arguments because it contains commas. In int (*)(const
// Ref<TAdvBody>&, const std::string&) the comma sits inside parentheses, but a template argument
// list would not be protected that way; __VA_ARGS__ puts the pieces back together unchanged. If no
// overload has exactly this signature, the static_cast does not compile.
#define FN_AS(f, ...) Entry(#f, static_cast<__VA_ARGS__>(&f))

// A group of rows that share a name prefix, with the number of different names the group must
// hold.
struct Family {
    std::string_view prefix;
    // One row for each signature, so an overloaded name takes several rows here and still counts
    // once.
    std::vector<Named> functions;
    // Written by hand and kept apart from the rows, so that dropping a row by accident makes the
    // count disagree. It counts names, not rows: AdvBody has 127 rows, but four of its names fill
    // ten of them (two for load, two for save, three for image add, three for image replace),
    // which leaves 121.
    size_t expected;
};

// Builds the whole table afresh on each call. To add a function, add its row, raise the family's
// number if the name is new, and raise the grand total in the test by the same amount. A further
// overload of a listed name changes neither number.
std::vector<Family> Families() {
    // Merely compiling this list is half of the check, since taking an address needs a declaration
    // and linking needs a definition. The test below looks after the other half, the table's own
    // bookkeeping.
    return {
        {"Physics",
         {FN(PhysicsCreate), FN(PhysicsUpdate), FN(PhysicsFree), FN(PhysicsSetGravity), FN(PhysicsSetIterations),
          FN(PhysicsSetBounds), FN(PhysicsGetBounds), FN(PhysicsSetFriction), FN(PhysicsUseShiftedGrid),
          FN(PhysicsSetGridSize), FN(PhysicsSetDrawCoords), FN(PhysicsSetDrawZoom), FN(PhysicsSetDrawRotation),
          FN(PhysicsUpdateTransform), FN(PhysicsMouseX), FN(PhysicsMouseY), FN(PhysicsSimX), FN(PhysicsSimY),
          FN(PhysicsDrawImage), FN(PhysicsDrawPoly), FN(PhysicsDrawLine), FN(PhysicsDrawOval), FN(PhysicsDrawRect),
          FN(PhysicsScreenX), FN(PhysicsScreenY)},
         25},
        {"PointMass",
         {FN(PointMassCreate), FN(PointMassCountActive), FN(PointMassApplyToActive), FN(PointMassCopy),
          FN(PointMassSetName), FN(PointMassGetName), FN(PointMassMove), FN(PointMassTranslate),
          FN(PointMassPosition), FN(PointMassGetPositionX), FN(PointMassGetPositionY), FN(PointMassGetPosition),
          FN(PointMassGetX), FN(PointMassGetY), FN(PointMassSetMass), FN(PointMassGetMass), FN(PointMassSetRadius),
          FN(PointMassGetRadius), FN(PointMassSetFriction), FN(PointMassGetFriction), FN(PointMassFreeze),
          FN(PointMassThaw), FN(PointMassIsFrozen), FN(PointMassSetVelocity), FN(PointMassAddVelocity),
          FN(PointMassGetVelocityX), FN(PointMassGetVelocityY), FN(PointMassGetVX), FN(PointMassGetVY),
          FN(PointMassGetVelocity), FN(PointMassGetColGroup), FN(PointMassSetColGroup), FN(PointMassIsActive),
          FN(PointMassGetIndex), FN(PointMassGetAdvBody), FN(PointMassDraw)},
         36},
        {"Constraint",
         {FN(ConstraintCreate), FN(ConstraintCountActive), FN(ConstraintApplyToActive), FN(ConstraintSetName),
          FN(ConstraintGetName), FN(ConstraintAssign), FN(ConstraintFree), FN(ConstraintGetMass1),
          FN(ConstraintGetMass2), FN(ConstraintSetRestLength), FN(ConstraintGetRestLength),
          FN(ConstraintSetStiffness), FN(ConstraintGetStiffness), FN(ConstraintGetAngle), FN(ConstraintGetLength),
          FN(ConstraintGetStress), FN(ConstraintIsActive), FN(ConstraintGetIndex), FN(ConstraintGetAdvBody),
          FN(ConstraintDraw)},
         20},
        {"Body",
         {FN(BodyNew), FN(BodySetName), FN(BodyGetName), FN(BodyGetConstraints), FN(BodyFree), FN(BodyClear)},
         6},
        {"AdvBody",
         {FN(AdvBodyNew), FN_AS(AdvBodyLoad, Ref<TAdvBody> (*)(const std::string&, int)),
          FN_AS(AdvBodyLoad, Ref<TAdvBody> (*)(Ref<TStream>, int)), FN(AdvBodyCountAll), FN(AdvBodyApplyToAll),
          FN_AS(AdvBodySave, int (*)(const Ref<TAdvBody>&, const std::string&)),
          FN_AS(AdvBodySave, int (*)(const Ref<TAdvBody>&, Ref<TStream>)), FN(AdvBodyCopy), FN(AdvBodyCleanIndex),
          FN(AdvBodyActivate), FN(AdvBodyDeActivate), FN(AdvBodyFree), FN(AdvBodyDraw), FN(AdvBodyMove),
          FN(AdvBodyTranslate), FN(AdvBodyPosition), FN(AdvBodyGetPosition), FN(AdvBodyGetX), FN(AdvBodyGetY),
          FN(AdvBodyRotate), FN(AdvBodyGetRotation), FN(AdvBodySpin), FN(AdvBodyTurn), FN(AdvBodyFreeze),
          FN(AdvBodyThaw), FN(AdvBodyCollideAdvBody), FN(AdvBodyCollideZone), FN(AdvBodyCollideBounds),
          FN(AdvBodyMassAdd), FN(AdvBodyMassRemove), FN(AdvBodyMassMaxIndex), FN(AdvBodyMassSwapIndex),
          FN(AdvBodyMassCleanIndex), FN(AdvBodyMassExists), FN(AdvBodyMassGet), FN(AdvBodyMassSetName),
          FN(AdvBodyMassGetName), FN(AdvBodyMassMove), FN(AdvBodyMassTranslate), FN(AdvBodyMassPosition),
          FN(AdvBodyMassGetPositionX), FN(AdvBodyMassGetPositionY), FN(AdvBodyMassGetPosition), FN(AdvBodyMassGetX),
          FN(AdvBodyMassGetY), FN(AdvBodyMassSetMass), FN(AdvBodyMassGetMass), FN(AdvBodyMassSetRadius),
          FN(AdvBodyMassGetRadius), FN(AdvBodyMassSetFriction), FN(AdvBodyMassGetFriction), FN(AdvBodyMassFreeze),
          FN(AdvBodyMassThaw), FN(AdvBodyMassIsFrozen), FN(AdvBodyMassSetVelocity), FN(AdvBodyMassAddVelocity),
          FN(AdvBodyMassGetVelocityX), FN(AdvBodyMassGetVelocityY), FN(AdvBodyMassGetVX), FN(AdvBodyMassGetVY),
          FN(AdvBodyMassGetVelocity), FN(AdvBodyMassGetColGroup), FN(AdvBodyMassSetColGroup),
          FN(AdvBodyMassIsActive), FN(AdvBodyMassDraw), FN(AdvBodyMassDrawAll), FN(AdvBodyConAddAll),
          FN(AdvBodyConAdd), FN(AdvBodyConRemove), FN(AdvBodyConMaxIndex), FN(AdvBodyConSwapIndex),
          FN(AdvBodyConCleanIndex), FN(AdvBodyConExists), FN(AdvBodyConGet), FN(AdvBodyConSetName),
          FN(AdvBodyConGetName), FN(AdvBodyConAssign), FN(AdvBodyConFree), FN(AdvBodyConGetMass1),
          FN(AdvBodyConGetMass2), FN(AdvBodyConSetRestLength), FN(AdvBodyConGetRestLength),
          FN(AdvBodyConSetStiffness), FN(AdvBodyConGetStiffness), FN(AdvBodyConGetAngle), FN(AdvBodyConGetLength),
          FN(AdvBodyConGetStress), FN(AdvBodyConDraw), FN(AdvBodyConDrawAll), FN(AdvBodyRigAdd),
          FN(AdvBodyRigRemove), FN(AdvBodyRigMaxIndex), FN(AdvBodyRigSwapIndex), FN(AdvBodyRigCleanIndex),
          FN(AdvBodyRigExists), FN(AdvBodyRigGet), FN(AdvBodyRigSetName), FN(AdvBodyRigGetName),
          FN(AdvBodyRigSetImage), FN(AdvBodyRigGetImage), FN(AdvBodyRigSetMass), FN(AdvBodyRigGetMass),
          FN(AdvBodyRigSetConstraint), FN(AdvBodyRigGetConstraint), FN(AdvBodyRigSetAngle), FN(AdvBodyRigGetAngle),
          FN(AdvBodyRigSetScale), FN(AdvBodyRigGetScale), FN(AdvBodyRigSetColor), FN(AdvBodyRigGetColor),
          FN(AdvBodyRigSetAlpha), FN(AdvBodyRigGetAlpha), FN(AdvBodyRigSetBlend), FN(AdvBodyRigGetBlend),
          FN(AdvBodyRigDraw), FN_AS(AdvBodyImageAdd, int (*)(const Ref<TAdvBody>&, Ref<TImage>)),
          FN_AS(AdvBodyImageAdd, int (*)(const Ref<TAdvBody>&, const std::string&)),
          FN_AS(AdvBodyImageAdd, int (*)(const Ref<TAdvBody>&, Ref<TStream>)), FN(AdvBodyImageRemove),
          FN(AdvBodyImageMaxIndex), FN(AdvBodyImageSwapIndex),
          FN_AS(AdvBodyImageReplace, int (*)(const Ref<TAdvBody>&, int, Ref<TImage>)),
          FN_AS(AdvBodyImageReplace, int (*)(const Ref<TAdvBody>&, int, const std::string&)),
          FN_AS(AdvBodyImageReplace, int (*)(const Ref<TAdvBody>&, int, Ref<TStream>)), FN(AdvBodyImageCleanIndex),
          FN(AdvBodyImageExists), FN(AdvBodyImageGet)},
         121},
        {"ImageRig",
         {FN(ImageRigCreate), FN(ImageRigSetName), FN(ImageRigGetName), FN(ImageRigSetImage), FN(ImageRigGetImage),
          FN(ImageRigSetMass), FN(ImageRigGetMass), FN(ImageRigSetConstraint), FN(ImageRigGetConstraint),
          FN(ImageRigSetAngle), FN(ImageRigGetAngle), FN(ImageRigSetScale), FN(ImageRigGetScale),
          FN(ImageRigSetColor), FN(ImageRigGetColor), FN(ImageRigSetAlpha), FN(ImageRigGetAlpha),
          FN(ImageRigSetBlend), FN(ImageRigGetBlend), FN(ImageRigGetIndex), FN(ImageRigGetAdvBody),
          FN(ImageRigDraw)},
         22},
        {"Zone",
         {FN(ZoneCreate), FN_AS(ZoneLoad, Ref<TZone> (*)(const std::string&)),
          FN_AS(ZoneLoad, Ref<TZone> (*)(Ref<TStream>)), FN(ZoneCountActive), FN(ZoneApplyToActive),
          FN_AS(ZoneSave, int (*)(const Ref<TZone>&, const std::string&, int, int)),
          FN_AS(ZoneSave, int (*)(const Ref<TZone>&, Ref<TStream>, int, int)), FN(ZoneCopy), FN(ZoneActivate),
          FN(ZoneDeActivate), FN(ZoneFree), FN(ZoneSetName), FN(ZoneGetName), FN(ZoneSetFriction),
          FN(ZoneGetFriction), FN(ZoneSetStyle), FN(ZoneGetStyle), FN(ZonePosition), FN(ZoneMove),
          FN(ZoneGetPositionX), FN(ZoneGetPositionY), FN(ZoneGetX), FN(ZoneGetY), FN(ZoneRotate), FN(ZoneTurn),
          FN(ZoneGetRotation), FN(ZoneSetScale), FN(ZoneGetScale), FN(ZoneSetColor), FN(ZoneGetColor),
          FN(ZoneSetAlpha), FN(ZoneGetAlpha), FN(ZoneSetBlend), FN(ZoneGetBlend), FN(ZoneVertCount),
          FN(ZoneVertAddLast), FN(ZoneVertAddFirst), FN(ZoneVertInsert), FN(ZoneVertRemoveLast),
          FN(ZoneVertRemoveFirst), FN(ZoneVertRemove), FN(ZoneVertPosition), FN(ZoneVertGetPosition),
          FN(ZoneVertGetX), FN(ZoneVertGetY), FN(ZoneCalcQuadTree), FN(ZoneGetQTLevel), FN(ZoneGetArea),
          FN(ZoneSetColGroup), FN(ZoneGetColGroup), FN(ZoneImageSet), FN(ZoneImageGet), FN(ZoneImageSetScale),
          FN(ZoneImageGetScale), FN(ZoneDraw), FN(ZoneDrawQuadTree), FN(ZoneOverrideCollision)},
         55},
        {"ColEvent",
         {FN(ColEventCreate), FN(ColEventSetMode), FN(ColEventEmit), FN(ColEventPost), FN(ColEventPoll),
          FN(ColEventPeek), FN(ColEventSeek), FN(ColEventFlush), FN(ColEventGetCurrent), FN(ColEventGetID),
          FN(ColEventGetMass1), FN(ColEventGetMass2), FN(ColEventGetZone), FN(ColEventGetX), FN(ColEventGetY),
          FN(ColEventGetForce)},
         16},
    };
}

// Checks the table in two passes: each family against its prefix and its number, then all families
// together against the sum. EXPECT is used throughout, so one bad row does not hide the rest.
TEST(ProceduralNames, EveryFamilyHasItsFunctionsAndNoOthers) {
    // Outlives the temporary table that the loop walks. That is fine because the views point at
    // literals, not into the table.
    std::set<std::string_view> all;
    size_t total = 0;
    for (const Family& family : Families()) {
        // Starts empty for each family, so a name repeated inside one family is dropped here and
        // shows up as a short count.
        std::set<std::string_view> names;
        for (const Named& f : family.functions) {
            // The name is streamed into the message because the loop runs one statement for all
            // rows, and the line alone would not tell which one failed.
            EXPECT_NE(f.address, nullptr) << f.name;
            // The prefix must match from the first character and something must follow it. So
            // AdvBodyFree fits AdvBody but not Body, though it contains that word, and a bare
            // "Zone" would be turned down.
            EXPECT_TRUE(f.name.starts_with(family.prefix) && f.name.size() > family.prefix.size())
                << f.name << " outside " << family.prefix;
            // The set folds overloads together: the three AdvBodyImageAdd rows insert one name.
            names.insert(f.name);
            all.insert(f.name);
        }
        // Catches a lost row and an extra one alike, and names the family so that the wrong number
        // is easy to find.
        EXPECT_EQ(names.size(), family.expected) << family.prefix;
        // Adds the written number rather than the size of the set, so the comparison after the
        // loop sets the names really seen against the numbers claimed.
        total += family.expected;
    }
    // No name is counted in two families.
    EXPECT_EQ(all.size(), total);
    // 25 + 36 + 20 + 6 + 121 + 22 + 55 + 16 = 301. Stating the sum again means that a change to
    // one family's number has to be made on purpose in two places.
    EXPECT_EQ(total, 301u);
}

}  // namespace
}  // namespace pliant
