#include <pliant/core/bounds.hpp>

#include <cmath>

#include <pliant/core/contact.hpp>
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

// Pushes `body` (a mass, or its values in the grid's table) back inside, calling
// `report(x, y, depth)` for each wall after the push and before the friction.
template <class Body, class Report>
void holdInBounds(const TPhysics& w, Body& body, float r, Report report) {
    if (body.posX < w.boundsMinX + r) {
        const float d = (w.boundsMinX + r) - body.posX;
        body.posX = w.boundsMinX + r;
        report(w.boundsMinX, body.posY, d);
        wallFriction(body.posY, body.oldPosY, d, body.friction, w.friction);
    } else if (body.posX > w.boundsMaxX - r) {
        const float d = body.posX - (w.boundsMaxX - r);
        body.posX = w.boundsMaxX - r;
        report(w.boundsMaxX, body.posY, d);
        wallFriction(body.posY, body.oldPosY, d, body.friction, w.friction);
    }
    if (body.posY < w.boundsMinY + r) {
        const float d = (w.boundsMinY + r) - body.posY;
        body.posY = w.boundsMinY + r;
        report(body.posX, w.boundsMinY, d);
        wallFriction(body.posX, body.oldPosX, d, body.friction, w.friction);
    } else if (body.posY > w.boundsMaxY - r) {
        const float d = body.posY - (w.boundsMaxY - r);
        body.posY = w.boundsMaxY - r;
        report(body.posX, w.boundsMaxY, d);
        wallFriction(body.posX, body.oldPosX, d, body.friction, w.friction);
    }
}

}  // namespace

void HoldInBounds(TPhysics& w, TMass& m) {
    holdInBounds(w, m, m.radius, [&](float x, float y, float depth) {
        TColEvent::Report(m, &w, x, y, depth, TColEvent::MASS_BOUNDS);
    });
}

void HoldInBounds(const TPhysics& w, TTableSide& side, float radius) {
    holdInBounds(w, side, radius, [](float, float, float) {});
}

}  // namespace pliant
