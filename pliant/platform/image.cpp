#include <pliant/platform/image.hpp>

#include <pliant/platform/path.hpp>
#include <pliant/platform/detail/picture_budget.hpp>
#include <pliant/platform/detail/png.hpp>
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

bool HoldsAllPixels(const TImage& image) {
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() >= std::size_t(image.width) * std::size_t(image.height) * 4;
}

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
    if (!source) return nullptr;
    return LoadImageWithin(*source, flags, MAX_PIXELS);
}

Ref<TImage> LoadImageWithin(TStream& source, int flags, long long maxPixels) {
    std::vector<std::uint8_t> png;
    std::size_t idatBytes = 0;
    if (!ReadPngData(source, png, idatBytes)) return nullptr;
    PngPixels decoded;
    if (!DecodePng(png.data(), png.size(), idatBytes, maxPixels, decoded)) return nullptr;

    Ref<TImage> image = TImage::New();
    image->width = decoded.width;
    image->height = decoded.height;
    image->pixels = std::move(decoded.rgba);
    image->flags = flags;
    const MaskColor& mask = loaderMask();
    image->maskRed = mask.r;
    image->maskGreen = mask.g;
    image->maskBlue = mask.b;
    if (flags & TImage::FLAG_MASKED) MakeMaskTransparent(*image);
    return image;
}

int TImage::SetHandle(float x, float y) {
    handleX = x;
    handleY = y;
    return 0;
}

bool TImage::SavePNG(const std::string& path, int level) const {
    if (path.empty() || !HoldsAllPixels(*this)) return false;
    std::string temp = TempPathBeside(path);
    Ref<TStream> out = OpenStream(temp, false, true);
    if (!out) return false;
    bool written = EncodePng(pixels.data(), width, height, level, *out);
    if (out->Close() != 0 || !written) {
        DeleteFile(temp);
        return false;
    }
    return CommitTempFile(temp, path);
}

bool TImage::SavePNG(Ref<TStream> target, int level) const {
    if (!target || !HoldsAllPixels(*this)) return false;
    return EncodePng(pixels.data(), width, height, level, *target);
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
