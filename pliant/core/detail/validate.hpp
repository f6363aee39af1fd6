#pragma once
// Checks of the engine's invariants, for the validation build and for tests. Each
// check only reads, and returns an empty string when everything holds, else a
// sentence naming the first broken invariant, so that a test can look at it without
// the program stopping.

#include <string>

namespace pliant {

class TGrid;
class TPhysics;

/// The mass, constraint, zone and advanced-body registries: counts within the storage,
/// every occupied slot's object naming that slot, every free slot empty, below the
/// high-water mark and listed once, occupied and free slots adding up to the
/// high-water mark, and every registered mass and constraint holding a reference.
/// Needs no world.
std::string ValidateRegistries();

/// The grid of `w`: runs well formed and apart, their spare capacity past their masses holding
/// group 0, their number of entries the grid's count. For the current world also every
/// entry's mass linked to that entry's cell of this grid, and every filed registered
/// mass filed exactly once. The masses of any other world's grid may be gone, so only
/// the runs of such a grid are read.
std::string ValidateGrid(const TPhysics& w);

/// Every filed entry of `grid` holding its mass's position and radius, to the bit: what
/// a step that says so leaves, for the queries to read.
std::string ValidateGridCopies(const TGrid& grid);

/// The collision-event queue and pair table: the read position within the queue,
/// every queued and every recorded event present, every recorded event filed under
/// the pair of its two objects, and every queued event the one recorded for its pair.
/// Needs no world.
std::string ValidateEvents();

/// All of the above for the current world (registries and events also without a
/// world); the first failure.
std::string ValidateWorld();

#if defined(PLIANT_VALIDATE) && PLIANT_VALIDATE
/// Runs `ValidateWorld`, and `ValidateGridCopies` when the step says its copies are
/// current, and on a failure prints it and aborts: the end of every step in the
/// validation build.
void ValidateAfterStep(bool gridCopiesCurrent);
#else
/// Nothing outside the validation build.
inline void ValidateAfterStep(bool) {}
#endif

}  // namespace pliant
