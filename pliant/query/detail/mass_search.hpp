#pragma once

#include <pliant/core/grid.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/query/detail/registry_walk.hpp>

namespace pliant {

/// Where to look for the masses whose disc may meet a box: a block of grid cells when
/// the grid is on and reaches every mass from its cell, else the whole registry.
struct TMassSearch {
    /// True to walk cells xFirst .. xLast by yFirst .. yLast, false to walk the registry.
    bool inGrid = false;
    /// First cell column to walk.
    int xFirst = 0;
    /// Last cell column to walk.
    int xLast = -1;
    /// First cell row to walk.
    int yFirst = 0;
    /// Last cell row to walk.
    int yLast = -1;

    /// The search for the box (minX, minY)-(maxX, maxY) in the current world.
    static TMassSearch Around(float minX, float minY, float maxX, float maxY);

    /// Calls visit(TMass&) once for every active mass the search may find: a superset
    /// of those whose disc meets the box, in no useful order.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        if (!inGrid) {
            ForEachActive<TMass>(visit);
            return;
        }
        const TGrid& grid = TPhysics::world->shiftgrid;
        for (int gx = xFirst; gx <= xLast; ++gx) {
            for (int gy = yFirst; gy <= yLast; ++gy) {
                const int cell = TGrid::CellAt(gx, gy);
                const TGrid::Span& span = grid.SpanOf(cell);
                for (int k = span.offset; k < span.offset + span.size; ++k) {
                    TMass* m = grid.OwnerAt(k);
                    // An entry whose mass has since been filed elsewhere is not its place.
                    if (m && m->gridlink.cell == cell) visit(*m);
                }
            }
        }
    }
};

}  // namespace pliant
