#include <pliant/core/bounds.hpp>

#include <cmath>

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

}  // namespace

void HoldInBounds(TPhysics& w, TMass& m) {
    const float r = m.radius;
    if (m.posX < w.boundsMinX + r) {
        const float d = (w.boundsMinX + r) - m.posX;
        m.posX = w.boundsMinX + r;
        TColEvent::Report(m, &w, w.boundsMinX, m.posY, d, TColEvent::MASS_BOUNDS);
        wallFriction(m.posY, m.oldPosY, d, m.friction, w.friction);
    } else if (m.posX > w.boundsMaxX - r) {
        const float d = m.posX - (w.boundsMaxX - r);
        m.posX = w.boundsMaxX - r;
        TColEvent::Report(m, &w, w.boundsMaxX, m.posY, d, TColEvent::MASS_BOUNDS);
        wallFriction(m.posY, m.oldPosY, d, m.friction, w.friction);
    }
    if (m.posY < w.boundsMinY + r) {
        const float d = (w.boundsMinY + r) - m.posY;
        m.posY = w.boundsMinY + r;
        TColEvent::Report(m, &w, m.posX, w.boundsMinY, d, TColEvent::MASS_BOUNDS);
        wallFriction(m.posX, m.oldPosX, d, m.friction, w.friction);
    } else if (m.posY > w.boundsMaxY - r) {
        const float d = m.posY - (w.boundsMaxY - r);
        m.posY = w.boundsMaxY - r;
        TColEvent::Report(m, &w, m.posX, w.boundsMaxY, d, TColEvent::MASS_BOUNDS);
        wallFriction(m.posX, m.oldPosX, d, m.friction, w.friction);
    }
}

}  // namespace pliant
