#pragma once

#include <cmath>

#include <pliant/core/constraint.hpp>

namespace pliant {

/// One relaxation of the distance constraint `c`: moves its masses along the line
/// between them by `stiffness` of the length error, shared by weight; a frozen mass
/// stays and the other takes all of it. What `TConstraint::Satisfy` does, inline here
/// so that the step's constraint loop spares a call for each constraint.
inline void RelaxDistance(TConstraint& c) {
    if (c.m.size() < 2 || !c.m[0] || !c.m[1]) return;
    TMass& a = *c.m[0];
    TMass& b = *c.m[1];
    if (a.frozen && b.frozen) return;
    const float dx = a.posX - b.posX;
    const float dy = a.posY - b.posY;
    float length = std::sqrt(dx * dx + dy * dy);
    if (!(length >= 0.0001f)) length = 0.0001f;
    const float correction = (length - c.restLength) * c.stiffness;
    const float ux = dx / length;
    const float uy = dy / length;
    if (a.frozen) {
        b.posX = b.posX + ux * correction;
        b.posY = b.posY + uy * correction;
    } else if (b.frozen) {
        a.posX = a.posX - ux * correction;
        a.posY = a.posY - uy * correction;
    } else {
        const float w = a.mass + b.mass;
        const float shareA = b.mass / w;
        const float shareB = a.mass / w;
        a.posX = a.posX - ux * correction * shareA;
        a.posY = a.posY - uy * correction * shareA;
        b.posX = b.posX + ux * correction * shareB;
        b.posY = b.posY + uy * correction * shareB;
    }
}

}  // namespace pliant
