#pragma once

#include <cstdint>
#include <vector>

#include <pliant/bodies/body.hpp>

namespace pliant::scenes {

/// The soft-box scene: boxes shaped like the demo's box (five masses, eight
/// constraints, one automatic collision group per box), each assigned to a body of its
/// own, dropped at random over a square world with random spin and drift. Shared by
/// the tests, the benchmarks and the demo.
struct SoftBoxOptions {
    int boxes = 1000;
    float worldSize = 7680.0f;  // side of the square world
    int gridSize = 128;         // cells per side
    int gridOn = 1;             // 0: every pair of masses is tested
    int iterations = 1;
    std::uint32_t seed = 1;
    /// Build the same boxes in row order of their grid cells rather than in the order
    /// they were drawn: neighbours then sit next to each other in memory and in slot
    /// order, which shows how much of a step's cost is memory traffic.
    bool inRowOrder = false;
};

/// Creates a new world (no gravity) and fills it. The boxes' bodies keep them active.
std::vector<Ref<TBody>> BuildSoftBoxScene(const SoftBoxOptions& options);

/// Builds one box with its first (centre) mass at (x, y), turned by `spin` degrees as a
/// twist that becomes angular velocity and pushed by (vx, vy), and activates it by
/// assigning its constraints to a new body, in the box's constraint order.
Ref<TBody> AddSoftBox(float x, float y, float spin, float vx, float vy);

/// FNV-1a over the bit patterns of every active mass's position, in slot order: a
/// change of any result, however small, changes it.
std::uint64_t PositionsHash();

}  // namespace pliant::scenes
