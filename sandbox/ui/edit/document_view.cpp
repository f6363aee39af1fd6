/*
 * Finds the world rectangle a view needs to hold the document, by growing an extent over mass
 * discs and zone vertices and turning it into a centre and a size.
 */
#include <sandbox/ui/edit/document_view.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include <sandbox/editor/picking.hpp>

namespace sandbox {

using namespace pliant::editor;

namespace {

// The part of the rectangle that is still empty grows to take in a point.
struct Extent {
    // Starting from plus and minus infinity lets the first point taken set all four sides; minX
    // must stay first, since the others are initialised from it.
    float minX = std::numeric_limits<float>::infinity(), minY = minX;
    float maxX = -minX, maxY = -minX;
    void Take(float x, float y, float r = 0.0f) {
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(r)) return;
        minX = std::min(minX, x - r), minY = std::min(minY, y - r);
        maxX = std::max(maxX, x + r), maxY = std::max(maxY, y + r);
    }
    bool Empty() const { return !(minX <= maxX); }
};

}  // namespace

SceneView DocumentView(const Document& doc, float playWidth, float playHeight, float minimum) {
    Extent e;
    for (const auto& m : doc.body.masses) {
        if (m) e.Take(m->x, m->y, std::fabs(m->radius));
    }
    for (const EditZone& zone : doc.zones) {
        for (int k = 0; 2 * k + 1 < static_cast<int>(zone.vertices.size()); ++k) {
            float x = 0, y = 0;
            ZoneVertexInWorld(zone, k, x, y);
            e.Take(x, y);
        }
    }
    if (e.Empty()) return {playWidth / 2, playHeight / 2, playWidth, playHeight};
    // Content spanning 400 by 100 gives about 460 by 300 when the minimum is 300.
    const float margin = 1.15f;
    return {(e.minX + e.maxX) / 2, (e.minY + e.maxY) / 2, std::max((e.maxX - e.minX) * margin, minimum),
            std::max((e.maxY - e.minY) * margin, minimum)};
}

}  // namespace sandbox
