/*
 * Answers point and box questions about a zone's outline, mostly by walking its edges. Edge adds
 * the zone's offset on each call, while the winding test and the quadtree are handed the offset
 * instead. The shape keeps a reference to the zone but counts its vertices once, so the zone must
 * outlive it and its area must not shrink meanwhile.
 */
#include <pliant/query/detail/zone_shape.hpp>

#include <algorithm>
#include <limits>

#include <pliant/zones/detail/winding.hpp>

namespace pliant {

// The area holds x, y pairs: 4 floats make two vertices, and halving drops an odd float at the
// end.
TZoneShape::TZoneShape(const TZone& zone)
    : zone_(zone),
      usable_(zone.style >= TZone::LINE && zone.style <= TZone::HOLE && zone.area.size() >= 4),
      closed_(zone.style != TZone::LINE),
      vertices_(static_cast<int>(zone.area.size() / 2)) {}

void TZoneShape::Edge(int e, float& ax, float& ay, float& bx, float& by) const {
    const float* v = zone_.area.data();
    // With 4 vertices, edge 3 runs from vertex 3 back to 0; a LINE's EdgeCount stops before that
    // edge.
    const int next = e + 1 == vertices_ ? 0 : e + 1;
    ax = v[2 * e] + zone_.offsetX;
    ay = v[2 * e + 1] + zone_.offsetY;
    bx = v[2 * next] + zone_.offsetX;
    by = v[2 * next + 1] + zone_.offsetY;
}

float TZoneShape::DistanceSquared(float x, float y) const {
    float best = std::numeric_limits<float>::infinity();
    for (int e = 0; e < EdgeCount(); ++e) {
        float ax, ay, bx, by;
        Edge(e, ax, ay, bx, by);
        const float ex = bx - ax, ey = by - ay;
        // Projects the point onto the edge: for (0, 0)-(10, 0) and the point (12, 3), t is 1.2,
        // clamped to 1, giving 4 + 9 = 13.
        float t = ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey);
        if (!(t >= 0.0f)) t = 0.0f;  // also a zero-length edge, where t is undefined
        else if (t > 1.0f) t = 1.0f;
        const float cx = ax + ex * t - x, cy = ay + ey * t - y;
        best = std::min(best, cx * cx + cy * cy);
    }
    return best;
}

bool TZoneShape::Encloses(float x, float y) const {
    return InsideByWinding(zone_.area.data(), vertices_, zone_.offsetX, zone_.offsetY, x, y);
}

bool TZoneShape::Holds(float x, float y, float tolerance) const {
    switch (zone_.style) {
        case TZone::FILL: return Encloses(x, y);
        case TZone::HOLE: return !Encloses(x, y);
        default: return DistanceSquared(x, y) <= tolerance * tolerance;
    }
}

bool TZoneShape::MeetsBox(float minX, float minY, float maxX, float maxY) const {
    for (int e = 0; e < EdgeCount(); ++e) {
        float ax, ay, bx, by;
        Edge(e, ax, ay, bx, by);
        if (SegmentMeetsBox(ax, ay, bx, by, minX, minY, maxX, maxY)) return true;
    }
    // No edge meets the box: it lies wholly on one side of the outline, so any corner
    // tells which.
    if (zone_.style == TZone::FILL) return Encloses(minX, minY);
    if (zone_.style == TZone::HOLE) return !Encloses(minX, minY);
    return false;
}

bool TZoneShape::MayMeet(float x, float y, float size) const {
    if (!zone_.quadTree) return true;
    // Outside the tree's root box only a HOLE's solid surroundings remain.
    const int outside = zone_.style == TZone::HOLE ? 1 : 0;
    return zone_.quadTree->Collide(zone_.offsetX, zone_.offsetY, x, y, size, outside) != 0;
}

bool SegmentMeetsBox(float ax, float ay, float bx, float by, float minX, float minY, float maxX, float maxY) {
    // Clips the segment's parameter range slab by slab; end points and box edges count.
    float t0 = 0.0f, t1 = 1.0f;
    const float d[2] = {bx - ax, by - ay}, a[2] = {ax, ay}, lo[2] = {minX, minY}, hi[2] = {maxX, maxY};
    for (int axis = 0; axis < 2; ++axis) {
        // A segment parallel to this slab would divide by zero; it either misses outright or
        // leaves the range unchanged.
        if (d[axis] == 0.0f) {
            if (a[axis] < lo[axis] || a[axis] > hi[axis]) return false;
            continue;
        }
        // From (-2, 1) to (2, 1) against the box (0, 0)-(4, 4), x gives 0.5 and 1.5, so 0.5 to 1
        // remains and the segment meets the box.
        float ta = (lo[axis] - a[axis]) / d[axis], tb = (hi[axis] - a[axis]) / d[axis];
        // A segment running towards smaller coordinates reaches the high side first; the swap
        // keeps ta as the entry.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace pliant
