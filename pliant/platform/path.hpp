#pragma once

#include <string>

namespace pliant {

/// What a path names.
enum class PathKind { Nothing, File, Directory };

/// `path` joined to the current directory when relative; the empty path stays empty.
std::string AbsolutePath(const std::string& path);

/// `path` without its extension: the text from the last "." onward, unless a "/"
/// (or "\") follows that dot. A path without an extension comes back unchanged.
std::string StripExtension(const std::string& path);

/// Whether `path` names a file, a directory or nothing (anything else counts as a file).
PathKind PathKindOf(const std::string& path);

/// Copies the file `from` to `to`, replacing a file there. The copy is made beside `to`
/// first and renamed over it, so `to` is never left half written. False on failure.
bool CopyFile(const std::string& from, const std::string& to);

/// Deletes the file `path` (never a directory). False when nothing was deleted.
bool DeleteFile(const std::string& path);

/// Renames `from` to `to`, atomically replacing a file at `to`. False on failure.
bool RenameFile(const std::string& from, const std::string& to);

/// A fresh path in the same folder as `target`, for writing a file in full before
/// putting it in place with CommitTempFile. Nothing is created.
std::string TempPathBeside(const std::string& target);

/// Renames the fully written `temp` over `target`; on failure deletes `temp`. False on
/// failure (then `target` is untouched, and errno holds the rename's reason).
bool CommitTempFile(const std::string& temp, const std::string& target);

}  // namespace pliant
