#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pliant {

class TMass;

/// One cell of the spatial grid: an intrusive list of masses in filing order. The
/// links live in the masses themselves, so filing never allocates.
struct TGridCell {
    TMass* first = nullptr;
    TMass* last = nullptr;
};

/// A mass's entry in its cell's list. It is followed only while `generation` names
/// the grid of the current world; an entry in the grid of a replaced or freed world is
/// stale and is forgotten, never followed.
struct TGridLink {
    TMass* prev = nullptr;
    TMass* next = nullptr;
    TGridCell* cell = nullptr;
    std::uint64_t generation = 0;
};

/// The world's spatial grid: SIDE x SIDE cell lists, of which the world uses the
/// first `gridsize` per side. Cells are stored column by column, so the cells a
/// neighbourhood scan walks in its inner loop are adjacent in memory.
class TGrid {
public:
    static constexpr int SIDE = 128;

    /// A grid of empty cells with a generation of its own.
    TGrid();
    /// A grid that goes away stops being live.
    ~TGrid();
    TGrid(const TGrid&) = delete;
    TGrid& operator=(const TGrid&) = delete;

    /// Cell (gx, gy); both must lie in 0 .. SIDE - 1.
    TGridCell& Cell(int gx, int gy) { return cells[static_cast<std::size_t>(gx) * SIDE + gy]; }

    /// Makes this the grid that mass links may follow (the current world's grid).
    void MakeLive() { liveGeneration = generation; }
    /// No grid is live: every filed mass is stale (no current world).
    static void NoneLive() { liveGeneration = 0; }

    /// True when `m` is filed in the live grid.
    static bool IsFiled(const TMass& m);

    /// Appends `m` at the end of `cell`, which must belong to the live grid; `m` must
    /// not be filed in the live grid already.
    static void Append(TMass& m, TGridCell& cell);

    /// Takes `m` out of its cell list if it is filed in the live grid; a stale or
    /// missing entry is only cleared. Never touches any other grid.
    static void Unlink(TMass& m);

    /// Cell index of the world coordinate `v` at `ratio` cells per unit: floor(v *
    /// ratio) clamped to 0 .. side - 1 (non-finite values land in a border cell).
    static int CellIndex(float v, float ratio, int side);

    std::uint64_t generation;
    std::vector<TGridCell> cells;

private:
    static inline std::uint64_t liveGeneration = 0;
    static inline std::uint64_t lastGeneration = 0;
};

}  // namespace pliant
