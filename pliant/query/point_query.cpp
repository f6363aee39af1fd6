/*
 * Finds the active masses and zones at a point. TQuery::Point empties the result vectors, rejects
 * unusable input and builds one filter that both searches share. Masses come from the candidates
 * of TMassSearch, zones from a walk over the registry, and each list is sorted by distance once it
 * is complete.
 */
#include <pliant/query/query.hpp>

#include <algorithm>

#include <pliant/query/detail/disc.hpp>
#include <pliant/query/detail/mass_search.hpp>
#include <pliant/query/detail/query_filter.hpp>
#include <pliant/query/detail/registry_walk.hpp>
#include <pliant/query/detail/zone_shape.hpp>

namespace pliant {
namespace {

void MassesAt(float x, float y, const TQueryFilter& filter, std::vector<Ref<TMass>>& masses) {
    // A box of no size around the point only yields candidates; DiscHolds decides.
    TMassSearch::Around(x, y, x, y).ForEach([&](TMass& m) {
        if (filter.Sees(m) && DiscHolds(m, x, y)) masses.emplace_back(&m);
    });
    std::sort(masses.begin(), masses.end(), [x, y](const Ref<TMass>& a, const Ref<TMass>& b) {
        const float da = CentreDistanceSquared(*a, x, y), db = CentreDistanceSquared(*b, x, y);
        // Squared distances sort like distances without a root. The aIndex tie-break keeps the
        // result independent of the order in which masses were found.
        return da != db ? da < db : a->aIndex < b->aIndex;
    });
}

void ZonesAt(float x, float y, float tolerance, const TQueryFilter& filter, std::vector<Ref<TZone>>& zones) {
    ForEachActive<TZone>([&](TZone& z) {
        if (!filter.Sees(z)) return;
        const TZoneShape shape(z);
        // MayMeet takes a corner and a side: the point (10, 20) with tolerance 1 gives the square
        // from (9, 19) with side 2.
        if (!shape.Usable() || !shape.MayMeet(x - tolerance, y - tolerance, 2 * tolerance)) return;
        if (shape.Holds(x, y, tolerance)) zones.emplace_back(&z);
    });
    std::sort(zones.begin(), zones.end(), [x, y](const Ref<TZone>& a, const Ref<TZone>& b) {
        const float da = TZoneShape(*a).DistanceSquared(x, y), db = TZoneShape(*b).DistanceSquared(x, y);
        return da != db ? da < db : a->aIndex < b->aIndex;
    });
}

}  // namespace

int TQuery::Point(float x, float y, std::vector<Ref<TMass>>& masses, std::vector<Ref<TZone>>& zones,
                  std::optional<int> group, float tolerance) {
    masses.clear();
    zones.clear();
    // Tested after the clears, so that a rejected query leaves no earlier results behind.
    if (!AllFinite(x, y, tolerance) || tolerance < 0.0f) return 0;
    const TQueryFilter filter(group);
    MassesAt(x, y, filter, masses);
    ZonesAt(x, y, tolerance, filter, zones);
    return static_cast<int>(masses.size() + zones.size());
}

}  // namespace pliant
