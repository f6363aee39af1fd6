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
    /// Load flags: a bit set.
    static constexpr int FLAG_MASKED = 1;
    static constexpr int FLAG_FILTERED = 2;
    static constexpr int FLAG_MIPMAPPED = 4;
    static constexpr int DEFAULT_FLAGS = FLAG_MASKED | FLAG_FILTERED;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes
    int handleX = 0;                   // the pixel drawn at the given position
    int handleY = 0;
    int flags = DEFAULT_FLAGS;
    int maskRed = 0;                   // the loader's mask colour when loaded
    int maskGreen = 0;
    int maskBlue = 0;

    static Ref<TImage> New();

    /// A blank (fully transparent) image; none for sizes that are not positive.
    static Ref<TImage> Create(int width, int height);

    /// Loads a PNG picture from a path or an address ("incbin::NAME"), with the
    /// loader's current mask colour. None when it cannot be opened or decoded.
    static Ref<TImage> Load(const std::string& source, int flags = DEFAULT_FLAGS);

    /// Decodes a PNG picture at the stream's current position and leaves the stream
    /// right after the IEND chunk. None when the data is not a decodable PNG.
    static Ref<TImage> Load(Ref<TStream> source, int flags = DEFAULT_FLAGS);

    int SetHandle(int x, int y);

    /// Encodes the picture as PNG at zlib level `level` (0 to 9). Returns false when
    /// the target cannot be written.
    bool SavePNG(const std::string& path, int level) const;
    bool SavePNG(Ref<TStream> target, int level) const;
};

/// The loader's mask colour, copied into every image loaded afterwards.
int SetMaskColor(int r, int g, int b);
int GetMaskColor(int& r, int& g, int& b);

}  // namespace pliant
