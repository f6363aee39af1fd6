/*
 * Keeps the collision grid's cells at least as wide as the farthest two masses of different groups
 * can reach each other, since a narrower cell would let a touching pair go unseen. FitGridToMasses
 * measures the active masses, resizes the grid if the settings ask for it, and warns when the
 * cells are still too narrow. NoteMassRadius keeps the stored widest pair current between such
 * passes and starts a new pass only when a mass no longer fits. After a warning it stays quiet
 * until FitGridToMasses runs again.
 */
#include <pliant/core/detail/grid_fit.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <pliant/core/detail/engine.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/platform/detail/report.hpp>

namespace pliant {
namespace {

TWidestPair measureRadii() {
    TWidestPair radii;
    const int end = std::min<int>(TMass::activeCount, static_cast<int>(TMass::activeArray.size()));
    for (int s = 0; s < end; ++s) {
        const TMass* m = TMass::activeArray[s].get();
        // Empty slots are skipped, and so is group 0, which collides with no mass.
        if (m && m->colGroup != 0.0f) radii.Add(m->radius, m->colGroup);
    }
    return radii;
}

bool ratiosUsable(const TPhysics& w) {
    return std::isfinite(w.ratiox) && std::isfinite(w.ratioy) && w.ratiox > 0.0f && w.ratioy > 0.0f;
}

// A cell is 1 / ratio units wide; a partner reach wider than that can skip a cell.
bool cellsTooNarrow(const TPhysics& w, float reach) {
    // The larger ratio belongs to the narrower cell side. With a ratio of 0.1 cells are 10 wide,
    // so a reach of 12 gives 1.2 and is too wide.
    return ratiosUsable(w) && w.gridon != 0 && reach * std::max(w.ratiox, w.ratioy) > 1.0f;
}

// The most cells per side whose cells are at least `reach` wide both ways.
void fitGridSize(TPhysics& w, float reach) {
    const double side = std::min(w.boundsMaxX - w.boundsMinX, w.boundsMaxY - w.boundsMinY);
    const double fits = reach > 0.0f ? std::floor(side / reach) : TPhysics::MAX_GRID;
    // Clamping before the cast keeps a huge quotient from a tiny reach out of the int conversion.
    // A side of 1000 and a reach of 30 give 33 cells, if MAX_GRID allows that many.
    int n = static_cast<int>(std::clamp(fits, 8.0, static_cast<double>(TPhysics::MAX_GRID)));
    ApplyGridSize(w, n);
    // The ratios are rounded: step down past a size they make a hair too narrow.
    while (n > 8 && cellsTooNarrow(w, reach)) ApplyGridSize(w, --n);
}

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", v);
    return text;
}

void warnTooNarrow(const TPhysics& w, const TWidestPair& radii) {
    const float cell = 1.0f / std::max(w.ratiox, w.ratioy);
    const double side = std::min(w.boundsMaxX - w.boundsMinX, w.boundsMaxY - w.boundsMinY);
    // The cap keeps the cast within int range when the reach is tiny.
    const int fits = static_cast<int>(std::min(std::floor(side / radii.Reach()), 1.0e6));
    const std::string cure = fits >= 8 ? "SetGridSize(" + std::to_string(std::min(fits, TPhysics::MAX_GRID)) +
                                             ") or fewer cells, or TWorldSettings::autoGridSize"
                                       : "UseShiftedGrid(0): no grid size has cells that wide";
    ReportError(TErrorCode::GRID_TOO_FINE,
                "grid cells " + number(cell) + " units wide are narrower than masses of radius " +
                    number(radii.largest) + " and " + number(radii.partner) + " reach (" + number(radii.Reach()) +
                    "): such masses can sink into each other unseen; " + cure);
}

}  // namespace

void TWidestPair::Add(float r, float group) {
    // Group 0 marks an empty record, so callers must filter that group out. Afterwards partner is
    // the largest radius outside largestGroup: radius 5 in group 1, then 3 and 8 in group 2, leave
    // largest 8 and partner 5.
    if (largestGroup == 0.0f) {
        largest = r;
        largestGroup = group;
    } else if (r > largest) {
        // The previous largest is of another group than this mass: the largest partner.
        if (group != largestGroup) {
            partner = largest;
            paired = true;
        }
        largest = r;
        largestGroup = group;
    } else if (group != largestGroup && (!paired || r > partner)) {
        partner = r;
        paired = true;
    }
}

void ApplyGridSize(TPhysics& w, int n) {
    w.gridsize = std::clamp(n, 8, TPhysics::MAX_GRID);
    w.ratiox = static_cast<float>(w.gridsize) / (w.boundsMaxX - w.boundsMinX);
    w.ratioy = static_cast<float>(w.gridsize) / (w.boundsMaxY - w.boundsMinY);
}

void FitGridToMasses(TPhysics& w) {
    TGridFit& fit = EngineOf(w).gridFit;
    const TWidestPair radii = measureRadii();
    fit.radii = radii;
    fit.warned = false;
    if (EngineOf(w).settings.autoGridSize) fitGridSize(w, radii.Reach());
    if (!cellsTooNarrow(w, radii.Reach())) return;
    fit.warned = true;
    warnTooNarrow(w, radii);
}

void NoteMassRadius(TPhysics& w, float radius, float colGroup) {
    TGridFit& fit = EngineOf(w).gridFit;
    if (fit.warned || colGroup == 0.0f) return;
    // The running record never shrinks, so the live masses are measured again before any warning.
    // The mass must already be registered with its new radius to be counted.
    if (cellsTooNarrow(w, fit.radii.ReachWith(radius, colGroup))) return FitGridToMasses(w);
    fit.radii.Add(radius, colGroup);
}

}  // namespace pliant
