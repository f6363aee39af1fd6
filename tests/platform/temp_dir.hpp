#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace pliant::test {

/// A fresh directory under the system's temporary folder, removed with everything in it.
struct TempDir {
    std::filesystem::path path;

    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "pliant-test-XXXXXX").string();
        path = mkdtemp(tmpl.data()) ? std::filesystem::path(tmpl) : std::filesystem::path();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};

}  // namespace pliant::test
