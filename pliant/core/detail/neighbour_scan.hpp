#pragma once

#include <pliant/core/grid.hpp>

namespace pliant {

class TMass;

/// The cells around a mass's cell, clipped to the `gridsize` cells per side in use:
/// columns xFirst .. xLast, rows yFirst .. yLast.
struct TNeighbourhood {
    int xFirst, xLast, yFirst, yLast;

    TNeighbourhood(int gx, int gy, int gridsize);
};

/// Whether the scan tests eight neighbours at a time, which it does by default where
/// the processor can (AVX2); off, it tests them one at a time. The results are the same.
extern bool WideNeighbourScan;

/// Where a scan takes the values of the masses it meets, and where its contacts leave
/// them.
enum class TScanValues {
    /// Caller code ran since the grid's copies were made: each is taken afresh from its
    /// mass before its test; contacts change the masses.
    FRESH_COPIES,
    /// The grid's copies are current; contacts change the masses, and the copies of
    /// both are brought up to date after each.
    COPIES,
    /// As COPIES, first asking for the memory of the neighbours that may be partners
    /// (testing them twice for it): worth it where the masses no longer fit the caches.
    COPIES_ASKING_AHEAD,
    /// The table's entries hold the masses' values for the whole pass
    /// (`TGrid::RefreshWhole`), m's own entry among them, whose values the scan takes
    /// rather than m's: contacts change only the entries, and the pass copies them back
    /// into the masses at its end. No event is made.
    TABLE,
};

/// Collides `m` with every mass listed in the cells of `n`, column by column, each
/// cell's list in filing order: the grid broad phase of a step, for when nothing but
/// the library's own code can run. `own` is m's entry in the grid. Neighbours are
/// tested on the grid's copies of their values, eight at a time where the processor
/// allows; only a neighbour that may overlap is touched.
void CollideWithNeighbours(TGrid& grid, TMass& m, int own, const TNeighbourhood& n, TScanValues values);

}  // namespace pliant
