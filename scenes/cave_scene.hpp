#pragma once

#include <vector>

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

}  // namespace pliant::scenes
