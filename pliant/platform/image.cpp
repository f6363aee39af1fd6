/*
 * Creates, loads and saves RGBA pictures and keeps the mask colour that loads apply. Loading from
 * a path opens a stream and passes it to the stream form, which calls LoadImageWithin with the
 * full pixel limit; there the PNG data is read, decoded, moved into a new image and masked if the
 * flags ask for it. Both SavePNG forms check the pixel buffer before encoding, and the path form
 * writes through a temporary file. The mask colour is one value shared by all loads, so it must be
 * set before the loads it is meant for.
 */
#include <pliant/platform/image.hpp>

#include <cerrno>

#include <pliant/platform/path.hpp>
#include <pliant/platform/detail/picture_budget.hpp>
#include <pliant/platform/detail/png.hpp>
#include <pliant/platform/detail/report.hpp>
#include <pliant/platform/stream.hpp>

namespace pliant {
namespace {

struct MaskColor {
    int r = 0, g = 0, b = 0;
};

MaskColor& loaderMask() {
    static MaskColor mask;
    return mask;
}

// The factors are widened before multiplying, so large sizes do not overflow int. A buffer longer
// than needed passes; a shorter one must not reach the encoder, which is given only the pointer
// and the dimensions.
bool HoldsAllPixels(const TImage& image) {
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() >= std::size_t(image.width) * std::size_t(image.height) * 4;
}

// `maxPixels` is TImage::MAX_PIXELS, or less when the picture shares a file's budget.
void ReportPictureRefused(const TStream& source, long at, PngDecoding result, long long maxPixels) {
    const std::string where = source.Name() + ": the picture at byte " + std::to_string(at);
    if (result == PngDecoding::TOO_MANY_PIXELS) {
        const std::string limit = maxPixels == TImage::MAX_PIXELS
                                      ? "TImage::MAX_PIXELS (" + std::to_string(maxPixels) + ")"
                                      : "the " + std::to_string(maxPixels) + " its file's pictures have left";
        ReportError(TErrorCode::PICTURE_TOO_LARGE, where + " has more pixels than " + limit);
    } else {
        ReportError(TErrorCode::BAD_PICTURE, where + " is not a PNG picture that decodes");
    }
}

// `target` as the message shows it: a path in quotes, or a stream's name.
bool RefuseSave(const std::string& target, const std::string& reason) {
    ReportError(TErrorCode::SAVE_FAILED, "cannot save a picture to " + target + ": " + reason);
    return false;
}

// Changes alpha only; the colour bytes stay. The step of four meets the end exactly only when the
// buffer holds whole pixels. A mask channel outside 0..255 equals no byte, so such a mask clears
// nothing.
void MakeMaskTransparent(TImage& image) {
    std::uint8_t* p = image.pixels.data();
    std::uint8_t* end = p + image.pixels.size();
    for (; p != end; p += 4) {
        if (p[0] == image.maskRed && p[1] == image.maskGreen && p[2] == image.maskBlue) p[3] = 0;
    }
}

}  // namespace

Ref<TImage> TImage::New() { return Ref<TImage>(new TImage); }

Ref<TImage> TImage::Create(int width, int height) {
    // The product is taken in long long: 65536 by 65536 is 4294967296, which a 32-bit int cannot
    // hold. 8192 by 8192 is 67108864, exactly MAX_PIXELS, and is still accepted.
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > MAX_PIXELS) return nullptr;
    Ref<TImage> image = New();
    image->width = width;
    image->height = height;
    image->pixels.assign(std::size_t(width) * height * 4, 0);
    return image;
}

Ref<TImage> TImage::Load(const std::string& source, int flags) {
    Ref<TStream> stream = OpenStream(source, true, false);
    if (!stream) return nullptr;
    Ref<TImage> image = Load(stream, flags);
    stream->Close();
    return image;
}

Ref<TImage> TImage::Load(Ref<TStream> source, int flags) {
    if (!source) {
        ReportError(TErrorCode::CANNOT_OPEN, "no stream to load a picture from");
        return nullptr;
    }
    return LoadImageWithin(*source, flags, MAX_PIXELS);
}

Ref<TImage> LoadImageWithin(TStream& source, int flags, long long maxPixels) {
    // Taken before reading moves the stream, so a refusal names the byte where the picture starts.
    const long start = source.Pos();
    std::vector<std::uint8_t> png;
    std::size_t idatBytes = 0;
    if (!ReadPngData(source, png, idatBytes)) {
        ReportPictureRefused(source, start, PngDecoding::UNDECODABLE, maxPixels);
        return nullptr;
    }
    PngPixels decoded;
    const PngDecoding result = DecodePng(png.data(), png.size(), idatBytes, maxPixels, decoded);
    if (result != PngDecoding::DECODED) {
        ReportPictureRefused(source, start, result, maxPixels);
        return nullptr;
    }

    Ref<TImage> image = TImage::New();
    image->width = decoded.width;
    image->height = decoded.height;
    image->pixels = std::move(decoded.rgba);
    image->flags = flags;
    const MaskColor& mask = loaderMask();
    image->maskRed = mask.r;
    image->maskGreen = mask.g;
    image->maskBlue = mask.b;
    // Must follow the copying of the mask, because the comparison uses the image's own mask
    // fields.
    if (flags & TImage::FLAG_MASKED) MakeMaskTransparent(*image);
    return image;
}

int TImage::SetHandle(float x, float y) {
    handleX = x;
    handleY = y;
    return 0;
}

bool TImage::SavePNG(const std::string& path, int level) const {
    const std::string quoted = "'" + path + "'";
    if (path.empty()) return RefuseSave(quoted, "the path is empty");
    if (!HoldsAllPixels(*this)) return RefuseSave(quoted, "its pixels do not fill width x height");
    std::string temp = TempPathBeside(path);
    Ref<TStream> out = OpenStream(temp, false, true);
    if (!out) return RefuseSave(quoted, LastError().message);
    errno = 0;
    bool written = EncodePng(pixels.data(), width, height, level, *out);
    // Close stands first in the test so that the file is closed even when encoding failed; a
    // failing Close also counts as a failed save.
    if (out->Close() != 0 || !written) {
        // Built before DeleteFile, which could change errno.
        const std::string reason = SystemReason("the file took not all of the data");
        DeleteFile(temp);
        return RefuseSave(quoted, reason);
    }
    return CommitTempFile(temp, path) || RefuseSave(quoted, SystemReason("it could not be put in place"));
}

bool TImage::SavePNG(Ref<TStream> target, int level) const {
    if (!target) return RefuseSave("a stream", "no stream was given");
    if (!HoldsAllPixels(*this)) return RefuseSave(target->Name(), "its pixels do not fill width x height");
    // No temporary file is used here, so bytes written before a failure are not taken back.
    errno = 0;
    return EncodePng(pixels.data(), width, height, level, *target) ||
           RefuseSave(target->Name(), SystemReason("the stream took not all of the data"));
}

int SetMaskColor(int r, int g, int b) {
    loaderMask() = MaskColor{r, g, b};
    return 0;
}

int GetMaskColor(int& r, int& g, int& b) {
    const MaskColor& mask = loaderMask();
    r = mask.r;
    g = mask.g;
    b = mask.b;
    return 0;
}

}  // namespace pliant
