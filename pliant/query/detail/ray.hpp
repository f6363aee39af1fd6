#pragma once

#include <pliant/core/mass.hpp>
#include <pliant/query/detail/zone_shape.hpp>
#include <pliant/query/ray_hit.hpp>

namespace pliant {

/// A segment cast through the world, from (x1, y1) to (x2, y2), of non-zero length.
struct TRay {
    /// Start x.
    float x1;
    /// Start y.
    float y1;
    /// End x.
    float x2;
    /// End y.
    float y2;

    /// Where the ray enters m's disc into `hit` (fraction 0 when it starts on or inside
    /// it): true when it does within its length.
    bool Meets(TMass& m, TRayHit& hit) const;
    /// Where the ray crosses edge `e` of `shape` into `hit`: true when it does within
    /// both lengths. An edge parallel to the ray is never crossed.
    bool Crosses(const TZoneShape& shape, int e, TRayHit& hit) const;
};

/// The order of `RayAll`: by fraction, masses before zones, lower slot, lower edge.
bool HitBefore(const TRayHit& a, const TRayHit& b);

}  // namespace pliant
