#pragma once

#include <cstdint>

namespace pliant {

/// Restarts the program-wide random sequence; the same seed gives the same sequence.
/// Before any call the sequence is that of seed 5489.
void SeedRnd(std::uint32_t seed);

/// a + r * (b - a) with r uniform in [0, 1): a value from a up to, but never equal to,
/// b (a itself when a == b). Works for b < a as well.
float Rnd(float a, float b);

}  // namespace pliant
