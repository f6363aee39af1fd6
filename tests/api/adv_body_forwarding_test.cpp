// The advanced-body and rig functions: the ones that fix arguments or construct, the
// loader's activation flag, out-parameters, refusals and the overridden Free.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <pliant/api/procedural.hpp>
#include <pliant/platform/memory_stream.hpp>
#include <platform/temp_dir.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

// A square of four masses joined by every pair, with one picture pinned to mass 0.
Ref<TAdvBody> Square(const Ref<TImage>& picture) {
    Ref<TAdvBody> body = AdvBodyNew();
    AdvBodyMassAdd(body, 100, 100, 1, 5, 0.5f, 1);
    AdvBodyMassAdd(body, 140, 100, 1, 5, 0.5f, 1);
    AdvBodyMassAdd(body, 140, 140, 1, 5, 0.5f, 1);
    AdvBodyMassAdd(body, 100, 140, 1, 5, 0.5f, 1);
    // Four masses make six pairs, which fill constraint slots 0 to 5.
    AdvBodyConAddAll(body);
    AdvBodyImageAdd(body, picture);
    // The arguments are image slot, mass slot, constraint slot and angle. The picture and the mass
    // must be in place by now, because an empty slot makes the call return -1.
    AdvBodyRigAdd(body, 0, 0, 0, 0);
    return body;
}

TEST_F(WorldTest, AdvBodyNewMakesAnEmptyRegisteredBody) {
    const int before = AdvBodyCountAll();
    Ref<TAdvBody> body = AdvBodyNew();
    ASSERT_TRUE(body);
    EXPECT_EQ(AdvBodyCountAll(), before + 1);
    // Freeing a body sets aIndex to -1, so zero or more marks a registered one.
    EXPECT_GE(body->aIndex, 0);
    EXPECT_EQ(BodyGetName(body), "Body");
    // These report the highest slot used rather than a count, so an empty table gives -1 and not
    // 0.
    EXPECT_EQ(AdvBodyMassMaxIndex(body), -1);
    EXPECT_EQ(AdvBodyConMaxIndex(body), -1);
    EXPECT_EQ(AdvBodyRigMaxIndex(body), -1);
    EXPECT_EQ(AdvBodyImageMaxIndex(body), -1);
    EXPECT_NE(AdvBodyNew(), body);
}

TEST_F(WorldTest, ConAddAllJoinsEveryPairAtFullStiffness) {
    Ref<TAdvBody> body = Square(TImage::Create(4, 4));
    // Stops the test here if constraints are missing, before the loop reads their slots.
    ASSERT_EQ(AdvBodyConMaxIndex(body), 5);
    // Pairs come in rising order, the lower slot first, so constraint 3 is the first without mass
    // 0.
    const int pairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(AdvBodyConGetMass1(body, c), pairs[c][0]) << c;
        EXPECT_EQ(AdvBodyConGetMass2(body, c), pairs[c][1]) << c;
        EXPECT_EQ(AdvBodyConGetStiffness(body, c), 1.0f) << c;
        // A rest length equal to the current length means the square starts unstretched, diagonals
        // included.
        EXPECT_EQ(AdvBodyConGetRestLength(body, c), AdvBodyConGetLength(body, c)) << c;
    }
}

TEST_F(WorldTest, RigAddRefusesEmptyImageOrMassSlots) {
    Ref<TAdvBody> body = AdvBodyNew();
    AdvBodyMassAdd(body, 0, 0, 1, 1, 0, 1);
    EXPECT_EQ(AdvBodyRigAdd(body, 0, 0, -1, 0), -1);  // no image yet
    AdvBodyImageAdd(body, TImage::Create(2, 2));
    EXPECT_EQ(AdvBodyRigAdd(body, 0, 1, -1, 0), -1);  // no mass in slot 1
    AdvBodyMassAdd(body, 5, 0, 1, 1, 0, 1);
    // Removal empties slot 1 without moving other masses into it, which gives the next call a hole
    // to refuse.
    AdvBodyMassRemove(body, 1);
    EXPECT_EQ(AdvBodyRigAdd(body, 0, 1, -1, 0), -1);  // a hole is empty too
    // The three refusals used up no rig slot, so the first accepted rig below gets slot 0.
    EXPECT_EQ(body->rIndex, 0);
    // A constraint slot of -1 is accepted and kept, unlike an empty image or mass slot.
    EXPECT_EQ(AdvBodyRigAdd(body, 0, 0, -1, 30), 0);
    EXPECT_EQ(AdvBodyRigAdd(body, 0, 0, -1, 60), 1);
    EXPECT_EQ(AdvBodyRigGetConstraint(body, 1), -1);
    EXPECT_EQ(AdvBodyRigGetAngle(body, 1), 60.0f);
    EXPECT_EQ(AdvBodyImageAdd(body, std::string("/nonexistent/picture.png")), -1);
}

