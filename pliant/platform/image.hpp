#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <pliant/platform/object.hpp>

namespace pliant {

class TStream;

/// A picture shared by rigs and zones: RGBA8 pixels, row-major, top row first.
class TImage : public TObject {
public:
    /// Load flag: pixels of the loader's mask colour become transparent (alpha 0).
    static constexpr int FLAG_MASKED = 1;
    /// Drawn with smooth (linear) filtering when scaled or turned; else nearest pixel.
    static constexpr int FLAG_FILTERED = 2;
    /// Drawn with mipmaps when shrunk.
    static constexpr int FLAG_MIPMAPPED = 4;
    /// The flags a load takes unless told otherwise: masked and filtered (3).
    static constexpr int DEFAULT_FLAGS = FLAG_MASKED | FLAG_FILTERED;
    /// Pictures with more pixels are refused (none): keeps a hostile size from taking
    /// gigabytes.
    static constexpr int MAX_PIXELS = 1 << 26;

    /// Width in pixels.
    int width = 0;
    /// Height in pixels.
    int height = 0;
    /// RGBA8 pixels, row-major, top row first: width * height * 4 bytes.
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes
    /// x of the picture point drawn at the given position, in image pixels from the left.
    float handleX = 0;                 // the picture point drawn at the given position
    /// y of the picture point drawn at the given position, in image pixels from the top.
    float handleY = 0;
    /// Load flags, a bit set of FLAG_MASKED, FLAG_FILTERED and FLAG_MIPMAPPED; saved with
    /// the picture in body and zone files.
    int flags = DEFAULT_FLAGS;
    /// Red of the loader's mask colour when the picture was loaded.
    int maskRed = 0;                   // the loader's mask colour when loaded
    /// Green of the loader's mask colour when the picture was loaded.
    int maskGreen = 0;
    /// Blue of the loader's mask colour when the picture was loaded.
    int maskBlue = 0;

    /// An empty image: 0 by 0, no pixels, default flags.
    static Ref<TImage> New();

    /// A blank (fully transparent black) image; none for sizes that are not positive or
    /// hold more than MAX_PIXELS.
    static Ref<TImage> Create(int width, int height);

    /// Loads a PNG picture from a path or an address ("incbin::NAME") with `flags` and the
    /// loader's current mask colour: when masked, pixels of that colour get alpha 0.
    /// None when it cannot be opened or decoded; LastError says why.
    static Ref<TImage> Load(const std::string& source, int flags = DEFAULT_FLAGS);

    /// Decodes a PNG picture at the stream's current position and leaves the stream
    /// right after the IEND chunk's CRC. None when the data is not a decodable PNG (the
    /// stream then stays after IEND when the chunks were whole, else where reading
    /// stopped); LastError then says why (BAD_PICTURE or PICTURE_TOO_LARGE). Never throws.
    static Ref<TImage> Load(Ref<TStream> source, int flags = DEFAULT_FLAGS);

    /// Sets the picture point drawn at the given position, in image pixels. Returns 0.
    int SetHandle(float x, float y);

    /// Encodes the picture as an 8-bit RGBA PNG at zlib level `level` (clamped to 0 .. 9).
    /// A path is written in full beside its target and then renamed over it, so it never
    /// holds half a picture. False when the target cannot be written, or when `pixels`
    /// does not hold width × height × 4 bytes; LastError then says why (SAVE_FAILED).
    bool SavePNG(const std::string& path, int level) const;
    /// The same at the current position of an open stream, which stays open; false for
    /// none, for pixels that do not hold width × height × 4 bytes, or when writing failed.
    bool SavePNG(Ref<TStream> target, int level) const;
};

/// Sets the loader's mask colour (stored as given), copied into every image loaded
/// afterwards. Returns 0.
int SetMaskColor(int r, int g, int b);
/// Writes the loader's current mask colour. Returns 0.
int GetMaskColor(int& r, int& g, int& b);

}  // namespace pliant
