/*
 * Clears rows of the edited body together with the rows that refer to them. A removed row is reset
 * in place rather than erased, so table sizes and all other slot numbers stay valid. RemoveMass
 * hands each constraint it drops to RemoveConstraint, so the rigs turned by it go too. An empty or
 * out-of-range slot changes nothing and gives empty lists.
 */
#include <sandbox/editor/document.hpp>

namespace pliant::editor {

// The same order as the library's MassRemove: rigs first, then the constraints (each
// taking its own rigs), so a body the editor saves is what the library would keep.
Removal RemoveMass(EditBody& body, int slot) {
    Removal removed;
    if (!RowAt(body.masses, slot)) return removed;
    for (int r = 0; r < static_cast<int>(body.rigs.size()); ++r) {
        if (body.rigs[r] && body.rigs[r]->mass == slot) {
            body.rigs[r].reset();
            removed.rigs.push_back(r);
        }
    }
    for (int c = 0; c < static_cast<int>(body.constraints.size()); ++c) {
        const EditConstraint* con = RowAt(body.constraints, c);
        if (!con || (con->mass1 != slot && con->mass2 != slot)) continue;
        // Rigs cleared by the loop above are holes by now, so none is listed twice: a rig on mass
        // 3 and constraint 1 is reported once when mass 3 goes.
        for (int r : RemoveConstraint(body, c)) removed.rigs.push_back(r);
        removed.constraints.push_back(c);
    }
    body.masses[slot].reset();
    return removed;
}

std::vector<int> RemoveConstraint(EditBody& body, int slot) {
    std::vector<int> rigs;
    if (!RowAt(body.constraints, slot)) return rigs;
    for (int r = 0; r < static_cast<int>(body.rigs.size()); ++r) {
        if (body.rigs[r] && body.rigs[r]->con == slot) {
            body.rigs[r].reset();
            rigs.push_back(r);
        }
    }
    body.constraints[slot].reset();
    return rigs;
}

std::vector<int> RemoveImage(EditBody& body, int slot) {
    std::vector<int> rigs;
    if (!RowAt(body.images, slot)) return rigs;
    for (int r = 0; r < static_cast<int>(body.rigs.size()); ++r) {
        if (body.rigs[r] && body.rigs[r]->image == slot) {
            body.rigs[r].reset();
            rigs.push_back(r);
        }
    }
    body.images[slot].reset();
    return rigs;
}

}  // namespace pliant::editor
