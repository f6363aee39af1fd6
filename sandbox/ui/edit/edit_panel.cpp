/*
 * Draws the side panel anew each frame and turns its widgets into calls on the session and its
 * editor. Settings such as paths, play size and the new mass are edited in place through pointers
 * into the session and tools, while edits of the document are editor calls whose outcome is kept
 * by the session. Status is drawn ahead of the widgets that change that outcome, so an answer
 * shows on the next frame.
 */
#include <sandbox/ui/edit/edit_panel.hpp>

#include <imgui.h>
#include <imgui_stdlib.h>

#include <sandbox/core/sandbox.hpp>
#include <sandbox/ui/edit/document_drawing.hpp>
#include <sandbox/ui/edit/document_view.hpp>
#include <sandbox/ui/edit/edit_session.hpp>
#include <sandbox/ui/edit/edit_tools.hpp>
#include <sandbox/ui/edit/history_panel.hpp>
#include <sandbox/ui/hint.hpp>

namespace sandbox {

using namespace pliant::editor;

void EditPanel::Draw(Sandbox& sandbox, EditSession& session, EditTools& tools, DocumentDrawing& drawing) {
    // Room for the labels right of the fields.
    ImGui::PushItemWidth(-115.0f);
    Status(session);
    PlayControls(session);
    // Playing is asked after PlayControls, so pressing Play greys the rest within the same frame.
    // BeginDisabled and EndDisabled are called whatever the state, which keeps ImGui's stack
    // balanced.
    ImGui::BeginDisabled(session.Playing());
    Tools(sandbox, session, tools, drawing);
    Selection(session);
    Files(session);
    ImGui::Separator();
    body_.Draw(session);
    zones_.Draw(session, drawing);
    DrawHistoryPanel(session);
    Console(session);
    ImGui::EndDisabled();
    ImGui::PopItemWidth();
}

void EditPanel::Status(const EditSession& session) {
    const Outcome& last = session.Last();
    if (last.message.empty()) return;
    const ImVec4 colour = last.ok ? ImVec4(0.7f, 0.9f, 0.7f, 1) : ImVec4(1, 0.4f, 0.4f, 1);
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    // The message goes through %s because a path or typed text in it may hold a percent sign.
    ImGui::TextWrapped("%s", last.message.c_str());
    ImGui::PopStyleColor();
}

void EditPanel::PlayControls(EditSession& session) {
    if (session.Playing()) {
        if (ImGui::Button("Stop")) session.Stop();
        ImGui::SameLine();
        ImGui::Checkbox("pause", &session.playPaused);
        ImGui::SameLine();
        ImGui::Text("step %d, %zu bodies", session.Played().Frames(), session.Played().Bodies().size());
        Hint("click: drop a copy of the body");
        return;
    }
    if (ImGui::Button("Play")) session.Play();
    ImGui::SameLine();
    Hint("Stop brings the edit back");
    if (ImGui::TreeNode("play world")) {
        PlaySettings& s = session.playSettings;
        // InputFloat2 writes two floats from the address it is given, so in PlaySettings the
        // height must directly follow width, and the second gravity component must directly follow
        // gravityX.
        ImGui::InputFloat2("size", &s.width, "%.0f");
        ImGui::InputFloat2("gravity x, y", &s.gravityX, "%.3f");
        ImGui::SliderInt("iterations", &s.iterations, 0, 32);
        ImGui::TreePop();
    }
}

void EditPanel::Tools(Sandbox& sandbox, EditSession& session, EditTools& tools, DocumentDrawing& drawing) {
    struct Choice {
        const char* label;
        EditTool tool;
    };
    const Choice choices[] = {{"Select", EditTool::SELECT},
                              {"Add mass", EditTool::ADD_MASS},
                              {"Connect", EditTool::CONNECT},
                              {"Zone", EditTool::ZONE}};
    // The 4 must match the table's length. The buttons write the same tools.tool that the number
    // keys set, so both ways of choosing agree.
    for (int k = 0; k < 4; ++k) {
        if (k > 0) ImGui::SameLine();
        if (ImGui::RadioButton(choices[k].label, tools.tool == choices[k].tool)) tools.tool = choices[k].tool;
    }
    switch (tools.tool) {
        case EditTool::SELECT: Hint("click, Shift+click adds, drag: box or move"); break;
        case EditTool::ADD_MASS:
            // These values are copied into masses added from now on; existing masses keep theirs.
            ImGui::InputFloat("new radius", &tools.newMass.radius, 1.0f, 5.0f, "%.1f");
            ImGui::InputFloat("new weight", &tools.newMass.weight, 0.5f, 5.0f, "%.2f");
            break;
        case EditTool::CONNECT:
            ImGui::SliderFloat("new stiffness", &tools.newStiffness, 0.0f, 1.0f, "%.2f");
            Hint("click one mass, then another");
            break;
        case EditTool::ZONE:
            Hint("click adds, Shift+click inserts, drag moves, Ctrl+click deletes");
            break;
    }
    if (ImGui::Button("Fit view")) {
        sandbox.camera.Fit(DocumentView(session.editor.Doc(), session.playSettings.width, session.playSettings.height),
                           sandbox.GetViewport());
    }
    ImGui::SameLine();
    ImGui::Checkbox("slot numbers", &drawing.showSlots);
}

void EditPanel::Selection(EditSession& session) {
    Editor& editor = session.editor;
    ImGui::Text("%zu selected", editor.Selection().size());
    ImGui::SameLine();
    if (ImGui::SmallButton("all")) session.Note(editor.SelectAll());
    ImGui::SameLine();
    if (ImGui::SmallButton("none")) session.Note(editor.SelectNone());
    ImGui::SameLine();
    if (ImGui::SmallButton("delete")) session.Note(editor.DeleteSelection());
    ImGui::SetNextItemWidth(110.0f);
    // The ## prefix hides the label but still gives the field its ID.
    ImGui::InputFloat("##degrees", &degrees_, 0.0f, 0.0f, "%.1f deg");
    ImGui::SameLine();
    if (ImGui::Button("Rotate")) session.Note(editor.RotateSelection(degrees_));
    ImGui::SameLine();
    ImGui::SetNextItemWidth(70.0f);
    ImGui::InputFloat("##factor", &factor_, 0.0f, 0.0f, "x%.3f");
    ImGui::SameLine();
    // Typing a factor changes nothing by itself, and each press applies it again: two presses at
    // 1.25 scale by 1.5625 in total.
    if (ImGui::Button("Scale")) session.Note(editor.ScaleSelection(factor_));
}

void EditPanel::Files(EditSession& session) {
    // A body and a zone are different files: each has its own path.
    ImGui::InputText("body path", &session.bodyPath);
    ImGui::InputText("zone path", &session.zonePath);
    if (ImGui::Button("Open body")) session.Note(session.editor.Open(session.bodyPath));
    ImGui::SameLine();
    if (ImGui::Button("Open zone")) session.Note(session.editor.Open(session.zonePath));
    ImGui::SameLine();
    if (ImGui::Button("New")) session.Note(session.editor.Clear());
    if (ImGui::Button("Save body")) session.SaveBody();
    ImGui::SameLine();
    if (ImGui::Button("Save zone")) session.SaveZone();
    ImGui::SameLine();
    Hint("Ctrl+S: body");
    // Both options apply to the body and the zone alike, and to Ctrl+S.
    ImGui::Checkbox("pictures inside", &session.saveOptions.embed);
    ImGui::SameLine();
    ImGui::Checkbox("keep .bak", &session.saveOptions.backup);
}

void EditPanel::Console(EditSession& session) {
    if (!ImGui::CollapsingHeader("Command")) return;
    // With EnterReturnsTrue the field reports true on Enter, not on each letter. A line that ran
    // is cleared, while a refused one stays so it can be corrected.
    if (ImGui::InputText("##command", &command_, ImGuiInputTextFlags_EnterReturnsTrue)) {
        if (session.RunLine(command_)) command_.clear();
        // Enter takes the focus off the field; -1 gives it back to the widget just drawn, so the
        // next line can be typed at once.
        ImGui::SetKeyboardFocusHere(-1);
    }
    Hint("the edit language of docs/editor.md, one line");
}

}  // namespace sandbox
