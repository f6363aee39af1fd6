#pragma once

#include <memory>
#include <string>
#include <vector>

#include <sandbox/ui/imgui_layer.hpp>
#include <sandbox/ui/mode.hpp>
#include <sandbox/ui/side_panel.hpp>

namespace sandbox {

class Sandbox;
class ScriptPlayer;

/// The windowed program: the window, ImGui, the modes and the frame loop around a
/// Sandbox. Each frame: script events, input to the current mode, one step, the
/// world and the mode's overlay, the panels, then the flip.
class App {
public:
    explicit App(Sandbox& sandbox) : sandbox_(sandbox) {}
    /// Adds a mode to the panel's switch; the first one added is on at the start.
    void AddMode(std::unique_ptr<Mode> mode);
    /// Makes the mode of that name current (leaving the one before); false when there
    /// is none of that name.
    bool SelectMode(const std::string& name);
    /// The mode of that name, or null.
    Mode* FindMode(const std::string& name);
    /// Opens the window and ImGui; false (with a sentence in `error`) when it cannot.
    bool Open(std::string& error);
    /// Runs until the window closes or Escape, or for `frames` frames when not 0, and
    /// saves the last frame as `screenshot` when given (false if that fails).
    bool Run(ScriptPlayer* script, int frames, const std::string& screenshot);
    /// Leaves the current mode (which gives the sandbox back its world), then closes
    /// ImGui and the window.
    void Close();

private:
    void DrawFrame();

    Sandbox& sandbox_;
    ImGuiLayer imgui_;
    SidePanel panel_;
    std::vector<std::unique_ptr<Mode>> modes_;
    int currentMode_ = 0;
};

}  // namespace sandbox
