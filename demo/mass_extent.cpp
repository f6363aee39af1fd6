/*
 * Folds the active masses' positions into running bounds; the first mass replaces all four
 * starting infinities.
 */
#include <demo/mass_extent.hpp>

#include <algorithm>

#include <pliant/core/mass.hpp>

namespace demo {

using namespace pliant;

void MassExtent::IncludeActiveMasses() {
    // The smaller figure keeps the loop inside the array if the count exceeds it.
    const int slots = std::min<int>(TMass::activeCount, static_cast<int>(TMass::activeArray.size()));
    for (int slot = 0; slot < slots; ++slot) {
        const TMass* mass = TMass::activeArray[slot].get();
        if (!mass) continue;
        minX_ = std::min(minX_, mass->posX);
        minY_ = std::min(minY_, mass->posY);
        maxX_ = std::max(maxX_, mass->posX);
        maxY_ = std::max(maxY_, mass->posY);
    }
}

}  // namespace demo
