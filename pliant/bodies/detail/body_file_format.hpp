#pragma once

#include <optional>
#include <string>

namespace pliant::body_file {

// Rules of the .plb format that both the reader and the writer follow.

/// The magic of the version the writer produces.
inline constexpr const char* CURRENT_MAGIC = "B112";
/// Written after the last record of every table.
inline constexpr int TABLE_END = -1;

/// zlib levels: pictures inside a body file, and pictures in files of their own.
inline constexpr int INLINE_PNG_LEVEL = 9;
inline constexpr int SEPARATE_PNG_LEVEL = 5;

/// The version a magic stands for: "BODY" is 103, "B" followed by three characters is
/// the number they spell ("$" hexadecimal, "%" binary digits); none for any magic that
/// does not start with "B".
std::optional<int> VersionOfMagic(const std::string& magic);

/// Versions above 110 say where the pictures are kept (inline or beside the file).
inline bool HasImageStorageByte(int version) { return version > 110; }
/// From version 110 on, rigs carry scale, colour, alpha and blend.
inline bool HasRigStyle(int version) { return version >= 110; }

/// The file that holds the picture of image slot `slot` beside a body file whose path,
/// without its extension, is `base`: base + "_img" + slot + ".png".
std::string SeparateImagePath(const std::string& base, int slot);

}  // namespace pliant::body_file
