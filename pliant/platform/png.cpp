/*
 * Reads and writes PNG pictures through libpng, with pixels as tightly packed RGBA, 8 bits a
 * channel. For reading, ReadPngData first copies one whole picture from the stream into memory and
 * counts its compressed bytes; DecodePng turns that count into a limit on raw size, and DecodeRgba
 * checks the header against it before any pixel memory is allocated. Encoding goes straight to the
 * stream row by row. A libpng error on either path jumps back to the setjmp of the running
 * function, which frees the libpng structs and returns failure.
 */
#include <pliant/platform/detail/png.hpp>

#include <csetjmp>
#include <cstring>

#include <png.h>

namespace pliant {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;  // the format's own limit
// Deflate never expands more than 1032 : 1; a header asking for more raw image data
// than that (plus slack for small pictures) is lying about its size.
constexpr std::uint64_t kMaxInflateRatio = 1032;
constexpr std::uint64_t kInflateSlack = 1 << 16;

std::uint32_t BigEndian32(const std::uint8_t* b) {
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
}

// libpng reports errors by longjmp. Everything below that runs between setjmp and the
// end of decoding or encoding holds only plain C data, so no destructor is ever skipped.

struct MemorySource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

// A plain function pointer and context, so that DecodeRgba can have a vector sized without holding
// one itself.
struct PixelTarget {
    std::uint8_t* (*allocate)(void* context, std::uint32_t width, std::uint32_t height);
    void* context;
};

void ReadFromMemory(png_structp png, png_bytep out, std::size_t n) {
    auto* src = static_cast<MemorySource*>(png_get_io_ptr(png));
    // pos never passes size, so the subtraction cannot wrap; comparing n with the rest also avoids
    // an overflowing pos + n.
    if (n > src->size - src->pos) png_error(png, "truncated");
    std::memcpy(out, src->data + src->pos, n);
    src->pos += n;
}

void WriteToStream(png_structp png, png_bytep data, std::size_t n) {
    auto* target = static_cast<TStream*>(png_get_io_ptr(png));
    // png_error does not return: it ends in the setjmp branch of EncodeRgba, which gives false.
    if (target->WriteRaw(data, n) != n) png_error(png, "write fell short");
}

void FlushNothing(png_structp) {}

// Quiet: a picture that cannot be decoded simply gives none.
void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

int ChannelsOf(int colorType) {
    switch (colorType) {
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
        case PNG_COLOR_TYPE_RGB: return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
        default: return 1;  // grey, palette
    }
}

// Each return after the read struct exists must destroy it first, since no destructor does so
// here. The limits come before the allocation, and the allocation before the first row.
PngDecoding DecodeRgba(const std::uint8_t* data, std::size_t size, std::uint64_t maxRawBytes, long long maxPixels,
                       PixelTarget target) {
    MemorySource src{data, size, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!png) return PngDecoding::UNDECODABLE;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return PngDecoding::UNDECODABLE;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PngDecoding::UNDECODABLE;
    }
    png_set_read_fn(png, &src, ReadFromMemory);
    png_read_info(png, info);

    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    int depth = png_get_bit_depth(png, info);
    int colorType = png_get_color_type(png, info);
    // Bytes in one unpacked row: the bits rounded up to whole bytes, plus the filter byte that
    // starts each PNG row. Ten palette pixels of 1 bit give (10 + 7) / 8 + 1 = 3. The 64-bit cast
    // keeps the product from wrapping.
    std::uint64_t rawRow = (std::uint64_t(width) * depth * ChannelsOf(colorType) + 7) / 8 + 1;
    if (std::uint64_t(width) * height > std::uint64_t(maxPixels)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PngDecoding::TOO_MANY_PIXELS;
    }
    if (rawRow * height > maxRawBytes) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PngDecoding::UNDECODABLE;
    }

    // From here the transforms bring every colour type to 8-bit RGBA: palettes and small greys are
    // expanded, transparency becomes alpha, 16 bits shrink to 8 and grey is spread over three
    // channels.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Adds opaque alpha only where none came from the colour type or tRNS.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The rows are written width * 4 bytes apart, so a longer row would run past the end of the
    // buffer.
    if (png_get_rowbytes(png, info) != std::size_t(width) * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PngDecoding::UNDECODABLE;
    }
    std::uint8_t* pixels = target.allocate(target.context, width, height);
    if (!pixels) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PngDecoding::TOO_MANY_PIXELS;
    }
    // An interlaced picture needs several passes over the same rows, each adding pixels to those
    // already there; hence the whole picture stays in memory. Without interlacing there is one
    // pass.
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, pixels + std::size_t(y) * width * 4, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return PngDecoding::DECODED;
}

