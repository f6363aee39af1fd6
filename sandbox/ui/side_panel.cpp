/*
 * Builds the side panel anew each frame: the mode switch with the current mode's widgets, then the
 * scene's controls if that mode shows the scene, then the latest messages. Most widgets write
 * directly into the sandbox's public fields, while resetting, opening a scene, saving and loading
 * are calls on it. The mode switch may change the caller's currentMode.
 */
#include <sandbox/ui/side_panel.hpp>

#include <imgui.h>

#include <pliant/debug/debug_draw.hpp>
#include <sandbox/core/sandbox.hpp>
#include <sandbox/core/window_layout.hpp>

namespace sandbox {

void SidePanel::Draw(Sandbox& sandbox, std::vector<std::unique_ptr<Mode>>& modes, int& currentMode) {
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(size.x - PANEL_WIDTH, 0));
    // Read once, before ModeSwitch can change the mode, so that the window's height and its
    // contents agree; a newly chosen mode gets its own layout on the next frame. currentMode must
    // be a valid index here, so modes cannot be empty.
    const bool scene = modes[currentMode]->ShowsScene();
    ImGui::SetNextWindowSize(ImVec2(PANEL_WIDTH, scene ? size.y * PANEL_SHARE : size.y));
    ImGui::Begin("Pliant sandbox", nullptr, ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize);
    ModeSwitch(sandbox, modes, currentMode);
    if (scene) SceneControls(sandbox);
    MessageList(sandbox);
    ImGui::End();
}

void SidePanel::SceneControls(Sandbox& sandbox) {
    SceneList(sandbox);
    RunControls(sandbox);
    // What changes with every scene is open; the sliders are a click away.
    if (ImGui::CollapsingHeader("Debug draw", ImGuiTreeNodeFlags_DefaultOpen)) DrawToggles(sandbox);
    if (ImGui::CollapsingHeader("Scene", ImGuiTreeNodeFlags_DefaultOpen)) SceneDetails(sandbox);
    if (ImGui::CollapsingHeader("World")) WorldSliders(sandbox);
    if (ImGui::CollapsingHeader("View")) ViewControls(sandbox);
    if (ImGui::CollapsingHeader("Files")) Files(sandbox);
}

void SidePanel::ModeSwitch(Sandbox& sandbox, std::vector<std::unique_ptr<Mode>>& modes, int& currentMode) {
    // The switch's buttons are named after the modes, and a mode's panel may well have a
    // button of the same name (the Edit mode's Play): ImGui tells widgets apart by their
    // labels within a scope, and of two that share one only the first takes clicks.
    ImGui::PushID("mode switch");
    for (int k = 0; k < static_cast<int>(modes.size()); ++k) {
        if (k > 0) ImGui::SameLine();
        // The second test keeps a click on the mode already on from running Leave and Enter again.
        // Leave has to run before the index changes, as it is looked up through it.
        if (ImGui::RadioButton(modes[k]->Name(), currentMode == k) && currentMode != k) {
            modes[currentMode]->Leave(sandbox);
            currentMode = k;
            modes[currentMode]->Enter(sandbox);
        }
    }
    ImGui::PopID();
    // Called after PopID, so the mode's widgets lie outside the switch's scope. After a click this
    // is already the new mode, and its Enter has run.
    modes[currentMode]->DrawPanel(sandbox);
    ImGui::Separator();
}

void SidePanel::SceneList(Sandbox& sandbox) {
    const std::vector<SceneEntry>& entries = sandbox.Scenes().Entries();
    ImGui::Text("Scene");
    ImGui::BeginChild("scenes", ImVec2(0, 150), true);
    std::string lastCategory;
    std::string chosen;
    for (const SceneEntry& e : entries) {
        // A heading appears wherever the category differs from the entry before, so entries of one
        // category must stand together: the order A, B, A would print A twice.
        if (e.category != lastCategory) ImGui::TextDisabled("%s", e.category.c_str());
        lastCategory = e.category;
        if (ImGui::Selectable(e.name.c_str(), e.name == sandbox.SceneName())) chosen = e.name;
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", e.description.c_str());
    }
    ImGui::EndChild();
    // Switching scenes inside the loop over the list would rebuild under its feet.
    if (!chosen.empty()) sandbox.OpenScene(chosen);
}

void SidePanel::RunControls(Sandbox& sandbox) {
    if (ImGui::Button(sandbox.paused ? "Run" : "Pause")) sandbox.paused = !sandbox.paused;
    ImGui::SameLine();
    if (ImGui::Button("Step")) {
        // Pausing too means that a step asked for while the world runs leaves it paused.
        sandbox.paused = true;
        sandbox.stepOnce = true;
    }
    ImGui::SameLine();
    if (ImGui::Button("Reset")) sandbox.Reset();
    ImGui::SameLine();
    ImGui::Text("step %d", sandbox.Steps());
    // The text doubles as the flag: empty means there is no explosion to report.
    if (!sandbox.Explosion().empty()) {
        ImGui::TextColored(ImVec4(1, 0.3f, 0.3f, 1), "Exploded: %s", sandbox.Explosion().c_str());
    }
}

