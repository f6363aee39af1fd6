#include <pliant/core/detail/bounds.hpp>

#include <cmath>

#include <pliant/core/detail/contact.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>

namespace pliant {
namespace {

// Friction of a mass sliding along a wall it was pushed `depth` out of: the motion
// along the wall shrinks by the limit, or stops when it is smaller.
void wallFriction(float& pos, float& old, float depth, float massFriction, float worldFriction) {
    const float limit = depth * (massFriction + worldFriction) * 0.5f;
    const float v = pos - old;
    if (limit > std::fabs(v)) {
        old = pos;
    } else {
        const float sign = v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
        old = old + limit * sign;
    }
}

// Pushes `pos` back between low + r and high - r. True when it had to: `depth` is then
// how far, `wall` the bound it was pushed from and `away` the way it was pushed (+1
// toward high, -1 toward low).
bool pushInside(float& pos, float low, float high, float r, float& depth, float& wall, float& away) {
    if (pos < low + r) {
        depth = (low + r) - pos;
        pos = low + r;
        wall = low;
        away = 1.0f;
        return true;
    }
    if (pos > high - r) {
        depth = pos - (high - r);
        pos = high - r;
        wall = high;
        away = -1.0f;
        return true;
    }
    return false;
}

// Pushes `body` (a mass, or its values in the grid's table) back inside, calling
// `report(x, y, depth, nx, ny)` for each wall after the push and before the friction.
template <class Body, class Report>
void holdInBounds(const TPhysics& w, Body& body, float r, Report report) {
    float depth, wall, away;
    if (pushInside(body.posX, w.boundsMinX, w.boundsMaxX, r, depth, wall, away)) {
        report(wall, body.posY, depth, away, 0.0f);
        wallFriction(body.posY, body.oldPosY, depth, body.friction, w.friction);
    }
    if (pushInside(body.posY, w.boundsMinY, w.boundsMaxY, r, depth, wall, away)) {
        report(body.posX, wall, depth, 0.0f, away);
        wallFriction(body.posX, body.oldPosX, depth, body.friction, w.friction);
    }
}

}  // namespace

void PushBackInBounds(TPhysics& w, TMass& m) {
    holdInBounds(w, m, m.radius, [&](float x, float y, float depth, float nx, float ny) {
        TColEvent::Report(m, &w, x, y, depth, TColEvent::MASS_BOUNDS, nx, ny);
    });
}

void PushBackInBounds(const TPhysics& w, TTableSide& side, float radius) {
    holdInBounds(w, side, radius, [](float, float, float, float, float) {});
}

}  // namespace pliant