bool EncodeRgba(const std::uint8_t* rgba, png_uint_32 width, png_uint_32 height, int level, TStream* target) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, target, WriteToStream, FlushNothing);
    png_set_compression_level(png, level);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (png_uint_32 y = 0; y < height; ++y) png_write_row(png, rgba + std::size_t(y) * width * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

std::uint8_t* AllocatePixels(void* context, std::uint32_t width, std::uint32_t height) {
    auto* out = static_cast<PngPixels*>(context);
    // A failed allocation becomes null, which DecodeRgba reports as TOO_MANY_PIXELS; an exception
    // leaving here would skip the freeing of the libpng structs.
    try {
        out->rgba.assign(std::size_t(width) * height * 4, 0);
    } catch (const std::exception&) {
        return nullptr;
    }
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    return out->rgba.data();
}

}  // namespace

// Walks the chunks from the signature to IEND, so the stream is left just behind the picture and
// more data may follow it. On false, png can hold the chunks gathered so far.
bool ReadPngData(TStream& source, std::vector<std::uint8_t>& png, std::size_t& idatBytes) {
    png.clear();
    idatBytes = 0;
    std::uint8_t head[8];
    if (source.ReadRaw(head, 8) != 8 || std::memcmp(head, kSignature, 8) != 0) return false;
    png.assign(head, head + 8);
    for (;;) {
        if (source.ReadRaw(head, 8) != 8) return false;
        std::uint32_t length = BigEndian32(head);
        long left = source.Size() - source.Pos();
        // The length is checked against what the stream still holds before memory is taken for it,
        // so a false length cannot cause a huge allocation. The 4 is the checksum behind the data:
        // a chunk of 13 bytes needs 17 more.
        if (length > kMaxChunkLength || left < 0 || std::uint64_t(length) + 4 > std::uint64_t(left)) return false;
        std::size_t at = png.size();
        try {
            // Room for the 8 bytes of length and type already read, the data and the checksum.
            png.resize(at + 8 + length + 4);
        } catch (const std::exception&) {
            return false;
        }
        std::memcpy(png.data() + at, head, 8);
        if (source.ReadRaw(png.data() + at + 8, length + 4) != length + 4) return false;
        // Only IDAT holds pixel data, so other chunks, such as long texts, do not raise the size
        // limit.
        if (std::memcmp(head + 4, "IDAT", 4) == 0) idatBytes += length;
        if (std::memcmp(head + 4, "IEND", 4) == 0) return true;
    }
}

PngDecoding DecodePng(const std::uint8_t* png, std::size_t size, std::size_t idatBytes, long long maxPixels,
                      PngPixels& out) {
    out = PngPixels();
    // With 100 IDAT bytes the limit is 100 * 1032 + 65536 = 168736 raw bytes.
    std::uint64_t maxRawBytes = std::uint64_t(idatBytes) * kMaxInflateRatio + kInflateSlack;
    const PngDecoding result = DecodeRgba(png, size, maxRawBytes, maxPixels, PixelTarget{AllocatePixels, &out});
    // Decoding can fail midway through the rows, so a partly filled picture is dropped.
    if (result != PngDecoding::DECODED) out = PngPixels();
    return result;
}

bool EncodePng(const std::uint8_t* rgba, int width, int height, int level, TStream& target) {
    // Sizes below 1 must stop here: the casts below would turn -1 into 4294967295.
    if (!rgba || width <= 0 || height <= 0) return false;
    if (level < 0) level = 0;
    if (level > 9) level = 9;
    return EncodeRgba(rgba, png_uint_32(width), png_uint_32(height), level, &target);
}

}  // namespace pliant
