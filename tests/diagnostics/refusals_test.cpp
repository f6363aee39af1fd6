// Every refusal keeps the answer its call has always given (none, -1, false or a
// StreamReadError) and says why in LastError: the code, and a message naming the source
// and, for data that ends early, the byte offsets.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <bodies/body_bytes.hpp>
#include <platform/temp_dir.hpp>
#include <pliant/pliant.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using Data = std::vector<std::uint8_t>;

// What a call answered.
enum class Answer { NONE, READ_ERROR, SOMETHING, MINUS_ONE };

// Gives Check readable words for a mismatch, such as "none instead of an object".
const char* NameOf(Answer a) {
    switch (a) {
        case Answer::NONE: return "none";
        case Answer::READ_ERROR: return "StreamReadError";
        case Answer::SOMETHING: return "an object";
        case Answer::MINUS_ONE: return "-1";
    }
    // Reached just for a value outside the enumerators. The switch has no default, so a compiler
    // that warns about unhandled enumerators can point out a newly added one.
    return "?";
}

// Carries the answer past the point where an exception was caught, so calls that return and calls
// that throw are compared in the same way. The text stays empty unless the answer is READ_ERROR.
struct Outcome {
    Answer answer;
    std::string thrown;  // the StreamReadError's message
};

// Runs the load and reduces its result to a yes or no: an empty reference becomes NONE, anything
// else SOMETHING. StreamReadError is the one exception turned into an answer; another type escapes
// and fails the test that made the call.
template <class Load>
Outcome OutcomeOf(Load load) {
    try {
        return {load() ? Answer::SOMETHING : Answer::NONE, ""};
    } catch (const StreamReadError& e) {
        return {Answer::READ_ERROR, e.what()};
    }
}

::testing::AssertionResult Mentions(const std::string& message, const std::string& part) {
    // A plain substring search, so a case can name the telling parts of a message and leave its
    // remaining wording free. The failure text quotes both strings.
    if (message.find(part) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << message << "\" does not mention \"" << part << "\"";
}

// A path that cannot be opened yields empty data, not an error.
Data ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of this statement and a loader
// can open the finished file straight afterwards.
void WriteFile(const std::string& path, const Data& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Works on its own copy, so one whole file can be cut many times over. The length must not exceed
// the size: resize would then append zeros instead of cutting.
Data Cut(Data bytes, std::size_t length) {
    bytes.resize(length);
    return bytes;
}

// The demo's box body: its PNG data from byte 0x1CE, the end of the images and the rigs
// after it.
Data BoxFile() { return ReadFile(std::string(PLIANT_SOURCE_DIR) + "/demo/media/box.plb"); }
// 462 in decimal, which is the offset the messages about this picture quote.
constexpr std::size_t BOX_PICTURE_AT = 0x1CE;

// Goes through the library's own writer, so these bytes are a picture that its loader is expected
// to accept until a test alters them.
Data PngOf(int width, int height) {
    Ref<TMemoryStream> out = TMemoryStream::New();
    TImage::Create(width, height)->SavePNG(out, 9);
    return out->Bytes();
}

// The CRC-32 that PNG chunks carry, computed bit by bit. The term 0u - (crc & 1u) is all ones when
// the low bit is set and zero otherwise, so the polynomial is applied without a branch.
std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores its integers with the high byte first. For 10000, which is 0x2710, the shifts 24, 16,
// 8 and 0 write 00 00 27 10.
void PutBigEndian(Data& d, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) d[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// A whole, well-formed PNG whose header claims width x height pixels.
Data PngClaiming(std::uint32_t width, std::uint32_t height) {
    // The pixel data still belongs to a 1 x 1 picture; the header alone makes the larger claim.
    Data png = PngOf(1, 1);
    PutBigEndian(png, 16, width);   // IHDR data starts after the signature, length and type
    PutBigEndian(png, 20, height);
    // The checksum sits at 16 + 13 = 29 and covers bytes 12 to 28. Without this update the header
    // would be corrupt, and a refusal would no longer show that the claimed size was the reason.
    PutBigEndian(png, 29, Crc32(&png[12], 17));  // over the type and the 13 data bytes
    return png;
}

// A square LOOP zone named "z" with an embedded 4 x 4 picture: magic 0, version 4,
// name 5, vertex count 8, vertices 12 to 43, fields 44 to 107, quadtree from 108.
Data ZoneFile(std::size_t& hasImageAt) {
    // Also hands back the offset of the picture flag, the first byte after the quadtree. The four
    // corners are 8 floats, which makes the 32 bytes of the vertex block.
    Ref<TZone> zone = TZone::Create({0, 0, 100, 0, 100, 100, 0, 100}, TZone::LOOP, 0, 1, 2);
    zone->SetName("z");
    zone->ImageSet(TImage::Create(4, 4));
    // The length of the tree is measured by writing it alone, because the offset of what follows
    // it depends on that length.
    Ref<TMemoryStream> tree = TMemoryStream::New();
    zone->quadTree->Write(tree);
    hasImageAt = 108 + tree->Bytes().size();
    Ref<TMemoryStream> out = TMemoryStream::New();
    zone->Save(out, 0, 1);
    // Takes this zone away again, so that ZoneFilesEndingEarly can expect a count of one for the
    // zone it loads itself.
    zone->Free();
    return out->Bytes();
}

// Gives each test a current world, an empty last error and a temporary folder of its own, as gtest
// builds a new fixture object per test.
class RefusalTest : public testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Comes after the base set-up, so nothing recorded there or by an earlier test on this
        // thread can be taken for a result of the test body.
        ClearLastError();
    }
    test::TempDir dir;
};

// Runs each case from a cleared last error and checks the answer, the code and the
// parts the message must name. A thrown StreamReadError carries the same message.
struct Case {
    // Shown through SCOPED_TRACE, so a failure inside the shared loop tells which case it came
    // from.
    std::string what;
    // Held back as a function so that Check can clear the last error right before the call.
    // Building the table runs none of the calls.
    std::function<Outcome()> call;
    Answer answer;
    TErrorCode code;
    std::vector<std::string> mentions;
};

void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A call that succeeds leaves the previous failure in place, so without this a case could
        // pass on the code left by the one before it.
        ClearLastError();
        const Outcome got = c.call();
        EXPECT_EQ(got.answer, c.answer) << NameOf(got.answer) << " instead of " << NameOf(c.answer);
        EXPECT_EQ(LastError().code, c.code) << LastError().message;
        // Reads LastError and not the exception text, because most answers come without an
        // exception.
        for (const std::string& part : c.mentions) EXPECT_TRUE(Mentions(LastError().message, part));
        if (got.answer == Answer::READ_ERROR) {
            EXPECT_EQ(got.thrown, LastError().message);
        }
    }
}

