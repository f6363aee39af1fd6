#pragma once

#include <optional>
#include <ostream>
#include <string>

#include <sandbox/core/camera.hpp>
#include <sandbox/ui/edit/document_drawing.hpp>
#include <sandbox/ui/edit/edit_panel.hpp>
#include <sandbox/ui/edit/edit_session.hpp>
#include <sandbox/ui/edit/edit_tools.hpp>
#include <sandbox/ui/mode.hpp>

namespace sandbox {

/// The sandbox's Edit mode: a body and zones made with the mouse and the panel on the
/// editor's model, drawn over an empty view, played and stopped in a world of their
/// own. The sandbox's scene neither steps nor shows meanwhile, and comes back as it
/// was, in its own view, when another mode is chosen.
class EditMode : public Mode {
public:
    const char* Name() const override { return "Edit"; }
    void HandleInput(Sandbox& sandbox, bool pointerFree) override;
    bool Simulates() const override { return false; }
    bool ShowsScene() const override { return false; }
    void Enter(Sandbox& sandbox) override;
    void Leave(Sandbox& sandbox) override;
    void DrawOverlay(Sandbox& sandbox) override;
    void DrawPanel(Sandbox& sandbox) override;

    /// Runs an edit script (see EditSession::RunScriptFile) and fits the view to what it
    /// made. False, with the reason in `error`, when a line was bad or refused.
    bool RunScript(Sandbox& sandbox, const std::string& path, const std::string& writeBase, std::string& error);
    /// Writes the document's tables, the undo stack's size and the steps of the last
    /// play as lines of words, for the tests: "edit masses N constraints N images N rigs
    /// N zones N undo N redo N played N", then "edit-mass SLOT x X y Y radius R",
    /// "edit-con SLOT a A b B rest L", "edit-zone INDEX style S vertices N" and
    /// "edit-vertex K zone INDEX x X y Y" lines (vertices in the zone's own frame).
    void WriteReport(std::ostream& out) const;

    EditSession& Session() { return session_; }

private:
    void FitView(Sandbox& sandbox);

    EditSession session_;
    EditTools tools_;
    DocumentDrawing drawing_;
    EditPanel panel_;
    Camera sceneCamera_;           // the scene's view, given back on leaving
    std::optional<Camera> editCamera_;  // the document's view, kept for coming back
};

}  // namespace sandbox
