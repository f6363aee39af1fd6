/*
 * Turns the mouse and key state of a frame into changes to the sandbox, taking the left button
 * first, then the view gestures, then the keys. The camera is applied before the mouse position is
 * converted to a world point, and again at the end because gestures and keys may have changed it.
 */
#include <sandbox/core/pointer_tools.hpp>

#include <pliant/core/physics.hpp>
#include <pliant/platform/input.hpp>
#include <sandbox/core/sandbox.hpp>
#include <scenes/soft_shapes.hpp>

namespace sandbox {

namespace input = pliant::input;

void PointerTools::Handle(Sandbox& sandbox, bool pointerFree) {
    sandbox.ApplyCamera();
    const int x = input::MouseX(), y = input::MouseY();
    const float worldX = pliant::TPhysics::SimX(static_cast<float>(x), static_cast<float>(y));
    const float worldY = pliant::TPhysics::SimY(static_cast<float>(x), static_cast<float>(y));
    HandleLeftButton(sandbox, pointerFree, worldX, worldY);
    view_.Handle(sandbox, pointerFree, x, y);
    HandleKeys(sandbox);
    sandbox.ApplyCamera();
}

void PointerTools::HandleLeftButton(Sandbox& sandbox, bool pointerFree, float worldX, float worldY) {
    const bool pressed = input::MouseHit(input::MOUSE_LEFT) > 0;
    if (pressed && pointerFree) {
        const bool shift = input::KeyDown(input::KEY_LEFT_SHIFT) || input::KeyDown(input::KEY_RIGHT_SHIFT);
        if (spawnMode || shift) {
            // Dividing by the zoom turns pixels into world units: 40 pixels at zoom 2 give a half
            // side of 10.
            const float half = spawnSizePixels / 2 / sandbox.camera.zoom;
            pliant::scenes::AddBoxBody(worldX, worldY, half, half / 3, 0.5f);
        } else {
            sandbox.drag.Grab(worldX, worldY);
        }
    }
    // This does not depend on pointerFree, so letting the button go over the panel still ends the
    // drag.
    if (!input::MouseDown(input::MOUSE_LEFT)) {
        sandbox.drag.Release();
    } else if (sandbox.drag.Mass()) {
        sandbox.drag.MoveTarget(worldX, worldY);
    }
}

void PointerTools::HandleKeys(Sandbox& sandbox) {
    if (input::KeyHit('P')) sandbox.paused = !sandbox.paused;
    // Frame lets stepOnce through despite the pause and then clears it, so the world stands still
    // again after one step.
    if (input::KeyHit('N')) {
        sandbox.paused = true;
        sandbox.stepOnce = true;
    }
    if (input::KeyHit('R')) sandbox.Reset();
    // The turn is one degree per frame while the key is held, so its speed follows the frame rate.
    if (input::KeyDown('Q')) sandbox.camera.rotation -= 1.0f;
    if (input::KeyDown('E')) sandbox.camera.rotation += 1.0f;
}

}  // namespace sandbox