// The returned function owns a copy of the bytes, since it runs after the argument has gone. Each
// run wraps them in a new stream, so reading starts at byte 0. The 0 passed to Load leaves the
// body unactivated; NoWorld passes 1 to ask for activation.
std::function<Outcome()> LoadBody(Data bytes) {
    return [bytes] { return OutcomeOf([&] { return TAdvBody::Load(TMemoryStream::New(bytes), 0); }); };
}

// The same for a path, which takes the place of "memory" as the source named in the messages.
std::function<Outcome()> LoadBodyFrom(std::string path) {
    return [path] { return OutcomeOf([&] { return TAdvBody::Load(path, 0); }); };
}

// Zones take no activation argument here: a zone that loads is registered at once, as the count in
// ZoneFilesEndingEarly shows.
std::function<Outcome()> LoadZone(Data bytes) {
    return [bytes] { return OutcomeOf([&] { return TZone::Load(TMemoryStream::New(bytes)); }); };
}

// The message of data ending early: wanted bytes at an offset, the end at another.
std::vector<std::string> EndsEarly(const std::string& source, int wanted, long at, long end) {
    // For "memory", 4, 10, 12 the parts are "memory: read past the end of the data", "4 bytes
    // wanted at byte 10" and "the data ends at byte 12". The first offset is where the field
    // starts, not where its bytes run out.
    return {source + ": read past the end of the data",
            std::to_string(wanted) + " bytes wanted at byte " + std::to_string(at),
            "the data ends at byte " + std::to_string(end)};
}

// A source that cannot be opened answers none and does not throw, whether it is a path, a built-in
// name or an empty stream reference. The message has to say which source it was.
TEST_F(RefusalTest, SourcesThatCannotBeOpened) {
    const std::string missing = dir / "missing.plb";
    // The test's own folder serves as a path that exists but holds no data to read.
    const std::string folder = dir.path.string();
    Check({
        {"body from a missing path", LoadBodyFrom(missing), Answer::NONE, TErrorCode::CANNOT_OPEN,
         {"'" + missing + "'", "No such file or directory"}},
        {"body from a directory", LoadBodyFrom(folder), Answer::NONE, TErrorCode::CANNOT_OPEN,
         {"'" + folder + "'", "directory"}},
        {"body from unknown built-in data", LoadBodyFrom("incbin::no-such-data"), Answer::NONE,
         TErrorCode::CANNOT_OPEN, {"incbin::no-such-data"}},
        {"body from no stream", [] { return OutcomeOf([] { return TAdvBody::Load(Ref<TStream>(), 1); }); },
         Answer::NONE, TErrorCode::CANNOT_OPEN, {"no stream"}},
        {"zone from a missing path", [&] { return OutcomeOf([&] { return TZone::Load(dir / "missing.plz"); }); },
         Answer::NONE, TErrorCode::CANNOT_OPEN, {dir / "missing.plz", "No such file"}},
        {"zone from a directory", [&] { return OutcomeOf([&] { return TZone::Load(folder); }); }, Answer::NONE,
         TErrorCode::CANNOT_OPEN, {"'" + folder + "'", "directory"}},
        {"picture from a missing path", [&] { return OutcomeOf([&] { return TImage::Load(dir / "none.png"); }); },
         Answer::NONE, TErrorCode::CANNOT_OPEN, {dir / "none.png"}},
    });
}

