#pragma once

#include <pliant/core/mass.hpp>
#include <pliant/platform/object.hpp>
#include <pliant/zones/zone.hpp>

namespace pliant {

/// Where a ray met a mass's disc or a zone's edge. Exactly one of `mass` and `zone` is set.
struct TRayHit {
    /// The mass whose disc was met, or none.
    Ref<TMass> mass;
    /// The zone whose edge was met, or none.
    Ref<TZone> zone;
    /// The zone edge met: its first vertex; -1 for a mass.
    int edge = -1;
    /// How far along the ray, 0 at its start and 1 at its end.
    float fraction = 0.0f;
    /// World x of the hit point.
    float x = 0.0f;
    /// World y of the hit point.
    float y = 0.0f;
    /// Unit normal x at the hit point, facing the ray's start.
    float normalX = 0.0f;
    /// Unit normal y at the hit point, facing the ray's start.
    float normalY = 0.0f;
};

}  // namespace pliant
