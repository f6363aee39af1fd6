#include <pliant/debug/debug_draw.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include <pliant/core/constraint.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/platform/gfx.hpp>
#include <pliant/zones/zone.hpp>

namespace pliant::debug {
namespace {

// A constraint is drawn fully red (or blue) from this much stretch (or squeeze) on.
constexpr float FULL_STRAIN = 0.25f;
// Event dots stay visible however far the view is zoomed out.
constexpr float MIN_EVENT_PIXELS = 3.0f;

struct Colour {
    int r, g, b;
};

constexpr Colour GRID_COLOUR{70, 90, 150};
constexpr Colour QUADTREE_COLOUR{0, 170, 170};
constexpr Colour BOUNDS_COLOUR{255, 220, 0};
constexpr Colour MASS_COLOUR{235, 235, 235};
constexpr Colour FROZEN_COLOUR{128, 128, 128};
constexpr Colour EVENT_COLOUR{255, 0, 255};

void Paint(Colour c, float alpha, int blend) {
    gfx::SetColor(c.r, c.g, c.b);
    gfx::SetAlpha(alpha);
    gfx::SetBlend(blend);
}

// A zone's 0..1 channel as 0..255; a value read from a file may be anything.
int Channel(float factor) {
    const float v = factor * 255.0f;
    if (!(v > 0.0f)) return 0;
    if (v >= 255.0f) return 255;
    return static_cast<int>(v);
}

// Green at rest, toward red when stretched, toward blue when compressed.
Colour StressColour(float length, float restLength) {
    float strain = restLength > 0.0f ? (length - restLength) / restLength : (length > 0.0f ? 1.0f : 0.0f);
    strain = std::clamp(strain / FULL_STRAIN, -1.0f, 1.0f);  // NaN stays NaN and reads as rest below
    if (strain > 0.0f) return {static_cast<int>(255.0f * strain), static_cast<int>(255.0f * (1.0f - strain)), 0};
    if (strain < 0.0f) return {0, static_cast<int>(255.0f * (1.0f + strain)), static_cast<int>(-255.0f * strain)};
    return {0, 255, 0};
}

// The state DrawWorld changes, kept to be put back.
class SavedState {
public:
    SavedState() : state_(gfx::CurrentState()) {}
    ~SavedState() {
        gfx::SetColor(state_.red, state_.green, state_.blue);
        gfx::SetAlpha(state_.alpha);
        gfx::SetBlend(state_.blend);
        gfx::SetRotation(state_.rotation);
        gfx::SetScale(state_.scaleX, state_.scaleY);
        gfx::SetOrigin(state_.originX, state_.originY);
    }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    gfx::State state_;
};

void DrawGrid(const TPhysics& w) {
    if (w.shiftgrid.Count() == 0 || !(w.ratiox > 0.0f) || !(w.ratioy > 0.0f)) return;
    Paint(GRID_COLOUR, 0.35f, gfx::BLEND_ALPHA);
    // Every cell, not only the first gridsize per side: a smaller grid size leaves
    // masses in outer cells until they are filed again.
    const float cellW = 1.0f / w.ratiox, cellH = 1.0f / w.ratioy;
    for (int gx = 0; gx < TGrid::SIDE; ++gx)
        for (int gy = 0; gy < TGrid::SIDE; ++gy)
            if (w.shiftgrid.SpanOf(TGrid::CellAt(gx, gy)).size > 0)
                TPhysics::DrawRect(static_cast<float>(gx) * cellW, static_cast<float>(gy) * cellH, cellW, cellH);
}

// The backend is the caller's code and may change the world while it draws: every
// walk below reads the table's length afresh, holds what it draws and copies what it
// reads in a loop.
template <class T, class Fn>
void ForEachActive(const std::vector<Ref<T>>& table, Fn draw) {
    for (std::size_t k = 0; k < table.size(); ++k)
        if (const Ref<T> object = table[k]) draw(*object);
}

void DrawQuadTrees() {
    Paint(QUADTREE_COLOUR, 0.3f, gfx::BLEND_ALPHA);
    ForEachActive(TZone::activeArray, [](const TZone& zone) {
        if (const Ref<TQuadTree> tree = zone.quadTree) tree->Draw(zone.offsetX, zone.offsetY, 1);
    });
}

void DrawZone(const TZone& zone) {
    if (zone.style < TZone::LINE || zone.style > TZone::HOLE) return;
    const Colour colour{Channel(zone.red), Channel(zone.green), Channel(zone.blue)};
    const std::vector<float> v = zone.area;
    const float offsetX = zone.offsetX, offsetY = zone.offsetY;
    const int n = static_cast<int>(v.size() / 2);
    if (zone.style == TZone::FILL) {
        Paint(colour, 0.5f, gfx::BLEND_ALPHA);
        TPhysics::DrawPoly(v, offsetX, offsetY);
    }
    Paint(colour, 1.0f, gfx::BLEND_SOLID);
    const int segments = zone.style == TZone::LINE ? n - 1 : (n >= 2 ? n : 0);
    for (int k = 0; k < segments; ++k) {
        const int next = (k + 1) % n;
        TPhysics::DrawLine(v[2 * k] + offsetX, v[2 * k + 1] + offsetY, v[2 * next] + offsetX,
                           v[2 * next + 1] + offsetY);
    }
}

void DrawZones() { ForEachActive(TZone::activeArray, DrawZone); }

void DrawBounds(const TPhysics& w) {
    Paint(BOUNDS_COLOUR, 1.0f, gfx::BLEND_SOLID);
    TPhysics::DrawLine(w.boundsMinX, w.boundsMinY, w.boundsMaxX, w.boundsMinY);
    TPhysics::DrawLine(w.boundsMaxX, w.boundsMinY, w.boundsMaxX, w.boundsMaxY);
    TPhysics::DrawLine(w.boundsMaxX, w.boundsMaxY, w.boundsMinX, w.boundsMaxY);
    TPhysics::DrawLine(w.boundsMinX, w.boundsMaxY, w.boundsMinX, w.boundsMinY);
}

void DrawDisc(float x, float y, float radius) {
    TPhysics::DrawOval(x - radius, y - radius, 2.0f * radius, 2.0f * radius);
}

void DrawMasses() {
    ForEachActive(TMass::activeArray, [](const TMass& m) {
        Paint(m.frozen ? FROZEN_COLOUR : MASS_COLOUR, 0.6f, gfx::BLEND_ALPHA);
        DrawDisc(m.posX, m.posY, m.radius);
    });
}

void DrawConstraints() {
    ForEachActive(TConstraint::activeArray, [](const TConstraint& c) {
        if (c.m.size() < 2 || !c.m[0] || !c.m[1]) return;
        const TMass& a = *c.m[0];
        const TMass& b = *c.m[1];
        const float length = std::hypot(b.posX - a.posX, b.posY - a.posY);
        Paint(StressColour(length, c.restLength), 1.0f, gfx::BLEND_SOLID);
        TPhysics::DrawLine(a.posX, a.posY, b.posX, b.posY);
    });
}

struct EventDot {
    float x, y, force;
    bool operator<(const EventDot& o) const {
        return x != o.x ? x < o.x : (y != o.y ? y < o.y : force < o.force);
    }
};

void DrawEvents(const TPhysics& w) {
    // The pair table holds the step's events, polled ones included, until the next
    // flush; its order follows addresses, so the dots are sorted for a stable picture.
    std::vector<EventDot> dots;
    dots.reserve(TColEvent::eventPairs.size());
    for (const auto& [pair, event] : TColEvent::eventPairs)
        if (event) dots.push_back({event->x, event->y, event->force});
    std::sort(dots.begin(), dots.end());
    const float scale = std::fabs(w.drawScale);
    const float minRadius = scale > 0.0f ? MIN_EVENT_PIXELS / scale : 0.0f;
    Paint(EVENT_COLOUR, 0.8f, gfx::BLEND_ALPHA);
    for (const EventDot& d : dots) DrawDisc(d.x, d.y, d.force > minRadius ? d.force : minRadius);
}

}  // namespace

int DrawWorld(int flags) {
    if (!TPhysics::world || (flags & DRAW_ALL) == 0) return 0;
    const Ref<TPhysics> held = TPhysics::world;
    const TPhysics& w = *held;
    const SavedState saved;
    // The view alone places everything: the caller's transform would move it off.
    gfx::SetRotation(0.0f);
    gfx::SetScale(1.0f, 1.0f);
    gfx::SetOrigin(0.0f, 0.0f);
    if (flags & DRAW_GRID) DrawGrid(w);
    if (flags & DRAW_QUADTREES) DrawQuadTrees();
    if (flags & DRAW_ZONES) DrawZones();
    if (flags & DRAW_BOUNDS) DrawBounds(w);
    if (flags & DRAW_MASSES) DrawMasses();
    if (flags & DRAW_CONSTRAINTS) DrawConstraints();
    if (flags & DRAW_EVENTS) DrawEvents(w);
    return 0;
}

}  // namespace pliant::debug