// The first four bytes decide whether the data is read any further. The message quotes them, with
// an unprintable byte escaped: the first byte of a PNG appears as \x89.
TEST_F(RefusalTest, ForeignFiles) {
    Data foreign = BoxFile();
    // Turns B112 into X112 and leaves the rest a valid body, so the magic is the one thing left to
    // refuse.
    foreign[0] = 'X';
    const std::string path = dir / "foreign.plb";
    WriteFile(path, foreign);
    Check({
        {"body with another magic", LoadBody(foreign), Answer::NONE, TErrorCode::WRONG_MAGIC,
         {"memory: not a body file", "\"X112\""}},
        {"body file with another magic", LoadBodyFrom(path), Answer::NONE, TErrorCode::WRONG_MAGIC, {path}},
        {"body file read as a zone", LoadZone(BoxFile()), Answer::NONE, TErrorCode::WRONG_MAGIC,
         {"memory: not a zone file", "\"B112\""}},
        {"picture read as a body", LoadBody(PngOf(2, 2)), Answer::NONE, TErrorCode::WRONG_MAGIC,
         {"\"\\x89PNG\""}},
    });
}

// A cut inside each kind of field of the box body. A cut inside the picture leaves a
// PNG that does not decode: none, as for any bad picture.
TEST_F(RefusalTest, BodyFilesEndingEarly) {
    const Data box = BoxFile();
    // Proves that the uncut data loads, so the refusals below come from the cuts. This body stays
    // registered and is the one counted at the end.
    ASSERT_TRUE(TAdvBody::Load(TMemoryStream::New(box), 0));
    const std::size_t pictureLength = test::PngLength(box, BOX_PICTURE_AT);
    ASSERT_GT(pictureLength, 0u);
    // The 4 added bytes step over the marker that ends the image list; the rig count follows it.
    const long rigs = static_cast<long>(BOX_PICTURE_AT + pictureLength) + 4;  // the rig count
    const long end = static_cast<long>(box.size());
    // A cut inside a field reports the start of the field and the length of the data: the mass
    // count occupies bytes 10 to 13, so 12 bytes of data give "wanted at byte 10" and "ends at
    // byte 12". A cut right before a field makes both offsets equal, as with the frozen byte at
    // 0x30.
    Check({
        {"magic", LoadBody(Cut(box, 2)), Answer::READ_ERROR, TErrorCode::DATA_ENDS_EARLY, EndsEarly("memory", 4, 0, 2)},
        {"mass count", LoadBody(Cut(box, 12)), Answer::READ_ERROR, TErrorCode::DATA_ENDS_EARLY,
         EndsEarly("memory", 4, 10, 12)},
        {"mass position", LoadBody(Cut(box, 0x14)), Answer::READ_ERROR, TErrorCode::DATA_ENDS_EARLY,
         EndsEarly("memory", 4, 0x12, 0x14)},
        {"mass frozen byte", LoadBody(Cut(box, 0x30)), Answer::READ_ERROR, TErrorCode::DATA_ENDS_EARLY,
         EndsEarly("memory", 1, 0x30, 0x30)},
        {"constraint rest length", LoadBody(Cut(box, 0xFB)), Answer::READ_ERROR, TErrorCode::DATA_ENDS_EARLY,
         EndsEarly("memory", 4, 0xF9, 0xFB)},
        {"image storage byte", LoadBody(Cut(box, 0x1B9)), Answer::READ_ERROR, TErrorCode::DATA_ENDS_EARLY,
         EndsEarly("memory", 1, 0x1B9, 0x1B9)},
        {"image record", LoadBody(Cut(box, 0x1C0)), Answer::READ_ERROR, TErrorCode::DATA_ENDS_EARLY,
         EndsEarly("memory", 4, 0x1BE, 0x1C0)},
        {"picture", LoadBody(Cut(box, BOX_PICTURE_AT + 100)), Answer::NONE, TErrorCode::BAD_PICTURE,
         {"memory: the picture at byte 462"}},
        {"rig count", LoadBody(Cut(box, rigs + 1)), Answer::READ_ERROR, TErrorCode::DATA_ENDS_EARLY,
         EndsEarly("memory", 4, rigs, rigs + 1)},
        {"rig's image slot", LoadBody(Cut(box, rigs + 10)), Answer::READ_ERROR, TErrorCode::DATA_ENDS_EARLY,
         EndsEarly("memory", 4, rigs + 8, rigs + 10)},
        {"rig style", LoadBody(Cut(box, rigs + 26)), Answer::READ_ERROR, TErrorCode::DATA_ENDS_EARLY,
         EndsEarly("memory", 4, rigs + 24, rigs + 26)},
        {"last end marker", LoadBody(Cut(box, end - 2)), Answer::READ_ERROR, TErrorCode::DATA_ENDS_EARLY,
         EndsEarly("memory", 4, end - 4, end - 2)},
    });
    // The count includes bodies that were never activated, so a partial body left behind by one of
    // the cuts would raise it.
    EXPECT_EQ(TAdvBody::CountAll(), 1);  // only the whole box stays; every partial body was freed
}

