/*
 * Scans the registry of active masses and stops at the first position that is NaN or infinite.
 */
#include <sandbox/core/health_check.hpp>

#include <algorithm>
#include <cmath>

#include <pliant/core/mass.hpp>

namespace sandbox {

std::string FindExplosion() {
    using pliant::TMass;
    // The count is capped at the array's size so the index stays in range; empty slots are skipped
    // below.
    const int count = std::min<int>(TMass::activeCount, static_cast<int>(TMass::activeArray.size()));
    for (int slot = 0; slot < count; ++slot) {
        const pliant::Ref<TMass>& m = TMass::activeArray[slot];
        if (m && !(std::isfinite(m->posX) && std::isfinite(m->posY))) {
            return "mass in registry slot " + std::to_string(slot) + " has a position that is not a number";
        }
    }
    return {};
}

}  // namespace sandbox
