#pragma once

namespace pliant {

class TMass;
class TPhysics;
struct TTableSide;

/// Puts `m` back inside the world's bounds, reporting each wall it was pushed out of
/// and slowing its motion along that wall by the friction of both.
void HoldInBounds(TPhysics& w, TMass& m);

/// The same on values a pass keeps in the grid's table, for a mass of `radius`: the
/// same arithmetic, without the events, which nothing can observe where this is used.
void HoldInBounds(const TPhysics& w, TTableSide& side, float radius);

}  // namespace pliant
