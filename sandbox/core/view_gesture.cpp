/*
 * Turns the mouse buttons and wheel into camera pans and zooms, carrying the pan state and last
 * pointer position between calls.
 */
#include <sandbox/core/view_gesture.hpp>

#include <cmath>

#include <pliant/platform/input.hpp>
#include <sandbox/core/sandbox.hpp>

namespace sandbox {

namespace input = pliant::input;

void ViewGesture::Handle(Sandbox& sandbox, bool pointerFree, int x, int y) {
    const bool held = input::MouseDown(input::MOUSE_RIGHT) || input::MouseDown(input::MOUSE_MIDDLE);
    // Adding, unlike ||, calls MouseHit for both buttons every time.
    const bool pressed = input::MouseHit(input::MOUSE_RIGHT) + input::MouseHit(input::MOUSE_MIDDLE) > 0;
    if (pressed && pointerFree) panning_ = true;
    if (!held) panning_ = false;
    if (panning_) sandbox.camera.PanPixels(static_cast<float>(x - lastX_), static_cast<float>(y - lastY_));
    // Kept up to date without a pan too, so a new pan starts without a jump.
    lastX_ = x;
    lastY_ = y;
    const float wheel = input::MouseWheel();
    if (pointerFree && wheel != 0.0f) {
        sandbox.camera.ZoomAt(std::pow(1.15f, wheel), static_cast<float>(x), static_cast<float>(y),
                              sandbox.GetViewport());
    }
}

}  // namespace sandbox
