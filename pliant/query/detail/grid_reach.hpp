#pragma once

#include <pliant/core/physics.hpp>

namespace pliant {

/// How far, in world units along either axis, the disc of any active mass reaches
/// beyond the box of the grid cell it is filed in: a search of the cells around a query
/// widened by this much finds every mass whose disc meets it. Negative when the grid
/// cannot be trusted to find them (a mass not filed, or filed outside the cells in use).
/// Measured over every mass, and kept until the world's grid, its shape, its step
/// count or its registry of masses changes.
float GridReach(const TPhysics& world);

}  // namespace pliant
