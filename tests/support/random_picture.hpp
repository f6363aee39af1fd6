#pragma once

#include <cstdint>
#include <random>

#include <pliant/platform/image.hpp>

namespace pliant::testing {

// A small random picture for save-and-load round trips, up to `maxSide` pixels a side,
// with random flags and mask colour and its handle left at 0. Channel values lie on a
// coarse grid so the mask colour is often met; those pixels are made transparent here
// already, as a masked picture's are once loaded.
inline Ref<TImage> RandomPicture(std::mt19937& rng, int maxSide) {
    auto Int = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Ref<TImage> picture = TImage::Create(Int(1, maxSide), Int(1, maxSide));
    for (std::uint8_t& byte : picture->pixels) byte = static_cast<std::uint8_t>(Int(0, 3) * 85);
    picture->flags = Int(0, 7);
    picture->maskRed = Int(0, 3) * 85;
    picture->maskGreen = Int(0, 3) * 85;
    picture->maskBlue = Int(0, 3) * 85;
    for (std::size_t p = 0; p < picture->pixels.size(); p += 4) {
        std::uint8_t* px = &picture->pixels[p];
        const bool masked = px[0] == picture->maskRed && px[1] == picture->maskGreen && px[2] == picture->maskBlue;
        if (masked && (picture->flags & TImage::FLAG_MASKED)) px[3] = 0;
    }
    return picture;
}

// A `side` x `side` picture of random bytes, which PNG cannot shrink: about 4 * side *
// side bytes in any file that holds it.
inline Ref<TImage> NoisePicture(int side, unsigned seed) {
    std::mt19937 rng(seed);
    Ref<TImage> picture = TImage::Create(side, side);
    for (std::uint8_t& byte : picture->pixels) byte = static_cast<std::uint8_t>(rng());
    return picture;
}

}  // namespace pliant::testing
