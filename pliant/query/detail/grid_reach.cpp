#include <pliant/query/detail/grid_reach.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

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

float Measure(const TPhysics& world) {
    const int side = world.gridsize;
    if (side < 1 || !(world.ratiox > 0.0f) || !(world.ratioy > 0.0f)) return -1.0f;
    float reach = 0.0f;
    const int count = std::min(TMass::activeCount, static_cast<int>(TMass::activeArray.size()));
    for (int s = 0; s < count; ++s) {
        const TMass* m = TMass::activeArray[s].get();
        if (!m) continue;
        if (!TGrid::IsFiled(*m)) return -1.0f;
        const int gx = m->gridlink.cell / TGrid::SIDE, gy = m->gridlink.cell % TGrid::SIDE;
        if (gx >= side || gy >= side) return -1.0f;
        // A disc with no finite centre or radius meets no query; leave it out.
        if (!std::isfinite(m->posX) || !std::isfinite(m->posY) || !std::isfinite(m->radius)) continue;
        const float off = std::max(OutsideCell(m->posX, gx, world.ratiox, side),
                                   OutsideCell(m->posY, gy, world.ratioy, side));
        reach = std::max(reach, off + std::max(m->radius, 0.0f));
    }
    return reach;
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
