/*
 * Turns each distinct negative source group into one new group, remembered for the masses that
 * follow.
 */
#include <pliant/bodies/detail/group_map.hpp>

#include <pliant/core/mass.hpp>

namespace pliant {

void GroupMap::Apply(TMass& mass, int sourceGroup) {
    if (sourceGroup >= 0) return;
    if (const auto found = given_.find(sourceGroup); found != given_.end()) {
        mass.SetColGroup(found->second);
        return;
    }
    mass.SetColGroup(-1);
    // The new number is known only once the mass has received it.
    given_.emplace(sourceGroup, mass.GetColGroup());
}

}  // namespace pliant
