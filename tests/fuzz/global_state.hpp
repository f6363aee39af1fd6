#pragma once
// The library's type-level state that a file load can reach, taken whole, so that a
// refused load can be checked to leave it as it was.

#include <vector>

namespace pliant::fuzz {

/// One registry: its counters, who sits in each slot, and its whole free stack.
struct RegistryState {
    int activeCount = 0;
    int freeCount = 0;
    int callerTypes = 0;
    std::vector<const void*> occupants;
    std::vector<int> freeSlots;

    int Count() const { return activeCount - freeCount; }
    bool operator==(const RegistryState&) const = default;
};

struct GlobalState {
    const void* world = nullptr;
    int autoColGroup = 0;
    int maskRed = 0, maskGreen = 0, maskBlue = 0;
    RegistryState masses, constraints, zones, bodies;

    static GlobalState Now();
    bool operator==(const GlobalState&) const = default;
};

}  // namespace pliant::fuzz