TEST_F(WorldTest, RigColourAndScaleComeBackThroughOutParameters) {
    Ref<TAdvBody> body = Square(TImage::Create(4, 4));
    // The blue value 300 is out of range on purpose and has to read back as 255.
    EXPECT_EQ(AdvBodyRigSetColor(body, 0, 255, 128, 300), 0);
    EXPECT_EQ(AdvBodyRigSetScale(body, 0, 2, 0.5f), 0);
    // No colour reads back as -1, so a parameter that was never written fails the checks.
    int r = -1, g = -1, b = -1;
    EXPECT_EQ(AdvBodyRigGetColor(body, 0, r, g, b), 0);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 128);
    EXPECT_EQ(b, 255);
    float sx = 0, sy = 0;
    EXPECT_EQ(AdvBodyRigGetScale(body, 0, sx, sy), 0);
    EXPECT_EQ(sx, 2.0f);
    EXPECT_EQ(sy, 0.5f);

    // The same values through the rig itself.
    Ref<TRig> rig = AdvBodyRigGet(body, 0);
    int r2 = -1, g2 = -1, b2 = -1;
    EXPECT_EQ(ImageRigGetColor(rig, r2, g2, b2), 0);
    EXPECT_EQ(r2, r);
    EXPECT_EQ(g2, g);
    EXPECT_EQ(b2, b);
    EXPECT_EQ(ImageRigGetAdvBody(rig), body);
    EXPECT_EQ(ImageRigGetIndex(rig), 0);

    // An empty rig slot leaves the out-parameters alone.
    r = g = b = 7;
    // The call returns 0 even for an empty slot, so the result cannot tell a caller whether the
    // colour was written.
    EXPECT_EQ(AdvBodyRigGetColor(body, 5, r, g, b), 0);
    EXPECT_EQ(r, 7);
}

TEST_F(WorldTest, BodyFreeOnAnAdvancedBodyRunsItsFree) {
    Ref<TImage> picture = TImage::Create(4, 4);
    // Both bodies share one picture, so freeing the first must not disturb the second.
    Ref<TAdvBody> viaBody = Square(picture), viaAdvBody = Square(picture);
    AdvBodyActivate(viaBody);
    AdvBodyActivate(viaAdvBody);
    EXPECT_EQ(AdvBodyCountAll(), 2);
    EXPECT_EQ(PointMassCountActive(), 8);

    // One body is freed through the general body function and one through the advanced one; both
    // must end in the same state.
    EXPECT_EQ(BodyFree(viaBody), 0);
    EXPECT_EQ(AdvBodyFree(viaAdvBody), 0);
    // The test's own references keep the objects readable after they are freed.
    for (const Ref<TAdvBody>& body : {viaBody, viaAdvBody}) {
        EXPECT_EQ(body->aIndex, -1);
        EXPECT_EQ(AdvBodyMassExists(body, 0), 0);
        EXPECT_EQ(AdvBodyConExists(body, 0), 0);
        EXPECT_EQ(AdvBodyRigExists(body, 0), 0);
        EXPECT_EQ(AdvBodyImageExists(body, 0), 0);
        EXPECT_TRUE(BodyGetConstraints(body).empty());
        EXPECT_EQ(body->mIndex, 4);  // the counts stay
    }
    EXPECT_EQ(AdvBodyCountAll(), 0);
    EXPECT_EQ(PointMassCountActive(), 0);
    EXPECT_EQ(ConstraintCountActive(), 0);
}

