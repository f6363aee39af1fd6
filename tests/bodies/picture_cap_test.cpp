// The pictures of one body file share one pixel budget, so a few kilobytes of file
// cannot ask for gigabytes of pixels by listing many pictures at the largest size.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <zlib.h>

#include <bodies/body_bytes.hpp>
#include <platform/temp_dir.hpp>
#include <pliant/bodies/adv_body.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/platform/detail/picture_budget.hpp>
#include <pliant/platform/memory_stream.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using test::Bytes;
using testing::WorldTest;

// Writes four bytes, highest first, the order PNG uses for its lengths, sizes and checksums. The
// cast keeps the low eight bits of each shifted value, so 8192 (0x2000) becomes 0, 0, 32, 0.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Builds a PNG chunk from length, type, body and checksum. The length counts the body alone, while
// the checksum covers type and body, so an empty IEND has length 0 and a CRC over its four
// letters. The type must have at least four characters.
void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& body) {
    PutBigEndian(out, static_cast<std::uint32_t>(body.size()));
    // Kept as an index, since the inserts below may reallocate the vector and would leave a
    // pointer dangling.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    PutBigEndian(out, static_cast<std::uint32_t>(crc32(0, &out[typeAt], static_cast<uInt>(4 + body.size()))));
}

// An all-black 1-bit grey PNG: at 8192 x 8192 it takes 8 KB and decodes to 256 MB.
std::vector<std::uint8_t> BlackPng(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
    std::vector<std::uint8_t> header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    header.insert(header.end(), {1, 0, 0, 0, 0});  // depth 1, grey, deflate, no filter, no interlace
    PutChunk(png, "IHDR", header);
    // Each row is one filter byte and then its pixels packed eight to a byte, rounded up. At width
    // 8192 that is 1 + 1024 = 1025 bytes, and 8192 rows make 8,396,800. Zeros mean filter type
    // none and black pixels.
    const std::vector<std::uint8_t> raw(std::size_t(height) * (1 + (width + 7) / 8), 0);
    // The worst-case size serves as the capacity. compress2 replaces it with the length really
    // written, and the resize then cuts the unused end off so that it does not land in IDAT.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(size);
    EXPECT_EQ(compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6), Z_OK);
    packed.resize(size);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return png;
}

// One mass, no constraints, one image per picture (inline, or kept beside the file
// when `inlinePictures` is false), no rigs.
Bytes BodyHead(int pictures, bool inlinePictures) {
    Bytes b;
    b.Magic("B112").Line("Pictures");
    b.Int(1).Mass(0, 10, 10, 1, 5, 0.5f, 1).Int(-1);
    b.Int(0).Int(-1);
    b.Byte(inlinePictures ? 1 : 0);
    b.Int(pictures);
    return b;
}

// Closes the image list that BodyHead opened with its count, then adds an empty rig list. The
// image records have to go between the two, as many as the count says.
Bytes BodyTail() {
    Bytes b;
    b.Int(-1);
    b.Int(0).Int(-1);
    return b;
}

// Each picture's PNG bytes follow directly on its own image header, and its position in the list
// becomes its slot. The count comes from the same list, so it agrees with the records.
std::vector<std::uint8_t> InlineBody(const std::vector<std::vector<std::uint8_t>>& pictures) {
    Bytes b = BodyHead(static_cast<int>(pictures.size()), true);
    for (std::size_t k = 0; k < pictures.size(); ++k) b.ImageHeader(static_cast<int>(k), 0, 0, 0, 0, 0, 0).Raw(pictures[k]);
    return b.Raw(BodyTail().data).data;
}

Ref<TAdvBody> LoadBytes(const std::vector<std::uint8_t>& bytes) {
    return TAdvBody::Load(Ref<TStream>(TMemoryStream::New(bytes)), 0);
}

using PictureCapTest = WorldTest;

}  // namespace

TEST_F(PictureCapTest, OnePictureOfTheLargestSizeLoads) {
    // Without this a single picture of the largest size could not fit the budget, and the load
    // below would have to fail.
    static_assert(FILE_PICTURE_PIXELS >= TImage::MAX_PIXELS);
    Ref<TAdvBody> body = LoadBytes(InlineBody({BlackPng(8192, 8192)}));
    ASSERT_TRUE(body);
    ASSERT_TRUE(body->iArray.at(0));
    EXPECT_EQ(body->iArray[0]->width, 8192);
    EXPECT_EQ(body->iArray[0]->height, 8192);
    body->Free();
}

// The largest picture has 8192 x 8192 = 67,108,864 pixels and loads alone, so one more pixel from
// the tiny picture tips the sum over. Forty pictures of 64 x 64 need just 163,840, which shows
// that the sum is limited and not the number of pictures.
TEST_F(PictureCapTest, PicturesPastTheFileBudgetAreRefused) {
    const std::vector<std::uint8_t> largest = BlackPng(8192, 8192);
    const std::vector<std::uint8_t> tiny = BlackPng(1, 1);
    struct Case {
        const char* what;
        std::vector<std::vector<std::uint8_t>> pictures;
        bool loads;
    };
    const Case cases[] = {
        {"many small pictures", std::vector<std::vector<std::uint8_t>>(40, BlackPng(64, 64)), true},
        {"a pixel past the budget, the largest picture last", {tiny, largest}, false},
        {"four of the largest pictures", {largest, largest, largest, largest}, false},
    };
    for (const Case& c : cases) {
        // Both counts are taken before the load. A body that loads is freed before they are
        // compared, so accepted and refused files alike must end where they began.
        const int before = TAdvBody::CountAll();
        const int massesBefore = TMass::CountActive();
        Ref<TAdvBody> body = LoadBytes(InlineBody(c.pictures));
        EXPECT_EQ(static_cast<bool>(body), c.loads) << c.what;
        if (body) body->Free();
        EXPECT_EQ(TAdvBody::CountAll(), before) << c.what;
        EXPECT_EQ(TMass::CountActive(), massesBefore) << c.what;
    }
}

// Pictures kept beside the body file count against the same budget.
TEST_F(PictureCapTest, PicturesBesideTheFileShareTheBudget) {
    test::TempDir dir;
    const std::string path = dir / "pictures.plb";
    {
        Bytes b = BodyHead(2, false);
        b.ImageHeader(0, 0, 0, 0, 0, 0, 0).ImageHeader(1, 0, 0, 0, 0, 0, 0).Raw(BodyTail().data);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Load opens it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data.data()),
                                                    static_cast<std::streamsize>(b.data.size()));
    }
    // The picture's name is the body file's name without extension, then _img and the slot, as in
    // pictures_img0.png. Opening for output truncates, so a second call for a slot replaces its
    // picture.
    auto putPicture = [&](int slot, const std::vector<std::uint8_t>& png) {
        std::ofstream(dir / ("pictures_img" + std::to_string(slot) + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    };
    // These two need 6 + 20 = 26 pixels. Their load proves the file itself good, so the later
    // refusal can come from nothing but the exchanged picture.
    putPicture(0, BlackPng(3, 2));
    putPicture(1, BlackPng(5, 4));
    Ref<TAdvBody> body = TAdvBody::Load(path, 0);
    ASSERT_TRUE(body);
    body->Free();

    // Alone this picture would just fit, but the 6 pixels of picture 0 count as well.
    putPicture(1, BlackPng(8192, 8192));
    const int before = TAdvBody::CountAll();
    EXPECT_FALSE(TAdvBody::Load(path, 0));
    EXPECT_EQ(TAdvBody::CountAll(), before);
}

}  // namespace pliant
