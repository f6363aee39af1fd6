#pragma once

#include <memory>
#include <vector>

#include <sandbox/ui/mode.hpp>

namespace sandbox {

class Sandbox;

/// The panel on the right of the window: the mode switch and the mode's part, then, for
/// a mode that shows the scene, the scene list, run controls, world sliders, the view,
/// debug-draw toggles, the scene's choices and notes, saving and loading; and the
/// messages.
class SidePanel {
public:
    /// Draws the panel; `currentMode` may change when another mode is chosen.
    void Draw(Sandbox& sandbox, std::vector<std::unique_ptr<Mode>>& modes, int& currentMode);

private:
    void ModeSwitch(Sandbox& sandbox, std::vector<std::unique_ptr<Mode>>& modes, int& currentMode);
    void SceneControls(Sandbox& sandbox);
    void SceneList(Sandbox& sandbox);
    void RunControls(Sandbox& sandbox);
    void WorldSliders(Sandbox& sandbox);
    void ViewControls(Sandbox& sandbox);
    void DrawToggles(Sandbox& sandbox);
    void SceneDetails(Sandbox& sandbox);
    void Files(Sandbox& sandbox);
    void MessageList(Sandbox& sandbox);

    char folder_[512] = "sandbox-save";
};

}  // namespace sandbox
