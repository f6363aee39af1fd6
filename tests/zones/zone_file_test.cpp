/*
 * Pins down how a zone is written to a file or stream and read back, which inputs are turned down
 * and what a failed attempt may leave behind. Good zones are saved, loaded and compared; broken
 * ones come from bytes patched, cut or built by hand, then passed to Load through a memory stream.
 * Load answers a bad field with an empty reference, but data that ends early mostly with
 * StreamReadError, and the tests keep the two apart. Failed saves must return -1 and leave the
 * folder as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <tuple>

#include <pliant/pliant.hpp>

#include "platform/temp_dir.hpp"
#include "support/file_size_limit.hpp"
#include "support/folder_contents.hpp"
#include "support/random_picture.hpp"
#include "support/rename_faults.hpp"
#include "zones/same_zone.hpp"
#include "zones/zone_bytes.hpp"

using namespace pliant;
using pliant::test::ExpectSamePicture;
using pliant::test::ExpectSameZone;
using pliant::test::TempDir;
using pliant::test::TreeBytes;
using pliant::testing::FolderContents;
using pliant::testing::NoisePicture;

namespace {

const std::vector<float> kSquare = {0, 0, 100, 0, 100, 100, 0, 100};

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

Ref<TImage> Picture() {
    Ref<TImage> picture = TImage::Create(5, 3);
    // The cast wraps at 256, for example k = 37 gives 260, stored as 4. The loop below then sets
    // every fourth byte to 255, so it has to come second.
    for (std::size_t k = 0; k < picture->pixels.size(); ++k) picture->pixels[k] = static_cast<std::uint8_t>(k * 7 + 1);
    for (std::size_t k = 3; k < picture->pixels.size(); k += 4) picture->pixels[k] = 255;
    picture->SetHandle(2, 1);
    picture->flags = TImage::FLAG_FILTERED | TImage::FLAG_MIPMAPPED;
    picture->maskRed = 10;
    picture->maskGreen = 20;
    picture->maskBlue = 30;
    return picture;
}

// A zone with every stored field away from its default.
Ref<TZone> RichZone() {
    Ref<TZone> zone = TZone::Create({0, 0, 100, 0, 100, 100, 50, 20, 0, 100}, TZone::HOLE, 0.25f, 5, 4);
    zone->SetName("cave floor");
    zone->Position(30, -40);
    zone->SetScale(2, 1.5f);
    zone->Rotate(33);
    zone->SetColor(10, 200, 99);
    zone->SetAlpha(0.75f);
    zone->SetBlend(gfx::BLEND_SHADE);
    zone->ImageSetScale(0.5f, 3);
    return zone;
}

class ZoneFileTest : public ::testing::Test {
protected:
    void SetUp() override { TPhysics::Create(1000, 1000, 0, 0, 1); }
    TempDir dir;
};

}  // namespace

TEST_F(ZoneFileTest, TwoVertexLineIs116Bytes) {
    Ref<TZone> zone = TZone::Create({0, 0, 100, 0}, TZone::LINE, 0, 5, 1);
    Ref<TMemoryStream> s = TMemoryStream::New();
    EXPECT_EQ(zone->Save(s, 0, 0), 0);
    const std::vector<std::uint8_t>& b = s->Bytes();
    ASSERT_EQ(b.size(), 116u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "ZONE");
    EXPECT_EQ(b[4], 112);
    // The name is a text line ended by CR LF, here that of a zone never given one. It starts at
    // byte 5 and fills six bytes, which puts the float count at byte 11.
    EXPECT_EQ(std::string(b.begin() + 5, b.begin() + 11), "Zone\r\n");
    EXPECT_EQ(b[11], 4);  // floatCount, little-endian
    EXPECT_EQ(b[12] | b[13] | b[14], 0);
    EXPECT_EQ(b[115], 0);  // no picture
    // The stream stays open, after the last byte written.
    EXPECT_EQ(s->Pos(), 116);
    s->WriteByte(42);
    EXPECT_EQ(s->Size(), 117);
}

TEST_F(ZoneFileTest, PathRoundTripWithoutPicture) {
    Ref<TZone> zone = RichZone();
    const std::string base = dir / "cave";
    // The path has no extension, and Save adds .plz itself.
    EXPECT_EQ(zone->Save(base, 0, 0), 0);  // written
    EXPECT_TRUE(std::filesystem::exists(base + ".plz"));
    EXPECT_FALSE(std::filesystem::exists(dir / "cave_img.png"));
    EXPECT_EQ(ReadFile(base + ".plz").back(), 0);
    // Load's second argument must make no difference, so each value has to give the same zone.
    for (int ignored : {0, 1, -99}) {
        Ref<TZone> back = TZone::Load(base + ".plz", ignored);
        ExpectSameZone(back, zone);
        EXPECT_EQ(back->GetColGroup(), 5);
        EXPECT_FALSE(back->ImageGet());
        EXPECT_NE(back->aIndex, zone->aIndex);
    }
    // Load adds no extension; nothing else is left in the folder.
    EXPECT_FALSE(TZone::Load(base));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1);
}

TEST_F(ZoneFileTest, PicturesEmbeddedSeparateAndThroughAStream) {
    Ref<TZone> zone = RichZone();
    Ref<TImage> picture = Picture();
    zone->ImageSet(picture);

    const std::string embedded = dir / "inline.plz";
    // The third argument chooses where the picture goes: 1 puts it inside the zone file, 0 writes
    // it beside it, under the file's stem plus _img.png.
    zone->Save(embedded, 0, 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "inline_img.png"));
    Ref<TZone> back = TZone::Load(embedded);
    ExpectSameZone(back, zone);
    ExpectSamePicture(back->ImageGet(), picture);

    const std::string separate = dir / "apart.plz";
    zone->Save(separate, 0, 0);
    ASSERT_TRUE(std::filesystem::exists(dir / "apart_img.png"));
    back = TZone::Load(separate);
    ExpectSameZone(back, zone);
    ExpectSamePicture(back->ImageGet(), picture);
    EXPECT_LT(ReadFile(separate).size(), ReadFile(embedded).size());
    // Without its picture file the zone loads without a picture.
    std::filesystem::remove(dir / "apart_img.png");
    back = TZone::Load(separate);
    ExpectSameZone(back, zone);
    EXPECT_FALSE(back->ImageGet());

    // A stream always embeds, even when asked not to, and stays usable.
    Ref<TMemoryStream> s = TMemoryStream::New();
    // The leading int moves the zone to offset 4, so Save and Load must both work from the current
    // position. The int written after the zone checks that Load stops exactly at its end.
    s->WriteInt(1234);
    zone->Save(s, 0, 0);
    const long end = s->Pos();
    s->WriteInt(5678);
    s->Seek(4);
    back = TZone::Load(s);
    ExpectSameZone(back, zone);
    ExpectSamePicture(back->ImageGet(), picture);
    EXPECT_EQ(s->Pos(), end);
    EXPECT_EQ(s->ReadInt(), 5678);
}

TEST_F(ZoneFileTest, BackupKeepsTheReplacedFile) {
    Ref<TZone> zone = TZone::Create(kSquare, TZone::LOOP, 0, 1, 2);
    const std::string path = dir / "cave.plz";
    zone->Save(path, 1, 0);
    EXPECT_FALSE(std::filesystem::exists(path + ".bak"));  // nothing to replace yet
    const std::vector<std::uint8_t> first = ReadFile(path);
    zone->SetName("second");
    // Saving without a backup drops the first version for good, so the backup made by the third
    // save must hold the second.
    zone->Save(path, 0, 0);
    EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
    const std::vector<std::uint8_t> second = ReadFile(path);
    EXPECT_NE(first, second);
    zone->SetName("third");
    zone->Save(path, 1, 0);
    EXPECT_EQ(ReadFile(path + ".bak"), second);
    EXPECT_EQ(TZone::Load(path)->GetName(), "third");
    // Only the zone file and its backup are there: no temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 2);
}

TEST_F(ZoneFileTest, SavesThatCannotBeMadeAnswerMinusOne) {
    Ref<TZone> zone = TZone::Create(kSquare, TZone::LOOP, 0, 1, 2);
    // A folder occupies the exact path the save would write. The cases after it are an empty path,
    // a null stream, a parent folder that does not exist and a closed stream.
    std::filesystem::create_directory(dir / "maps.plz");
    EXPECT_EQ(zone->Save(dir / "maps.plz", 1, 0), -1);
    EXPECT_EQ(zone->Save(std::string(), 1, 0), -1);
    EXPECT_EQ(zone->Save(Ref<TStream>(), 1, 0), -1);
    EXPECT_EQ(zone->Save(dir / "no/such/folder/cave.plz", 1, 0), -1);
    Ref<TMemoryStream> closed = TMemoryStream::New();
    closed->Close();
    EXPECT_EQ(zone->Save(closed, 0, 0), -1);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "maps.plz"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1);
}

TEST_F(ZoneFileTest, PathsThatNameAFolderAreRefused) {
    Ref<TZone> zone = TZone::Create(kSquare, TZone::LOOP, 0, 1, 2);
    std::filesystem::create_directory(dir / "maps");
    // The first path has no extension, yet it is refused rather than saved as maps.plz, because a
    // folder of that name exists. The others end in a slash or a dot, and missing/ is refused
    // although nothing is there.
    for (const std::string& path : {dir / "maps", dir / "maps/", dir / "missing/", dir / "maps/."}) {
        // Clears the error of the previous round, so the code checked below comes from this save.
        ClearLastError();
        EXPECT_EQ(zone->Save(path, 0, 0), -1) << path;
        EXPECT_EQ(LastError().code, TErrorCode::SAVE_FAILED) << path;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1);
    EXPECT_TRUE(std::filesystem::is_empty(dir / "maps"));
}

// A file line ends at a line feed or a NUL: such a name would make a file that cannot load.
TEST_F(ZoneFileTest, NamesAFileLineCannotHoldAreRefused) {
    Ref<TZone> zone = TZone::Create(kSquare, TZone::LOOP, 0, 1, 2);
    // The length 10 is given because a string built from the literal alone would stop at the NUL
    // and hold just nul.
    for (const std::string& name : {std::string("two\nlines"), std::string("nul\0inside", 10)}) {
        zone->SetName(name);
        ClearLastError();
        EXPECT_EQ(zone->Save(dir / "cave.plz", 0, 0), -1);
        EXPECT_EQ(LastError().code, TErrorCode::SAVE_FAILED);
        Ref<TMemoryStream> out = TMemoryStream::New();
        EXPECT_EQ(zone->Save(Ref<TStream>(out), 0, 0), -1);
        // The name has to be checked before the first write, or the stream would keep part of a
        // zone.
        EXPECT_EQ(out->Size(), 0);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));
    zone->SetName("plain");
    ASSERT_EQ(zone->Save(dir / "cave.plz", 0, 0), 0);
    EXPECT_EQ(TZone::Load(dir / "cave.plz")->GetName(), "plain");
}

TEST_F(ZoneFileTest, TheZoneFileItsPictureAndItsBackupAreReplacedTogetherOrNone) {
    Ref<TZone> zone = TZone::Create(kSquare, TZone::LOOP, 0, 1, 2);
    zone->ImageSet(Picture());
    const std::string path = dir / "cave.plz";
    ASSERT_EQ(zone->Save(path, 0, 0), 0);
    ASSERT_EQ(zone->Save(path, 1, 0), 0);  // a backup to be kept too
    const auto before = FolderContents(dir.path);
    ASSERT_EQ(before.size(), 3u);
    zone->SetName("changed");
    // With a new picture as well as a new name, both the zone file and the picture file would
    // change, so a save that replaced just one of them would show in the comparison.
    zone->ImageSet(TImage::Create(7, 7));
    for (const std::string& failing : {path + ".bak", dir / "cave_img.png", path}) {
        SCOPED_TRACE(failing);
        const test::RenameFault fault(failing);
        ClearLastError();
        EXPECT_EQ(zone->Save(path, 1, 0), -1);
        // One failure proves that the save got as far as renaming this target and did not stop
        // earlier for another reason.
        EXPECT_EQ(fault.Failures(), 1);
        EXPECT_EQ(LastError().code, TErrorCode::SAVE_FAILED);
        EXPECT_NE(LastError().message.find(failing + "' could not be put in place"), std::string::npos)
            << LastError().message;
        EXPECT_EQ(FolderContents(dir.path), before);
    }
    ASSERT_EQ(zone->Save(path, 1, 0), 0);
    EXPECT_EQ(ReadFile(path + ".bak"), before.at("cave.plz"));
    EXPECT_EQ(TZone::Load(path)->ImageGet()->width, 7);
}

// A file-size limit stands in for a nearly full disk.
TEST_F(ZoneFileTest, ABackupThatCannotBeMadeFailsTheSaveAndAFailedSaveMakesNoBackup) {
    struct Case {
        const char* what;
        int oldSide, newSide;  // of a noise picture inside the file: about 4 * side * side bytes
    };
    // Side 100 is about 40000 bytes, twice the limit of 20000 set below, and side 1 is tiny. The
    // first case thus has room for the new file but not for a copy of the old one; the second is
    // the reverse.
    const Case cases[] = {
        {"the backup of the old file does not fit", 100, 1},
        {"the new file does not fit", 1, 100},
    };
    const std::string path = dir / "cave.plz";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(path);
        std::filesystem::remove(path + ".bak");
        Ref<TZone> old = TZone::Create(kSquare, TZone::LOOP, 0, 1, 2);
        old->ImageSet(NoisePicture(c.oldSide, 1));
        ASSERT_EQ(old->Save(path, 0, 1), 0);
        Ref<TZone> replacement = TZone::Create(kSquare, TZone::LOOP, 0, 1, 2);
        replacement->ImageSet(NoisePicture(c.newSide, 2));
        const auto before = FolderContents(dir.path);
        ClearLastError();
        {
            // The inner block ends the limit's lifetime right after the save, so the checks run
            // without it.
            const test::FileSizeLimit limit(20000);
            EXPECT_EQ(replacement->Save(path, 1, 1), -1);
        }
        EXPECT_EQ(LastError().code, TErrorCode::SAVE_FAILED);
        EXPECT_EQ(FolderContents(dir.path), before);
    }
}

TEST_F(ZoneFileTest, GroupsBelowMinusOneComeBackFresh) {
    for (int group : {-1, -7}) {
        Ref<TZone> zone = TZone::Create(kSquare, TZone::LOOP, 0, group, 2);
        EXPECT_LT(zone->GetColGroup(), -1);
        Ref<TMemoryStream> s = TMemoryStream::New();
        zone->Save(s, 0, 0);
        s->Seek(0);
        // Read just before the load, since creating the first zone may take a number too. The
        // counter runs downwards: the loaded zone takes next and leaves next - 1.
        const int next = TPhysics::autoColGroup;
        Ref<TZone> back = TZone::Load(s);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetColGroup(), next);
        EXPECT_EQ(TPhysics::autoColGroup, next - 1);
    }
}

TEST_F(ZoneFileTest, WrongMagicAndMissingFilesGiveNone) {
    Ref<TZone> zone = TZone::Create(kSquare, TZone::LOOP, 0, 1, 2);
    Ref<TMemoryStream> s = TMemoryStream::New();
    zone->Save(s, 0, 0);
    std::vector<std::uint8_t> bytes = s->Bytes();
    bytes[4] = 7;  // any version reads
    EXPECT_TRUE(TZone::Load(TMemoryStream::New(bytes)));
    bytes[0] = 'B';
    EXPECT_FALSE(TZone::Load(TMemoryStream::New(bytes)));
    EXPECT_FALSE(TZone::Load(dir / "nothing.plz"));
    EXPECT_FALSE(TZone::Load(Ref<TStream>()));
}

namespace {

// A zone file with the given vertex count field and tree block, no picture.
std::vector<std::uint8_t> HandMade(std::int32_t floatCount, int floatsGiven, const std::vector<std::int32_t>& counts,
                                   std::int32_t qtLevel = 2) {
    // floatCount is written as given while floatsGiven decides how many floats follow, so the two
    // can disagree. Six floats are the points (0, 1), (2, 3) and (4, 5).
    std::vector<float> floats;
    for (int k = 0; k < floatsGiven; ++k) floats.push_back(static_cast<float>(k));
    return pliant::testing::ZoneBytes(floatCount, floats, TZone::LOOP, qtLevel, counts);
}

}  // namespace

TEST_F(ZoneFileTest, HostileFieldsAreRefused) {
    // The same builder with sound fields must load, otherwise the refusals below could come from
    // the builder itself.
    EXPECT_TRUE(TZone::Load(TMemoryStream::New(HandMade(6, 6, {0}))));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // The five children come with five childless nodes, so the count and not an early end of data
    // causes the refusal. The forty ones describe a chain of single children; the last still asks
    // for another, so the depth check must act before the data runs out.
    const Case cases[] = {
        {"negative float count", HandMade(-4, 0, {0})},
        {"odd float count", HandMade(5, 5, {0})},
        {"a single vertex", HandMade(2, 2, {0})},
        {"five children", HandMade(6, 6, {5, 0, 0, 0, 0, 0})},
        {"negative children", HandMade(6, 6, {-1})},
        {"nesting too deep", HandMade(6, 6, std::vector<std::int32_t>(40, 1))},
        // Rebuilding the tree (Rotate, SetScale, ...) would need memory exponential in it.
        {"absurd tree level", HandMade(6, 6, {0}, TQuadTree::MAX_LOADED_LEVEL + 1)},
    };
    for (const Case& c : cases) {
        // Comparing the count shows that no half-built zone stays registered after a refusal.
        const int before = TZone::CountActive();
        EXPECT_FALSE(TZone::Load(TMemoryStream::New(c.bytes))) << c.what;
        EXPECT_EQ(TZone::CountActive(), before) << c.what;
    }
}

// A vertex count that runs past the end of the data is data ending early: a read error,
// as for a file cut anywhere else, and nothing allocated for the count.
TEST_F(ZoneFileTest, VertexCountsPastTheDataAreAReadError) {
    // 0x7ffffffe is even and positive, so it is not refused like the negative and odd counts; at 4
    // bytes a float it asks for over 8 GB. The count 64 asks for 256 bytes where six floats fill
    // only 24.
    const std::pair<const char*, std::int32_t> cases[] = {{"absurd float count", 0x7ffffffe},
                                                          {"more floats than the data holds", 64}};
    for (const auto& [what, count] : cases) {
        const int before = TZone::CountActive();
        EXPECT_THROW(TZone::Load(TMemoryStream::New(HandMade(count, 6, {0}))), StreamReadError) << what;
        EXPECT_EQ(TZone::CountActive(), before) << what;
    }
    // Cut inside the vertex block of a real file.
    Ref<TMemoryStream> s = TMemoryStream::New();
    TZone::Create(kSquare, TZone::LOOP, 0, 1, 2)->Save(s, 0, 1);
    std::vector<std::uint8_t> bytes = s->Bytes();
    // For an unnamed zone the vertices start at byte 15, after the count at 11, and four of them
    // take 32 bytes. Keeping 20 bytes leaves five, so the second float is cut after its first
    // byte.
    bytes.resize(20);
    EXPECT_THROW(TZone::Load(TMemoryStream::New(bytes)), StreamReadError);
}

TEST_F(ZoneFileTest, UndecodablePictureIsRefused) {
    Ref<TZone> zone = TZone::Create(kSquare, TZone::LOOP, 0, 1, 2);
    zone->ImageSet(Picture());
    Ref<TMemoryStream> s = TMemoryStream::New();
    zone->Save(s, 0, 1);
    std::vector<std::uint8_t> bytes = s->Bytes();
    // Break the embedded PNG's signature.
    for (std::size_t k = 0; k + 8 <= bytes.size(); ++k) {
        if (bytes[k] == 0x89 && bytes[k + 1] == 'P' && bytes[k + 2] == 'N' && bytes[k + 3] == 'G') {
            bytes[k + 1] = 'X';
            break;
        }
    }
    EXPECT_FALSE(TZone::Load(TMemoryStream::New(bytes)));

    // A separate picture file that is there but is not a PNG.
    const std::string path = dir / "bad.plz";
    zone->Save(path, 0, 0);
    // The save above wrote a good picture file, and this replaces its content. The temporary
    // stream closes at the end of the statement, so the text is in the file before Load. A missing
    // picture file still gives a zone, but an unreadable one refuses it.
    std::ofstream(dir / "bad_img.png") << "not a picture";
    EXPECT_FALSE(TZone::Load(path));
}

// Every truncation and a few thousand seeded corruptions of a zone file with a picture
// load as a zone, as none, or fail with a read error: never anything worse.
TEST_F(ZoneFileTest, TruncatedAndCorruptedFilesAreSafe) {
    Ref<TZone> zone = RichZone();
    zone->ImageSet(Picture());
    Ref<TMemoryStream> s = TMemoryStream::New();
    zone->Save(s, 0, 1);
    const std::vector<std::uint8_t> good = s->Bytes();

    // Only StreamReadError is caught: any other exception leaves the lambda and fails the test.
    auto tryLoad = [](const std::vector<std::uint8_t>& bytes) {
        try {
            Ref<TZone> z = TZone::Load(TMemoryStream::New(bytes));
            if (z) {
                EXPECT_EQ(z->area.size(), z->origArea.size());
                EXPECT_GE(z->VertCount(), 2);
                z->Free();
            }
        } catch (const StreamReadError&) {
        }
    };
    for (std::size_t len = 0; len < good.size(); ++len)
        tryLoad(std::vector<std::uint8_t>(good.begin(), good.begin() + len));

    std::mt19937 rng(20240611);
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> bad = good;
        const int flips = 1 + static_cast<int>(rng() % 4);
        // The new value may equal the old byte, and two flips may hit the same place, so a round
        // changes up to four bytes and sometimes none.
        for (int f = 0; f < flips; ++f) bad[rng() % bad.size()] = static_cast<std::uint8_t>(rng());
        tryLoad(bad);
    }
}

// A refused zone file, by none or by a read error, leaves the automatic group counter,
// the image loader's mask colour and the zone registry as they were.
TEST_F(ZoneFileTest, RefusedLoadsLeaveEveryGlobalAsItWas) {
    Ref<TZone> zone = TZone::Create(kSquare, TZone::LOOP, 0, -1, 2);  // an automatic group: saved as -1
    Ref<TMemoryStream> plain = TMemoryStream::New();
    // Saved before the picture is set, because the offsets below are measured from a file that
    // ends right after the tree and the picture flag.
    zone->Save(plain, 0, 1);
    zone->ImageSet(Picture());
    Ref<TMemoryStream> pictured = TMemoryStream::New();
    zone->Save(pictured, 0, 1);
    const std::vector<std::uint8_t> good = pictured->Bytes();
    // The tree is the last block before the one-byte picture flag, so its start is the size less 1
    // and less the tree's own bytes.
    const std::size_t treeAt = plain->Bytes().size() - 1 - TreeBytes(zone->quadTree).size();
    const std::size_t levelAt = treeAt - 12;  // the level, then the picture's scale
    const std::size_t pngAt = plain->Bytes().size() + 13;  // the picture block's fields, then PNG

    auto patched = [&](std::size_t at, std::int32_t value) {
        std::vector<std::uint8_t> bytes = good;
        // Writes the value lowest byte first, as the file stores it: 5 becomes 5, 0, 0, 0.
        for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<std::uint8_t>(std::uint32_t(value) >> (8 * k));
        return bytes;
    };
    auto cut = [&](std::size_t length) { return std::vector<std::uint8_t>(good.begin(), good.begin() + length); };
    std::vector<std::uint8_t> brokenPicture = good;
    brokenPicture[pngAt + 1] = 'X';
    // The second byte of a PNG is P, so this stops the test if the layout changes and the computed
    // offsets no longer fit.
    ASSERT_EQ(good[pngAt + 1], 'P');

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool readError;
    };
    // The root's child count sits 16 bytes into the tree, so a cut at 10 ends before it. Running
    // out of data there throws, while a picture cut short is refused without an exception.
    const Case cases[] = {
        {"a level beyond what may be rebuilt", patched(levelAt, TQuadTree::MAX_LOADED_LEVEL + 1), false},
        {"a node with five children", patched(treeAt + 16, 5), false},
        {"data ending inside the quadtree", cut(treeAt + 10), true},
        {"a picture that does not decode", brokenPicture, false},
        {"a picture cut short", cut(good.size() - 20), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Differs from the picture's mask colour 10, 20, 30, so a refused load that had already
        // set it would be noticed.
        SetMaskColor(7, 8, 9);
        const int group = TPhysics::autoColGroup;
        const int active = TZone::activeCount, free = TZone::freeCount;
        Ref<TZone> loaded;
        if (c.readError) {
            EXPECT_THROW(loaded = TZone::Load(TMemoryStream::New(c.bytes)), StreamReadError);
        } else {
            EXPECT_NO_THROW(loaded = TZone::Load(TMemoryStream::New(c.bytes)));
        }
        EXPECT_FALSE(loaded);
        EXPECT_EQ(TPhysics::autoColGroup, group);
        int r = 0, g = 0, b = 0;
        GetMaskColor(r, g, b);
        EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(7, 8, 9));
        EXPECT_EQ(TZone::activeCount, active);
        EXPECT_EQ(TZone::freeCount, free);
    }
    // The whole file loads with a fresh group and leaves its picture's mask colour set.
    SetMaskColor(7, 8, 9);
    // Read before the load, since a load that succeeds takes this number. This shows that the
    // counter and the mask colour do change on success, so the checks above are not passing for
    // want of any effect.
    const int next = TPhysics::autoColGroup;
    Ref<TZone> loaded = TZone::Load(TMemoryStream::New(good));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetColGroup(), next);
    int r = 0, g = 0, b = 0;
    GetMaskColor(r, g, b);
    EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(10, 20, 30));
}
