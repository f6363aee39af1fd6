#pragma once
// Reading a screenshot's pixels, for the tests that look at what the sandbox drew.

#include <cstddef>
#include <tuple>

#include <pliant/platform/image.hpp>

namespace sandbox::test_pixels {

/// A pixel's colour without its alpha; ordered so that a set can gather the colours seen.
struct Rgb {
    int r, g, b;
    bool operator<(const Rgb& o) const { return std::tie(r, g, b) < std::tie(o.r, o.g, o.b); }
};

/// The colour at (x, y), which the caller keeps within the image.
inline Rgb PixelAt(const pliant::TImage& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
}

}  // namespace sandbox::test_pixels