void SidePanel::WorldSliders(Sandbox& sandbox) {
    WorldControls& c = sandbox.controls;
    ImGui::SliderFloat("gravity x", &c.gravityX, -1.0f, 1.0f, "%.3f");
    ImGui::SliderFloat("gravity y", &c.gravityY, -1.0f, 1.0f, "%.3f");
    ImGui::SliderInt("iterations", &c.iterations, 0, 32);
    ImGui::SliderFloat("friction", &c.friction, 0.0f, 1.0f, "%.2f");
    ImGui::SliderInt("grid size", &c.gridSize, 8, 1024);
    ImGui::Checkbox("grid on", &c.gridOn);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("off: every pair is tested");
}

void SidePanel::ViewControls(Sandbox& sandbox) {
    Camera& cam = sandbox.camera;
    ImGui::SliderFloat("rotation", &cam.rotation, -180.0f, 180.0f, "%.0f deg");
    // The logarithmic scale leaves room for small zooms: 1 sits about 60% along the track, where a
    // linear one would put it at 5%.
    ImGui::SliderFloat("zoom", &cam.zoom, 0.01f, 20.0f, "%.3f", ImGuiSliderFlags_Logarithmic);
    ImGui::Text("centre %.0f, %.0f", static_cast<double>(cam.centerX), static_cast<double>(cam.centerY));
}

void SidePanel::DrawToggles(Sandbox& sandbox) {
    using namespace pliant::debug;
    struct Toggle {
        const char* label;
        int flag;
    };
    // Two columns of short labels: a longer one would be cut at the panel's edge.
    const Toggle toggles[] = {{"masses", DRAW_MASSES}, {"constraints", DRAW_CONSTRAINTS},
                              {"zones", DRAW_ZONES},   {"quadtrees", DRAW_QUADTREES},
                              {"grid cells", DRAW_GRID}, {"events", DRAW_EVENTS},
                              {"bounds", DRAW_BOUNDS}};
    int k = 0;
    for (const Toggle& t : toggles) {
        // Even k starts a row and odd k joins it in the second column, so the seven toggles fill
        // three rows and leave the last alone on a fourth.
        if (k++ % 2) ImGui::SameLine(PANEL_WIDTH / 2.0f);
        // Sets or clears just this toggle's bit and leaves the other bits of drawFlags as they
        // are.
        ImGui::CheckboxFlags(t.label, &sandbox.drawFlags, t.flag);
        if (t.flag == DRAW_CONSTRAINTS && ImGui::IsItemHovered()) ImGui::SetTooltip("coloured by stress");
    }
}

void SidePanel::SceneDetails(Sandbox& sandbox) {
    Scene& scene = sandbox.CurrentScene();
    for (SceneChoice& choice : scene.Choices()) {
        ImGui::Text("%s", choice.label.c_str());
        for (int k = 0; k < static_cast<int>(choice.options.size()); ++k) {
            // Two choices may offer options with the same text, so the choice's address sets them
            // apart. It must stay the same from frame to frame, or ImGui would not match a press
            // with its release.
            ImGui::PushID(&choice);
            ImGui::RadioButton(choice.options[k].c_str(), &choice.value, k);
            ImGui::PopID();
        }
    }
    for (const std::string& note : scene.Notes()) ImGui::TextWrapped("%s", note.c_str());
}

void SidePanel::Files(Sandbox& sandbox) {
    // sizeof gives the buffer's capacity only while folder_ is an array; for a pointer it would
    // give the pointer's size.
    ImGui::InputText("folder", folder_, sizeof folder_);
    if (ImGui::Button("Save bodies and zones")) sandbox.SaveWorld(folder_);
    ImGui::SameLine();
    if (ImGui::Button("Load")) sandbox.LoadWorld(folder_);
}

void SidePanel::MessageList(Sandbox& sandbox) {
    const auto& lines = sandbox.messages.Lines();
    if (lines.empty()) return;
    ImGui::Separator();
    // Walks back from the end of the list and stops after four: of 10 lines it shows 9, 8, 7 and 6
    // in that order, and of 2 it shows both.
    for (auto it = lines.rbegin(); it != lines.rend() && it - lines.rbegin() < 4; ++it) {
        const ImVec4 colour = it->error ? ImVec4(1, 0.4f, 0.4f, 1) : ImVec4(0.7f, 0.9f, 0.7f, 1);
        ImGui::PushStyleColor(ImGuiCol_Text, colour);
        ImGui::TextWrapped("%s", it->text.c_str());
        ImGui::PopStyleColor();
    }
}

}  // namespace sandbox
