// libFuzzer harness of the PNG reader behind TImage::Load: decodes the input from a
// memory stream and checks what must hold for any data. A picture has width × height × 4
// bytes within the reader's pixel cap, the stream is left right after the first IEND
// chunk, and the picture encodes and decodes back to the same pixels. Nothing global
// changes either way.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <pliant/platform/image.hpp>
#include <pliant/platform/memory_stream.hpp>

#include "global_state.hpp"
#include "require.hpp"

namespace {

using namespace pliant;

std::uint32_t BigEndian32(const std::uint8_t* b) {
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
}

// Where the first IEND chunk ends (its CRC included), walking the chunks from the
// signature on; 0 when the data holds no whole chunk sequence through IEND.
std::size_t EndOfIend(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 8;
    while (at + 12 <= size) {
        const std::uint64_t end = at + 12 + std::uint64_t(BigEndian32(data + at));
        if (end > size) return 0;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) return static_cast<std::size_t>(end);
        at = static_cast<std::size_t>(end);
    }
    return 0;
}

void RequireWholePicture(const TImage& image) {
    FUZZ_REQUIRE(image.width > 0 && image.height > 0, "a picture has a size");
    const std::uint64_t pixels = std::uint64_t(image.width) * std::uint64_t(image.height);
    FUZZ_REQUIRE(pixels <= std::uint64_t(TImage::MAX_PIXELS), "a picture stays within the reader's cap");
    FUZZ_REQUIRE(image.pixels.size() == pixels * 4, "a picture holds width x height x 4 bytes");
}

// Level 0: the property is about the pixels, and storing is the fastest way to a PNG.
void RequireRoundTrip(const TImage& image, int flags) {
    Ref<TMemoryStream> out = TMemoryStream::New();
    FUZZ_REQUIRE(image.SavePNG(Ref<TStream>(out), 0), "a decoded picture encodes");
    Ref<TMemoryStream> in = TMemoryStream::New(out->Bytes());
    Ref<TImage> again = TImage::Load(Ref<TStream>(in), flags);
    FUZZ_REQUIRE(again, "an encoded picture decodes");
    FUZZ_REQUIRE(again->width == image.width && again->height == image.height && again->pixels == image.pixels,
                 "a picture encodes and decodes to the same pixels");
    FUZZ_REQUIRE(in->Pos() == in->Size(), "decoding reads an encoded picture to its end");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The mask colour of the pictures in the seeds' corners, so that masking runs too.
    SetMaskColor(255, 255, 255);
    const int flags = TImage::DEFAULT_FLAGS;
    const fuzz::GlobalState before = fuzz::GlobalState::Now();
    Ref<TMemoryStream> in = TMemoryStream::New(std::vector<std::uint8_t>(data, data + size));
    Ref<TImage> image = TImage::Load(Ref<TStream>(in), flags);
    FUZZ_REQUIRE(fuzz::GlobalState::Now() == before, "decoding changes no global");
    if (!image) return 0;
    RequireWholePicture(*image);
    FUZZ_REQUIRE(in->Pos() == static_cast<long>(EndOfIend(data, size)), "decoding stops right after IEND");
    FUZZ_REQUIRE(image->flags == flags && image->maskRed == 255 && image->maskGreen == 255 && image->maskBlue == 255,
                 "a picture keeps its flags and the loader's mask colour");
    RequireRoundTrip(*image, flags);
    return 0;
}
