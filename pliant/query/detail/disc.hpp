#pragma once

#include <algorithm>

#include <pliant/core/mass.hpp>

namespace pliant {

/// Squared distance from (x, y) to the centre of m's disc.
inline float CentreDistanceSquared(const TMass& m, float x, float y) {
    const float dx = m.posX - x, dy = m.posY - y;
    return dx * dx + dy * dy;
}

/// Whether m's disc, edge included, holds (x, y); a negative radius holds nothing.
inline bool DiscHolds(const TMass& m, float x, float y) {
    return m.radius >= 0.0f && CentreDistanceSquared(m, x, y) <= m.radius * m.radius;
}

/// Whether m's disc, edge included, meets the closed box.
inline bool DiscMeetsBox(const TMass& m, float minX, float minY, float maxX, float maxY) {
    return DiscHolds(m, std::clamp(m.posX, minX, maxX), std::clamp(m.posY, minY, maxY));
}

}  // namespace pliant
