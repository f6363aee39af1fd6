#include <pliant/platform/random.hpp>

#include <cmath>
#include <random>

namespace pliant {
namespace {

std::mt19937& engine() {
    static std::mt19937 e;  // default seed 5489
    return e;
}

}  // namespace

void SeedRnd(std::uint32_t seed) { engine().seed(seed); }

float Rnd(float a, float b) {
    // 32 random bits scaled by 2^-32 give r in [0, 1) exactly representable in a double.
    const double r = static_cast<double>(engine()()) * 0x1p-32;
    const float value = static_cast<float>(a + r * (static_cast<double>(b) - a));
    // Rounding to float can land on b itself; the interval is open there.
    if ((a < b && value >= b) || (a > b && value <= b)) return std::nextafter(b, a);
    return value;
}

}  // namespace pliant
