#pragma once

#include <pliant/zones/zone.hpp>

namespace pliant {

/// A zone's outline as placed in the world, read edge by edge: the geometry the
/// queries test zones with.
class TZoneShape {
public:
    /// The shape of `zone`; `Usable()` is false for a style outside the four or fewer
    /// than two vertices, which no query meets.
    explicit TZoneShape(const TZone& zone);

    /// True when the zone has a shape to query.
    bool Usable() const { return usable_; }
    /// Edges in the outline: the closing edge included unless the style is LINE.
    int EdgeCount() const { return closed_ ? vertices_ : vertices_ - 1; }
    /// The ends of edge `e` (0 .. EdgeCount() - 1) in world units; edge e runs from
    /// vertex e to the next one.
    void Edge(int e, float& ax, float& ay, float& bx, float& by) const;

    /// Squared distance from (x, y) to the nearest point of the outline.
    float DistanceSquared(float x, float y) const;
    /// Whether the closed outline winds around (x, y).
    bool Encloses(float x, float y) const;
    /// Whether (x, y) lies in the zone's area: inside a FILL, outside a HOLE, within
    /// `tolerance` of a LINE or LOOP outline.
    bool Holds(float x, float y, float tolerance) const;
    /// Whether the outline or the solid area meets the closed box.
    bool MeetsBox(float minX, float minY, float maxX, float maxY) const;
    /// Whether the zone's quadtree leaves any chance that the closed square (x, y, size)
    /// meets the zone's outline or area; true when the zone has no tree to ask.
    bool MayMeet(float x, float y, float size) const;

private:
    const TZone& zone_;
    bool usable_;
    bool closed_;
    int vertices_;
};

/// Whether the segment (ax, ay)-(bx, by) meets the closed box.
bool SegmentMeetsBox(float ax, float ay, float bx, float by, float minX, float minY, float maxX, float maxY);

}  // namespace pliant
