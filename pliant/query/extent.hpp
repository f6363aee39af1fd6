#pragma once

#include <limits>

#include <pliant/platform/object.hpp>

namespace pliant {

class TBody;
class TZone;

/// An axis-aligned box in world units. A default box bounds nothing: its minimum lies
/// above its maximum, so adding anything to it gives exactly that thing's box.
struct TExtent {
    /// Left edge; +infinity while the box bounds nothing.
    float minX = std::numeric_limits<float>::infinity();
    /// Top edge; +infinity while the box bounds nothing.
    float minY = std::numeric_limits<float>::infinity();
    /// Right edge; -infinity while the box bounds nothing.
    float maxX = -std::numeric_limits<float>::infinity();
    /// Bottom edge; -infinity while the box bounds nothing.
    float maxY = -std::numeric_limits<float>::infinity();

    /// True while the box bounds nothing.
    bool IsEmpty() const { return !(minX <= maxX && minY <= maxY); }

    /// The box of the discs of the body's masses: those of its constraints and, for an
    /// advanced body, those of its mass table. Empty for none or a body without masses.
    static TExtent OfBody(const Ref<TBody>& body);
    /// The box of the zone's placed outline (`area` moved to the zone's origin). Empty
    /// for none or a zone without vertices.
    static TExtent OfZone(const Ref<TZone>& zone);
    /// The box of the discs of every active mass. Empty when there are none.
    static TExtent OfWorld();

    /// Widens the box over the disc at (x, y) of radius r. A disc with a coordinate that
    /// is not finite is left out; a radius below 0 or not a number counts as 0.
    void AddDisc(float x, float y, float r);
};

}  // namespace pliant
