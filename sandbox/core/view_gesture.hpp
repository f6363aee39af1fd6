#pragma once

namespace sandbox {

class Sandbox;

/// The view's mouse gestures, shared by every mode: pan while the right or middle
/// button is held, zoom about the cursor with the wheel.
class ViewGesture {
public:
    /// Reads this frame's buttons and wheel with the mouse at window pixel (x, y).
    /// `pointerFree` is false while the mouse is over the panel, which then owns
    /// presses and the wheel (a pan begun outside keeps going across it).
    void Handle(Sandbox& sandbox, bool pointerFree, int x, int y);

private:
    bool panning_ = false;
    int lastX_ = 0;
    int lastY_ = 0;
};

}  // namespace sandbox
