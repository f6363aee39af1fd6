/*
 * Draws the body's tables with ImGui and sends what the user changes to the editor. Each section
 * reads the document's rows, lists the occupied slots and then shows the properties of the chosen
 * one. The property widgets write into a draft of the row, not into the document; when a widget
 * reports that its edit is finished, the whole draft goes to the editor in one call and
 * session.Note receives the outcome. The chosen mass is the editor's own selection, while the
 * chosen constraint, image and rig are slot numbers kept in the panel.
 */
#include <sandbox/ui/edit/body_panel.hpp>

#include <algorithm>
#include <string>

#include <imgui.h>
#include <imgui_stdlib.h>

#include <sandbox/ui/edit/edit_session.hpp>
#include <sandbox/ui/hint.hpp>

namespace sandbox {

using namespace pliant::editor;

namespace {

// How many lines a table's list shows before it scrolls.
constexpr float LIST_LINES = 5.5f;

// The negative width stretches the box to the right edge. ImGui wants EndListBox called only when
// this returned true, so callers keep it inside the if.
bool BeginList(const char* id) {
    return ImGui::BeginListBox(id, ImVec2(-1.0f, ImGui::GetTextLineHeightWithSpacing() * LIST_LINES));
}

// Slot 4 named "rod" with "2-5" gives "4  rod  (2-5)". ImGui makes a line's identity from its
// label, so the slot number in front also keeps two rows of the same name apart.
std::string Line(int slot, const std::string& name, const std::string& more = {}) {
    return std::to_string(slot) + "  " + name + (more.empty() ? "" : "  (" + more + ")");
}

// A colour of 0..255 integers edited as ImGui's 0..1 floats.
bool ColourEdit(const char* label, int& r, int& g, int& b) {
    float c[3] = {r / 255.0f, g / 255.0f, b / 255.0f};
    const bool changed = ImGui::ColorEdit3(label, c);
    // The integers are written back on every call, changed or not, so the round trip must give the
    // same number. Adding 0.5 sees to that: if 100 / 255 * 255 comes out as 99.99999, plain
    // truncation would make it 99 and the colour would drift.
    r = static_cast<int>(c[0] * 255.0f + 0.5f);
    g = static_cast<int>(c[1] * 255.0f + 0.5f);
    b = static_cast<int>(c[2] * 255.0f + 0.5f);
    return changed;
}

}  // namespace

void BodyPanel::Draw(EditSession& session) {
    // The field follows the document while no widget is in use, which brings in names changed
    // elsewhere. During typing the copy is left alone, or each frame would overwrite the text
    // before it is finished.
    if (!ImGui::IsAnyItemActive()) bodyName_ = session.editor.Doc().body.name;
    ImGui::InputText("body name", &bodyName_);
    if (Finished()) session.Note(session.editor.SetBodyName(bodyName_));
    Masses(session);
    Constraints(session);
    Images(session);
    Rigs(session);
}

void BodyPanel::Masses(EditSession& session) {
    Editor& editor = session.editor;
    const EditBody& body = editor.Doc().body;
    // ImGui takes the header's identity from the part starting at ###, so the header stays open or
    // shut when the count in its title changes, say from 3 to 4.
    if (!ImGui::CollapsingHeader(("Masses: " + std::to_string(CountOccupied(body.masses)) + "###masses").c_str(),
                                 ImGuiTreeNodeFlags_DefaultOpen))
        return;
    // The binary search below needs this list in ascending order.
    const std::vector<int> selected = editor.Selection();
    int clicked = -1;
    if (BeginList("##mass list")) {
        for (int s = 0; s < static_cast<int>(body.masses.size()); ++s) {
            const EditMass* m = RowAt(body.masses, s);
            if (!m) continue;
            const bool isSelected = std::binary_search(selected.begin(), selected.end(), s);
            if (ImGui::Selectable(Line(s, m->name).c_str(), isSelected)) clicked = s;
        }
        ImGui::EndListBox();
    }
    // The click is applied after the list is closed, so the rows were all drawn against one
    // selection. Shift adds the mass to the selection, a plain click replaces it. Slot 0 is a real
    // mass, which is why -1 stands for no click. The selection is read afresh below, so the
    // properties follow in the same frame.
    if (clicked >= 0) session.Note(ImGui::GetIO().KeyShift ? editor.SelectMore({clicked}) : editor.Select({clicked}));
    if (editor.Selection().size() == 1) MassProperties(session, editor.Selection().front());
    else if (!editor.Selection().empty()) ImGui::TextDisabled("%zu masses selected", editor.Selection().size());
}

// Edits one mass through a draft. Finished takes no argument and speaks of the widget drawn just
// before it, so each call has to stay directly behind its widget. The results are gathered in
// `done`, and SetMass gets the complete row once, however many fields were touched.
void BodyPanel::MassProperties(EditSession& session, int slot) {
    const EditMass* row = RowAt(session.editor.Doc().body.masses, slot);
    if (!row) return;
    EditMass& m = mass_.For(slot, *row);
    bool done = false;
    // Labels such as "name" and "friction" are also widget identities, and several sections use
    // the same ones. The pushed ID keeps them apart and needs its PopID at the end.
    ImGui::PushID("mass");
    ImGui::Text("mass %d", slot);
    // InputFloat2 writes two floats from the address given, so y must directly follow x in
    // EditMass. The handle and scale fields further down rely on the same layout.
    ImGui::InputFloat2("position", &m.x, "%.2f");
    done |= Finished();
    ImGui::InputFloat("radius", &m.radius, 1.0f, 5.0f, "%.2f");
    done |= Finished();
    ImGui::InputFloat("weight", &m.weight, 0.5f, 5.0f, "%.3f");
    done |= Finished();
    // The range bounds dragging; a number typed in after Ctrl+click is not clamped by ImGui, so
    // the draft can hold a friction outside 0 to 1 when it reaches SetMass.
    ImGui::SliderFloat("friction", &m.friction, 0.0f, 1.0f, "%.2f");
    done |= Finished();
    ImGui::InputInt("group", &m.group);
    done |= Finished();
    // A checkbox is done with its click, so its own return value serves in place of Finished.
    done |= ImGui::Checkbox("frozen", &m.frozen);
    ImGui::InputText("name", &m.name);
    done |= Finished();
    if (done) session.Note(session.editor.SetMass(slot, m));
    if (ImGui::Button("Delete mass")) session.Note(session.editor.DeleteMass(slot));
    ImGui::PopID();
}

void BodyPanel::Constraints(EditSession& session) {
    const EditBody& body = session.editor.Doc().body;
    if (!ImGui::CollapsingHeader(("Constraints: " + std::to_string(CountOccupied(body.constraints)) + "###cons").c_str()))
        return;
    if (BeginList("##con list")) {
        for (int s = 0; s < static_cast<int>(body.constraints.size()); ++s) {
            const EditConstraint* c = RowAt(body.constraints, s);
            if (!c) continue;
            const std::string masses = std::to_string(c->mass1) + "-" + std::to_string(c->mass2);
            if (ImGui::Selectable(Line(s, c->name, masses).c_str(), s == con_)) con_ = s;
        }
        ImGui::EndListBox();
    }
    Hint("the Connect tool joins two masses");
    ConstraintProperties(session, con_);
}

void BodyPanel::ConstraintProperties(EditSession& session, int slot) {
    const EditConstraint* row = RowAt(session.editor.Doc().body.constraints, slot);
    // The chosen slot starts at -1 and may also have been emptied by a deletion. No row then means
    // no properties, and the number may stay as it is.
    if (!row) return;
    EditConstraint& c = conDraft_.For(slot, *row);
    bool done = false;
    ImGui::PushID("con");
    ImGui::Text("constraint %d: masses %d and %d", slot, c.mass1, c.mass2);
    ImGui::InputFloat("rest length", &c.restLength, 1.0f, 10.0f, "%.3f");
    done |= Finished();
    ImGui::SliderFloat("stiffness", &c.stiffness, 0.0f, 1.0f, "%.3f");
    done |= Finished();
    ImGui::InputText("name", &c.name);
    done |= Finished();
    if (done) session.Note(session.editor.SetConstraint(slot, c));
    if (ImGui::Button("Delete constraint")) session.Note(session.editor.DeleteConstraint(slot));
    ImGui::PopID();
}

void BodyPanel::Images(EditSession& session) {
    const EditBody& body = session.editor.Doc().body;
    if (!ImGui::CollapsingHeader(("Images: " + std::to_string(CountOccupied(body.images)) + "###images").c_str()))
        return;
    if (BeginList("##image list")) {
        for (int s = 0; s < static_cast<int>(body.images.size()); ++s) {
            const EditImage* i = RowAt(body.images, s);
            if (!i) continue;
            const std::string size = i->picture ? std::to_string(i->picture->width) + "x" + std::to_string(i->picture->height)
                                                : std::string("no pixels");
            if (ImGui::Selectable(Line(s, i->source.empty() ? "picture" : i->source, size).c_str(), s == image_))
                image_ = s;
        }
        ImGui::EndListBox();
    }
    ImGui::PushID("new image");
    ImGui::InputText("PNG path", &imagePath_);
    ImGui::InputInt("flags", &picture_.flags);
    ImGui::InputFloat2("handle", &picture_.handleX, "%.1f");
    if (ImGui::Button("Load image")) {
        // The new image becomes the chosen one only when it was added; after a failure the earlier
        // choice stands. ImageProperties below already shows the new slot in this frame.
        const Outcome& added = session.Note(session.editor.AddImage(imagePath_, picture_));
        if (added) image_ = added.slot;
    }
    ImGui::PopID();
    ImageProperties(session, image_);
}

void BodyPanel::ImageProperties(EditSession& session, int slot) {
    const EditImage* row = RowAt(session.editor.Doc().body.images, slot);
    if (!row) return;
    EditImage& i = imageDraft_.For(slot, *row);
    bool done = false;
    ImGui::PushID("image");
    ImGui::Text("image %d", slot);
    ImGui::InputInt("flags", &i.flags);
    done |= Finished();
    ImGui::InputFloat2("handle", &i.handleX, "%.1f");
    done |= Finished();
    if (done) session.Note(session.editor.SetImage(slot, i));
    if (ImGui::Button("Delete image")) session.Note(session.editor.DeleteImage(slot));
    ImGui::PopID();
}

void BodyPanel::Rigs(EditSession& session) {
    Editor& editor = session.editor;
    const EditBody& body = editor.Doc().body;
    if (!ImGui::CollapsingHeader(("Rigs: " + std::to_string(CountOccupied(body.rigs)) + "###rigs").c_str())) return;
    if (BeginList("##rig list")) {
        for (int s = 0; s < static_cast<int>(body.rigs.size()); ++s) {
            const EditRig* g = RowAt(body.rigs, s);
            if (!g) continue;
            const std::string what = "image " + std::to_string(g->image) + " on mass " + std::to_string(g->mass);
            if (ImGui::Selectable(Line(s, g->name, what).c_str(), s == rig_)) rig_ = s;
        }
        ImGui::EndListBox();
    }
    if (ImGui::Button("Add rig")) {
        // The chosen image on the first selected mass, turned by the chosen constraint.
        EditRig rig;
        rig.image = image_;
        // The selection is in ascending order, so its front is the lowest slot: with masses 2 and
        // 5 selected the rig goes on mass 2, whichever was clicked first. With nothing selected -1
        // is passed on to AddRig.
        rig.mass = editor.Selection().empty() ? -1 : editor.Selection().front();
        // The constraint may have been deleted since it was chosen. Its old slot number is then
        // replaced by -1, which stands for no constraint.
        rig.con = RowAt(body.constraints, con_) ? con_ : -1;
        const Outcome& added = session.Note(editor.AddRig(rig));
        if (added) rig_ = added.slot;
    }
    ImGui::SameLine();
    Hint("chosen image, first selected mass, chosen constraint");
    RigProperties(session, rig_);
}

void BodyPanel::RigProperties(EditSession& session, int slot) {
    const EditRig* row = RowAt(session.editor.Doc().body.rigs, slot);
    if (!row) return;
    EditRig& g = rigDraft_.For(slot, *row);
    bool done = false;
    ImGui::PushID("rig");
    ImGui::Text("rig %d", slot);
    // Image, mass and constraint are plain slot numbers here, so a typed number may name an empty
    // slot. It stays in the draft until SetRig is asked.
    ImGui::InputInt("image", &g.image);
    done |= Finished();
    ImGui::InputInt("mass", &g.mass);
    done |= Finished();
    ImGui::InputInt("constraint", &g.con);
    done |= Finished();
    ImGui::SliderFloat("angle", &g.angle, -180.0f, 180.0f, "%.1f deg");
    done |= Finished();
    ImGui::InputFloat2("scale", &g.scaleX, "%.3f");
    done |= Finished();
    ColourEdit("colour", g.red, g.green, g.blue);
    // Finished is asked here too, and the result of ColourEdit is left aside: that one is true on
    // each change during a drag, which would send a SetRig for every step of it.
    done |= Finished();
    ImGui::SliderFloat("alpha", &g.alpha, 0.0f, 1.0f, "%.2f");
    done |= Finished();
    ImGui::SliderInt("blend", &g.blend, 1, 5);
    done |= Finished();
    ImGui::InputText("name", &g.name);
    done |= Finished();
    if (done) session.Note(session.editor.SetRig(slot, g));
    if (ImGui::Button("Delete rig")) session.Note(session.editor.DeleteRig(slot));
    ImGui::PopID();
}

}  // namespace sandbox
