#include <pliant/query/detail/mass_search.hpp>

#include <algorithm>

#include <pliant/query/detail/grid_reach.hpp>

namespace pliant {

TMassSearch TMassSearch::Around(float minX, float minY, float maxX, float maxY) {
    TMassSearch search;
    const TPhysics* world = TPhysics::world.get();
    if (!world || !world->gridon) return search;
    const float reach = GridReach(*world);
    if (!(reach >= 0.0f)) return search;
    const int side = world->gridsize;
    // One cell more on every side: a centre on a cell's edge may be filed on either side.
    search.xFirst = std::max(TGrid::CellIndex(minX - reach, world->ratiox, side) - 1, 0);
    search.xLast = std::min(TGrid::CellIndex(maxX + reach, world->ratiox, side) + 1, side - 1);
    search.yFirst = std::max(TGrid::CellIndex(minY - reach, world->ratioy, side) - 1, 0);
    search.yLast = std::min(TGrid::CellIndex(maxY + reach, world->ratioy, side) + 1, side - 1);
    search.inGrid = true;
    return search;
}

}  // namespace pliant