TEST_F(RefusalTest, ZoneFilesEndingEarly) {
    std::size_t hasImageAt = 0;
    const Data zone = ZoneFile(hasImageAt);
    // The whole zone has to load first, both to validate the layout that the cuts rely on and to
    // leave the single zone counted at the end.
    ASSERT_TRUE(TZone::Load(TMemoryStream::New(zone)));
    // The offset as a signed long, the type EndsEarly takes. From the flag on, the handle starts 5
    // bytes later and the picture 14 bytes later.
    const long flag = static_cast<long>(hasImageAt);
    Check({
        {"magic", LoadZone(Cut(zone, 3)), Answer::READ_ERROR, TErrorCode::DATA_ENDS_EARLY, EndsEarly("memory", 4, 0, 3)},
        {"version byte", LoadZone(Cut(zone, 4)), Answer::READ_ERROR, TErrorCode::DATA_ENDS_EARLY,
         EndsEarly("memory", 1, 4, 4)},
        {"vertex count", LoadZone(Cut(zone, 10)), Answer::READ_ERROR, TErrorCode::DATA_ENDS_EARLY,
         EndsEarly("memory", 4, 8, 10)},
        // The whole block is known short before any of it is read.
        {"vertex block", LoadZone(Cut(zone, 20)), Answer::READ_ERROR, TErrorCode::DATA_ENDS_EARLY,
         EndsEarly("memory", 32, 12, 20)},
        {"friction", LoadZone(Cut(zone, 50)), Answer::READ_ERROR, TErrorCode::DATA_ENDS_EARLY,
         EndsEarly("memory", 4, 48, 50)},
        {"quadtree", LoadZone(Cut(zone, 110)), Answer::READ_ERROR, TErrorCode::DATA_ENDS_EARLY,
         EndsEarly("memory", 4, 108, 110)},
        {"picture flag", LoadZone(Cut(zone, hasImageAt)), Answer::READ_ERROR, TErrorCode::DATA_ENDS_EARLY,
         EndsEarly("memory", 1, flag, flag)},
        {"picture handle", LoadZone(Cut(zone, hasImageAt + 7)), Answer::READ_ERROR, TErrorCode::DATA_ENDS_EARLY,
         EndsEarly("memory", 4, flag + 5, flag + 7)},
        {"embedded picture", LoadZone(Cut(zone, hasImageAt + 14 + 20)), Answer::NONE, TErrorCode::BAD_PICTURE,
         {"memory: the picture at byte " + std::to_string(hasImageAt + 14)}},
    });
    // A zone given up halfway must not stay registered; the one left is the uncut zone from the
    // top of the test.
    EXPECT_EQ(TZone::CountActive(), 1);
}

// Repeats two of the cuts above through files. The offsets stay the same, while the source in the
// message changes from "memory" to the path.
TEST_F(RefusalTest, FilesEndingEarlyNameTheirPath) {
    const std::string body = dir / "cut.plb";
    WriteFile(body, Cut(BoxFile(), 0xFB));
    std::size_t hasImageAt = 0;
    const std::string zone = dir / "cut.plz";
    WriteFile(zone, Cut(ZoneFile(hasImageAt), 50));
    Check({
        {"body", LoadBodyFrom(body), Answer::READ_ERROR, TErrorCode::DATA_ENDS_EARLY, EndsEarly(body, 4, 0xF9, 0xFB)},
        {"zone", [&] { return OutcomeOf([&] { return TZone::Load(zone); }); }, Answer::READ_ERROR,
         TErrorCode::DATA_ENDS_EARLY, EndsEarly(zone, 4, 48, 50)},
    });
}

// A zone file with the given vertex count field, tree level and tree node counts.
Data HandMadeZone(std::int32_t floatCount, std::int32_t qtLevel, const std::vector<std::int32_t>& childCounts) {
    test::Bytes b;
    b.Magic("ZONE").Byte(112).Line("hand").Int(floatCount);
    // Six floats, or three points, are written whatever count was claimed, so the data agrees with
    // its header just when floatCount is 6.
    for (int k = 0; k < 6; ++k) b.Float(static_cast<float>(k));
    b.Int(TZone::LOOP);
    for (int k = 0; k < 10; ++k) b.Float(1);
    b.Int(1).Int(3).Int(qtLevel).Float(1).Float(1);
    // A node is four floats followed by its number of children. The nodes are written in a flat
    // row, so the counts alone decide how the reader nests them.
    for (std::int32_t count : childCounts) b.Float(0).Float(0).Float(1).Float(1).Int(count);
    // The closing zero is the picture flag: no picture follows.
    return b.Byte(0).data;
}

