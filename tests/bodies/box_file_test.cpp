/*
 * Tests the reader and writer of body files on the demo's box file. The file is treated as three
 * parts: a head of fixed size, a PNG whose length is measured, and a tail; head and tail are
 * compared with bytes built by the test helpers. Further tests look at the picture itself, at the
 * tables of the loaded body, and at the bytes it saves. The last one loads cut and altered copies
 * and checks what remains registered after each.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <bodies/body_bytes.hpp>
#include <pliant/bodies/adv_body.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/platform/memory_stream.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

constexpr std::size_t PICTURE_AT = 0x1CE;  // where the box's PNG data starts

// A file that cannot be opened gives an empty vector and no error here; the size check in the
// first test reports it.
std::vector<std::uint8_t> BoxBytes() {
    std::ifstream in(std::string(PLIANT_SOURCE_DIR) + "/demo/media/box.plb", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copies the half-open range [from, to). The caller must make sure that from <= to <= v.size().
std::vector<std::uint8_t> Slice(const std::vector<std::uint8_t>& v, std::size_t from, std::size_t to) {
    return {v.begin() + from, v.begin() + to};
}

// The first byte is widened to unsigned before the shift, because a value of 0x80 or more shifted
// by 24 would not fit a signed int. The other shifts stay within int. All four bytes from `at`
// must exist.
std::uint32_t BigEndian(const std::vector<std::uint8_t>& v, std::size_t at) {
    return (std::uint32_t(v[at]) << 24) | (v[at + 1] << 16) | (v[at + 2] << 8) | v[at + 3];
}

TEST(BoxFile, EveryByteButThePictureIsTheWorkedExample) {
    const std::vector<std::uint8_t> file = BoxBytes();
    const test::Bytes head = test::BoxFileHead(), tail = test::BoxFileTail();
    ASSERT_EQ(head.data.size(), PICTURE_AT);
    // The tail is 0x35 = 53 bytes long.
    ASSERT_EQ(tail.data.size(), 0x15BCu - 0x1587u);
    ASSERT_GT(file.size(), PICTURE_AT);
    EXPECT_EQ(Slice(file, 0, PICTURE_AT), head.data);

    // Measured from the data, so the picture may be encoded to another length as long as the tail
    // follows it directly.
    const std::size_t png = test::PngLength(file, PICTURE_AT);
    ASSERT_GT(png, 0u);
    EXPECT_EQ(file.size(), PICTURE_AT + png + tail.data.size());
    EXPECT_EQ(Slice(file, PICTURE_AT + png, file.size()), tail.data);

    // IHDR: 60 x 60, 8 bits per channel, RGBA.
    EXPECT_EQ(BigEndian(file, PICTURE_AT + 16), 60u);
    // A PNG starts with an 8-byte signature, then the chunk's length and type of 4 bytes each.
    // That puts the width at 16, the height at 20, the bit depth at 24 and the colour type at 25.
    EXPECT_EQ(BigEndian(file, PICTURE_AT + 20), 60u);
    EXPECT_EQ(file[PICTURE_AT + 24], 8);
    EXPECT_EQ(file[PICTURE_AT + 25], 6);
}

TEST(BoxFile, PictureHasAlphaAndShowsWhichWayIsUp) {
    Ref<TMemoryStream> stream = TMemoryStream::New(BoxBytes());
    stream->Seek(PICTURE_AT);
    Ref<TImage> face = TImage::Load(Ref<TStream>(stream), 2);
    ASSERT_TRUE(face);
    ASSERT_EQ(face->width, 60);
    int transparent = 0, opaque = 0;
    // Pixels are four bytes with alpha last, so the walk starts at 3.
    for (std::size_t i = 3; i < face->pixels.size(); i += 4) {
        transparent += face->pixels[i] == 0;
        opaque += face->pixels[i] == 255;
    }
    EXPECT_GT(transparent, 0);  // rounded corners
    EXPECT_GT(opaque, 60 * 60 / 2);
    // Turned by a quarter, a half or three quarters the face looks different.
    auto at = [&](int x, int y) { return &face->pixels[(static_cast<std::size_t>(y) * 60 + x) * 4]; };
    for (int turn = 1; turn < 4; ++turn) {
        int differing = 0;
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 60; ++x) {
                int tx = x, ty = y;
                // Each pass maps (x, y) to (59 - y, x): (0, 0) goes to (59, 0), then (59, 59),
                // then (0, 59). The new x waits in nx because ty is overwritten first.
                for (int k = 0; k < turn; ++k) {
                    const int nx = 59 - ty;
                    ty = tx;
                    tx = nx;
                }
                // Compares the first channel only, and counts differences above 40 so that slight
                // shading does not pass for a turned face.
                differing += std::abs(at(x, y)[0] - at(tx, ty)[0]) > 40;
            }
        }
        EXPECT_GT(differing, 100) << "turned " << turn * 90;
    }
}

TEST_F(WorldTest, BoxLoadsToItsLastByte) {
    Ref<TMemoryStream> stream = TMemoryStream::New(BoxBytes());
    Ref<TAdvBody> box = TAdvBody::Load(stream, 0);
    ASSERT_TRUE(box);
    // The reader must consume the whole file, with nothing left over after the last table.
    EXPECT_EQ(stream->Pos(), stream->Size());
    EXPECT_EQ(box->GetName(), "Body");
    EXPECT_EQ(box->MassMaxIndex(), 4);
    EXPECT_EQ(box->ConMaxIndex(), 7);
    EXPECT_EQ(box->ImageMaxIndex(), 0);
    EXPECT_EQ(box->RigMaxIndex(), 0);
    EXPECT_EQ(box->MassGetRadius(0), 30.0f);
    EXPECT_EQ(box->MassGetMass(3), 10.0f);
    EXPECT_EQ(box->MassGetX(4), 410.0f);
    // 10 times the square root of 2; the float is compared exactly.
    EXPECT_EQ(box->ConGetRestLength(6), 14.142136f);
    EXPECT_EQ(box->ConGetMass1(1), 3);
    Ref<TImage> face = box->ImageGet(0);
    EXPECT_EQ(face->handleX, 20);
    EXPECT_EQ(face->handleY, 20);
    EXPECT_EQ(face->flags, 2);
    EXPECT_EQ(box->RigGetMass(0), 1);
    EXPECT_EQ(box->RigGetConstraint(0), 0);
    EXPECT_EQ(box->RigGetName(0), "Rig");

    // One new automatic group for the five masses, and another for the next load.
    const int group = box->MassGetColGroup(0);
    EXPECT_LT(group, -1);
    for (int m = 1; m < 5; ++m) EXPECT_EQ(box->MassGetColGroup(m), group);
    Ref<TAdvBody> again = TAdvBody::Load(TMemoryStream::New(BoxBytes()), 0);
    EXPECT_NE(again->MassGetColGroup(0), group);
    EXPECT_EQ(again->MassGetColGroup(4), again->MassGetColGroup(0));
}

TEST_F(WorldTest, SavedBoxHasTheSameLayout) {
    Ref<TAdvBody> box = TAdvBody::Load(TMemoryStream::New(BoxBytes()), 0);
    ASSERT_TRUE(box);
    Ref<TMemoryStream> out = TMemoryStream::New();
    box->Save(out, 0, 1);
    const std::vector<std::uint8_t>& saved = out->Bytes();

    // The group fields now hold the body's own group instead of -2.
    std::vector<std::uint8_t> head = test::BoxFileHead().data;
    const int group = box->MassGetColGroup(0);
    for (std::size_t record = 0; record < 5; ++record) {
        // Group fields lie 43 bytes apart, the first at 0x26. They are written low byte first, and
        // the cast to unsigned gives a negative group its two's complement bytes: -3 becomes FD FF
        // FF FF.
        const std::size_t at = 0x26 + record * 43;
        for (int i = 0; i < 4; ++i) head[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(group) >> (8 * i));
    }
    ASSERT_GT(saved.size(), PICTURE_AT);
    EXPECT_EQ(Slice(saved, 0, PICTURE_AT), head);
    // The saved picture may have another length than the original, so it is measured again and
    // only the bytes around it are compared.
    const std::size_t png = test::PngLength(saved, PICTURE_AT);
    ASSERT_GT(png, 0u);
    EXPECT_EQ(Slice(saved, PICTURE_AT + png, saved.size()), test::BoxFileTail().data);
}

// Every truncation of the box file and thousands of seeded corruptions of it: each
// load gives a body, gives none, or throws StreamReadError; nothing crashes, and no
// refused or broken load leaves a body registered.
TEST_F(WorldTest, DamagedBoxFilesNeverCrash) {
    const std::vector<std::uint8_t> box = BoxBytes();
    int bodies = 0, refused = 0, ended = 0;
    // A failed ASSERT leaves only this lambda, so the loops below go on with the next input.
    auto tryLoad = [&](const std::vector<std::uint8_t>& bytes, int activate) {
        Ref<TAdvBody> body;
        bool threw = false;
        try {
            body = TAdvBody::Load(TMemoryStream::New(bytes), activate);
        } catch (const StreamReadError&) {
            threw = true;
        }
        if (!body) {
            ++(threw ? ended : refused);
            ASSERT_EQ(TAdvBody::CountAll(), 0);
            ASSERT_EQ(TMass::CountActive(), 0);
            return;
        }
        // What loaded can be used: copied, drawn, saved and read back (the last now
        // and then only: encoding the picture costs more than all the rest).
        Ref<TAdvBody> copy = body->Copy(1);
        copy->Draw();
        if (bodies++ % 16 == 0) {
            Ref<TMemoryStream> again = TMemoryStream::New();
            copy->Save(again, 0, 1);
            again->Seek(0);
            ASSERT_TRUE(TAdvBody::Load(again, 0)) << "a saved body must load";
        }
        // Goes through the registry because the body read back above has no variable to free it
        // by. The next refused load expects a count of 0, so nothing may stay behind.
        TAdvBody::ApplyToAll([](Ref<TAdvBody> b) { return b->Free(); });
        ASSERT_EQ(TMass::CountActive(), 0);
    };

    // Covers lengths from 0 to one byte short of the whole; odd lengths are loaded with
    // activation.
    for (std::size_t length = 0; length < box.size(); ++length) {
        std::vector<std::uint8_t> cut = box;
        cut.resize(length);
        tryLoad(cut, static_cast<int>(length & 1));
    }

    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(20240611);
    const std::size_t pngEnd = box.size() - test::BoxFileTail().data.size();
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> bytes = box;
        const int changes = 1 + static_cast<int>(random() % 6);
        for (int c = 0; c < changes; ++c) {
            // Mostly in the tables, where every byte means something; sometimes anywhere.
            std::size_t at = random() % bytes.size();
            // In three rounds of four, a position inside the picture is drawn again within the
            // head. The PNG's first 8 bytes and the tail can still be hit.
            if (round % 4 != 0 && at >= PICTURE_AT + 8 && at < pngEnd) at = random() % PICTURE_AT;
            const std::uint8_t values[] = {0x00, 0xFF, 0x7F, 0x80, 0x01, static_cast<std::uint8_t>(random())};
            bytes[at] = values[random() % 6];
        }
        // One round in ten is also cut short, by at least one byte and possibly down to nothing.
        if (round % 10 == 0) bytes.resize(random() % bytes.size());
        tryLoad(bytes, round & 1);
    }
    // Each outcome must occur, or a loader that refused all input would pass.
    EXPECT_GT(bodies, 0);
    EXPECT_GT(refused, 0);
    EXPECT_GT(ended, 0);
}

}  // namespace
}  // namespace pliant
