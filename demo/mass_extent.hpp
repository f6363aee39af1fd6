#pragma once

#include <limits>

namespace demo {

/// The smallest rectangle holding every position the active masses have taken while
/// it was watching; it shows whether the boxes stayed inside the world.
class MassExtent {
public:
    /// Widens the rectangle to every active mass's current position.
    void IncludeActiveMasses();
    /// False until a mass has been seen.
    bool Empty() const { return minX_ > maxX_; }

    float minX() const { return minX_; }
    float minY() const { return minY_; }
    float maxX() const { return maxX_; }
    float maxY() const { return maxY_; }

private:
    float minX_ = std::numeric_limits<float>::infinity();
    float minY_ = std::numeric_limits<float>::infinity();
    float maxX_ = -std::numeric_limits<float>::infinity();
    float maxY_ = -std::numeric_limits<float>::infinity();
};

}  // namespace demo
