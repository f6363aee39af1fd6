/*
 * Collects what a box meets in two passes, masses first and then zones, with the cheaper
 * rejections ahead of the exact geometry tests. Both lists are emptied before the box is checked,
 * so a rejected box leaves them empty. The return value counts both lists together.
 */
#include <pliant/query/query.hpp>

#include <algorithm>

#include <pliant/query/detail/disc.hpp>
#include <pliant/query/detail/mass_search.hpp>
#include <pliant/query/detail/query_filter.hpp>
#include <pliant/query/detail/registry_walk.hpp>
#include <pliant/query/detail/zone_shape.hpp>

namespace pliant {

int TQuery::Box(float minX, float minY, float maxX, float maxY, std::vector<Ref<TMass>>& masses,
                std::vector<Ref<TZone>>& zones, std::optional<int> group) {
    masses.clear();
    zones.clear();
    if (!AllFinite(minX, minY, maxX, maxY) || !(minX < maxX && minY < maxY)) return 0;
    const TQueryFilter filter(group);

    TMassSearch::Around(minX, minY, maxX, maxY).ForEach([&](TMass& m) {
        if (filter.Sees(m) && DiscMeetsBox(m, minX, minY, maxX, maxY)) masses.emplace_back(&m);
    });
    // A grid walk finds masses cell by cell; sorting by slot gives the order a registry walk
    // would.
    std::sort(masses.begin(), masses.end(),
              [](const Ref<TMass>& a, const Ref<TMass>& b) { return a->aIndex < b->aIndex; });

    // The tree answers for squares: the one that covers the box.
    const float side = std::max(maxX - minX, maxY - minY);
    ForEachActive<TZone>([&](TZone& z) {
        if (!filter.Sees(z)) return;
        const TZoneShape shape(z);
        // A 10 by 4 box asks about a 10 by 10 square, so MeetsBox must still reject zones met only
        // in the extra height.
        if (shape.Usable() && shape.MayMeet(minX, minY, side) && shape.MeetsBox(minX, minY, maxX, maxY)) {
            zones.emplace_back(&z);
        }
    });
    return static_cast<int>(masses.size() + zones.size());
}

}  // namespace pliant
