#pragma once

#include <cmath>

namespace pliant {

// The library measures every angle in degrees.
inline constexpr float DEGREES_PER_RADIAN = 57.29577951308232f;
inline constexpr float RADIANS_PER_DEGREE = 0.017453292519943295f;

/// atan2(y, x) in degrees, -180 .. 180.
inline float ATan2Deg(float y, float x) { return std::atan2(y, x) * DEGREES_PER_RADIAN; }
inline float SinDeg(float degrees) { return std::sin(degrees * RADIANS_PER_DEGREE); }
inline float CosDeg(float degrees) { return std::cos(degrees * RADIANS_PER_DEGREE); }

}  // namespace pliant