// Data whose fields can be read in full but whose numbers make no sense. It must end in none with
// HOSTILE_DATA, neither in an exception nor in a table sized by the claim.
TEST_F(RefusalTest, HostileCountsAndSlots) {
    // Two masses in a table `count` long, then the end of the masses.
    auto masses = [](int count) {
        test::Bytes b;
        // Slots 0 and 1 are filled whatever the count, so masses(3) leaves slot 2 empty.
        b.Magic("B112").Line("Body").Int(count).Mass(0, 0, 0, 1, 1, 0, 1).Mass(1, 5, 0, 1, 1, 0, 1).Int(-1);
        return b;
    };
    test::Bytes negative;
    // 4 bytes of magic and 6 of name line put the count at byte 10.
    negative.Magic("B112").Line("Body").Int(-3).Int(-1);
    test::Bytes farSlot;
    // Slot 2147483646 lies below the claimed count of 2147483647, so comparing the slot with the
    // count would not refuse it. What gives it away is how little data there is.
    farSlot.Magic("B112").Line("Body").Int(0x7FFFFFFF).Mass(0x7FFFFFFE, 0, 0, 1, 1, 0, 1).Int(-1);
    test::Bytes twice;
    // The first record starts at byte 14 and is 43 bytes long, so the repeated slot 0 is found at
    // byte 57.
    twice.Magic("B112").Line("Body").Int(2).Mass(0, 0, 0, 1, 1, 0, 1).Mass(0, 0, 0, 1, 1, 0, 1).Int(-1);
    test::Bytes emptyMass = masses(3);
    // The constraint joins slots 0 and 2. Slot 2 is within the table of three but was never
    // filled.
    emptyMass.Int(1).Con(0, 0, 2, 1, 1).Int(-1);
    test::Bytes emptyImage = masses(2);
    // No constraints and an empty image table, followed by a rig that needs an image. The rig
    // record itself is complete, so the empty slot is what must be refused.
    emptyImage.Int(0).Int(-1).Byte(1).Int(0).Int(-1);
    emptyImage.Int(1).RigHead(0, 0, 0, -1, 0).RigStyle(1, 1, 255, 255, 255, 1, 1).Line("Rig").Int(-1);

    // In the case with five children all five nodes are present, so the count is at fault and not
    // the length. The 40 nodes with one child each leave the last child out: a reader without a
    // depth limit would run off the end and throw instead of answering none.
    Check({
        {"negative body table count", LoadBody(negative.data), Answer::NONE, TErrorCode::HOSTILE_DATA,
         {"memory: a negative table count (-3) at byte 10"}},
        {"slot far beyond the data", LoadBody(farSlot.data), Answer::NONE, TErrorCode::HOSTILE_DATA,
         {"memory: slot 2147483646", "at byte 14"}},
        {"slot filled twice", LoadBody(twice.data), Answer::NONE, TErrorCode::HOSTILE_DATA,
         {"memory: slot 0 filled twice at byte 57"}},
        {"constraint naming an empty mass slot", LoadBody(emptyMass.data), Answer::NONE, TErrorCode::HOSTILE_DATA,
         {"memory: constraint 0 names an empty mass slot"}},
        {"rig naming an empty image slot", LoadBody(emptyImage.data), Answer::NONE, TErrorCode::HOSTILE_DATA,
         {"memory: rig 0 names an empty"}},
        {"negative vertex count", LoadZone(HandMadeZone(-4, 2, {0})), Answer::NONE, TErrorCode::HOSTILE_DATA,
         {"memory: a vertex count of -4 floats at byte 11"}},
        {"absurd quadtree level", LoadZone(HandMadeZone(6, 99, {0})), Answer::NONE, TErrorCode::HOSTILE_DATA,
         {"memory: a quadtree level of 99"}},
        {"five children", LoadZone(HandMadeZone(6, 2, {5, 0, 0, 0, 0, 0})), Answer::NONE, TErrorCode::HOSTILE_DATA,
         {"memory: a malformed quadtree"}},
        {"quadtree nested too deep", LoadZone(HandMadeZone(6, 2, std::vector<std::int32_t>(40, 1))), Answer::NONE,
         TErrorCode::HOSTILE_DATA, {"memory: a malformed quadtree"}},
    });
    // Nothing in this test loads successfully, so anything counted here would be a remainder of a
    // refused file.
    EXPECT_EQ(TAdvBody::CountAll(), 0);
    EXPECT_EQ(TZone::CountActive(), 0);
}

