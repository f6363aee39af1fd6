#pragma once

#include <sandbox/core/view_gesture.hpp>

namespace sandbox {

class Sandbox;

/// What the mouse and keys do to the world, read from pliant::input once a frame:
/// left button drags a mass (or, with Shift held or in spawn mode, drops a box where
/// it is pressed); right or middle button pans; the wheel zooms about the cursor; Q and
/// E turn the view; P pauses, N takes one step, R resets.
class PointerTools {
public:
    /// Left clicks drop boxes instead of grabbing masses.
    bool spawnMode = false;
    /// Side of a dropped box in window pixels at the current zoom.
    float spawnSizePixels = 40.0f;

    /// Reads the input of this frame. `pointerFree` is false while the mouse is over the
    /// user interface, which then owns clicks and the wheel (buttons held since before
    /// keep working, so a drag may cross the panel).
    void Handle(Sandbox& sandbox, bool pointerFree);

private:
    void HandleLeftButton(Sandbox& sandbox, bool pointerFree, float worldX, float worldY);
    void HandleKeys(Sandbox& sandbox);

    ViewGesture view_;
};

}  // namespace sandbox
