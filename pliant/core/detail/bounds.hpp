#pragma once

#include <pliant/core/detail/contact.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>

namespace pliant {

/// True when a disc of radius `r` at (x, y) lies within the world's bounds, so that
/// holding it there changes nothing.
inline bool WithinBounds(const TPhysics& w, float x, float y, float r) {
    return !(x < w.boundsMinX + r) & !(x > w.boundsMaxX - r) & !(y < w.boundsMinY + r) & !(y > w.boundsMaxY - r);
}

/// `HoldInBounds` for a mass found outside the bounds.
void PushBackInBounds(TPhysics& w, TMass& m);
/// `HoldInBounds` on a table entry found outside the bounds.
void PushBackInBounds(const TPhysics& w, TTableSide& side, float radius);

/// Puts `m` back inside the world's bounds, reporting each wall it was pushed out of
/// and slowing its motion along that wall by the friction of both. Almost every mass is
/// inside: that test is inline, the push a call.
inline void HoldInBounds(TPhysics& w, TMass& m) {
    if (!WithinBounds(w, m.posX, m.posY, m.radius)) PushBackInBounds(w, m);
}

/// The same on values a pass keeps in the grid's table, for a mass of `radius`: the
/// same arithmetic, without the events, which nothing can observe where this is used.
inline void HoldInBounds(const TPhysics& w, TTableSide& side, float radius) {
    if (!WithinBounds(w, side.posX, side.posY, radius)) PushBackInBounds(w, side, radius);
}

}  // namespace pliant
