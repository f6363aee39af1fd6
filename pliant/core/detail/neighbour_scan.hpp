#pragma once

#include <algorithm>

#include <pliant/core/grid.hpp>
#include <pliant/core/split/split_table.hpp>

namespace pliant {

class TMass;

/// The cells around a mass's cell, clipped to the `gridsize` cells per side in use:
/// columns xFirst .. xLast, rows yFirst .. yLast.
struct TNeighbourhood {
    int xFirst, xLast, yFirst, yLast;

    TNeighbourhood(int gx, int gy, int gridsize) {
        const int side = std::clamp(gridsize, 1, TGrid::SIDE);
        xFirst = std::max(gx, 1) - 1;
        xLast = std::min(gx, side - 2) + 1;
        yFirst = std::max(gy, 1) - 1;
        yLast = std::min(gy, side - 2) + 1;
    }
};

/// True when this processor can test eight neighbours at a time (AVX2).
bool ProcessorHasWideLanes();

/// Eight lanes when `wanted` and the processor has them.
inline bool WideScan(bool wanted) { return wanted && ProcessorHasWideLanes(); }

/// Where a scan takes the values of the masses it meets, and where its contacts leave
/// them.
enum class TScanValues {
    /// The grid's copies are current; contacts change the masses, and the copies of
    /// both are brought up to date after each.
    COPIES,
    /// As COPIES, first prefetching the neighbours that may be partners (testing them
    /// twice for it): worth it where the masses no longer fit the caches.
    COPIES_PREFETCHING,
    /// The table's entries hold the masses' values for the whole pass, m's own entry
    /// among them, whose values the scan takes rather than m's: contacts change only the
    /// entries, and the pass copies them back into the masses at its end. No event is
    /// made.
    TABLE,
};

/// What the scans of a step did, for the step's profile.
struct TScanCounts {
    long pairsTested = 0;  ///< listed neighbours looked at (all but the mass itself)
    long contacts = 0;     ///< pairs that overlapped and were separated
};

/// How a scan runs: its values, eight lanes or one (the same results; `WideScan` says
/// which the settings and the processor allow, once per pass), and where it
/// counts what it did (null: it counts nothing). With TABLE values, `motion` holds the
/// rest of each entry's values (see `TSplitTable`).
struct TScan {
    TScanValues values;
    bool wide;
    TScanCounts* counts;
    TSplitTable::Motion* motion = nullptr;
};

/// Collides `m` with every mass listed in the cells of `n`, column by column, each
/// cell's list in filing order: the grid broad phase of the fast step, where nothing
/// but the library's own code runs. `own` is m's entry in the grid, holding m's values
/// (as re-filing leaves it); a contact that moves m copies them again. Neighbours are
/// tested on the grid's copies of their values, sixteen at a time in two sets of eight
/// lanes where allowed; only a neighbour that may overlap is touched.
void CollideWithNeighbours(TGrid& grid, TMass& m, int own, const TNeighbourhood& n, const TScan& scan);

}  // namespace pliant
