#pragma once

#include <cstdint>
#include <vector>

#include <pliant/bodies/body.hpp>
#include <pliant/zones/zone.hpp>

namespace pliant::scenes {

/// The zones of a cave: one HOLE outline around the world and FILL rocks inside it.
struct Cave {
    Ref<TZone> walls;
    std::vector<Ref<TZone>> rocks;
};

/// Builds a cave in the current world's bounds (deterministic for a seed): a HOLE of
/// `wallVertices` vertices hugging the bounds and `rockCount` FILL rocks of 8 to 16
/// vertices in the lower half, all active.
Cave BuildCave(int wallVertices = 200, int rockCount = 20, unsigned seed = 1);

/// The cave scene: soft boxes (the soft-box scene's boxes) dropped into a cave under
/// gravity, for the benchmarks and tests.
struct CaveSceneOptions {
    int boxes = 4000;
    bool zones = true;  // false: the same boxes with the cave's zones inactive
    float worldSize = 7680.0f;
    float gravity = 0.2f;
    int iterations = 1;
    std::uint32_t seed = 1;
};

struct CaveScene {
    Cave cave;
    std::vector<Ref<TBody>> boxes;
};

/// Creates a new world (grid on, 128 cells a side), the cave, and the boxes at random
/// places in the upper part of the cave clear of the rocks, at rest.
CaveScene BuildCaveScene(const CaveSceneOptions& options);

}  // namespace pliant::scenes
