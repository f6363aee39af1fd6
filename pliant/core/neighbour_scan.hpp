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

/// Collides `m` with every mass listed in the cells of `n`, column by column, each
/// cell's list in filing order: the grid broad phase of a step, for when nothing but
/// the library's own code can run. `own` is m's entry in the grid.
///
/// Neighbours are tested on the grid's copies of their values, eight at a time where
/// the processor allows; only a neighbour that may overlap is touched, and the copies
/// of both masses are brought up to date after each contact. `copiesCurrent` false
/// says that caller code ran since the copies were made: each is then taken afresh
/// from its mass before its test. `askAhead` first asks for the memory of the
/// neighbours that may be partners, testing them twice for it: worth it where the
/// masses no longer fit the caches.
void CollideWithNeighbours(TGrid& grid, TMass& m, int own, const TNeighbourhood& n, bool copiesCurrent,
                           bool askAhead);

}  // namespace pliant
