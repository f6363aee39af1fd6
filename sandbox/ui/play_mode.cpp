/*
 * Draws the Play mode's controls, which write straight into the pointer tools and the sandbox's
 * drag strength, with the key help below them.
 */
#include <sandbox/ui/play_mode.hpp>

#include <imgui.h>

#include <sandbox/core/sandbox.hpp>
#include <sandbox/ui/hint.hpp>

namespace sandbox {

void PlayMode::DrawPanel(Sandbox& sandbox) {
    ImGui::Checkbox("Left click drops a box (or Shift+click)", &tools_.spawnMode);
    ImGui::SliderFloat("drag pull", &sandbox.drag.strength, 0.05f, 1.0f, "%.2f");
    Hint("left drag: pull   right/middle drag: pan");
    Hint("wheel: zoom   Q/E: turn   P: pause   N: step");
    Hint("R: reset   Escape: quit");
}

}  // namespace sandbox
