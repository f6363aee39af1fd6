/*
 * Computes bounding boxes for a body, a zone or the whole world. The builders start from an empty
 * box and widen it through AddDisc. Since that only takes minima and maxima, order does not matter
 * and a mass reached through two constraints counts once in effect.
 */
#include <pliant/query/extent.hpp>

#include <algorithm>
#include <cmath>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/core/constraint.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/query/detail/registry_walk.hpp>
#include <pliant/zones/zone.hpp>

namespace pliant {
namespace {

void AddMass(TExtent& box, const TMass* m) {
    if (m) box.AddDisc(m->posX, m->posY, m->radius);
}

}  // namespace

void TExtent::AddDisc(float x, float y, float r) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    // A NaN radius fails r > 0 and so becomes 0. A disc at (10, 5) of radius 2 turns an empty box
    // into (8, 3)-(12, 7).
    const float reach = r > 0.0f ? r : 0.0f;
    minX = std::min(minX, x - reach);
    minY = std::min(minY, y - reach);
    maxX = std::max(maxX, x + reach);
    maxY = std::max(maxY, y + reach);
}

TExtent TExtent::OfBody(const Ref<TBody>& body) {
    TExtent box;
    if (!body) return box;
    for (const Ref<TConstraint>& c : body->conList) {
        if (!c) continue;
        for (const Ref<TMass>& m : c->m) AddMass(box, m.get());
    }
    if (const Ref<TAdvBody> adv = RefCast<TAdvBody>(body)) {
        for (const Ref<TMass>& m : adv->mArray) AddMass(box, m.get());
    }
    return box;
}

TExtent TExtent::OfZone(const Ref<TZone>& zone) {
    TExtent box;
    if (!zone) return box;
    const std::vector<float>& v = zone->area;
    // The vertices in area are already scaled and turned, so only the offset is missing. An
    // unpaired last coordinate is not read.
    for (std::size_t k = 0; k + 1 < v.size(); k += 2) box.AddDisc(v[k] + zone->offsetX, v[k + 1] + zone->offsetY, 0.0f);
    return box;
}

TExtent TExtent::OfWorld() {
    TExtent box;
    ForEachActive<TMass>([&box](const TMass& m) { AddMass(box, &m); });
    return box;
}

}  // namespace pliant
