#include <pliant/query/query.hpp>

#include <algorithm>

#include <pliant/query/detail/mass_search.hpp>
#include <pliant/query/detail/query_filter.hpp>
#include <pliant/query/detail/ray.hpp>
#include <pliant/query/detail/registry_walk.hpp>
#include <pliant/zones/zone.hpp>

namespace pliant {
namespace {

// Calls found(TRayHit&) for every hit of the ray, in no useful order; false for a ray
// that can hit nothing (not finite, or of no length).
template <class Found>
bool CastRay(float x1, float y1, float x2, float y2, std::optional<int> group, Found&& found) {
    if (!AllFinite(x1, y1, x2, y2) || (x1 == x2 && y1 == y2)) return false;
    const TRay ray{x1, y1, x2, y2};
    const TQueryFilter filter(group);
    const float minX = std::min(x1, x2), minY = std::min(y1, y2);
    const float maxX = std::max(x1, x2), maxY = std::max(y1, y2);
    TRayHit hit;
    TMassSearch::Around(minX, minY, maxX, maxY).ForEach([&](TMass& m) {
        if (filter.Sees(m) && ray.Meets(m, hit)) found(hit);
    });
    // The tree answers for squares: the one that covers the ray.
    const float side = std::max(maxX - minX, maxY - minY);
    ForEachActive<TZone>([&](TZone& z) {
        if (!filter.Sees(z)) return;
        const TZoneShape shape(z);
        if (!shape.Usable() || !shape.MayMeet(minX, minY, side)) return;
        for (int e = 0; e < shape.EdgeCount(); ++e) {
            if (!ray.Crosses(shape, e, hit)) continue;
            hit.zone = Ref<TZone>(&z);
            found(hit);
        }
    });
    return true;
}

}  // namespace

int TQuery::RayAll(float x1, float y1, float x2, float y2, std::vector<TRayHit>& hits, std::optional<int> group) {
    hits.clear();
    CastRay(x1, y1, x2, y2, group, [&hits](const TRayHit& hit) { hits.push_back(hit); });
    std::sort(hits.begin(), hits.end(), HitBefore);
    return static_cast<int>(hits.size());
}

int TQuery::RayFirst(float x1, float y1, float x2, float y2, TRayHit& hit, std::optional<int> group) {
    bool any = false;
    CastRay(x1, y1, x2, y2, group, [&](const TRayHit& found) {
        if (!any || HitBefore(found, hit)) hit = found;
        any = true;
    });
    return any ? 1 : 0;
}

}  // namespace pliant
