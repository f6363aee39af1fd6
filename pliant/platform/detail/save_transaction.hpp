#pragma once
// The files of one save, replaced together. Each is written in full under a temporary
// name beside its target; Commit then renames them all into place, and when one rename
// fails it puts back the files already renamed, so a failed save changes no file.

#include <string>
#include <vector>

namespace pliant {

/// The temporary files of one save and the targets they replace, all or none.
class SaveTransaction {
public:
    SaveTransaction() = default;
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;
    /// Deletes whatever temporary file is left: every staged one when no Commit
    /// succeeded, and the old versions kept for putting back.
    ~SaveTransaction();

    /// A fresh path beside `target` for the caller to write `target`'s new content to,
    /// in full, before Commit. Nothing is created.
    std::string Stage(const std::string& target);

    /// Copies `backupOf`, when it is a file, to backupOf + ".bak" as part of the save
    /// (nothing when `backupOf` is empty), writes the backup and every file that
    /// replaces another through to the disk, and renames them into place: the backup
    /// first, then the staged files in the reverse order of staging, so that the file
    /// staged first, the one a reader opens, changes last. Returns nothing when every
    /// file is in place; otherwise why not, and then every target is as it was (or the
    /// reason says which could not be put back and where its old content is).
    std::string Commit(const std::string& backupOf);

private:
    struct Entry {
        std::string temp;    // the new content, until it is renamed into place
        std::string target;  // where it goes
        std::string old;     // a link to (or copy of) what was at the target, if anything
        bool placed = false;  // renamed into place: the temporary name is gone
        bool backup = false;  // the copy of the file being replaced
    };

    std::string StageBackup(const std::string& source);
    std::string WriteThrough() const;
    std::string KeepOldVersions();
    std::string PutInPlace();
    std::string PutBack();

    std::vector<Entry> entries_;
};

}  // namespace pliant