TEST_F(RefusalTest, PicturesThatDoNotDecode) {
    Data box = BoxFile();
    // Byte 1 of the signature is the P of PNG. The body around the picture is untouched, so the
    // loader gets as far as byte 462 before it fails.
    box[BOX_PICTURE_AT + 1] = 'X';  // the PNG signature
    const std::string notAPicture = dir / "not.png";
    WriteFile(notAPicture, {'n', 'o', 't', ' ', 'a', ' ', 'P', 'N', 'G'});
    Data corrupt = PngOf(8, 8);
    // The last 16 bytes are the data chunk's 4-byte checksum and the 12-byte end chunk, so 20 from
    // the end still lies in the data.
    corrupt[corrupt.size() - 20] ^= 0xFF;  // inside the image data: its checksum fails
    // A separate picture that is there but is not a PNG.
    Ref<TZone> zone = TZone::Create({0, 0, 10, 0, 10, 10}, TZone::LOOP, 0, 1, 2);
    zone->ImageSet(TImage::Create(2, 2));
    const std::string zonePath = dir / "cave.plz";
    // The last 0 keeps the picture out of the zone file and puts it in cave_img.png beside it. The
    // save has to come before that file is overwritten, or it would replace the three bad bytes
    // with a good picture.
    ASSERT_EQ(zone->Save(zonePath, 0, 0), 0);
    WriteFile(dir / "cave_img.png", {1, 2, 3});
    auto loadPicture = [](Data bytes) {
        return [bytes] { return OutcomeOf([&] { return TImage::Load(Ref<TStream>(TMemoryStream::New(bytes))); }); };
    };
    // The oversized picture claims 100 million pixels and has its own code, apart from pictures
    // that do not decode. The last case has no path beside which separate picture files could be
    // looked for, so it counts as a source that cannot be opened.
    Check({
        {"body picture with a broken signature", LoadBody(box), Answer::NONE, TErrorCode::BAD_PICTURE,
         {"memory: the picture at byte 462 is not a PNG picture that decodes"}},
        {"picture file that is not a PNG", [&] { return OutcomeOf([&] { return TImage::Load(notAPicture); }); },
         Answer::NONE, TErrorCode::BAD_PICTURE, {notAPicture + ": the picture at byte 0"}},
        {"picture whose data is corrupt", loadPicture(corrupt), Answer::NONE, TErrorCode::BAD_PICTURE, {"memory"}},
        {"picture over the size cap", loadPicture(PngClaiming(10000, 10000)), Answer::NONE,
         TErrorCode::PICTURE_TOO_LARGE, {"memory: the picture at byte 0", "MAX_PIXELS"}},
        {"separate zone picture that is not a PNG", [&] { return OutcomeOf([&] { return TZone::Load(zonePath); }); },
         Answer::NONE, TErrorCode::BAD_PICTURE, {dir / "cave_img.png"}},
        {"separate body pictures from a stream",
         LoadBody(test::Bytes().Magic("BODY").Line("b").Int(0).Int(-1).Int(0).Int(-1).Int(1)
                      .ImageHeader(0, 0, 0, 0, 2, 0, 0).Int(-1).Int(0).Int(-1).data),
         Answer::NONE, TErrorCode::CANNOT_OPEN, {"memory: the pictures are kept in separate files"}},
    });
}

TEST_F(RefusalTest, NoWorld) {
    // These objects are made while a world is still current, because the cases need them to exist
    // after it has gone.
    Ref<TMass> loose = TMass::Create(1, 1, 1, 1, 0, 1);
    Ref<TMass> other = TMass::Create(5, 1, 1, 1, 0, 1);
    Ref<TConstraint> con = TConstraint::Create(loose, other, 0, 1);
    const Data box = BoxFile();
    // Ends the world that the fixture set up; from here on, activation has nothing to register
    // with.
    TPhysics::Free();
    // The calls that return a number count 0 as NONE. The zone and the body still come back as
    // objects, so here an error code does not imply an empty answer.
    Check({
        {"update", [] { return Outcome{TPhysics::Update() == 0 ? Answer::NONE : Answer::SOMETHING, ""}; },
         Answer::NONE, TErrorCode::NO_WORLD, {"TPhysics::Update: no world is current"}},
        {"mass activation", [&] { return Outcome{loose->AddRef() == 0 ? Answer::NONE : Answer::SOMETHING, ""}; },
         Answer::NONE, TErrorCode::NO_WORLD, {"activating a mass: no world is current"}},
        {"constraint activation", [&] { return Outcome{con->AddRef() == 0 ? Answer::NONE : Answer::SOMETHING, ""}; },
         Answer::NONE, TErrorCode::NO_WORLD, {"activating a constraint"}},
        {"zone creation", [] { return OutcomeOf([] { return TZone::Create({0, 0, 1, 1}, TZone::LINE, 0, 1, 1); }); },
         Answer::SOMETHING, TErrorCode::NO_WORLD, {"activating a zone"}},
        // The body registry keeps its storage: the body loads, but cannot be activated.
        {"body load that activates", [&] { return OutcomeOf([&] { return TAdvBody::Load(TMemoryStream::New(box), 1); }); },
         Answer::SOMETHING, TErrorCode::NO_WORLD, {"no world is current"}},
    });
    // The answers are those of old: nothing registered, the mass counted active.
    EXPECT_EQ(loose->aIndex, -1);
    // The mass regards itself as active while its index is -1 and the registry counts none.
    // Callers that trust IsActive alone will not notice the failed registration.
    EXPECT_EQ(loose->IsActive(), 1);
    EXPECT_EQ(TMass::CountActive(), 0);
}

