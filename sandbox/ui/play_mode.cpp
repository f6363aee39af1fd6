#include <sandbox/ui/play_mode.hpp>

#include <imgui.h>

#include <sandbox/core/sandbox.hpp>

namespace sandbox {

void PlayMode::DrawPanel(Sandbox& sandbox) {
    ImGui::Checkbox("Left click drops a box (or Shift+click)", &tools_.spawnMode);
    ImGui::SliderFloat("drag pull", &sandbox.drag.strength, 0.05f, 1.0f, "%.2f");
    ImGui::TextDisabled("left drag: pull a mass   right/middle drag: pan");
    ImGui::TextDisabled("wheel: zoom   Q/E: turn   P: pause   N: step   R: reset");
}

}  // namespace sandbox
