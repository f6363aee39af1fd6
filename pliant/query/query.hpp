#pragma once

#include <optional>
#include <vector>

#include <pliant/core/mass.hpp>
#include <pliant/platform/object.hpp>
#include <pliant/query/ray_hit.hpp>
#include <pliant/zones/zone.hpp>

namespace pliant {

/// Questions about the current world: what lies at a point, in a box or along a ray.
/// They read the world as it stands and change nothing. Each takes an optional
/// collision group and then sees only what a mass of that group would collide with
/// (group 0 sees nothing, and nothing of its own group); without a group it sees every
/// active mass and zone. Results go into the caller's vectors, cleared first, so that
/// repeated queries allocate nothing once the vectors have grown. A coordinate that is
/// not finite, an empty or inverted box and a ray of no length give empty answers.
///
/// With the grid on, masses are looked up in the cells around the query, searched wide
/// enough to reach every mass's disc from the cell it was filed in; that reach is
/// measured over all masses at the first query after a step (and again when the count of
/// masses changes), so masses moved or grown by hand since the last step, or registered
/// into the slot of one taken out since, may be missed until the next step.
class TQuery {
public:
    /// Distance within which a point query meets a LINE or LOOP zone's outline.
    static constexpr float LINE_TOLERANCE = 1.0f;

    /// The masses whose disc holds (x, y), edge included, nearest centre first, and the
    /// zones whose area holds it (inside a FILL outline, outside a HOLE outline, within
    /// `tolerance` of a LINE or LOOP outline), nearest outline first. Ties go to the
    /// lower registry slot. A negative or non-finite tolerance gives an empty answer.
    /// Returns the number of masses and zones found.
    static int Point(float x, float y, std::vector<Ref<TMass>>& masses, std::vector<Ref<TZone>>& zones,
                     std::optional<int> group = std::nullopt, float tolerance = LINE_TOLERANCE);

    /// The masses whose disc meets the closed box (minX, minY)-(maxX, maxY), and the zones
    /// whose outline or solid area meets it, each in registry slot order. A box with no
    /// width or height, or with a minimum above its maximum, gives an empty answer.
    /// Returns the number of masses and zones found.
    static int Box(float minX, float minY, float maxX, float maxY, std::vector<Ref<TMass>>& masses,
                   std::vector<Ref<TZone>>& zones, std::optional<int> group = std::nullopt);

    /// Every place where the segment (x1, y1)-(x2, y2) enters a mass's disc (at fraction 0
    /// when it starts inside) or crosses a zone's edge, by fraction along the segment;
    /// ties put masses before zones, then the lower registry slot, then the lower edge.
    /// An edge lying along the segment is not a crossing. Returns the number of hits.
    static int RayAll(float x1, float y1, float x2, float y2, std::vector<TRayHit>& hits,
                      std::optional<int> group = std::nullopt);

    /// The first hit of `RayAll` into `hit`: 1 when there is one, else 0 with `hit` untouched.
    static int RayFirst(float x1, float y1, float x2, float y2, TRayHit& hit,
                        std::optional<int> group = std::nullopt);
};

}  // namespace pliant
