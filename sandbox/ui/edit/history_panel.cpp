/*
 * Shows the editor's command history with Undo and Redo buttons. It holds no state: the counts and
 * labels are read from the history every frame, and the result of an undo or redo goes to the
 * session's Note.
 */
#include <sandbox/ui/edit/history_panel.hpp>

#include <string>

#include <imgui.h>

#include <sandbox/ui/edit/edit_session.hpp>

namespace sandbox {

void DrawHistoryPanel(EditSession& session) {
    pliant::editor::Editor& editor = session.editor;
    const pliant::editor::History& history = editor.Commands();
    // ImGui takes the ID from the part after ### alone, so the header keeps its open state while
    // the count changes.
    if (!ImGui::CollapsingHeader(("History: " + std::to_string(history.UndoCount()) + "###history").c_str())) return;
    ImGui::BeginDisabled(history.UndoCount() == 0);
    if (ImGui::Button("Undo")) session.Note(editor.Undo());
    ImGui::EndDisabled();
    ImGui::SameLine();
    ImGui::BeginDisabled(history.RedoCount() == 0);
    if (ImGui::Button("Redo")) session.Note(editor.Redo());
    ImGui::EndDisabled();
    ImGui::SameLine();
    ImGui::TextDisabled("Ctrl+Z, Ctrl+Y");
    const int count = history.UndoCount() + history.RedoCount();
    if (ImGui::BeginListBox("##history", ImVec2(-1.0f, ImGui::GetTextLineHeightWithSpacing() * 6.5f))) {
        for (int k = 0; k < count; ++k) {
            const bool done = k < history.UndoCount();
            // With 3 of 5 commands done, k = 2 gets the marker; with none done, no line does.
            const std::string line = (k == history.UndoCount() - 1 ? "> " : "  ") + history.Label(k);
            if (done) ImGui::TextUnformatted(line.c_str());
            else ImGui::TextDisabled("%s", line.c_str());
        }
        ImGui::EndListBox();
    }
}

}  // namespace sandbox
