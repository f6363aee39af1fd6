#pragma once
// Brute-force answers to the queries: every registry slot is tested, with no grid, no
// quadtree and no cleverness, in the order the queries promise. The geometry of a single
// disc or zone is the library's own (it has tests of its own in geometry_test.cpp); what
// these answers check is the search, the group rule and the order.

#include <algorithm>
#include <optional>
#include <vector>

#include <pliant/pliant.hpp>
#include <pliant/query/detail/disc.hpp>
#include <pliant/query/detail/ray.hpp>
#include <pliant/query/detail/zone_shape.hpp>

namespace pliant::testing {

// The step's rule: group 0 meets nothing, equal groups never meet; no group sees all.
inline bool SeesGroup(std::optional<int> query, float group) {
    if (!query) return true;
    return *query != 0 && group != 0.0f && group != static_cast<float>(*query);
}

inline std::vector<Ref<TMass>> AllMasses() {
    std::vector<Ref<TMass>> all;
    for (int s = 0; s < TMass::activeCount; ++s) {
        if (TMass::activeArray[s]) all.push_back(TMass::activeArray[s]);
    }
    return all;
}

inline std::vector<Ref<TZone>> AllZones() {
    std::vector<Ref<TZone>> all;
    for (int s = 0; s < TZone::activeCount; ++s) {
        if (TZone::activeArray[s]) all.push_back(TZone::activeArray[s]);
    }
    return all;
}

inline bool Usable(const TZone& z) { return TZoneShape(z).Usable(); }

inline void ReferencePoint(float x, float y, std::optional<int> group, float tolerance,
                           std::vector<Ref<TMass>>& masses, std::vector<Ref<TZone>>& zones) {
    masses.clear();
    zones.clear();
    for (const Ref<TMass>& m : AllMasses()) {
        if (SeesGroup(group, m->colGroup) && DiscHolds(*m, x, y)) masses.push_back(m);
    }
    std::stable_sort(masses.begin(), masses.end(), [&](const Ref<TMass>& a, const Ref<TMass>& b) {
        return CentreDistanceSquared(*a, x, y) < CentreDistanceSquared(*b, x, y);
    });
    for (const Ref<TZone>& z : AllZones()) {
        if (SeesGroup(group, static_cast<float>(z->colGroup)) && Usable(*z) && TZoneShape(*z).Holds(x, y, tolerance)) {
            zones.push_back(z);
        }
    }
    std::stable_sort(zones.begin(), zones.end(), [&](const Ref<TZone>& a, const Ref<TZone>& b) {
        return TZoneShape(*a).DistanceSquared(x, y) < TZoneShape(*b).DistanceSquared(x, y);
    });
}

inline void ReferenceBox(float minX, float minY, float maxX, float maxY, std::optional<int> group,
                         std::vector<Ref<TMass>>& masses, std::vector<Ref<TZone>>& zones) {
    masses.clear();
    zones.clear();
    for (const Ref<TMass>& m : AllMasses()) {
        if (SeesGroup(group, m->colGroup) && DiscMeetsBox(*m, minX, minY, maxX, maxY)) masses.push_back(m);
    }
    for (const Ref<TZone>& z : AllZones()) {
        if (SeesGroup(group, static_cast<float>(z->colGroup)) && Usable(*z) &&
            TZoneShape(*z).MeetsBox(minX, minY, maxX, maxY)) {
            zones.push_back(z);
        }
    }
}

inline std::vector<TRayHit> ReferenceRay(float x1, float y1, float x2, float y2, std::optional<int> group) {
    std::vector<TRayHit> hits;
    const TRay ray{x1, y1, x2, y2};
    TRayHit hit;
    for (const Ref<TMass>& m : AllMasses()) {
        if (SeesGroup(group, m->colGroup) && ray.Meets(*m, hit)) hits.push_back(hit);
    }
    for (const Ref<TZone>& z : AllZones()) {
        if (!SeesGroup(group, static_cast<float>(z->colGroup)) || !Usable(*z)) continue;
        const TZoneShape shape(*z);
        for (int e = 0; e < shape.EdgeCount(); ++e) {
            if (!ray.Crosses(shape, e, hit)) continue;
            hit.zone = z;
            hits.push_back(hit);
        }
    }
    // Slot order first, so a stable sort by fraction leaves ties in slot order.
    std::stable_sort(hits.begin(), hits.end(), [](const TRayHit& a, const TRayHit& b) {
        return a.fraction < b.fraction || (a.fraction == b.fraction && a.mass && !b.mass);
    });
    return hits;
}

}  // namespace pliant::testing