TEST_F(WorldTest, AdvBodyCopyIsNotActivated) {
    Ref<TAdvBody> body = Square(TImage::Create(4, 4));
    AdvBodyActivate(body);
    Ref<TAdvBody> copy = AdvBodyCopy(body);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, body);
    EXPECT_EQ(AdvBodyCountAll(), 2);
    EXPECT_EQ(AdvBodyConMaxIndex(copy), 5);
    // The copy has its tables filled, but its masses stay inactive and its constraint list stays
    // empty until it is activated.
    EXPECT_EQ(AdvBodyMassIsActive(copy, 0), 0);
    EXPECT_TRUE(BodyGetConstraints(copy).empty());
    // These four are the original's masses; an activated copy would make it eight.
    EXPECT_EQ(PointMassCountActive(), 4);
    // The picture is shared: both bodies refer to the same image object.
    EXPECT_EQ(AdvBodyImageGet(copy, 0), AdvBodyImageGet(body, 0));
}

class BodyFileTest : public WorldTest {
protected:
    // Declared before path, whose initialiser reads it: members are initialised in the order of
    // declaration.
    test::TempDir dir;
    std::string path = dir / "square.plb";
};

TEST_F(BodyFileTest, SaveBacksUpAndWritesThePicturesInside) {
    Ref<TAdvBody> body = Square(TImage::Create(4, 4));
    BodySetName(body, "Square");
    EXPECT_EQ(AdvBodySave(body, path), 0);
    // The first save finds no earlier file to keep; the second does.
    EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
    EXPECT_EQ(AdvBodySave(body, path), 0);
    EXPECT_TRUE(std::filesystem::exists(path + ".bak"));
    // Inline pictures: nothing but the file and its backup is written.
    int files = 0;
    // Each regular file adds one, so a picture written beside the body would raise the sum above
    // 2.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path)) files += entry.is_regular_file();
    EXPECT_EQ(files, 2);

    Ref<TAdvBody> loaded = AdvBodyLoad(path, 0);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(BodyGetName(loaded), "Square");
    EXPECT_EQ(AdvBodyImageExists(loaded, 0), 1);
    EXPECT_EQ(AdvBodyRigGetImage(loaded, 0), 0);

    Ref<TMemoryStream> stream = TMemoryStream::New();
    EXPECT_EQ(AdvBodySave(body, stream), 0);
    // Saving leaves the position after the written data, so the stream has to be rewound before
    // loading.
    stream->Seek(0);
    Ref<TAdvBody> streamed = AdvBodyLoad(stream, 0);
    ASSERT_TRUE(streamed);
    EXPECT_EQ(AdvBodyConMaxIndex(streamed), 5);
    EXPECT_EQ(AdvBodyImageExists(streamed, 0), 1);
}

TEST_F(BodyFileTest, LoadActivatesOnlyWhenAskedTo) {
    Ref<TAdvBody> body = Square(TImage::Create(4, 4));
    AdvBodySave(body, path);
    // Takes the original's masses out of the world, so that the counts below come from the loaded
    // bodies alone.
    AdvBodyFree(body);
    ASSERT_EQ(PointMassCountActive(), 0);

    Ref<TAdvBody> idle = AdvBodyLoad(path, 0);
    ASSERT_TRUE(idle);
    EXPECT_TRUE(BodyGetConstraints(idle).empty());
    EXPECT_EQ(AdvBodyMassIsActive(idle, 0), 0);
    EXPECT_EQ(PointMassCountActive(), 0);

    Ref<TAdvBody> active = AdvBodyLoad(path, 1);
    ASSERT_TRUE(active);
    EXPECT_EQ(BodyGetConstraints(active).size(), 6u);
    for (int m = 0; m < 4; ++m) EXPECT_EQ(AdvBodyMassIsActive(active, m), 1) << m;
    // The idle body is still held but adds nothing: 4 masses and 6 constraints belong to the
    // active one.
    EXPECT_EQ(PointMassCountActive(), 4);
    EXPECT_EQ(ConstraintCountActive(), 6);
    // Activated as by AdvBodyActivate: a second activation changes nothing.
    AdvBodyActivate(active);
    EXPECT_EQ(BodyGetConstraints(active).size(), 6u);

    // A missing file gives null even when activation is asked for.
    EXPECT_EQ(AdvBodyLoad(dir / "missing.plb", 1), nullptr);
}

}  // namespace
}  // namespace pliant
