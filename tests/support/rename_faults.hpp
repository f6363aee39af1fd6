#pragma once
// Renames that fail on request, to show what a save does when one of its last steps
// fails. Running as root, a test cannot make a rename fail through permissions, so the
// test programs that include this replace the C library's rename with one that fails
// where told and otherwise renames as usual.

#include <cerrno>
#include <string>
#include <vector>

namespace pliant::test {

/// While it exists, renames onto `target` (the exact path string the library passes)
/// fail with `error` once `allowed` of them have gone through. Several may exist at once.
class RenameFault {
public:
    explicit RenameFault(std::string target, int allowed = 0, int error = EPERM);
    ~RenameFault();
    RenameFault(const RenameFault&) = delete;
    RenameFault& operator=(const RenameFault&) = delete;

    /// How many renames onto the target were made to fail.
    int Failures() const { return failures_; }
    /// Whether a rename onto `to` is to fail now; sets errno when it is.
    bool Fails(const char* to);

    /// The faults that exist now.
    static std::vector<RenameFault*>& All();

private:
    std::string target_;
    int allowed_;
    int error_;
    int failures_ = 0;
};

}  // namespace pliant::test
