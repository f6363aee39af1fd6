#pragma once

#include <cstddef>

namespace pliant::test {

/// Records the largest single `operator new` request made while it exists. Needs the
/// program's own operator new, so it is unavailable under AddressSanitizer, which
/// brings its own.
class AllocationProbe {
public:
    static bool Available();
    AllocationProbe();
    ~AllocationProbe();
    std::size_t Largest() const;
};

}  // namespace pliant::test
