#pragma once
// Caller code that runs inside the step: zone collision responses, collision-event
// hooks and contact hooks, each changing the world in a way the input chooses when it
// is made. What they do depends only on what they are given, never on the input read
// later, so that stepping twice from one snapshot runs them the same way.

#include <pliant/zones/zone.hpp>

#include "api_program.hpp"

namespace pliant::fuzz {

/// A zone collision response: the default push or none, then one change to the world.
/// It never replaces a zone's response nor restores a snapshot: either frees the
/// response that is running, a fault being mended apart from this fuzzer.
TZone::Response SomeResponse(ApiProgram& p);

/// Adds a hook to the collision-event chain or to the contact chain, and keeps its
/// handle in `p` to take it out at the program's end.
void AddSomeHook(ApiProgram& p);

}  // namespace pliant::fuzz
