/*
 * Turns the path given for a save into an absolute file path with an extension, or returns the
 * reason it cannot be one.
 */
#include <pliant/platform/detail/save_target.hpp>

#include <pliant/platform/path.hpp>

namespace pliant {

SaveTarget ResolveSaveTarget(const std::string& given, const std::string& extension) {
    if (given.empty()) return {given, "the path is empty"};
    const char last = given.back();
    if (last == '/' || last == '\\') return {given, "it ends in a separator, so it names a folder, not a file"};
    if (PathKindOf(given) == PathKind::Directory) return {given, "it is a directory"};
    std::string path = AbsolutePath(given);
    // Unchanged by stripping means no extension: "/a/map" with ".x" becomes "/a/map.x", which may
    // itself be a directory.
    if (StripExtension(path) == path) path += extension;
    if (PathKindOf(path) == PathKind::Directory) return {path, "it is a directory"};
    return {path, std::string()};
}

}  // namespace pliant
