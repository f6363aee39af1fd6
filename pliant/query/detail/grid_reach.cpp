#include <pliant/query/detail/grid_reach.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <pliant/core/detail/engine.hpp>
#include <pliant/core/mass.hpp>

namespace pliant {
namespace {

// What the measured reach depends on; any change of it measures again.
struct TReachKey {
    std::uint64_t generation = 0;
    long steps = -1;
    long restores = -1;
    int activeCount = -1;
    int freeCount = -1;
    int filed = -1;
    int gridsize = 0;
    float ratiox = 0.0f;
    float ratioy = 0.0f;

    bool operator==(const TReachKey&) const = default;
};

TReachKey KeyOf(const TPhysics& world) {
    const TStepCounters counters = TPhysics::GetCounters();
    return {world.shiftgrid.Generation(), counters.steps,   counters.restores, TMass::activeCount, TMass::freeCount,
            world.shiftgrid.Count(),      world.gridsize,   world.ratiox,      world.ratioy};
}

// How far v lies outside cell `index` of cells 1 / ratio wide; the border cells hold
// everything beyond them, so nothing lies outside them on that side. Worked out in cells,
// so that the common case, a mass inside its cell, costs no division.
float OutsideCell(float v, int index, float ratio, int side) {
    const float cell = v * ratio, low = static_cast<float>(index), high = low + 1.0f;
    if (index > 0 && cell < low) return (low - cell) / ratio;
    if (index < side - 1 && cell > high) return (cell - high) / ratio;
    return 0.0f;
}

// The reach of one disc filed in column gx, row gy; a disc with no finite centre or
// radius meets no query and reaches nowhere.
float ReachOf(float x, float y, float radius, int gx, int gy, const TPhysics& world) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(radius)) return 0.0f;
    const int side = world.gridsize;
    const float off =
        std::max(OutsideCell(x, gx, world.ratiox, side), OutsideCell(y, gy, world.ratioy, side));
    return off + std::max(radius, 0.0f);
}

// Over the registered masses, each read where it lies.
float MeasureMasses(const TPhysics& world) {
    const int side = world.gridsize;
    float reach = 0.0f;
    const int count = std::min(TMass::activeCount, static_cast<int>(TMass::activeArray.size()));
    for (int s = 0; s < count; ++s) {
        const TMass* m = TMass::activeArray[s].get();
        if (!m) continue;
        if (!TGrid::IsFiled(*m)) return -1.0f;
        const int gx = m->gridlink.cell / TGrid::SIDE, gy = m->gridlink.cell % TGrid::SIDE;
        if (gx >= side || gy >= side) return -1.0f;
        reach = std::max(reach, ReachOf(m->posX, m->posY, m->radius, gx, gy, world));
    }
    return reach;
}

// The reach of the run of entries begin .. end - 1, filed in column gx, row gy: as
// `ReachOf` entry by entry. Most discs lie inside their cell, which costs no division.
// A border cell has no edge on its outer side.
float ReachOfRun(const TGrid& grid, int begin, int end, int gx, int gy, const TPhysics& world) {
    constexpr float INF = std::numeric_limits<float>::infinity();
    const int side = world.gridsize;
    const float rx = world.ratiox, ry = world.ratioy;
    const float lowX = gx > 0 ? static_cast<float>(gx) : -INF, highX = gx < side - 1 ? gx + 1.0f : INF;
    const float lowY = gy > 0 ? static_cast<float>(gy) : -INF, highY = gy < side - 1 ? gy + 1.0f : INF;
    float reach = 0.0f;
    for (int k = begin; k < end; ++k) {
        const float x = grid.XAt(k), y = grid.YAt(k), r = grid.RadiusAt(k);
        // x - x is 0 only for a finite x: a disc with no finite centre or radius is left out.
        if ((x - x) + (y - y) + (r - r) != 0.0f) continue;
        const float cx = x * rx, cy = y * ry;
        float here = std::max(r, 0.0f);
        if (cx < lowX || cx > highX || cy < lowY || cy > highY) {
            here += std::max(OutsideCell(x, gx, rx, side), OutsideCell(y, gy, ry, side));
        }
        reach = std::max(reach, here);
    }
    return reach;
}

// Over the grid's entries, cell by cell: the same answer when the step left every
// entry holding its mass's values, from arrays read in order instead of the masses.
float MeasureEntries(const TPhysics& world) {
    const TGrid& grid = world.shiftgrid;
    const int side = world.gridsize;
    float reach = 0.0f;
    int seen = 0;
    for (int gx = 0; gx < TGrid::SIDE; ++gx) {
        for (int gy = 0; gy < TGrid::SIDE; ++gy) {
            const TGrid::Span& run = grid.SpanOf(TGrid::CellAt(gx, gy));
            if (run.size == 0) continue;
            // Filed outside the world's cells (the grid was made smaller since).
            if (gx >= side || gy >= side) return -1.0f;
            seen += run.size;
            reach = std::max(reach, ReachOfRun(grid, run.offset, run.offset + run.size, gx, gy, world));
        }
    }
    // A registered mass outside the grid would go unseen.
    return seen == TMass::CountActive() ? reach : -1.0f;
}

float Measure(const TPhysics& world) {
    const int side = world.gridsize;
    if (side < 1 || !(world.ratiox > 0.0f) || !(world.ratioy > 0.0f)) return -1.0f;
    const long steps = TPhysics::GetCounters().steps;
    if (EngineOf(world).gridCopiesStep == steps) return MeasureEntries(world);
    return MeasureMasses(world);
}

}  // namespace

float GridReach(const TPhysics& world) {
    static TReachKey key;
    static float reach = -1.0f;
    const TReachKey now = KeyOf(world);
    if (!(now == key)) {
        reach = Measure(world);
        key = now;
    }
    return reach;
}

}  // namespace pliant
