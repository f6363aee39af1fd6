#include "support/rename_faults.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <fcntl.h>

namespace pliant::test {

RenameFault::RenameFault(std::string target, int allowed, int error)
    : target_(std::move(target)), allowed_(allowed), error_(error) {
    All().push_back(this);
}

RenameFault::~RenameFault() { All().erase(std::find(All().begin(), All().end(), this)); }

bool RenameFault::Fails(const char* to) {
    if (target_ != to) return false;
    if (allowed_ > 0) {
        --allowed_;
        return false;
    }
    ++failures_;
    errno = error_;
    return true;
}

std::vector<RenameFault*>& RenameFault::All() {
    static std::vector<RenameFault*> faults;
    return faults;
}

}  // namespace pliant::test

// The program's own rename takes the place of the C library's for every caller in it,
// the library included. renameat is the same system call, reached under another name.
extern "C" int rename(const char* from, const char* to) noexcept {
    for (pliant::test::RenameFault* fault : pliant::test::RenameFault::All())
        if (fault->Fails(to)) return -1;
    return renameat(AT_FDCWD, from, AT_FDCWD, to);
}
