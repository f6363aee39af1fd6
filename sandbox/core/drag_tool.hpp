#pragma once

#include <pliant/core/mass.hpp>

namespace sandbox {

/// Drags one mass with the mouse. The mass is pulled towards the target between steps,
/// never inside one: the step stays the library's exact step, and the pull is what
/// a caller may do to a mass between two updates.
class DragTool {
public:
    /// Share of the way to the target covered at each pull, 0 .. 1 (1: the mass is put
    /// on the target). The same share of the mass's velocity is taken away, so the
    /// mass follows instead of swinging around the cursor.
    float strength = 0.5f;

    /// Grabs the mass whose disc holds world point (x, y), nearest centre first, and
    /// makes (x, y) the target. False, grabbing nothing, when no mass is there.
    bool Grab(float x, float y);
    /// Moves the target to world point (x, y).
    void MoveTarget(float x, float y);
    /// Lets the mass go; it keeps the velocity it has.
    void Release();
    /// Pulls the grabbed mass towards the target; call between steps. A mass that has
    /// left the simulation is let go.
    void Pull();

    /// The grabbed mass, or none.
    const pliant::Ref<pliant::TMass>& Mass() const { return mass_; }
    float TargetX() const { return targetX_; }
    float TargetY() const { return targetY_; }

private:
    pliant::Ref<pliant::TMass> mass_;
    float targetX_ = 0.0f;
    float targetY_ = 0.0f;
};

}  // namespace sandbox
