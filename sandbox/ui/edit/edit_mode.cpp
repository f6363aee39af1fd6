/*
 * Swaps the edit view with the scene's and runs its frame. Input goes to the tools and then steps
 * the play, while drawing reads the same session, tools and camera. Enter and Leave must come in
 * pairs, because each saves the camera that the other puts back.
 */
#include <sandbox/ui/edit/edit_mode.hpp>

#include <imgui.h>

#include <sandbox/core/sandbox.hpp>
#include <sandbox/ui/edit/document_view.hpp>

namespace sandbox {

using namespace pliant::editor;

// The drag is let go before Begin takes its snapshot. editCamera_ is empty until the first Leave,
// so the first visit fits the view to the document and later ones resume where the last ended.
void EditMode::Enter(Sandbox& sandbox) {
    sandbox.drag.Release();
    session_.Begin();
    sceneCamera_ = sandbox.camera;
    if (editCamera_) sandbox.camera = *editCamera_;
    else FitView(sandbox);
}

void EditMode::Leave(Sandbox& sandbox) {
    session_.End();
    editCamera_ = sandbox.camera;
    sandbox.camera = sceneCamera_;
    sandbox.ApplyCamera();
}

void EditMode::FitView(Sandbox& sandbox) {
    sandbox.camera.Fit(DocumentView(session_.editor.Doc(), session_.playSettings.width, session_.playSettings.height),
                       sandbox.GetViewport());
}

void EditMode::HandleInput(Sandbox& sandbox, bool pointerFree) {
    // Typing into the panel's fields must not reach the tools' keys.
    const bool keysFree = ImGui::GetCurrentContext() == nullptr || !ImGui::GetIO().WantTextInput;
    tools_.Handle(sandbox, session_, pointerFree, keysFree);
    // Stepping after the tools lets a play started by this frame's key take its first step at
    // once.
    if (session_.Playing()) session_.StepPlay();
}

void EditMode::DrawOverlay(Sandbox& sandbox) {
    sandbox.ApplyCamera();
    drawing_.Draw(session_, tools_, sandbox.camera.zoom);
}

void EditMode::DrawPanel(Sandbox& sandbox) { panel_.Draw(sandbox, session_, tools_, drawing_); }

bool EditMode::RunScript(Sandbox& sandbox, const std::string& path, const std::string& writeBase, std::string& error) {
    const bool ran = session_.RunScriptFile(path, writeBase);
    if (!ran) error = session_.Last().message;
    // The view is fitted on failure too, so it matches whatever document the script left.
    FitView(sandbox);
    return ran;
}

void EditMode::WriteReport(std::ostream& out) const {
    const Document& doc = session_.editor.Doc();
    const EditBody& body = doc.body;
    const pliant::editor::History& history = session_.editor.Commands();
    out << "edit masses " << CountOccupied(body.masses) << " constraints " << CountOccupied(body.constraints)
        << " images " << CountOccupied(body.images) << " rigs " << CountOccupied(body.rigs) << " zones "
        << doc.zones.size() << " undo " << history.UndoCount() << " redo " << history.RedoCount() << " played "
        << session_.LastPlayFrames() << "\n";
    // Empty slots are passed over but keep their numbers: masses in slots 0 and 2 print as 0 and
    // 2.
    for (int s = 0; s < static_cast<int>(body.masses.size()); ++s) {
        if (const EditMass* m = RowAt(body.masses, s))
            out << "edit-mass " << s << " x " << m->x << " y " << m->y << " radius " << m->radius << "\n";
    }
    for (int s = 0; s < static_cast<int>(body.constraints.size()); ++s) {
        if (const EditConstraint* c = RowAt(body.constraints, s))
            out << "edit-con " << s << " a " << c->mass1 << " b " << c->mass2 << " rest " << c->restLength << "\n";
    }
    for (int z = 0; z < static_cast<int>(doc.zones.size()); ++z) {
        const std::vector<float>& v = doc.zones[z].vertices;
        out << "edit-zone " << z << " style " << doc.zones[z].style << " vertices " << v.size() / 2 << "\n";
        // Vertices are flat x, y pairs: k = 4 prints vertex 2 from v[4] and v[5].
        for (std::size_t k = 0; k + 1 < v.size(); k += 2)
            out << "edit-vertex " << k / 2 << " zone " << z << " x " << v[k] << " y " << v[k + 1] << "\n";
    }
}

}  // namespace sandbox
