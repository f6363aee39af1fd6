/*
 * Copies settings between the controls and the current world; without a world, reading gives the
 * defaults and applying does nothing.
 */
#include <sandbox/core/world_controls.hpp>

#include <pliant/core/physics.hpp>

namespace sandbox {

WorldControls WorldControls::FromWorld() {
    WorldControls c;
    const pliant::Ref<pliant::TPhysics>& w = pliant::TPhysics::world;
    if (!w) return c;
    c.gravityX = w->gravityX;
    c.gravityY = w->gravityY;
    c.iterations = w->i;
    c.friction = w->friction;
    c.gridSize = w->gridsize;
    c.gridOn = w->gridon != 0;
    return c;
}

void WorldControls::Apply() const {
    using pliant::TPhysics;
    const pliant::Ref<TPhysics>& w = TPhysics::world;
    if (!w) return;
    // Setters run only for values that differ; gravity is compared as a pair because one call sets
    // both.
    if (w->gravityX != gravityX || w->gravityY != gravityY) TPhysics::SetGravity(gravityX, gravityY);
    if (w->i != iterations) TPhysics::SetIterations(iterations);
    if (w->friction != friction) TPhysics::SetFriction(friction);
    if (w->gridsize != gridSize) TPhysics::SetGridSize(gridSize);
    // gridon is compared as on or off, so any nonzero value counts as on.
    if ((w->gridon != 0) != gridOn) TPhysics::UseShiftedGrid(gridOn ? 1 : 0);
}

}  // namespace sandbox
