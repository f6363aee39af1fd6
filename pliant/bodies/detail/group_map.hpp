#pragma once

#include <unordered_map>

#include <pliant/platform/object.hpp>

namespace pliant {

class TMass;

/// Gives a body that is being loaded or copied collision groups of its own: each
/// negative (automatic) group of the source becomes one fresh automatic group, shared
/// by every mass that shared it in the source. Use one map per loaded or copied body.
class GroupMap {
public:
    /// Sets `mass`'s group for the source group `sourceGroup`: a negative group is
    /// remapped, any other is kept as the mass already has it.
    void Apply(TMass& mass, int sourceGroup);

private:
    // Usually a handful of groups, but a file may give every mass its own: a hashed
    // look-up keeps a load linear in the number of masses.
    std::unordered_map<int, int> given_;  // source group -> given group
};

}  // namespace pliant
