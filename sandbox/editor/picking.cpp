/*
 * Answers hit tests by scanning the document's slots and vertices directly, with no index to keep
 * in step. Zone tests go through ZoneVertexInWorld, so picking uses the same transform that
 * ZonePointFromWorld undoes.
 */
#include <sandbox/editor/picking.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pliant::editor {

int MassAt(const EditBody& body, float x, float y) {
    // Runs from the highest slot down so that the first hit is the topmost disc and the scan can
    // stop there.
    for (int s = static_cast<int>(body.masses.size()) - 1; s >= 0; --s) {
        const EditMass* m = RowAt(body.masses, s);
        if (!m) continue;
        const float dx = x - m->x, dy = y - m->y;
        // Comparing squares spares a root; a point exactly on the rim counts as a hit.
        if (dx * dx + dy * dy <= m->radius * m->radius) return s;
    }
    return -1;
}

std::vector<int> MassesInBox(const EditBody& body, float x0, float y0, float x1, float y1) {
    const float left = std::min(x0, x1), right = std::max(x0, x1);
    const float top = std::min(y0, y1), bottom = std::max(y0, y1);
    std::vector<int> inside;
    for (int s = 0; s < static_cast<int>(body.masses.size()); ++s) {
        const EditMass* m = RowAt(body.masses, s);
        if (m && m->x >= left && m->x <= right && m->y >= top && m->y <= bottom) inside.push_back(s);
    }
    return inside;
}

// The zone's vertex transform: scale, then turn by the zone's angle about its origin,
// then move to its position (y down, so a positive angle turns clockwise on screen).
bool ZoneVertexInWorld(const EditZone& zone, int index, float& x, float& y) {
    // Tests the offset of the y value, so a lone trailing x is no vertex: index 2 needs offset 5,
    // hence at least 6 floats.
    if (index < 0 || static_cast<std::size_t>(2 * index + 1) >= zone.vertices.size()) return false;
    const double sx = zone.vertices[2 * index] * static_cast<double>(zone.scaleX);
    const double sy = zone.vertices[2 * index + 1] * static_cast<double>(zone.scaleY);
    const double a = zone.angle * std::numbers::pi / 180.0;
    x = static_cast<float>(sx * std::cos(a) - sy * std::sin(a) + zone.offsetX);
    y = static_cast<float>(sx * std::sin(a) + sy * std::cos(a) + zone.offsetY);
    return true;
}

bool ZonePointFromWorld(const EditZone& zone, float x, float y, float& zoneX, float& zoneY) {
    if (zone.scaleX == 0.0f || zone.scaleY == 0.0f) return false;
    const double dx = static_cast<double>(x) - zone.offsetX, dy = static_cast<double>(y) - zone.offsetY;
    const double a = zone.angle * std::numbers::pi / 180.0;
    // Undoes the steps in reverse: offset, turn, then scale. With scale 2, angle 90 and offset
    // (10, 0), vertex (1, 0) stands at (10, 2); from there dx is 0 and dy 2, which gives (1, 0)
    // again.
    zoneX = static_cast<float>((dx * std::cos(a) + dy * std::sin(a)) / zone.scaleX);
    zoneY = static_cast<float>((-dx * std::sin(a) + dy * std::cos(a)) / zone.scaleY);
    return std::isfinite(zoneX) && std::isfinite(zoneY);
}

int ZoneVertexAt(const EditZone& zone, float x, float y, float reach) {
    int nearest = -1;
    float best = reach * reach;
    for (int k = 0; 2 * k + 1 < static_cast<int>(zone.vertices.size()); ++k) {
        float vx = 0.0f, vy = 0.0f;
        ZoneVertexInWorld(zone, k, vx, vy);
        const float d = (vx - x) * (vx - x) + (vy - y) * (vy - y);
        // Starting best at the squared reach makes one test serve for both range and nearness.
        // Equality passes, so a vertex exactly at `reach` counts and the later of two equally near
        // ones wins.
        if (d <= best) {
            best = d;
            nearest = k;
        }
    }
    return nearest;
}

}  // namespace pliant::editor
