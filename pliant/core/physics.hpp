#pragma once

#include <pliant/core/grid.hpp>
#include <pliant/platform/object.hpp>

namespace pliant {

/// The simulation world: bounds, gravity, friction, relaxation iterations and the
/// spatial grid. There is one current world, `TPhysics::world`; every function here is
/// type-level and acts on it. Without a current world they do nothing and return 0.
class TPhysics : public TObject {
public:
    static constexpr int MAX_GRID = TGrid::SIDE;

    float boundsMaxX = 0.0f;
    float boundsMaxY = 0.0f;
    float boundsMinX = 0.0f;
    float boundsMinY = 0.0f;
    float friction = 1.0f;
    float gravityX = 0.0f;
    float gravityY = 0.0f;
    int i = 0;
    int gridon = 0;
    TGrid shiftgrid;
    int gridsize = 0;
    float ratiox = 0.0f;
    float ratioy = 0.0f;

    /// The current world, or none.
    static Ref<TPhysics> world;
    /// The next automatic collision group; handed out as -2, -3, ... and never reset.
    static int autoColGroup;

    /// Constructs a world with every field at its construction value, gives the mass,
    /// constraint, zone and body registries fresh, empty storage and makes the new
    /// world current. Objects registered before keep stale slot numbers, which are
    /// safe to give back.
    static Ref<TPhysics> New();

    /// A new current world with bounds (0, 0)-(width, height). Note the order: the
    /// third argument is the vertical gravity, the fourth the horizontal one.
    static Ref<TPhysics> Create(float width, float height, float gravityY, float gravityX, int iterations);

    /// Clears the settings, empties the mass, constraint and zone registries (the body
    /// registry keeps its storage) and leaves no current world.
    static int Free();

    static int SetGravity(float x, float y);
    /// Relaxation iterations per `Update`; 0 or less: masses fly freely.
    static int SetIterations(int n);
    /// Sets the bounds from two corners in any order. The grid ratios are not refitted.
    static int SetBounds(float x1, float y1, float x2, float y2);
    /// Writes minX, minY, maxX, maxY.
    static int GetBounds(float& minX, float& minY, float& maxX, float& maxY);
    /// World friction, added to a mass's own when it slides along a bound.
    static int SetFriction(float f);
    /// Non-zero: mass-mass collision through the grid; 0: every pair is tested.
    static int UseShiftedGrid(int flag);
    /// Cells per side, clamped to 8 .. MAX_GRID, fitted to the current bounds.
    static int SetGridSize(int n);

    /// Advances the current world by one step (no time argument: velocities are
    /// displacements per step). Runs the collision-event hooks of every contact.
    static int Update();
};

}  // namespace pliant
