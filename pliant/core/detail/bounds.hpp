#pragma once

#include <pliant/core/physics.hpp>

namespace pliant {

class TMass;
struct TTableSide;

/// True when a disc of radius `r` at (x, y) lies within the world's bounds, so that
/// `HoldInBounds` would change nothing: its own first comparisons, inline, where almost
/// every mass passes them.
inline bool WithinBounds(const TPhysics& w, float x, float y, float r) {
    return !(x < w.boundsMinX + r) & !(x > w.boundsMaxX - r) & !(y < w.boundsMinY + r) & !(y > w.boundsMaxY - r);
}

/// Puts `m` back inside the world's bounds, reporting each wall it was pushed out of
/// and slowing its motion along that wall by the friction of both.
void HoldInBounds(TPhysics& w, TMass& m);

/// The same on values a pass keeps in the grid's table, for a mass of `radius`: the
/// same arithmetic, without the events, which nothing can observe where this is used.
void HoldInBounds(const TPhysics& w, TTableSide& side, float radius);

}  // namespace pliant
