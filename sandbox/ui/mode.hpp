#pragma once

namespace sandbox {

class Sandbox;

/// A way of working with the world, chosen in the side panel: playing with it (drag,
/// spawn, pan) or editing a body and zones of one's own. The app gives the current mode the frame's input,
/// lets the world step only when the mode says so, and draws the mode's overlay and its
/// part of the panel. A mode owns nothing of the world; it works through the Sandbox.
class Mode {
public:
    virtual ~Mode() = default;
    /// The name on the mode's button in the panel.
    virtual const char* Name() const = 0;
    /// Reads this frame's input (pliant::input). `pointerFree` is false while the
    /// mouse is over the panel.
    virtual void HandleInput(Sandbox& sandbox, bool pointerFree) = 0;
    /// Whether the world steps while this mode is on.
    virtual bool Simulates() const { return true; }
    /// Whether the scene is drawn and its controls (scene list, run, world, files) and
    /// plots are offered while this mode is on. A mode that shows something else gets
    /// the whole panel.
    virtual bool ShowsScene() const { return true; }
    /// Called when the mode is chosen and when another is chosen instead.
    virtual void Enter(Sandbox&) {}
    virtual void Leave(Sandbox&) {}
    /// Draws over the world, after the world, in its view.
    virtual void DrawOverlay(Sandbox&) {}
    /// The mode's own part of the side panel, as ImGui calls.
    virtual void DrawPanel(Sandbox&) {}
};

}  // namespace sandbox
