#pragma once
// A file-size limit for the running program: writes that would make a file larger than
// the limit fail (EFBIG), as on a disk with only that much room. It needs no privileges
// and no mounted file system, so it works in CI as root, where permissions stop nothing.

#include <csignal>

#include <sys/resource.h>

namespace pliant::test {

/// While it exists, no file may grow past `bytes`; the signal such a write raises is
/// ignored, so the write fails instead of ending the program.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {bytes, old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*handler_)(int) = nullptr;
};

}  // namespace pliant::test
