#include <pliant/platform/detail/save_transaction.hpp>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pliant/platform/detail/report.hpp>
#include <pliant/platform/path.hpp>

namespace pliant {
namespace {

std::string Quote(const std::string& path) { return "'" + path + "'"; }

// errno's text after a failed call, prefixed with what could not be done.
std::string Failed(const std::string& what, int err) {
    return what + ": " + (err != 0 ? SystemErrorText(err) : std::string("the system gave no reason"));
}

// Flushes the file's data to the disk. Any descriptor of the file will do for fsync.
int SyncFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int err = fsync(fd) == 0 ? 0 : errno;
    close(fd);
    return err;
}

// Writes all `size` bytes, however many each write takes. 0 or the failure's errno.
int WriteAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t put = write(fd, data, static_cast<std::size_t>(size));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return put < 0 ? errno : EIO;
        data += put;
        size -= put;
    }
    return 0;
}

// Copies the file `from` to `to`, which must not exist yet, with the same permissions.
// 0 or the errno of the call that failed, so that a full disk says "No space left".
int CopyToNewFile(const std::string& from, const std::string& to) {
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    struct stat st;
    const mode_t mode = fstat(in, &st) == 0 ? st.st_mode & 0777 : 0666;
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    int err = out < 0 ? errno : 0;
    char buffer[1 << 14];
    while (err == 0) {
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            err = got < 0 ? errno : 0;
            break;
        }
        err = WriteAll(out, buffer, got);
    }
    if (out >= 0 && close(out) != 0 && err == 0) err = errno;
    close(in);
    return err;
}

// Keeps what is at `target` under `keep`: a second name for the same file where the
// file system has them (no space, no copying), else a copy. 0 or the reason's errno.
int KeepFile(const std::string& target, const std::string& keep) {
    if (link(target.c_str(), keep.c_str()) == 0) return 0;
    const int err = CopyToNewFile(target, keep);
    if (err != 0) DeleteFile(keep);
    return err;
}

}  // namespace

SaveTransaction::~SaveTransaction() {
    for (const Entry& entry : entries_) {
        if (!entry.placed) DeleteFile(entry.temp);
        if (!entry.old.empty()) DeleteFile(entry.old);
    }
}

std::string SaveTransaction::Stage(const std::string& target) {
    entries_.push_back({TempPathBeside(target), target, std::string(), false});
    return entries_.back().temp;
}

std::string SaveTransaction::Commit(const std::string& backupOf) {
    if (!backupOf.empty() && PathKindOf(backupOf) == PathKind::File) {
        const std::string why = StageBackup(backupOf);
        if (!why.empty()) return why;
    }
    // The backup, staged last, goes first: a backup that cannot be put in place fails
    // the save before anything else is replaced.
    std::reverse(entries_.begin(), entries_.end());
    std::string why = KeepOldVersions();
    if (why.empty()) why = WriteThrough();
    if (why.empty()) why = PutInPlace();
    return why;
}

std::string SaveTransaction::StageBackup(const std::string& source) {
    const std::string target = source + ".bak";
    const int err = CopyToNewFile(source, Stage(target));
    entries_.back().backup = true;
    return err == 0 ? std::string() : Failed("its backup " + Quote(target) + " could not be made", err);
}

// A file that replaces another is flushed before it does, so that a crash after the
// rename cannot leave an empty file where the old one was; so is the backup, which
// then holds the only copy of the old file. A file new to its folder replaces nothing,
// and is left to the system, which keeps saves of many new files fast.
std::string SaveTransaction::WriteThrough() const {
    for (const Entry& entry : entries_) {
        if (entry.old.empty() && !entry.backup) continue;
        const int err = SyncFile(entry.temp);
        if (err != 0) return Failed(Quote(entry.target) + " could not be written to the disk", err);
    }
    return std::string();
}

std::string SaveTransaction::KeepOldVersions() {
    for (Entry& entry : entries_) {
        if (PathKindOf(entry.target) != PathKind::File) continue;
        const std::string keep = TempPathBeside(entry.target);
        const int err = KeepFile(entry.target, keep);
        if (err != 0) return Failed("the old " + Quote(entry.target) + " could not be kept to put back", err);
        entry.old = keep;
    }
    return std::string();
}

std::string SaveTransaction::PutInPlace() {
    for (Entry& entry : entries_) {
        errno = 0;
        if (!RenameFile(entry.temp, entry.target)) {
            const std::string why = Failed(Quote(entry.target) + " could not be put in place", errno);
            return why + PutBack();
        }
        entry.placed = true;
    }
    return std::string();
}

// Puts the old files back over the ones already renamed into place, last first, and
// deletes the new ones that replaced nothing. Returns nothing, or what could not be put
// back.
std::string SaveTransaction::PutBack() {
    std::string notPutBack;
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        if (!entry->placed) continue;
        errno = 0;
        const bool restored = entry->old.empty() ? DeleteFile(entry->target) : RenameFile(entry->old, entry->target);
        if (!restored) {
            notPutBack += "; " + Failed(Quote(entry->target) + " could not be put back", errno);
            // Its old content now lives only under the kept name: leave that file alone.
            if (!entry->old.empty()) notPutBack += ", its old content is in " + Quote(entry->old);
        }
        entry->old.clear();
    }
    return notPutBack;
}

}  // namespace pliant