TEST_F(RefusalTest, SavesThatCannotComplete) {
    Ref<TAdvBody> body = TAdvBody::Load(TMemoryStream::New(BoxFile()), 0);
    ASSERT_TRUE(body);
    Ref<TAdvBody> hollow = TAdvBody::Load(TMemoryStream::New(BoxFile()), 0);
    // The picture keeps its size but loses its pixels, so its own save fails in the middle of the
    // body's save.
    hollow->iArray[0]->pixels.clear();
    Ref<TZone> zone = TZone::Create({0, 0, 10, 0, 10, 10}, TZone::LOOP, 0, 1, 2);
    Ref<TMemoryStream> closed = TMemoryStream::New();
    // A closed stream stands for a target that exists but takes no data.
    closed->Close();
    const std::string noFolder = dir / "no-folder/box.plb";
    const std::string folder = dir / "folder.plb";
    // The directory carries the name of a body file, so the save meets something that is there but
    // cannot be written as a file.
    std::filesystem::create_directory(folder);
    // Expects the library's convention of -1 for a failed save. SavePNG answers with a truth value
    // instead, which its case converts to 0 or -1 first.
    auto saved = [](int result) { return Outcome{result == -1 ? Answer::MINUS_ONE : Answer::SOMETHING, ""}; };
    Check({
        {"body into a missing folder", [&] { return saved(body->Save(noFolder, 0, 1)); }, Answer::MINUS_ONE,
         TErrorCode::SAVE_FAILED, {"cannot save a body to '" + noFolder + "'", "No such file or directory"}},
        {"body onto a directory", [&] { return saved(body->Save(folder, 0, 1)); }, Answer::MINUS_ONE,
         TErrorCode::SAVE_FAILED, {folder, "it is a directory"}},
        {"body to an empty path", [&] { return saved(body->Save(std::string(), 0, 1)); }, Answer::MINUS_ONE,
         TErrorCode::SAVE_FAILED, {"the path is empty"}},
        {"body into a closed stream", [&] { return saved(body->Save(closed, 0, 1)); }, Answer::MINUS_ONE,
         TErrorCode::SAVE_FAILED, {"cannot save a body to memory"}},
        // The picture's own reason reaches the body's message.
        {"body whose picture has no pixels", [&] { return saved(hollow->Save(TMemoryStream::New(), 0, 1)); },
         Answer::MINUS_ONE, TErrorCode::SAVE_FAILED,
         {"cannot save a body to memory: cannot save a picture to memory: its pixels do not fill"}},
        {"zone into a missing folder", [&] { return saved(zone->Save(dir / "no-folder/cave.plz", 0, 0)); },
         Answer::MINUS_ONE, TErrorCode::SAVE_FAILED, {"cannot save a zone to", "No such file or directory"}},
        {"zone into a closed stream", [&] { return saved(zone->Save(closed, 0, 0)); }, Answer::MINUS_ONE,
         TErrorCode::SAVE_FAILED, {"cannot save a zone to memory"}},
        {"picture into a missing folder",
         [&] { return saved(TImage::Create(2, 2)->SavePNG(dir / "no-folder/p.png", 5) ? 0 : -1); },
         Answer::MINUS_ONE, TErrorCode::SAVE_FAILED, {"no-folder/p.png", "No such file or directory"}},
    });
}

// Like errno: a call that succeeds leaves the last failure as it was, ClearLastError
// resets it, and another thread's failures are its own.
TEST_F(RefusalTest, TheLastErrorStaysUntilClearedAndBelongsToItsThread) {
    EXPECT_EQ(LastError().code, TErrorCode::NONE);
    EXPECT_FALSE(TZone::Load(dir / "missing.plz"));
    // A copy, because the calls below could change what LastError reports.
    const TError failure = LastError();
    EXPECT_EQ(failure.code, TErrorCode::CANNOT_OPEN);
    // This load and the update after it both succeed, and neither may wipe or replace the recorded
    // failure.
    EXPECT_TRUE(TAdvBody::Load(TMemoryStream::New(BoxFile()), 1));
    TPhysics::Update();
    EXPECT_EQ(LastError().code, failure.code);
    EXPECT_EQ(LastError().message, failure.message);

    // Filled inside the other thread, since the main thread's LastError cannot show what failed
    // there.
    TError seenThere;
    std::thread other([&] {
        TImage::Load(dir / "elsewhere.png");
        seenThere = LastError();
    });
    // The thread must have ended before seenThere is read, or the two threads would race on it.
    other.join();
    EXPECT_EQ(seenThere.code, TErrorCode::CANNOT_OPEN);
    EXPECT_TRUE(Mentions(seenThere.message, "elsewhere.png"));
    // Still the zone's failure: the picture that failed in the other thread left no trace here.
    EXPECT_EQ(LastError().message, failure.message);

    ClearLastError();
    EXPECT_EQ(LastError().code, TErrorCode::NONE);
    EXPECT_EQ(LastError().message, "");
}

