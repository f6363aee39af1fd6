/*
 * Checks the saving and loading of bodies from two sides: bodies saved by the library and loaded
 * back, and files built byte by byte with Bytes that the writer never touched. BodyWithHoles makes
 * the sample body and ExpectBodyWithHoles holds the values it must have after a load, so a change
 * to one needs the same change in the other. The load tests cover old versions, inconsistent
 * tables and data that ends early, and count the living bodies to see that a refused load leaves
 * none. The save tests run inside a temporary folder and compare its contents before and after a
 * save that is made to fail. Save takes the target, then whether to keep a backup, then whether
 * the pictures go inside the file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <bodies/body_bytes.hpp>
#include <platform/temp_dir.hpp>
#include <pliant/bodies/adv_body.hpp>
#include <pliant/bodies/detail/body_file_format.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/platform/diagnostics.hpp>
#include <pliant/platform/memory_stream.hpp>
#include <pliant/platform/path.hpp>
#include <support/file_size_limit.hpp>
#include <support/folder_contents.hpp>
#include <support/random_picture.hpp>
#include <support/rename_faults.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using testing::FolderContents;
using testing::NoisePicture;
using testing::WorldTest;

// A file that cannot be opened reads as an empty vector, so a missing file shows up as a mismatch
// in the comparison that follows.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The stream is a temporary, so the file is flushed and closed when
// the statement ends and can be loaded straight afterwards.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Encodes in memory, so the bytes can follow an ImageHeader directly through Raw, as they do in a
// file with its pictures inside.
std::vector<std::uint8_t> PngOf(const Ref<TImage>& image) {
    Ref<TMemoryStream> out = TMemoryStream::New();
    image->SavePNG(out, 9);
    return out->Bytes();
}

// A 3 x 2 picture with one opaque red pixel.
Ref<TImage> SmallPicture() {
    // A pixel takes four bytes: byte 0 is the red of the first pixel and byte 3 its alpha. The
    // checks after a load look at the width of 3 and at pixels[0].
    Ref<TImage> image = TImage::Create(3, 2);
    image->pixels[0] = 255;
    image->pixels[3] = 255;
    return image;
}

// A body with holes in every table, a frozen mass, names, styled rigs and a picture
// shared by two image slots.
Ref<TAdvBody> BodyWithHoles() {
    // The slots are filled first and emptied last, so the numbers used in between are plain
    // insertion order and the survivors keep theirs. What is removed is not named by any
    // constraint or rig that stays.
    Ref<TAdvBody> body = TAdvBody::New();
    body->SetName("Crate \xE9");
    // Slot i lies at (10i, 5i) with mass 1 + i, so slot 2 is at (20, 10) with mass 3. Slots 0 to 3
    // share the negative group -5, while slot 4 has the positive group 9, because a load treats
    // the two kinds differently.
    for (int i = 0; i < 5; ++i) body->MassAdd(10.0f * i, 5.0f * i, 1.0f + i, 2, 0.25f, i == 4 ? 9 : -5);
    body->MassSetName(2, "middle");
    body->MassSetVelocity(0, 1.5f, -2);
    body->MassFreeze(4);
    // A rest length of 0 asks for the present distance between the two masses: from (0, 0) to (20,
    // 10) that is the square root of 400 + 100, about 22.36.
    body->ConAdd(0, 2, 0, 0.5f);
    body->ConAdd(0, 4, 33, 1);
    body->ConAdd(2, 4, 0, 0.75f);
    body->ConSetName(2, "brace");
    Ref<TImage> picture = SmallPicture();
    // Slots 1 and 2 get this same object below, so the handle and the flags apply to both.
    picture->SetHandle(1, 2.5f);  // handles are float32 in the file
    picture->flags = 6;
    body->ImageAdd(SmallPicture());
    body->ImageAdd(picture);
    body->ImageAdd(picture);
    body->RigAdd(1, 0, -1, 0);
    body->RigAdd(2, 2, 2, 45);
    body->RigSetScale(1, 2, -1);
    body->RigSetColor(1, 10, 200, 255);
    body->RigSetAlpha(1, 0.5f);
    body->RigSetBlend(1, 5);
    body->RigSetName(1, "face");
    // Leaves masses 0, 2 and 4, constraints 0 and 2, images 1 and 2, and rig 1. Each table keeps
    // its highest slot, so the holes lie before or between used slots and must be carried by the
    // slot numbers in the file.
    body->MassRemove(1);
    body->MassRemove(3);
    body->ConRemove(1);
    body->ImageRemove(0);
    body->RigRemove(0);
    return body;
}

// Meant for a body loaded with 0 as the second argument of Load: it expects no constraint in
// conList, which an active load would fill.
void ExpectBodyWithHoles(TAdvBody& body) {
    EXPECT_EQ(body.GetName(), "Crate \xE9");
    EXPECT_EQ(body.MassMaxIndex(), 4);
    // The table still has five entries although three masses are left; the holes at 1 and 3 count
    // towards its length.
    EXPECT_EQ(body.mArray.size(), 5u);
    EXPECT_EQ(body.MassExists(1), 0);
    EXPECT_EQ(body.MassExists(3), 0);
    EXPECT_EQ(body.MassGetX(2), 20.0f);
    EXPECT_EQ(body.MassGetY(4), 20.0f);
    EXPECT_EQ(body.MassGetMass(2), 3.0f);
    EXPECT_EQ(body.MassGetRadius(2), 2.0f);
    EXPECT_EQ(body.MassGetFriction(2), 0.25f);
    EXPECT_EQ(body.MassGetName(2), "middle");
    EXPECT_EQ(body.MassGetName(0), "Mass");
    EXPECT_EQ(body.MassGetVX(0), 1.5f);
    EXPECT_EQ(body.MassGetVY(0), -2.0f);
    EXPECT_EQ(body.MassIsFrozen(4), 1);
    EXPECT_EQ(body.MassIsFrozen(2), 0);
    EXPECT_EQ(body.MassGetColGroup(4), 9);
    // The number of a group below -1 is not kept by a load, so -5 cannot be expected here. What
    // must hold is that it is still below -1 and that masses which shared a group share one again.
    // Group 9 comes back unchanged.
    EXPECT_LT(body.MassGetColGroup(0), -1);
    EXPECT_EQ(body.MassGetColGroup(0), body.MassGetColGroup(2));
    EXPECT_EQ(body.MassGet(4)->index, 4);
    // Each mass carries its own slot and the index of its body. Both have to be set for the new
    // body, since they are not values to be copied from the saved one.
    EXPECT_EQ(body.MassGet(4)->abID, body.aIndex);

    EXPECT_EQ(body.ConMaxIndex(), 2);
    EXPECT_EQ(body.ConExists(1), 0);
    EXPECT_EQ(body.ConGetMass1(2), 2);
    EXPECT_EQ(body.ConGetMass2(2), 4);
    EXPECT_EQ(body.ConGetStiffness(2), 0.75f);
    EXPECT_FLOAT_EQ(body.ConGetRestLength(0), std::sqrt(500.0f));
    EXPECT_EQ(body.ConGetName(2), "brace");
    EXPECT_EQ(body.ConGetName(0), "Con");
    EXPECT_TRUE(body.conList.empty());

    EXPECT_EQ(body.ImageMaxIndex(), 2);
    EXPECT_EQ(body.ImageExists(0), 0);
    Ref<TImage> picture = body.ImageGet(1);
    // The checks below read through the picture, so a missing one has to end this function here.
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->pixels[0], 255);
    EXPECT_EQ(picture->handleX, 1);
    EXPECT_EQ(picture->handleY, 2.5f);
    EXPECT_EQ(picture->flags, 6);

    EXPECT_EQ(body.RigMaxIndex(), 1);
    EXPECT_EQ(body.RigExists(0), 0);
    // The rig was added with image slot 2, yet 1 is expected: both slots held the same picture
    // when the body was saved, and the rig is tied to the first slot that has it.
    EXPECT_EQ(body.RigGetImage(1), 1);
    EXPECT_EQ(body.RigGetMass(1), 2);
    EXPECT_EQ(body.RigGetConstraint(1), 2);
    EXPECT_EQ(body.RigGetAngle(1), 45.0f);
    EXPECT_EQ(body.RigGetName(1), "face");
    EXPECT_EQ(body.RigGetBlend(1), 5);
    EXPECT_EQ(body.RigGetAlpha(1), 0.5f);
    float sx, sy;
    body.RigGetScale(1, sx, sy);
    EXPECT_EQ(sx, 2.0f);
    EXPECT_EQ(sy, -1.0f);
    int r, g, b;
    body.RigGetColor(1, r, g, b);
    EXPECT_EQ(r, 10);
    EXPECT_EQ(g, 200);
    EXPECT_EQ(b, 255);
}

// One stream is loaded twice, first inactive and then active, to check the values and then the
// registration of masses and constraints.
TEST_F(WorldTest, StreamRoundTripKeepsSlotsHolesAndValues) {
    Ref<TAdvBody> body = BodyWithHoles();
    Ref<TMemoryStream> stream = TMemoryStream::New();
    stream->WriteInt(77);  // a body may sit in the middle of a larger stream
    body->Save(stream, 1, 0);  // into a stream the pictures always go inside
    const long end = stream->Pos();
    EXPECT_EQ(end, stream->Size());
    stream->WriteInt(88);  // still open

    // Skips the four bytes of the 77 in front of the body.
    stream->Seek(4);
    Ref<TAdvBody> loaded = TAdvBody::Load(stream, 0);
    ASSERT_TRUE(loaded);
    // The load has to stop exactly where the save stopped. One byte more or less and the 88 behind
    // the body would not be read back.
    EXPECT_EQ(stream->Pos(), end);
    EXPECT_EQ(stream->ReadInt(), 88);
    ExpectBodyWithHoles(*loaded);
    // The loaded body gets a group of its own, so two copies of one body do not share their
    // negative group.
    EXPECT_NE(loaded->MassGetColGroup(0), body->MassGetColGroup(0));
    // Loaded pictures are new objects, one per slot: each slot's record carries its own.
    EXPECT_NE(loaded->ImageGet(1), body->ImageGet(1));
    // The two slots held one shared object before the save, and sharing is not restored.
    EXPECT_NE(loaded->ImageGet(1), loaded->ImageGet(2));
    EXPECT_EQ(TMass::CountActive(), 0);

    stream->Seek(4);
    Ref<TAdvBody> active = TAdvBody::Load(stream, 1);
    // Five masses less two and three constraints less one give the 3 and 2 expected here. The
    // first loaded body is still alive but inactive, so it adds nothing to the count.
    EXPECT_EQ(active->conList.size(), 2u);
    EXPECT_EQ(TMass::CountActive(), 3);
}

// The record holds a velocity of (3, 4), a speed of 5, together with the frozen byte. The frozen
// state wins and the speed must read 0.
TEST_F(WorldTest, FrozenMassLoadsAtRest) {
    Bytes file;
    file.Magic("B112").Line("Body").Int(1).Mass(0, 1, 2, 1, 1, 0, 4, "ice", 1, 3, 4).Int(-1);
    // Empty tables still need both their count and the closing -1: constraints, then the storage
    // byte, then images and rigs.
    file.Int(0).Int(-1).Byte(1).Int(0).Int(-1).Int(0).Int(-1);
    Ref<TAdvBody> body = TAdvBody::Load(TMemoryStream::New(file.data), 0);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->MassIsFrozen(0), 1);
    EXPECT_EQ(body->MassGetVelocity(0), 0.0f);
    EXPECT_EQ(body->MassGetName(0), "ice");
}

// Lines in the file end with a carriage return and a line feed, so a carriage return inside a name
// does not survive the round trip: "a\rb" comes back as "ab". Bytes above 127 must pass unchanged.
TEST_F(WorldTest, NamesLoseTheirCarriageReturns) {
    Ref<TAdvBody> body = TAdvBody::New();
    body->SetName("a\rb\xFF");
    body->MassAdd(0, 0, 1, 1, 0, 1);
    body->MassSetName(0, "\r\rmass\r");
    Ref<TMemoryStream> stream = TMemoryStream::New();
    body->Save(stream, 0, 1);
    stream->Seek(0);
    Ref<TAdvBody> loaded = TAdvBody::Load(stream, 0);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetName(), "ab\xFF");
    EXPECT_EQ(loaded->MassGetName(0), "mass");
    // Ending at the end of the stream shows that the stripped characters did not put the reader
    // out of step.
    EXPECT_EQ(stream->Pos(), stream->Size());
}

// After the B comes a number: leading spaces are skipped, a sign is allowed, $ starts hexadecimal
// (0x70 is 112) and % starts binary (11 is 3). Reading stops at the first character that does not
// fit, so "1$2" gives 1 and "xyz" gives 0. "BODY" is a fixed name for 103, and a first letter
// other than a capital B gives no version at all.
TEST(BodyFileFormat, VersionOfMagic) {
    struct Case {
        const char* magic;
        std::optional<int> version;
    } cases[] = {
        {"BODY", 103}, {"B112", 112}, {"B103", 103}, {"B$70", 112}, {"B%11", 3}, {"B 99", 99},
        {" -12", std::nullopt}, {"B-12", -12}, {"B+7x", 7}, {"Bxyz", 0}, {"B$zz", 0}, {"B1$2", 1},
        {"XODY", std::nullopt}, {"body", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(body_file::VersionOfMagic(c.magic), c.version) << c.magic;
    EXPECT_EQ(body_file::SeparateImagePath("/levels/box", 0), "/levels/box_img0.png");
}

// Older files: "BODY" (103) keeps pictures beside the file and rigs without style,
// 110 adds the rig style, 111 the image storage byte.
class OldVersionTest : public WorldTest {
protected:
    // The caller has to pair the magic with the matching switches, since nothing here derives them
    // from it. The storage byte stands between the constraints and the images, a picture follows
    // its own header, and the style stands between the head of a rig and its name, so a reader
    // that misjudges the version loses its place.
    std::vector<std::uint8_t> File(const std::string& magic, bool storageByte, bool rigStyle, bool inlinePicture) {
        Bytes file;
        file.Magic(magic).Line("Old");
        file.Int(2).Mass(0, 1, 2, 1, 5, 0.5f, -2).Mass(1, 11, 2, 1, 5, 0.5f, -2).Int(-1);
        file.Int(1).Con(0, 0, 1, 10, 1).Int(-1);
        if (storageByte) file.Byte(inlinePicture ? 1 : 0);
        file.Int(1).ImageHeader(0, 1, 2, 3, 2, 4, 5);
        if (inlinePicture) file.Raw(PngOf(SmallPicture()));
        file.Int(-1);
        file.Int(1).RigHead(0, 0, 1, 0, 30);
        if (rigStyle) file.RigStyle(2, 3, 255, 0, 0, 0.5f, 3);
        file.Line("Old rig").Int(-1);
        return file.data;
    }

    // The values behind the optional parts matter most: the rig name comes after the style, so it
    // reads "Old rig" only if the style was read or skipped as the version demands.
    void ExpectOldBody(const Ref<TAdvBody>& body, bool rigStyle) {
        ASSERT_TRUE(body);
        EXPECT_EQ(body->GetName(), "Old");
        EXPECT_EQ(body->MassGetX(1), 11.0f);
        EXPECT_EQ(body->ConGetRestLength(0), 10.0f);
        Ref<TImage> picture = body->ImageGet(0);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, 3);
        EXPECT_EQ(picture->handleX, 4);
        EXPECT_EQ(picture->maskGreen, 2);
        EXPECT_EQ(picture->flags, 2);
        EXPECT_EQ(body->RigGetConstraint(0), 0);
        EXPECT_EQ(body->RigGetName(0), "Old rig");
        float sx, sy;
        int r, g, b;
        body->RigGetScale(0, sx, sy);
        body->RigGetColor(0, r, g, b);
        if (rigStyle) {
            EXPECT_EQ(sx, 2.0f);
            EXPECT_EQ(g, 0);
            EXPECT_EQ(body->RigGetAlpha(0), 0.5f);
            EXPECT_EQ(body->RigGetBlend(0), 3);
        } else {
            // Without a style in the file the rig falls back to scale 1, white, full alpha and
            // blend 1.
            EXPECT_EQ(sx, 1.0f);
            EXPECT_EQ(sy, 1.0f);
            EXPECT_EQ(r + g + b, 3 * 255);
            EXPECT_EQ(body->RigGetAlpha(0), 1.0f);
            EXPECT_EQ(body->RigGetBlend(0), 1);
        }
    }

    test::TempDir dir;
};

// The picture for slot 0 of old.plb is looked for as old_img0.png in the same folder: the
// extension is dropped before the slot is added.
TEST_F(OldVersionTest, Version103KeepsPicturesBesideTheFile) {
    WriteFile(dir / "old.plb", File("BODY", false, false, false));
    ASSERT_TRUE(SmallPicture()->SavePNG(dir / "old_img0.png", 5));
    ExpectOldBody(TAdvBody::Load(dir / "old.plb", 0), false);
}

TEST_F(OldVersionTest, Version110HasRigStyleButNoStorageByte) {
    WriteFile(dir / "old.plb", File("B110", false, true, false));
    ASSERT_TRUE(SmallPicture()->SavePNG(dir / "old_img0.png", 5));
    ExpectOldBody(TAdvBody::Load(dir / "old.plb", 0), true);
}

// Loaded from a stream, which works because the storage byte says that the picture is inside.
TEST_F(OldVersionTest, Version111HasBoth) {
    ExpectOldBody(TAdvBody::Load(TMemoryStream::New(File("B111", true, true, true)), 0), true);
    // The same file with its version written in hexadecimal.
    ExpectOldBody(TAdvBody::Load(TMemoryStream::New(File("B$6F", true, true, true)), 0), true);
}

// A picture that cannot be found gives a null body rather than a body with an empty slot, and the
// half-built body must be gone afterwards.
TEST_F(OldVersionTest, MissingPicturesRefuseTheLoad) {
    const int bodies = TAdvBody::CountAll();
    WriteFile(dir / "old.plb", File("BODY", false, false, false));
    EXPECT_FALSE(TAdvBody::Load(dir / "old.plb", 0));
    // From a stream there is no place to look for pictures beside the file.
    EXPECT_FALSE(TAdvBody::Load(TMemoryStream::New(File("BODY", false, false, false)), 0));
    EXPECT_EQ(TAdvBody::CountAll(), bodies);
}

TEST_F(WorldTest, RefusesMagicsThatDoNotStartWithB) {
    Bytes file;
    file.Magic("X112").Line("Body").Int(0).Int(-1).Int(0).Int(-1).Byte(1).Int(0).Int(-1).Int(0).Int(-1);
    EXPECT_FALSE(TAdvBody::Load(TMemoryStream::New(file.data), 0));
    EXPECT_EQ(TAdvBody::CountAll(), 0);
    // Changing this one byte makes the same data load, which shows that the magic was the sole
    // reason for the refusal.
    file.data[0] = 'B';
    EXPECT_TRUE(TAdvBody::Load(TMemoryStream::New(file.data), 0));
    EXPECT_FALSE(TAdvBody::Load(std::string("/no/such/body.plb"), 0));
    EXPECT_FALSE(TAdvBody::Load(Ref<TStream>(), 0));
}

// Files that do not describe a consistent body are refused whole, and nothing of them
// stays registered.
TEST_F(WorldTest, RefusesInconsistentFiles) {
    // Two masses in slots 0 and 1 of a table `count` long, up to the end of masses.
    auto masses = [](Bytes& b, int count) -> Bytes& {
        // Tables longer than 2 leave empty slots after these masses, which lets a case name a slot
        // that is inside the table but not filled.
        return b.Magic("B112").Line("Body").Int(count).Mass(0, 0, 0, 1, 1, 0, 1).Mass(1, 5, 0, 1, 1, 0, 1).Int(-1);
    };
    // Each file breaks one rule. Several stop right after the faulty table, so a reader that went
    // on would run out of data and throw instead of returning null.
    struct Case {
        const char* what;
        Bytes file;
    };
    std::vector<Case> cases;
    {
        Bytes b;
        // A count of 1 allows slot 0 alone; slot 1 is the first one outside.
        b.Magic("B112").Line("Body").Int(1).Mass(1, 0, 0, 1, 1, 0, 1).Int(-1);
        cases.push_back({"mass slot at the count", b});
    }
    {
        Bytes b;
        // Just -1 closes a table. Another negative number in its place is a bad slot, not an end.
        b.Magic("B112").Line("Body").Int(3).Mass(-4, 0, 0, 1, 1, 0, 1).Int(-1);
        cases.push_back({"negative mass slot", b});
    }
    {
        Bytes b;
        b.Magic("B112").Line("Body").Int(-3).Int(-1);
        cases.push_back({"negative count", b});
    }
    {
        Bytes b;
        // The count alone costs nothing, but this slot would buy 2^31 - 1 empty ones.
        b.Magic("B112").Line("Body").Int(0x7FFFFFFF).Mass(0x7FFFFFFE, 0, 0, 1, 1, 0, 1).Int(-1);
        cases.push_back({"slot far beyond the data", b});
    }
    {
        Bytes b;
        b.Magic("B112").Line("Body").Int(2).Mass(0, 0, 0, 1, 1, 0, 1).Mass(0, 0, 0, 1, 1, 0, 1).Int(-1);
        cases.push_back({"slot used twice", b});
    }
    {
        Bytes b;
        // The table has three slots and two masses, so slot 2 is in range but empty. The next case
        // names slot 9, which is out of range.
        masses(b, 3);
        b.Int(1).Con(0, 0, 2, 1, 1).Int(-1);
        cases.push_back({"constraint naming an empty mass slot", b});
    }
    {
        Bytes b;
        masses(b, 2);
        b.Int(1).Con(0, 0, 9, 1, 1).Int(-1);
        cases.push_back({"constraint naming a mass slot outside the table", b});
    }
    {
        Bytes b;
        masses(b, 2);
        b.Int(0).Int(-1).Byte(1).Int(1).ImageHeader(0, 0, 0, 0, 2, 0, 0).Raw({1, 2, 3, 4, 5, 6, 7, 8}).Int(-1);
        cases.push_back({"picture that does not decode", b});
    }
    {
        Bytes b;
        masses(b, 2);
        b.Int(0).Int(-1).Byte(1).Int(2).ImageHeader(0, 0, 0, 0, 2, 0, 0).Raw(PngOf(SmallPicture())).Int(-1);
        // The image table has two slots and fills slot 0, while the rig names slot 1. Its mass is
        // valid and -1 stands for no constraint, so the image is the one thing wrong.
        b.Int(1).RigHead(0, 1, 0, -1, 0).RigStyle(1, 1, 255, 255, 255, 1, 1).Line("Rig").Int(-1);
        cases.push_back({"rig naming an empty image slot", b});
    }
    {
        Bytes b;
        masses(b, 2);
        b.Int(0).Int(-1).Byte(1).Int(1).ImageHeader(0, 0, 0, 0, 2, 0, 0).Raw(PngOf(SmallPicture())).Int(-1);
        b.Int(1).RigHead(0, 0, 5, -1, 0).RigStyle(1, 1, 255, 255, 255, 1, 1).Line("Rig").Int(-1);
        cases.push_back({"rig naming a mass slot outside the table", b});
    }
    {
        Bytes b;
        masses(b, 2);
        // Two constraint slots with slot 0 filled; the rig below names slot 1.
        b.Int(2).Con(0, 0, 1, 1, 1).Int(-1).Byte(1).Int(1).ImageHeader(0, 0, 0, 0, 2, 0, 0);
        b.Raw(PngOf(SmallPicture())).Int(-1);
        b.Int(1).RigHead(0, 0, 0, 1, 0).RigStyle(1, 1, 255, 255, 255, 1, 1).Line("Rig").Int(-1);
        cases.push_back({"rig naming an empty constraint slot", b});
    }
    for (const Case& c : cases) {
        Ref<TAdvBody> body;
        // Inconsistent data is answered with a null body. An exception is kept for data that ends
        // too early, as the next test checks.
        EXPECT_NO_THROW(body = TAdvBody::Load(TMemoryStream::New(c.file.data), 0)) << c.what;
        EXPECT_FALSE(body) << c.what;
        EXPECT_EQ(TAdvBody::CountAll(), 0) << c.what;
    }
}

// The layout closes with the four-byte -1 of the rig table. Cutting three bytes breaks that
// number, so the failure comes at the last moment, when the tables before it have already been
// read.
TEST_F(WorldTest, DataEndingEarlyThrowsAfterFreeingThePartialBody) {
    Ref<TMemoryStream> stream = TMemoryStream::New();
    BodyWithHoles()->Save(stream, 0, 1);
    std::vector<std::uint8_t> bytes = stream->Bytes();
    bytes.resize(bytes.size() - 3);
    const int bodies = TAdvBody::CountAll();
    // Loads as active, so masses left registered by the failed load would show in the count below.
    EXPECT_THROW(TAdvBody::Load(TMemoryStream::New(bytes), 1), StreamReadError);
    EXPECT_EQ(TAdvBody::CountAll(), bodies);
    EXPECT_EQ(TMass::CountActive(), 0);
}

// Makes a temporary folder the current one, so that relative names can be used and a stray file is
// seen by Files.
class SaveTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        previous = fs::current_path();
        fs::current_path(dir.path);
    }
    void TearDown() override {
        // The folder object is destroyed after TearDown, so the process has to leave the folder
        // here first.
        fs::current_path(previous);
        WorldTest::TearDown();
    }
    // Lists folders as well as files, sorted by name and without their contents.
    std::set<std::string> Files() {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path)) names.insert(entry.path().filename().string());
        return names;
    }

    test::TempDir dir;
    fs::path previous;
};

// The plain file "box" must stay untouched, because a save to "box" goes to box.plb.
TEST_F(SaveTest, PathWithoutExtensionGetsPlbAndBackupsAreOnRequest) {
    Ref<TAdvBody> body = BodyWithHoles();
    WriteFile("box", {1, 2, 3});
    body->Save(std::string("box"), 1, 1);
    EXPECT_EQ(Files(), (std::set<std::string>{"box", "box.plb"}));  // nothing to back up yet
    EXPECT_EQ(ReadFile("box"), (std::vector<std::uint8_t>{1, 2, 3}));
    const std::vector<std::uint8_t> first = ReadFile("box.plb");

    body->SetName("Second");
    body->Save(std::string("box"), 1, 1);
    EXPECT_EQ(Files(), (std::set<std::string>{"box", "box.plb", "box.plb.bak"}));
    EXPECT_EQ(ReadFile("box.plb.bak"), first);
    EXPECT_EQ(TAdvBody::Load(std::string("box.plb"), 0)->GetName(), "Second");

    fs::remove("box.plb.bak");
    // Back to the name that ExpectBodyWithHoles looks for.
    body->SetName("Crate \xE9");
    body->Save(dir / "box.plb", 0, 1);
    EXPECT_EQ(Files(), (std::set<std::string>{"box", "box.plb"}));
    ExpectBodyWithHoles(*TAdvBody::Load(dir / "box.plb", 0));
}

TEST_F(SaveTest, EmptyPathsAndDirectoriesAreRefused) {
    Ref<TAdvBody> body = BodyWithHoles();
    fs::create_directory("folder.plb");
    EXPECT_EQ(body->Save(std::string(), 1, 1), -1);
    EXPECT_EQ(body->Save(std::string("folder.plb"), 1, 1), -1);
    EXPECT_EQ(body->Save(std::string("folder"), 1, 1), -1);  // becomes folder.plb
    EXPECT_EQ(body->Save(Ref<TStream>(), 1, 1), -1);
    EXPECT_EQ(body->Save(std::string("missing-folder/box.plb"), 0, 1), -1);
    EXPECT_EQ(Files(), (std::set<std::string>{"folder.plb"}));
}

// Just the last extension is dropped, so level.v2.plb gives level.v2_img1.png. Slots 1 and 2 share
// one picture but get a file each, and the empty slot 0 gets none.
TEST_F(SaveTest, SeparatePicturesGoBesideTheFileBySlot) {
    Ref<TAdvBody> body = BodyWithHoles();
    body->Save(std::string("level.v2.plb"), 0, 0);
    EXPECT_EQ(Files(), (std::set<std::string>{"level.v2.plb", "level.v2_img1.png", "level.v2_img2.png"}));
    EXPECT_NE(TImage::Load(dir / "level.v2_img2.png"), nullptr);
    Ref<TAdvBody> loaded = TAdvBody::Load(std::string("level.v2.plb"), 0);
    ASSERT_TRUE(loaded);
    ExpectBodyWithHoles(*loaded);
}

TEST_F(SaveTest, AFailedSaveLeavesTheOldFilesAsTheyWere) {
    Ref<TAdvBody> body = BodyWithHoles();
    EXPECT_EQ(body->Save(std::string("crate.plb"), 0, 0), 0);
    const std::vector<std::uint8_t> before = ReadFile("crate.plb");
    const std::vector<std::uint8_t> pictureBefore = ReadFile("crate_img1.png");
    // A directory where the second picture should go: that picture cannot be put in place.
    fs::remove("crate_img2.png");
    fs::create_directory("crate_img2.png");

    body->SetName("Changed");
    // The replacement would change crate_img1.png, so finding its old bytes afterwards shows that
    // this picture was held back or restored too.
    body->ImageReplace(1, TImage::Create(7, 7));
    EXPECT_EQ(body->Save(std::string("crate.plb"), 1, 0), -1);
    EXPECT_EQ(ReadFile("crate.plb"), before);
    EXPECT_EQ(ReadFile("crate_img1.png"), pictureBefore);
    // No backup of a save that did not happen, and no temporary file is left behind.
    EXPECT_EQ(Files(), (std::set<std::string>{"crate.plb", "crate_img1.png", "crate_img2.png"}));
}

TEST_F(SaveTest, PathsThatNameAFolderAreRefused) {
    Ref<TAdvBody> body = BodyWithHoles();
    fs::create_directory("folder");
    // A folder is never the base of a file name: not folder.plb beside it, nor a
    // nameless folder/.plb inside it.
    for (const char* path : {"folder", "folder/", "missing/", "box\\", "folder/.", "folder/.."}) {
        ClearLastError();
        EXPECT_EQ(body->Save(std::string(path), 0, 1), -1) << path;
        EXPECT_EQ(LastError().code, TErrorCode::SAVE_FAILED) << path;
    }
    EXPECT_EQ(Files(), (std::set<std::string>{"folder"}));
    EXPECT_TRUE(fs::is_empty("folder"));
}

// A file line ends at a line feed or a NUL: a name holding one would shift the rest of
// the file, which then could not load, so the save refuses it and writes nothing.
TEST_F(SaveTest, NamesAFileLineCannotHoldAreRefused) {
    using Rename = void (*)(TAdvBody&, const std::string&);
    // The slots named here are ones that BodyWithHoles leaves filled: mass 2, constraint 2 and rig
    // 1.
    const struct Case {
        const char* what;
        Rename rename;
    } cases[] = {
        {"body", [](TAdvBody& b, const std::string& n) { b.SetName(n); }},
        {"mass", [](TAdvBody& b, const std::string& n) { b.MassSetName(2, n); }},
        {"constraint", [](TAdvBody& b, const std::string& n) { b.ConSetName(2, n); }},
        {"rig", [](TAdvBody& b, const std::string& n) { b.RigSetName(1, n); }},
    };
    for (const Case& c : cases) {
        // The length of 10 is needed: without it the string would end at the NUL and be just
        // "nul".
        for (const std::string& name : {std::string("two\nlines"), std::string("nul\0inside", 10)}) {
            SCOPED_TRACE(std::string(c.what) + " named " + (name.find('\n') != std::string::npos ? "with LF" : "with NUL"));
            Ref<TAdvBody> body = BodyWithHoles();
            c.rename(*body, name);
            ClearLastError();
            EXPECT_EQ(body->Save(std::string("crate.plb"), 0, 1), -1);
            EXPECT_EQ(LastError().code, TErrorCode::SAVE_FAILED);
            Ref<TMemoryStream> out = TMemoryStream::New();
            EXPECT_EQ(body->Save(Ref<TStream>(out), 0, 1), -1);
            // A stream cannot be rolled back, so the names have to be checked before the first
            // byte is written.
            EXPECT_EQ(out->Size(), 0);
            EXPECT_TRUE(Files().empty());
            // The same body saves once the name is plain, so nothing else stood in the way.
            c.rename(*body, "plain");
            EXPECT_EQ(body->Save(std::string("crate.plb"), 0, 1), 0);
            EXPECT_TRUE(TAdvBody::Load(std::string("crate.plb"), 0));
            fs::remove("crate.plb");
        }
    }
}

// The path the library renames onto for `name` in the current folder.
std::string Here(const std::string& name) { return (fs::current_path() / name).string(); }

TEST_F(SaveTest, EveryFileOfASaveIsReplacedTogetherOrNone) {
    Ref<TAdvBody> body = BodyWithHoles();
    ASSERT_EQ(body->Save(std::string("crate.plb"), 0, 0), 0);
    // An older backup is there so that undoing the backup step has a file to restore, not just one
    // to remove.
    WriteFile("crate.plb.bak", {9, 9});
    const auto before = FolderContents(dir.path);
    body->SetName("Changed");
    body->ImageReplace(1, TImage::Create(7, 7));
    body->ImageAdd(TImage::Create(2, 2));  // a picture file that is not there yet

    // The renames go: the backup, the pictures, the body file last. Wherever one fails,
    // the ones made before it are undone.
    for (const char* failing : {"crate.plb.bak", "crate_img1.png", "crate.plb"}) {
        SCOPED_TRACE(failing);
        const test::RenameFault fault(Here(failing));
        ClearLastError();
        EXPECT_EQ(body->Save(std::string("crate.plb"), 1, 0), -1);
        // Exactly one failure shows that the rename onto this name was reached and not tried
        // again.
        EXPECT_EQ(fault.Failures(), 1);
        EXPECT_EQ(LastError().code, TErrorCode::SAVE_FAILED);
        EXPECT_NE(LastError().message.find(std::string(failing) + "' could not be put in place"), std::string::npos)
            << LastError().message;
        EXPECT_EQ(FolderContents(dir.path), before);
    }

    ASSERT_EQ(body->Save(std::string("crate.plb"), 1, 0), 0);
    // The backup holds the body file from before this save, no longer the two bytes written above.
    EXPECT_EQ(ReadFile("crate.plb.bak"), before.at("crate.plb"));
    EXPECT_NE(ReadFile("crate_img1.png"), before.at("crate_img1.png"));
    EXPECT_EQ(TAdvBody::Load(std::string("crate.plb"), 0)->GetName(), "Changed");
    EXPECT_EQ(FolderContents(dir.path).size(), before.size() + 1);  // the new picture, no temporary file
}

TEST_F(SaveTest, AFileThatCannotBePutBackIsNamedWithWhereItsOldContentIs) {
    Ref<TAdvBody> body = BodyWithHoles();
    ASSERT_EQ(body->Save(std::string("crate.plb"), 0, 0), 0);
    const auto before = FolderContents(dir.path);
    body->ImageReplace(1, TImage::Create(7, 7));
    // The body file is renamed last, so its failure starts the undoing, in which the second fault
    // then stops the first picture from going back.
    const test::RenameFault bodyFile(Here("crate.plb"));
    const test::RenameFault picture(Here("crate_img1.png"), 1);  // put in place, then not back
    EXPECT_EQ(body->Save(std::string("crate.plb"), 0, 0), -1);
    const std::string message = LastError().message;
    EXPECT_NE(message.find("crate_img1.png' could not be put back"), std::string::npos) << message;
    // The searched text is 23 characters long with its opening quote, so what remains is the path
    // and the closing quote, which the next line cuts off. The path therefore has to stand at the
    // very end of the message.
    const std::string kept = message.substr(message.rfind("its old content is in '") + 23);
    EXPECT_EQ(ReadFile(kept.substr(0, kept.size() - 1)), before.at("crate_img1.png")) << message;
    EXPECT_EQ(FolderContents(dir.path).size(), before.size() + 1);  // only the kept old picture
}

// A file-size limit stands in for a nearly full disk: a file that would grow past it
// cannot be written.
TEST_F(SaveTest, ABackupThatCannotBeMadeFailsTheSaveAndAFailedSaveMakesNoBackup) {
    struct Case {
        const char* what;
        int oldSide, newSide;  // of a noise picture inside the file: about 4 * side * side bytes
    };
    // With the limit of 20000 bytes, a side of 100 gives about 40000 bytes and does not fit, while
    // a side of 1 does. The first case thus fails on copying the old file, the second on writing
    // the new one.
    const Case cases[] = {
        {"the backup of the old file does not fit", 100, 1},
        {"the new file does not fit", 1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all("crate.plb");
        fs::remove_all("crate.plb.bak");
        Ref<TAdvBody> old = BodyWithHoles();
        old->ImageAdd(NoisePicture(c.oldSide, 1));
        // The old file is saved before the limit is set, so it can be larger than the limit.
        ASSERT_EQ(old->Save(std::string("crate.plb"), 0, 1), 0);
        Ref<TAdvBody> replacement = BodyWithHoles();
        replacement->ImageAdd(NoisePicture(c.newSide, 2));
        const auto before = FolderContents(dir.path);
        ClearLastError();
        {
            const test::FileSizeLimit limit(20000);
            EXPECT_EQ(replacement->Save(std::string("crate.plb"), 1, 1), -1);
        }
        EXPECT_EQ(LastError().code, TErrorCode::SAVE_FAILED);
        EXPECT_EQ(FolderContents(dir.path), before);
    }
}

TEST_F(SaveTest, ABackupThatCannotBePutInPlaceFailsTheSave) {
    Ref<TAdvBody> body = BodyWithHoles();
    ASSERT_EQ(body->Save(std::string("crate.plb"), 0, 1), 0);
    // A file cannot be renamed onto this folder, so the backup fails at its last step, and the
    // body file must still be the old one.
    fs::create_directory("crate.plb.bak");
    const auto before = FolderContents(dir.path);
    body->SetName("Changed");
    ClearLastError();
    EXPECT_EQ(body->Save(std::string("crate.plb"), 1, 1), -1);
    EXPECT_NE(LastError().message.find("crate.plb.bak"), std::string::npos) << LastError().message;
    EXPECT_EQ(FolderContents(dir.path), before);
}

}  // namespace
}  // namespace pliant
