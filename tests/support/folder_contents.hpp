#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace pliant::testing {

/// Every entry of a folder by name with its bytes (none for a folder), to show that a
/// failed save changed, added and removed nothing.
inline std::map<std::string, std::vector<std::uint8_t>> FolderContents(const std::filesystem::path& folder) {
    std::map<std::string, std::vector<std::uint8_t>> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::vector<std::uint8_t>& bytes = contents[entry.path().filename().string()];
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return contents;
}

}  // namespace pliant::testing
