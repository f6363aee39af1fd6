/*
 * Lists the zones and, below them, shows the fields of the current one. The fields edit a draft
 * instead of the document, and the whole draft goes to the editor's SetZone once a field reports a
 * finished edit. Selecting, adding, deleting and the picture buttons call the editor at once, and
 * the results go to the session's Note.
 */
#include <sandbox/ui/edit/zone_panel.hpp>

#include <imgui.h>
#include <imgui_stdlib.h>

#include <pliant/zones/quadtree.hpp>
#include <sandbox/ui/edit/document_drawing.hpp>
#include <sandbox/ui/edit/edit_session.hpp>

namespace sandbox {

using namespace pliant::editor;

namespace {

// The zone styles in TZone's order (LINE 0 .. HOLE 3).
const char* const STYLES[] = {"LINE", "LOOP", "FILL", "HOLE"};

}  // namespace

void ZonePanel::Draw(EditSession& session, DocumentDrawing& drawing) {
    const int count = static_cast<int>(session.editor.Doc().zones.size());
    if (!ImGui::CollapsingHeader(("Zones: " + std::to_string(count) + "###zones").c_str(), ImGuiTreeNodeFlags_DefaultOpen))
        return;
    ZoneList(session);
    // CurrentZone is asked for after the list has run, because a click, an add or a delete there
    // may have changed it.
    Properties(session, drawing, session.editor.CurrentZone());
}

void ZonePanel::ZoneList(EditSession& session) {
    Editor& editor = session.editor;
    const std::vector<EditZone>& zones = editor.Doc().zones;
    // The click is only remembered while the loop walks the document's own vector, and acted on
    // after it.
    int clicked = -1;
    if (ImGui::BeginListBox("##zone list", ImVec2(-1.0f, ImGui::GetTextLineHeightWithSpacing() * 4.5f))) {
        for (int z = 0; z < static_cast<int>(zones.size()); ++z) {
            const EditZone& zone = zones[z];
            // Keeps the index inside STYLES: a style of 7 is listed as LINE, while the zone itself
            // stays unchanged.
            const int style = zone.style >= 0 && zone.style <= 3 ? zone.style : 0;
            const std::string line = std::to_string(z) + "  " + zone.name + "  (" + STYLES[style] + ", " +
                                     std::to_string(zone.vertices.size() / 2) + " vertices)";
            if (ImGui::Selectable(line.c_str(), z == editor.CurrentZone())) clicked = z;
        }
        ImGui::EndListBox();
    }
    if (clicked >= 0) session.Note(editor.SelectZone(clicked));
    ImGui::SetNextItemWidth(90.0f);
    ImGui::Combo("##new style", &newStyle_, STYLES, 4);
    ImGui::SameLine();
    if (ImGui::Button("Add zone")) session.Note(editor.AddZone(newStyle_));
    ImGui::SameLine();
    // The button comes first in the condition so that it is drawn even with no current zone; a
    // click then does nothing.
    if (ImGui::Button("Delete zone") && editor.CurrentZone() >= 0) session.Note(editor.DeleteZone(editor.CurrentZone()));
}

void ZonePanel::Properties(EditSession& session, DocumentDrawing& drawing, int index) {
    if (index < 0) return;
    const EditZone& row = session.editor.Doc().zones[index];
    EditZone& z = draft_.For(index, row);
    bool done = false;
    ImGui::PushID("zone");
    ImGui::Text("zone %d: the Zone tool edits its vertices", index);
    done |= ImGui::Combo("style", &z.style, STYLES, 4);
    ImGui::SliderInt("quadtree level", &z.qtLevel, 0, pliant::TQuadTree::MAX_LOADED_LEVEL);
    // Finished takes no argument, so each call has to follow directly after the widget it asks
    // about.
    done |= Finished();
    ImGui::Checkbox("draw the quadtree", &drawing.showQuadTree);
    ImGui::SliderFloat("friction", &z.friction, 0.0f, 1.0f, "%.2f");
    done |= Finished();
    // ImGui reads three floats in a row from this address, so the colour's fields must stay
    // adjacent in EditZone with red first. The pairs starting at offsetX, scaleX and imgScaleX
    // depend on the same layout.
    ImGui::ColorEdit3("colour", &z.red);
    done |= Finished();
    ImGui::SliderFloat("alpha", &z.alpha, 0.0f, 1.0f, "%.2f");
    done |= Finished();
    ImGui::SliderInt("blend", &z.blend, 1, 5);
    done |= Finished();
    ImGui::InputFloat2("position", &z.offsetX, "%.1f");
    done |= Finished();
    ImGui::SliderFloat("angle", &z.angle, -180.0f, 180.0f, "%.1f deg");
    done |= Finished();
    ImGui::InputFloat2("scale", &z.scaleX, "%.3f");
    done |= Finished();
    ImGui::InputInt("group", &z.colGroup);
    done |= Finished();
    ImGui::InputText("name", &z.name);
    done |= Finished();
    if (z.picture) {
        ImGui::InputFloat2("picture scale", &z.imgScaleX, "%.3f");
        done |= Finished();
    }
    if (done) session.Note(session.editor.SetZone(index, z));
    Picture(session, row);
    ImGui::PopID();
}

void ZonePanel::Picture(EditSession& session, const EditZone& zone) {
    ImGui::InputText("picture PNG", &picturePath_);
    if (ImGui::Button("Load picture")) session.Note(session.editor.SetZonePicture(picturePath_, picture_));
    if (zone.picture) {
        ImGui::SameLine();
        if (ImGui::Button("No picture")) session.Note(session.editor.ClearZonePicture());
    }
}

}  // namespace sandbox
