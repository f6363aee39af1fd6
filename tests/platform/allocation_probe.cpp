#include "allocation_probe.hpp"

#include <cstdlib>
#include <new>

#include <pliant/core/detail/slot_pool.hpp>  // PLIANT_ADDRESS_SANITIZER, for both compilers

namespace {
bool probing = false;
std::size_t largest = 0;
}  // namespace

#if PLIANT_ADDRESS_SANITIZER

bool pliant::test::AllocationProbe::Available() { return false; }

#else

bool pliant::test::AllocationProbe::Available() { return true; }

// The standard library's other forms of new and its deletes go through malloc and free,
// so replacing this one is enough to see every request.
void* operator new(std::size_t n) {
    if (probing && n > largest) largest = n;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

#endif

pliant::test::AllocationProbe::AllocationProbe() {
    largest = 0;
    probing = true;
}
pliant::test::AllocationProbe::~AllocationProbe() { probing = false; }
std::size_t pliant::test::AllocationProbe::Largest() const { return largest; }