// Restores whatever handler was installed before the test.
class HandlerTest : public RefusalTest {
protected:
    void TearDown() override {
        // Runs before the base tear-down. The handlers in these tests refer to local variables
        // that are gone by now, so a failure during tear-down must not reach them.
        SetDiagnosticHandler(previous);
        RefusalTest::TearDown();
    }
    // Initialised when the fixture is constructed, before SetUp, so the world is set up with no
    // handler installed and the earlier one is kept for TearDown.
    TDiagnosticHandler previous = SetDiagnosticHandler(nullptr);
};

TEST_F(HandlerTest, ReceivesEveryFailureAsItHappens) {
    std::vector<TError> received;
    SetDiagnosticHandler([&](const TError& e) { received.push_back(e); });
    Data cut = Cut(BoxFile(), 0x30);
    EXPECT_FALSE(TAdvBody::Load(dir / "missing.plb", 0));
    // Copied now, because the next failure replaces the last error.
    const TError first = LastError();
    EXPECT_THROW(TAdvBody::Load(TMemoryStream::New(cut), 0), StreamReadError);
    // Fatal on a mismatch, as the lines below index both entries.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].code, TErrorCode::CANNOT_OPEN);
    EXPECT_EQ(received[0].message, first.message);
    EXPECT_EQ(received[1].code, TErrorCode::DATA_ENDS_EARLY);
    EXPECT_EQ(received[1].message, LastError().message);

    // Removing the handler stops the calls; the failures are still recorded.
    SetDiagnosticHandler(nullptr);
    // A different kind of load, so the code changes from DATA_ENDS_EARLY back to CANNOT_OPEN and
    // proves that this failure was recorded.
    EXPECT_FALSE(TZone::Load(dir / "missing.plz"));
    EXPECT_EQ(received.size(), 2u);
    EXPECT_EQ(LastError().code, TErrorCode::CANNOT_OPEN);
}

// A handler can observe a failure but not alter its outcome: the exception it throws is swallowed,
// and the load answers as it would without a handler.
TEST_F(HandlerTest, AHandlerThatFailsOrThrowsChangesNoAnswer) {
    int calls = 0;
    SetDiagnosticHandler([&](const TError&) {
        ++calls;
        // Fails again inside the handler: recorded, not handed back.
        TImage::Load(dir / "inner.png");
        // Thrown on each call, so both the load that returns and the load that throws are tried
        // against it.
        throw std::runtime_error("a handler that throws");
    });
    Ref<TAdvBody> body;
    EXPECT_NO_THROW(body = TAdvBody::Load(dir / "outer.plb", 0));
    EXPECT_FALSE(body);
    // One call for two failures: the inner one did not start the handler again, which would
    // otherwise recurse without end.
    EXPECT_EQ(calls, 1);
    // The inner failure came later, so it has replaced the outer one as the last error.
    EXPECT_TRUE(Mentions(LastError().message, "inner.png"));
    // The caller must get the StreamReadError and not the handler's runtime_error. The count of 2
    // afterwards shows that the handler stayed installed after its first throw.
    EXPECT_THROW(TAdvBody::Load(TMemoryStream::New(Cut(BoxFile(), 12)), 0), StreamReadError);
    EXPECT_EQ(calls, 2);
}

TEST_F(HandlerTest, WithoutAHandlerNothingIsPrinted) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // From here to the update without a world, each kind of failure is provoked once: opening,
    // magic, picture size, early end, save and world.
    TAdvBody::Load(dir / "missing.plb", 0);
    TZone::Load(TMemoryStream::New(BoxFile()));
    TImage::Load(Ref<TStream>(TMemoryStream::New(PngClaiming(10000, 10000))));
    // The one load in this row that throws; its exception has to be caught for the remaining
    // failures to run.
    try {
        TAdvBody::Load(TMemoryStream::New(Cut(BoxFile(), 100)), 0);
    } catch (const StreamReadError&) {
    }
    TAdvBody::Load(TMemoryStream::New(BoxFile()), 0)->Save(dir / "no-folder/box.plb", 0, 1);
    TPhysics::Free();
    TPhysics::Update();
    // Both captures end before the first expectation, so that a failed one is printed and not
    // swallowed by the capture.
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
    // The update without a world came last, so its code shows that silence did not mean the
    // failures went unrecorded.
    EXPECT_EQ(LastError().code, TErrorCode::NO_WORLD);
}

}  // namespace
}  // namespace pliant
