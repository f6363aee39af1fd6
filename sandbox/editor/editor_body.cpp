// The body's edits: one command each, checked before anything changes.
#include <sandbox/editor/editor.hpp>

#include <pliant/core/constraint.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/platform/diagnostics.hpp>
#include <sandbox/editor/change_label.hpp>
#include <sandbox/editor/validate.hpp>

namespace pliant::editor {
namespace {

// An empty list gives "" rather than a bare heading, which WithConsequences relies on to leave
// that part out; "rigs" with slots 0 and 2 gives "rigs 0 2".
std::string SlotList(const char* what, const std::vector<int>& slots) {
    if (slots.empty()) return "";
    std::string text = what;
    for (int s : slots) text.append(" ").append(std::to_string(s));
    return text;
}

// "mass 3" or "mass 3 (constraints 0 2, rigs 0)": what a removal took with it.
std::string WithConsequences(std::string label, const std::vector<int>& constraints, const std::vector<int>& rigs) {
    std::string also = SlotList("constraints", constraints);
    const std::string rigList = SlotList("rigs", rigs);
    // The comma goes in only between two non-empty parts: constraints 0 and 2 without rigs end as
    // "(constraints 0 2)", and with neither the label comes back without brackets.
    if (!also.empty() && !rigList.empty()) also += ", ";
    also += rigList;
    return also.empty() ? label : label + " (" + also + ")";
}

std::string Slot(const char* what, int slot) { return std::string(what) + " " + std::to_string(slot); }

// An edit that would store what is there already records no command.
Outcome Unchanged(int slot) {
    Outcome done;
    done.message = "no change";
    done.slot = slot;
    return done;
}

// Appends a row and returns its slot.
template <class T>
int Append(SlotTable<T>& table, const T& row) {
    // Holes are not reused, so a new row cannot take over the number of a removed one: a table of
    // size 4 with a hole at 1 returns slot 4.
    table.emplace_back(row);
    return static_cast<int>(table.size()) - 1;
}

}  // namespace

Outcome Editor::SetBodyName(const std::string& name) {
    const std::string why = CheckName(name);
    if (!why.empty()) return Refused(why);
    Document next = Doc();
    next.body.name = name;
    return Commit("rename body", std::move(next));
}

Outcome Editor::AddMass(const EditMass& mass) {
    const std::string why = CheckMass(mass);
    if (!why.empty()) return Refused(why);
    // The edit is made on a full copy and reaches the history only through Commit, so a refusal
    // above leaves the document untouched. Append runs before Commit because the label needs the
    // new slot number.
    Document next = Doc();
    const int slot = Append(next.body.masses, mass);
    return Commit("add " + Slot("mass", slot), std::move(next), slot);
}

Outcome Editor::SetMass(int slot, const EditMass& mass) {
    // Must come first: the comparison below dereferences RowAt, which is null for a hole or a slot
    // outside the table.
    if (!RowAt(Doc().body.masses, slot)) return Refused(Slot("mass", slot) + " is empty");
    const std::string why = CheckMass(mass);
    if (!why.empty()) return Refused(why);
    const std::string changed = ChangedFields(*RowAt(Doc().body.masses, slot), mass);
    if (changed.empty()) return Unchanged(slot);
    Document next = Doc();
    next.body.masses[slot] = mass;
    return Commit("change " + Slot("mass", slot) + ": " + changed, std::move(next), slot);
}

Outcome Editor::DeleteMass(int slot) { return DeleteMasses({slot}); }

// Shared by single and group deletion. Every slot is checked before the copy is made, so one empty
// slot refuses the whole request instead of deleting part of it.
Outcome Editor::DeleteMasses(const std::vector<int>& slots) {
    if (slots.empty()) return Refused("no mass is selected");
    for (int s : slots) {
        if (!RowAt(Doc().body.masses, s)) return Refused(Slot("mass", s) + " is empty");
    }
    Document next = Doc();
    std::vector<int> constraints, rigs;
    // The masses go one after another from the same copy, so shared rows are reported once: with
    // masses 1 and 2 joined by constraint 0, removing mass 1 takes constraint 0 and removing mass
    // 2 no longer finds it. A slot given twice is a hole the second time and adds nothing to the
    // lists.
    for (int s : slots) {
        const Removal removed = RemoveMass(next.body, s);
        constraints.insert(constraints.end(), removed.constraints.begin(), removed.constraints.end());
        rigs.insert(rigs.end(), removed.rigs.begin(), removed.rigs.end());
    }
    return Commit(WithConsequences("delete " + SlotList(slots.size() == 1 ? "mass" : "masses", slots), constraints, rigs),
                  std::move(next));
}

Outcome Editor::Connect(int mass1, int mass2, std::optional<float> restLength, float stiffness,
                        const std::string& name) {
    EditConstraint con;
    con.name = name;
    con.mass1 = mass1;
    con.mass2 = mass2;
    con.stiffness = stiffness;
    con.restLength = restLength.value_or(1.0f);  // a stand-in until measured below
    // Has to precede the measuring, which dereferences both mass rows and so needs both slots
    // occupied.
    const std::string why = CheckConstraint(Doc().body, con);
    if (!why.empty()) return Refused(why);
    if (!restLength) {
        // The library's own measure, so a connection made here rests exactly where one
        // made with ConAdd(a, b, 0, s) would.
        const EditMass& a = *RowAt(Doc().body.masses, mass1);
        const EditMass& b = *RowAt(Doc().body.masses, mass2);
        con.restLength = TConstraint::Create(TMass::Create(a.x, a.y, 1, 0, 0, 0), TMass::Create(b.x, b.y, 1, 0, 0, 0),
                                             0.0f, stiffness)
                             ->GetRestLength();
        // Written as "not above 0" so that a NaN length is refused along with zero.
        if (!(con.restLength > 0.0f)) return Refused("the two masses stand on one point: give a rest length");
    }
    Document next = Doc();
    const int slot = Append(next.body.constraints, con);
    return Commit("connect masses " + std::to_string(mass1) + " and " + std::to_string(mass2) + " as " +
                      Slot("constraint", slot),
                  std::move(next), slot);
}

// The constraint is checked against the current body because it names mass slots. Its own slot
// number stays the same, so rigs turned by it remain attached.
Outcome Editor::SetConstraint(int slot, const EditConstraint& con) {
    if (!RowAt(Doc().body.constraints, slot)) return Refused(Slot("constraint", slot) + " is empty");
    const std::string why = CheckConstraint(Doc().body, con);
    if (!why.empty()) return Refused(why);
    const std::string changed = ChangedFields(*RowAt(Doc().body.constraints, slot), con);
    if (changed.empty()) return Unchanged(slot);
    Document next = Doc();
    next.body.constraints[slot] = con;
    return Commit("change " + Slot("constraint", slot) + ": " + changed, std::move(next), slot);
}

Outcome Editor::DeleteConstraint(int slot) {
    // RemoveConstraint quietly returns an empty list for a hole, so without this test a command
    // that deletes nothing would be recorded.
    if (!RowAt(Doc().body.constraints, slot)) return Refused(Slot("constraint", slot) + " is empty");
    Document next = Doc();
    const std::vector<int> rigs = RemoveConstraint(next.body, slot);
    return Commit(WithConsequences("delete " + Slot("constraint", slot), {}, rigs), std::move(next));
}

Outcome Editor::AddImage(const std::string& path, const PictureOptions& options) {
    const std::optional<EditImage> image = LoadPicture(path, options);
    // Loading fails before any copy of the document exists, and the reason is taken from the
    // library's last error.
    if (!image) return Refused(LastError().message);
    const std::string why = CheckImage(*image);
    if (!why.empty()) return Refused(why);
    Document next = Doc();
    const int slot = Append(next.body.images, *image);
    return Commit("add " + Slot("image", slot) + " from " + path, std::move(next), slot);
}

Outcome Editor::SetImage(int slot, const EditImage& image) {
    if (!RowAt(Doc().body.images, slot)) return Refused(Slot("image", slot) + " is empty");
    const std::string why = CheckImage(image);
    if (!why.empty()) return Refused(why);
    const std::string changed = ChangedFields(*RowAt(Doc().body.images, slot), image);
    if (changed.empty()) return Unchanged(slot);
    Document next = Doc();
    next.body.images[slot] = image;
    return Commit("change " + Slot("image", slot) + ": " + changed, std::move(next), slot);
}

Outcome Editor::DeleteImage(int slot) {
    if (!RowAt(Doc().body.images, slot)) return Refused(Slot("image", slot) + " is empty");
    Document next = Doc();
    // Rigs drawing this image are cleared in the same copy, so one undo restores the image and its
    // rigs together in their old slots.
    const std::vector<int> rigs = RemoveImage(next.body, slot);
    return Commit(WithConsequences("delete " + Slot("image", slot), {}, rigs), std::move(next));
}

Outcome Editor::AddRig(const EditRig& rig) {
    // Checked with the body at hand, since a rig refers to image, mass and constraint slots in it.
    const std::string why = CheckRig(Doc().body, rig);
    if (!why.empty()) return Refused(why);
    Document next = Doc();
    const int slot = Append(next.body.rigs, rig);
    return Commit("add " + Slot("rig", slot), std::move(next), slot);
}

Outcome Editor::SetRig(int slot, const EditRig& rig) {
    if (!RowAt(Doc().body.rigs, slot)) return Refused(Slot("rig", slot) + " is empty");
    const std::string why = CheckRig(Doc().body, rig);
    if (!why.empty()) return Refused(why);
    const std::string changed = ChangedFields(*RowAt(Doc().body.rigs, slot), rig);
    if (changed.empty()) return Unchanged(slot);
    Document next = Doc();
    next.body.rigs[slot] = rig;
    return Commit("change " + Slot("rig", slot) + ": " + changed, std::move(next), slot);
}

Outcome Editor::DeleteRig(int slot) {
    if (!RowAt(Doc().body.rigs, slot)) return Refused(Slot("rig", slot) + " is empty");
    Document next = Doc();
    // No other table refers to a rig slot, so there is nothing further to remove or list.
    // Resetting the row keeps the later rigs at their numbers.
    next.body.rigs[slot].reset();
    return Commit("delete " + Slot("rig", slot), std::move(next));
}

}  // namespace pliant::editor
