#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <pliant/platform/stream.hpp>

namespace pliant {

/// Pixels decoded from a PNG data stream: RGBA8, row-major, top row first.
struct PngPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Reads one PNG data stream from `source`'s current position: the signature, then chunk
/// by chunk through the IEND chunk and its CRC, leaving the stream right after it.
/// Copies it into `png` and counts the image data bytes in `idatBytes`. False when the
/// data is not a PNG chunk sequence or ends early (the stream is then left where the
/// reading stopped). A chunk longer than what the stream still holds is refused before
/// anything is allocated for it.
bool ReadPngData(TStream& source, std::vector<std::uint8_t>& png, std::size_t& idatBytes);

/// What became of a decoding.
enum class PngDecoding { DECODED, UNDECODABLE, TOO_MANY_PIXELS };

/// Decodes a whole PNG data stream held in memory into RGBA8, whatever its colour type
/// and bit depth (no gamma correction: the stored values are kept). TOO_MANY_PIXELS when
/// it claims more pixels than `maxPixels` or more than memory can be found for;
/// UNDECODABLE when it cannot be decoded or claims more pixels than its image data can
/// hold.
PngDecoding DecodePng(const std::uint8_t* png, std::size_t size, std::size_t idatBytes, long long maxPixels,
                      PngPixels& out);

/// Writes `width` × `height` RGBA8 pixels as an 8-bit RGBA PNG data stream into `target`
/// at zlib level `level` (clamped to 0 .. 9). False when a write fell short.
bool EncodePng(const std::uint8_t* rgba, int width, int height, int level, TStream& target);

}  // namespace pliant
