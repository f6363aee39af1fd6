/*
 * Path helpers in which PathKindOf is the shared test: copying, deleting and picking temporary
 * names all rest on it. Files are replaced in two steps: TempPathBeside picks a free name, the
 * caller writes it in full, and CommitTempFile renames it over the target. CopyFile follows that
 * same path, so its result is reported by the rename.
 */
#include <pliant/platform/path.hpp>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace pliant {

std::string AbsolutePath(const std::string& path) {
    if (path.empty()) return path;
    std::error_code ec;
    fs::path abs = fs::absolute(path, ec);
    return ec ? path : abs.string();
}

std::string StripExtension(const std::string& path) {
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) return path;
    // A separator after the dot means the dot belongs to a folder: "a.b/c" has its last dot at 1
    // and a "/" at 3, so it comes back whole.
    if (path.find_first_of("/\\", dot) != std::string::npos) return path;
    return path.substr(0, dot);
}

PathKind PathKindOf(const std::string& path) {
    if (path.empty()) return PathKind::Nothing;
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    // A status that cannot be read counts as nothing there, so callers need no error path of their
    // own.
    if (ec || !fs::exists(st)) return PathKind::Nothing;
    return fs::is_directory(st) ? PathKind::Directory : PathKind::File;
}

bool CopyFile(const std::string& from, const std::string& to) {
    if (PathKindOf(from) != PathKind::File) return false;
    std::string temp = TempPathBeside(to);
    std::error_code ec;
    if (!fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec) || ec) {
        // A failed copy may have left part of the file behind; if it left none, this does nothing.
        DeleteFile(temp);
        return false;
    }
    return CommitTempFile(temp, to);
}

bool DeleteFile(const std::string& path) {
    if (PathKindOf(path) != PathKind::File) return false;
    return std::remove(path.c_str()) == 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty()) return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

std::string TempPathBeside(const std::string& target) {
    // The process id keeps two programs apart, the counter two saves in one program.
    static unsigned counter = 0;
    std::string base = target + ".tmp" + std::to_string(getpid()) + "_";
    std::string temp;
    do {
        temp = base + std::to_string(counter++);
    } while (PathKindOf(temp) != PathKind::Nothing);
    return temp;
}

bool CommitTempFile(const std::string& temp, const std::string& target) {
    if (RenameFile(temp, target)) return true;
    // The rename's reason, not the clean-up's, is what a failed save reports.
    const int renameError = errno;
    DeleteFile(temp);
    errno = renameError;
    return false;
}

}  // namespace pliant
