#include <pliant/bodies/detail/group_map.hpp>

#include <pliant/core/mass.hpp>

namespace pliant {

void GroupMap::Apply(TMass& mass, int sourceGroup) {
    if (sourceGroup >= 0) return;
    for (const auto& [from, to] : pairs_) {
        if (from == sourceGroup) {
            mass.SetColGroup(to);
            return;
        }
    }
    mass.SetColGroup(-1);
    pairs_.emplace_back(sourceGroup, mass.GetColGroup());
}

}  // namespace pliant
