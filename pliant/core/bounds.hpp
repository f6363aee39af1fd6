#pragma once

namespace pliant {

class TMass;
class TPhysics;

/// Puts `m` back inside the world's bounds, reporting each wall it was pushed out of
/// and slowing its motion along that wall by the friction of both.
void HoldInBounds(TPhysics& w, TMass& m);

}  // namespace pliant
