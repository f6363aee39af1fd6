#pragma once

#include <cmath>
#include <optional>

#include <pliant/core/mass.hpp>
#include <pliant/zones/zone.hpp>

namespace pliant {

/// Which masses and zones a query sees: the step's collision rule, with the query's
/// group standing for a mass's. Without a group a query sees everything.
class TQueryFilter {
public:
    explicit TQueryFilter(std::optional<int> group)
        : any_(!group), group_(group ? static_cast<float>(*group) : 0.0f) {}

    /// Whether a mass of the query's group would meet `m`.
    bool Sees(const TMass& m) const { return any_ || (group_ != 0.0f && m.colGroup != 0.0f && m.colGroup != group_); }
    /// Whether a mass of the query's group would meet `z`.
    bool Sees(const TZone& z) const {
        return any_ || (group_ != 0.0f && z.colGroup != 0 && static_cast<float>(z.colGroup) != group_);
    }

private:
    bool any_;
    float group_;
};

/// True when every value is finite.
template <class... F>
bool AllFinite(F... values) {
    return (std::isfinite(values) && ...);
}

}  // namespace pliant
