/*
 * Tests one binary stream interface over memory, files, registered data and a wrapper around
 * another stream. Reads and writes share a single position, which Seek moves. A read that falls
 * short throws StreamReadError, whereas a write that falls short stays silent until Close returns
 * -1. Streams are held by Ref, and dropping the last Ref to a file stream closes it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <pliant/platform/file_stream.hpp>
#include <pliant/platform/incbin.hpp>
#include <pliant/platform/memory_stream.hpp>
#include <pliant/platform/stream.hpp>
#include <pliant/platform/stream_wrapper.hpp>

#include "temp_dir.hpp"

namespace pliant {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes the bytes as they are, embedded nuls included, provided the caller builds the string with
// an explicit length.
Ref<TMemoryStream> StreamOf(const std::string& s) { return TMemoryStream::New(Bytes(s.begin(), s.end())); }

TEST(Stream, EncodingsAreLittleEndianAndRoundTrip) {
    auto s = TMemoryStream::New();
    s->WriteInt(-2);
    s->WriteFloat(1.5f);
    s->WriteByte(0x1FF);
    s->WriteMagic("B1");
    s->WriteLine("a\xE9");
    // -2 is FE FF FF FF, and 1.5f is 0x3FC00000, stored low byte first. 0x1FF keeps only its low
    // byte, the two-letter magic is padded with zeros to four bytes, and the line ends in CR LF.
    EXPECT_EQ(s->Bytes(), (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F, 0xFF, 'B', '1', 0, 0,
                                 'a', 0xE9, 13, 10}));
    s->Seek(0);
    EXPECT_EQ(s->ReadInt(), -2);
    EXPECT_EQ(s->ReadFloat(), 1.5f);
    EXPECT_EQ(s->ReadByte(), 255);
    // The padding comes back as well, so the expected string needs its length spelled out; a bare
    // literal would stop at the first nul.
    EXPECT_EQ(s->ReadMagic(), std::string("B1\0\0", 4));
    EXPECT_EQ(s->ReadLine(), "a\xE9");
    EXPECT_TRUE(s->Eof());
}

TEST(Stream, LineRule) {
    struct Case {
        const char* name;
        std::string data;
        std::vector<std::string> lines;  // read one after another
        long endPos;
    };
    const Case cases[] = {
        {"crlf", "ab\r\ncd\r\n", {"ab", "cd"}, 8},
        {"cr inside a line is dropped", "a\rb\rc\n", {"abc"}, 6},
        {"nul ends a line", std::string("ab\0cd\n", 6), {"ab", "cd"}, 6},
        {"end of data ends a line", "ab\r\ncd", {"ab", "cd"}, 6},
        {"empty line", "\r\nx\n", {"", "x"}, 4},
        {"at the end a line is empty", "a\n", {"a", ""}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = StreamOf(c.data);
        for (const std::string& want : c.lines) EXPECT_EQ(s->ReadLine(), want);
        // The position shows that the terminator was consumed and nothing after it. In the last
        // case the second read starts at the end and gives an empty line instead of throwing.
        EXPECT_EQ(s->Pos(), c.endPos);
    }
}

TEST(Stream, ReadingPastTheEndThrows) {
    auto s = StreamOf("abc");
    EXPECT_THROW(s->ReadInt(), StreamReadError);
    // Rewinding first means the test does not depend on how many bytes the failed read consumed.
    s->Seek(0);
    EXPECT_THROW(s->ReadMagic(), StreamReadError);
    s->Seek(3);
    EXPECT_THROW(s->ReadByte(), StreamReadError);
    EXPECT_THROW(s->ReadFloat(), StreamReadError);
    auto empty = TMemoryStream::New();
    EXPECT_THROW(empty->ReadByte(), StreamReadError);
}

TEST(MemoryStream, GrowsOverwritesAndClampsSeek) {
    auto s = TMemoryStream::New();
    EXPECT_TRUE(s->Eof());
    s->WriteInt(1);
    s->WriteInt(2);
    EXPECT_EQ(s->Size(), 8);
    EXPECT_EQ(s->Seek(6), 6);
    s->WriteInt(-1);  // overwrites two bytes and grows by two
    EXPECT_EQ(s->Size(), 10);
    EXPECT_EQ(s->Pos(), 10);
    EXPECT_EQ(s->Seek(-5), 0);
    EXPECT_EQ(s->Seek(99), 10);
    EXPECT_TRUE(s->Eof());
    s->Seek(4);
    // Bytes 4 to 7 are 02 00 from the low half of the 2, then FF FF from the -1 written at 6,
    // which read low byte first as 0xFFFF0002.
    EXPECT_EQ(s->ReadInt(), static_cast<std::int32_t>(0xFFFF0002u));
}

TEST(MemoryStream, CloseEndsReadingAndWriting) {
    auto s = StreamOf("abcd");
    EXPECT_EQ(s->Close(), 0);
    EXPECT_THROW(s->ReadByte(), StreamReadError);
    s->WriteByte(1);
    EXPECT_EQ(s->Bytes().size(), 4u);
    // The failed write is remembered, so a second Close reports it although the first returned 0.
    EXPECT_EQ(s->Close(), -1);  // the write fell short
}

TEST(FileStream, WritesReadsAndFlushesOnLastRef) {
    test::TempDir dir;
    std::string path = dir / "f.bin";
    {
        Ref<TStream> w = OpenStream(path, false, true);
        ASSERT_TRUE(w);
        w->WriteInt(7);
        w->WriteLine("hi");
        // Four bytes for the int, two letters, then CR and LF.
        EXPECT_EQ(w->Size(), 8);
        EXPECT_THROW(w->ReadByte(), StreamReadError);  // opened for writing only
    }  // the last Ref flushes and closes
    Ref<TStream> r = OpenStream(path, true, false);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Size(), 8);
    EXPECT_EQ(r->ReadInt(), 7);
    EXPECT_EQ(r->ReadLine(), "hi");
    EXPECT_TRUE(r->Eof());
    EXPECT_THROW(r->ReadByte(), StreamReadError);
    r->WriteByte(1);
    EXPECT_EQ(r->Close(), -1);  // a write to a read-only stream fell short
    EXPECT_THROW(r->ReadByte(), StreamReadError);
}

TEST(FileStream, UpdateModeSwitchesBetweenReadingAndWriting) {
    test::TempDir dir;
    std::string path = dir / "u.bin";
    Ref<TStream> s = OpenStream(path, true, true);  // created when missing
    ASSERT_TRUE(s);
    s->WriteInt(1);
    s->WriteInt(2);
    s->Seek(0);
    EXPECT_EQ(s->ReadInt(), 1);
    // No Seek comes between the read and this write, so the stream must manage the switch itself.
    // The write lands at position 4 and replaces the 2, which keeps the size at 8.
    s->WriteInt(3);  // right after a read
    s->Seek(4);
    EXPECT_EQ(s->ReadInt(), 3);
    EXPECT_EQ(s->Close(), 0);
    Ref<TStream> again = OpenStream(path, true, true);  // kept, not truncated
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Size(), 8);
}

// A refusal is an empty Ref, not an exception. Asking for neither reading nor writing counts as
// one.
TEST(FileStream, OpenRefusals) {
    test::TempDir dir;
    EXPECT_FALSE(OpenStream(dir / "missing", true, false));
    EXPECT_FALSE(OpenStream(dir.path.string(), true, false));  // a directory
    EXPECT_FALSE(OpenStream(dir.path.string(), false, true));
    EXPECT_FALSE(OpenStream(dir / "no/such/dir/f", false, true));
    EXPECT_FALSE(OpenStream("", true, false));
    EXPECT_FALSE(OpenStream(dir / "f", false, false));
}

TEST(IncBin, OpensRegisteredDataReadOnly) {
    // Static, so the bytes outlive the test; the registration is not withdrawn.
    static const std::uint8_t data[] = {5, 0, 0, 0, 'o', 'k', '\n'};
    RegisterIncBin("stream_test/data", data, sizeof data);
    Ref<TStream> s = OpenStream("incbin::stream_test/data", true, false);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Size(), 7);
    EXPECT_EQ(s->ReadInt(), 5);
    EXPECT_EQ(s->ReadLine(), "ok");
    EXPECT_THROW(s->ReadByte(), StreamReadError);
    // A raw write reports how many bytes it took, here none.
    EXPECT_EQ(s->WriteRaw(data, 1), 0u);
    EXPECT_FALSE(OpenStream("incbin::stream_test/data", true, true));
    EXPECT_FALSE(OpenStream("incbin::stream_test/unknown", true, false));
}

TEST(StreamWrapper, CloseLeavesTheInnerStreamOpen) {
    auto inner = StreamOf("abcdefgh");
    inner->Seek(2);
    Ref<TStream> w = WrapStream(inner);
    // The wrapper starts where the inner stream stands, and both move together: reading 'c' at 2
    // and writing 'X' over 'd' at 3 leaves the inner stream at 4, before 'e'.
    EXPECT_EQ(w->Pos(), 2);
    EXPECT_EQ(w->Size(), 8);
    EXPECT_EQ(w->ReadByte(), 'c');
    w->WriteByte('X');
    EXPECT_EQ(w->Close(), 0);
    EXPECT_THROW(w->ReadByte(), StreamReadError);
    EXPECT_EQ(inner->Pos(), 4);
    EXPECT_EQ(inner->ReadByte(), 'e');
    EXPECT_EQ(inner->Bytes()[3], 'X');
    EXPECT_FALSE(WrapStream(nullptr));
}

}  // namespace
}  // namespace pliant
