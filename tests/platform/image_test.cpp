/*
 * Checks image creation and the PNG loader and saver. Input comes from three sources: the saver
 * itself, libpng for the formats it is asked to encode, and chunks put together by hand for
 * headers whose claims do not fit their data. The pictures are then loaded from memory streams,
 * files or built-in data, and the tests compare pixels, the position left in the stream, or the
 * refusal. The mask colour is shared by the whole program, so a test that changes it must put it
 * back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <png.h>
#include <zlib.h>

#include <pliant/platform/image.hpp>
#include <pliant/platform/incbin.hpp>
#include <pliant/platform/memory_stream.hpp>
#include <pliant/platform/path.hpp>

#include "allocation_probe.hpp"
#include "temp_dir.hpp"

namespace pliant {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct PngFixture {
    int width, height, depth, colorType;
    bool interlaced;
    std::vector<Bytes> rows;  // raw rows in the file's own format (16-bit samples big-endian)
    std::vector<png_color> palette = {};
    Bytes trnsAlpha = {};            // palette transparency
    png_color_16 trnsColor{};        // grey or RGB transparency
    bool hasTrnsColor = false;
};

// Writes PNG data with libpng itself, so every colour type and bit depth can be made.
void WriteMemory(png_structp png, png_bytep data, std::size_t n) {
    // The pointer is the one given to png_set_write_fn, here the output vector of
    // EncodeWithLibpng.
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}
// Given a null flush function, libpng would install its stdio one, which takes the output pointer
// for a FILE*.
void FlushNothing(png_structp) {}

// The header, palette and transparency have to be set before png_write_info, which writes them out
// ahead of the image data. png_write_image takes whole rows and makes the interlace passes itself.
Bytes EncodeWithLibpng(const PngFixture& fixture) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, WriteMemory, FlushNothing);
    png_set_IHDR(png, info, fixture.width, fixture.height, fixture.depth, fixture.colorType,
                 fixture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!fixture.palette.empty()) png_set_PLTE(png, info, fixture.palette.data(), int(fixture.palette.size()));
    if (!fixture.trnsAlpha.empty()) png_set_tRNS(png, info, fixture.trnsAlpha.data(), int(fixture.trnsAlpha.size()), nullptr);
    if (fixture.hasTrnsColor) png_set_tRNS(png, info, nullptr, 0, &fixture.trnsColor);
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    // libpng's signature wants non-const rows, although it only reads them when writing.
    for (const Bytes& r : fixture.rows) rows.push_back(const_cast<png_bytep>(r.data()));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Builds one PNG chunk: big-endian length, four type letters, data, CRC. The length counts the
// data alone, so 8 bytes of data make a chunk of 20.
Bytes Chunk(const char* type, const Bytes& data) {
    std::uint32_t n = std::uint32_t(data.size());
    Bytes c(8 + data.size());
    for (int i = 0; i < 4; ++i) {
        c[i] = std::uint8_t(n >> (24 - 8 * i));
        c[4 + i] = std::uint8_t(type[i]);
    }
    std::copy(data.begin(), data.end(), c.begin() + 8);
    // The CRC covers type and data but not the length, hence the start at offset 4. It must be
    // taken before its own bytes are appended.
    std::uint32_t crc = crc32(crc32(0, nullptr, 0), c.data() + 4, uInt(c.size() - 4));
    for (int s = 24; s >= 0; s -= 8) c.push_back(std::uint8_t(crc >> s));
    return c;
}

// The three closing zeros are the compression method, the filter method and no interlacing, which
// brings the data to the 13 bytes the format requires.
Bytes Ihdr(std::uint32_t w, std::uint32_t h, int depth, int colorType) {
    return Chunk("IHDR", {std::uint8_t(w >> 24), std::uint8_t(w >> 16), std::uint8_t(w >> 8), std::uint8_t(w),
                          std::uint8_t(h >> 24), std::uint8_t(h >> 16), std::uint8_t(h >> 8), std::uint8_t(h),
                          std::uint8_t(depth), std::uint8_t(colorType), 0, 0, 0});
}

// Puts the PNG signature in front, so the parts need to be chunks only.
Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

Ref<TImage> Sample() {
    Ref<TImage> image = TImage::Create(3, 2);
    // 3 x 2 pixels make 24 bytes, and 23 * 11 = 253 still fits in a byte, so no two bytes are
    // equal and a swapped channel or row shows up. The alpha values differ too, from 33 to 253.
    for (std::size_t i = 0; i < image->pixels.size(); ++i) image->pixels[i] = std::uint8_t(i * 11);
    return image;
}

Bytes SamplePng() {
    auto s = TMemoryStream::New();
    EXPECT_TRUE(Sample()->SavePNG(s, 9));
    return s->Bytes();
}

TEST(Image, CreateAndHandle) {
    Ref<TImage> image = TImage::Create(4, 3);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->height, 3);
    // 4 x 3 pixels of four bytes each, all transparent black.
    EXPECT_EQ(image->pixels, Bytes(48, 0));
    EXPECT_EQ(image->flags, 3);
    EXPECT_EQ(image->SetHandle(2, 1), 0);
    EXPECT_EQ(image->handleX, 2);
    EXPECT_EQ(image->handleY, 1);
    EXPECT_FALSE(TImage::Create(0, 3));
    EXPECT_FALSE(TImage::Create(3, -1));
    // 65536 x 65536 is 2^32 pixels, which wraps to 0 in 32-bit arithmetic, so the size check has
    // to work in a wider type or before multiplying.
    EXPECT_FALSE(TImage::Create(1 << 16, 1 << 16));
}

TEST(Image, EveryColourTypeDecodesToRgba) {
    auto rgb16 = [](int r, int g, int b) {
        return Bytes{std::uint8_t(r >> 8), std::uint8_t(r), std::uint8_t(g >> 8), std::uint8_t(g),
                     std::uint8_t(b >> 8), std::uint8_t(b)};
    };
    auto join = [](Bytes a, const Bytes& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Pixels are packed from the high bit down: 0x80 starts with bits 1, 0 (white, black) and 0x40
    // with 0, 1 (black, white).
    PngFixture grey1{2, 2, 1, PNG_COLOR_TYPE_GRAY, false, {{0x80}, {0x40}}};
    PngFixture greyTrns{2, 2, 8, PNG_COLOR_TYPE_GRAY, false, {{0x10, 0x80}, {0xFF, 0x00}}};
    // Grey 0x10 becomes fully transparent, so the first pixel is expected as 16, 16, 16, 0 while
    // the others stay opaque.
    greyTrns.trnsColor.gray = 0x10;
    greyTrns.hasTrnsColor = true;
    PngFixture greyAlpha{2, 2, 8, PNG_COLOR_TYPE_GRAY_ALPHA, false, {{10, 20, 30, 40}, {50, 60, 70, 80}}};
    PngFixture rgb8{2, 2, 8, PNG_COLOR_TYPE_RGB, false, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}};
    PngFixture rgbTrns = rgb8;
    rgbTrns.trnsColor.red = 4;
    rgbTrns.trnsColor.green = 5;
    rgbTrns.trnsColor.blue = 6;
    rgbTrns.hasTrnsColor = true;
    // 0xFFFF and 0x8080 are 255 and 128 times 257, so dropping the low byte and scaling with
    // rounding give the same 8-bit result.
    PngFixture rgb16Spec{2, 2, 16, PNG_COLOR_TYPE_RGB, false,
                      {join(rgb16(0xFFFF, 0, 0x8080), rgb16(0, 0, 0)), join(rgb16(0, 0xFFFF, 0), rgb16(0x8080, 0x8080, 0x8080))}};
    PngFixture rgba16{1, 1, 16, PNG_COLOR_TYPE_RGB_ALPHA, false, {{0xFF, 0xFF, 0, 0, 0x80, 0x80, 0x80, 0x80}}};
    // Two bits per pixel: 0x10 holds the indices 0 and 1, and 0x80 holds 2 and 0.
    PngFixture palette{2, 2, 2, PNG_COLOR_TYPE_PALETTE, false, {{0x10}, {0x80}}};
    palette.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    // Shorter than the palette: entry 0 is opaque, entry 1 transparent, and entry 2, which has no
    // value here, counts as opaque.
    palette.trnsAlpha = {255, 0};
    // At 2 x 2 the Adam7 passes 2 to 5 are empty, so the decoder must skip them and still put the
    // pixels in plain row order.
    PngFixture interlaced{2, 2, 8, PNG_COLOR_TYPE_RGB_ALPHA, true, {{1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 15, 16}}};

    struct Case {
        const char* name;
        const PngFixture& fixture;
        Bytes rgba;
    };
    const Case cases[] = {
        {"grey 1-bit", grey1, {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
        {"grey with tRNS", greyTrns, {16, 16, 16, 0, 128, 128, 128, 255, 255, 255, 255, 255, 0, 0, 0, 255}},
        {"grey alpha", greyAlpha, {10, 10, 10, 20, 30, 30, 30, 40, 50, 50, 50, 60, 70, 70, 70, 80}},
        {"rgb", rgb8, {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255}},
        {"rgb with tRNS", rgbTrns, {1, 2, 3, 255, 4, 5, 6, 0, 7, 8, 9, 255, 10, 11, 12, 255}},
        {"rgb 16-bit", rgb16Spec, {255, 0, 128, 255, 0, 0, 0, 255, 0, 255, 0, 255, 128, 128, 128, 255}},
        {"rgba 16-bit", rgba16, {255, 0, 128, 128}},
        {"palette 2-bit with tRNS", palette, {255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 255, 255, 0, 0, 255}},
        {"interlaced rgba", interlaced, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Flags 0 keep masking out of it: the mask colour is black by default, and with masking
        // the black pixels expected as opaque would turn transparent.
        Ref<TImage> image = TImage::Load(TMemoryStream::New(EncodeWithLibpng(c.fixture)), 0);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, c.fixture.width);
        EXPECT_EQ(image->height, c.fixture.height);
        EXPECT_EQ(image->pixels, c.rgba);
    }
}

// The integers around the pictures act as markers. The stream holds -7, a picture, 109, a picture,
// 100, so a loader that reads one byte too many or too few spoils the next ReadInt.
TEST(Image, PngInsideAStreamIsReadExactly) {
    auto s = TMemoryStream::New();
    s->WriteInt(-7);
    Ref<TImage> original = Sample();
    for (int level : {9, 0}) {
        ASSERT_TRUE(original->SavePNG(s, level));
        s->WriteInt(level + 100);
    }
    s->Seek(0);
    EXPECT_EQ(s->ReadInt(), -7);
    for (int level : {9, 0}) {
        Ref<TImage> loaded = TImage::Load(s, 0);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->width, 3);
        EXPECT_EQ(loaded->height, 2);
        EXPECT_EQ(loaded->pixels, original->pixels);
        EXPECT_EQ(s->ReadInt(), level + 100);
    }
    EXPECT_TRUE(s->Eof());
}

TEST(Image, MaskColourMakesPixelsTransparentAndIsRecorded) {
    Ref<TImage> source = TImage::Create(2, 1);
    // The second pixel differs from the mask colour by one in blue, so it must keep its alpha: the
    // match is exact.
    source->pixels = {255, 0, 255, 255, 255, 0, 254, 255};
    auto s = TMemoryStream::New();
    source->SavePNG(s, 5);

    SetMaskColor(255, 0, 255);
    int r = 0, g = 0, b = 0;
    GetMaskColor(r, g, b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 255);
    s->Seek(0);
    Ref<TImage> masked = TImage::Load(s, TImage::FLAG_MASKED | TImage::FLAG_FILTERED);
    s->Seek(0);
    Ref<TImage> plain = TImage::Load(s, TImage::FLAG_FILTERED);
    SetMaskColor(0, 0, 0);  // the loader's mask colour is program-wide: leave the default

    // Comes after the reset because a failing ASSERT leaves the test at once, and the changed mask
    // colour would then leak into other tests.
    ASSERT_TRUE(masked && plain);
    EXPECT_EQ(masked->pixels, Bytes({255, 0, 255, 0, 255, 0, 254, 255}));
    EXPECT_EQ(masked->flags, 3);
    EXPECT_EQ(plain->pixels, source->pixels);
    EXPECT_EQ(plain->flags, 2);
    // The mask colour is recorded in the unmasked image too, though its pixels were left alone.
    for (const Ref<TImage>& image : {masked, plain}) {
        EXPECT_EQ(image->maskRed, 255);
        EXPECT_EQ(image->maskGreen, 0);
        EXPECT_EQ(image->maskBlue, 255);
    }
}

TEST(Image, LoadsFromPathsAndBuiltInData) {
    // Static because the registration takes a pointer and is not undone here, so the bytes have to
    // stay valid after the test returns.
    static const Bytes png = SamplePng();
    RegisterIncBin("image_test/sample", png.data(), png.size());
    Ref<TImage> fromIncBin = TImage::Load("incbin::image_test/sample", 0);
    ASSERT_TRUE(fromIncBin);
    EXPECT_EQ(fromIncBin->pixels, Sample()->pixels);
    EXPECT_FALSE(TImage::Load("incbin::image_test/unknown"));
    EXPECT_FALSE(TImage::Load(Ref<TStream>()));

    test::TempDir dir;
    std::string path = dir / "p.png";
    ASSERT_TRUE(Sample()->SavePNG(path, 5));
    Ref<TImage> fromFile = TImage::Load(path, 0);
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->pixels, Sample()->pixels);
    EXPECT_FALSE(TImage::Load(dir / "missing.png"));
    EXPECT_FALSE(TImage::Load(dir.path.string()));
}

TEST(Image, SavingToAPathReplacesWholeOrNotAtAll) {
    test::TempDir dir;
    std::string path = dir / "p.png";
    ASSERT_TRUE(TImage::Create(1, 1)->SavePNG(path, 5));
    ASSERT_TRUE(Sample()->SavePNG(path, 5));  // replaces
    EXPECT_EQ(TImage::Load(path, 0)->width, 3);

    EXPECT_FALSE(Sample()->SavePNG(dir.path.string(), 5));  // a directory stays a directory
    EXPECT_FALSE(Sample()->SavePNG(dir / "no/such/p.png", 5));
    EXPECT_FALSE(Sample()->SavePNG("", 5));
    Ref<TImage> broken = Sample();
    // A 3 x 2 image needs 24 bytes. The mismatch has to be noticed before the pixels are read and
    // before the existing file is touched.
    broken->pixels.resize(5);  // fewer bytes than its size says
    EXPECT_FALSE(broken->SavePNG(path, 5));
    EXPECT_FALSE(broken->SavePNG(TMemoryStream::New(), 5));
    EXPECT_FALSE(TImage::New()->SavePNG(path, 5));
    // Width 3 is the picture from the second save; the first one was 1 pixel wide.
    EXPECT_EQ(TImage::Load(path, 0)->width, 3);  // untouched by the refusals
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.path)) left.push_back(e.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"p.png"});  // no temporary files remain
}

TEST(Image, TruncatedOrGarbageDataGivesNone) {
    const Bytes png = SamplePng();
    // Tries each shorter length, from no data at all up to a file that lacks just the last byte of
    // its final CRC.
    for (std::size_t cut = 0; cut < png.size(); ++cut) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(TImage::Load(TMemoryStream::New(Bytes(png.begin(), png.begin() + cut))));
    }
    // The fixed seed makes a failing round repeatable.
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        Bytes garbage(rng() % 200);
        for (auto& b : garbage) b = std::uint8_t(rng());
        // Half of them start like a PNG, so the chunk walk and the decoder see garbage too.
        if (round % 2 && garbage.size() >= 8) std::copy(png.begin(), png.begin() + 8, garbage.begin());
        EXPECT_FALSE(TImage::Load(TMemoryStream::New(garbage)));
    }
}

TEST(Image, DamagedPictureWithWholeChunksLeavesTheStreamAfterIt) {
    Bytes png = SamplePng();
    // The last 16 bytes are the CRC of the image data (4) and the whole IEND chunk (12), so 20
    // from the end is still data. The chunk lengths stay intact, which lets the loader find the
    // end of the picture.
    png[png.size() - 20] ^= 0x55;  // inside the image data: its CRC no longer matches
    png.push_back(42);
    auto s = TMemoryStream::New(png);
    EXPECT_FALSE(TImage::Load(s));
    // The size now includes the extra 42, so the position must be exactly on that byte even though
    // the picture was refused.
    EXPECT_EQ(s->Pos(), long(png.size()) - 1);
    EXPECT_EQ(s->ReadByte(), 42);
}

TEST(Image, HugeClaimsAreRefused) {
    struct Case {
        const char* name;
        Bytes data;
    };
    Bytes idat = Chunk("IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    // The length field is 0x7FFFFFFF, the largest the format allows, with only four bytes behind
    // it; a buffer sized from that claim would take about 2 GiB.
    Bytes huge = {0x7F, 0xFF, 0xFF, 0xFF, 'I', 'D', 'A', 'T', 0, 0, 0, 0};
    Bytes endless = {0xFF, 0xFF, 0xFF, 0xFF, 'I', 'D', 'A', 'T', 0, 0, 0, 0};
    // The third case claims 16384 x 16384 pixels, which is 1 GiB as RGBA. The fourth needs 4000
    // rows of 501 bytes, about 2 MB, while deflate expands at most about 1032 times, so its 8
    // bytes can give some 8 KB.
    const Case cases[] = {
        {"chunk longer than the data", Concat({Ihdr(1, 1, 8, 6), huge})},
        {"chunk length beyond the format", Concat({Ihdr(1, 1, 8, 6), endless})},
        {"more pixels than allowed", Concat({Ihdr(1 << 14, 1 << 14, 8, 6), idat, Chunk("IEND", {})})},
        {"more image data than the compressed data can hold", Concat({Ihdr(4000, 4000, 1, 0), idat, Chunk("IEND", {})})},
        {"no IEND", Concat({Ihdr(1, 1, 8, 6), idat})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = TMemoryStream::New(c.data);
        // Created after the stream, so the test's own copy of the data is not measured, and read
        // below while it still exists.
        test::AllocationProbe probe;
        EXPECT_FALSE(TImage::Load(s));
        // Where the probe cannot work, the refusal is still checked and only the 1 MiB limit on a
        // single request is left out.
        if (test::AllocationProbe::Available()) {
            EXPECT_LT(probe.Largest(), 1u << 20);
        }
    }
}

TEST(Image, HighlyCompressedPictureStillDecodes) {
    // Near the deflate limit: the size bound must not refuse real pictures.
    PngFixture fixture{4000, 2000, 1, PNG_COLOR_TYPE_GRAY, false, std::vector<Bytes>(2000, Bytes(500, 0))};
    Ref<TImage> image = TImage::Load(TMemoryStream::New(EncodeWithLibpng(fixture)), 0);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 4000);
    // 32,000,000 bytes of RGBA, from 2000 rows that are 500 bytes each when packed.
    EXPECT_EQ(image->pixels.size(), 4000u * 2000 * 4);
    EXPECT_EQ(image->pixels.front(), 0);
    // The last byte is an alpha value: the picture is black but opaque.
    EXPECT_EQ(image->pixels.back(), 255);
}

}  // namespace
}  // namespace pliant
