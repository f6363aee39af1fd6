// The mass selection and the edits that act on it.
#include <sandbox/editor/editor.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pliant::editor {
namespace {

// The sort must come first because std::unique drops only neighbouring repeats: 3 1 3 becomes 1 3
// 3, then 1 3. The ascending order matters later, as TransformSelection runs a binary search over
// the slots.
std::vector<int> SortedUnique(std::vector<int> slots) {
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    return slots;
}

}  // namespace

// All or nothing: each slot is checked before selection_ is assigned, so one empty slot refuses
// the call and leaves the previous selection standing. An empty list passes the loop and clears
// the selection.
Outcome Editor::Select(const std::vector<int>& slots) {
    for (int s : slots) {
        if (!RowAt(Doc().body.masses, s)) return Refused("mass " + std::to_string(s) + " is empty");
    }
    selection_ = SortedUnique(slots);
    Outcome done;
    done.message = std::to_string(selection_.size()) + " selected";
    return done;
}

Outcome Editor::SelectMore(const std::vector<int>& slots) {
    // Starts from the filtered Selection rather than selection_, since a stale slot in the list
    // would make Select refuse the whole request. Repeats between old and new slots are merged
    // there.
    std::vector<int> wanted = Selection();
    wanted.insert(wanted.end(), slots.begin(), slots.end());
    return Select(wanted);
}

Outcome Editor::SelectAll() {
    std::vector<int> all;
    for (int s = 0; s < static_cast<int>(Doc().body.masses.size()); ++s) {
        if (Doc().body.masses[s]) all.push_back(s);
    }
    return Select(all);
}

Outcome Editor::SelectNone() { return Select({}); }

// Undo may have emptied a selected slot since it was selected.
std::vector<int> Editor::Selection() const {
    // The stored list is left as it is, so a slot that undo emptied counts as selected again once
    // redo fills it.
    std::vector<int> live;
    for (int s : selection_) {
        if (RowAt(Doc().body.masses, s)) live.push_back(s);
    }
    return live;
}

// The plain mean of the positions, whatever the masses weigh, summed in double. Masses at x 0, 10
// and 50 give 20.
std::optional<std::pair<float, float>> Editor::SelectionCentre() const {
    const std::vector<int> slots = Selection();
    if (slots.empty()) return std::nullopt;
    double x = 0.0, y = 0.0;
    for (int s : slots) {
        x += RowAt(Doc().body.masses, s)->x;
        y += RowAt(Doc().body.masses, s)->y;
    }
    return std::make_pair(static_cast<float>(x / slots.size()), static_cast<float>(y / slots.size()));
}

Outcome Editor::MoveSelection(float dx, float dy) {
    if (!std::isfinite(dx) || !std::isfinite(dy)) return Refused("the move must be finite");
    return TransformSelection("move", 0.0f, 1.0f, dx, dy);
}

Outcome Editor::RotateSelection(float degrees) {
    if (!std::isfinite(degrees)) return Refused("the angle must be finite");
    return TransformSelection("rotate", degrees, 1.0f, 0.0f, 0.0f);
}

Outcome Editor::ScaleSelection(float factor) {
    // A factor of 0 would pile every selected mass onto the centre, and a negative one would turn
    // rest lengths negative.
    if (!std::isfinite(factor) || factor <= 0.0f) return Refused("the scale factor must be above 0");
    return TransformSelection("scale", 0.0f, factor, 0.0f, 0.0f);
}

// Scales and turns about the selection's centre, then moves. The result is checked
// like any other edit: a transform that throws a mass to infinity is refused.
Outcome Editor::TransformSelection(const std::string& label, float degrees, float factor, float dx, float dy) {
    const std::vector<int> slots = Selection();
    if (slots.empty()) return Refused("no mass is selected");
    // The centre is taken once from the unedited document, so moving the first masses does not
    // shift the pivot for the rest. The dereference relies on the empty check above.
    const auto [cx, cy] = *SelectionCentre();
    const double radians = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    Document next = Doc();
    for (int slot : slots) {
        EditMass& m = *RowAt(next.body.masses, slot);
        const double ox = (m.x - cx) * static_cast<double>(factor);
        const double oy = (m.y - cy) * static_cast<double>(factor);
        // With centre (10, 10), factor 2 and 90 degrees, a mass at (12, 10) has the scaled offset
        // (4, 0) and lands at (10, 14) before dx and dy are added.
        m.x = static_cast<float>(cx + ox * c - oy * s + dx);
        m.y = static_cast<float>(cy + ox * s + oy * c + dy);
        if (!std::isfinite(m.x) || !std::isfinite(m.y)) return Refused("the " + label + " takes a mass out of range");
    }
    // Only constraints with both ends selected are rescaled; one that reaches outside the
    // selection keeps its rest length and is left stretched or slack.
    if (factor != 1.0f) {
        for (auto& con : next.body.constraints) {
            if (!con || !std::binary_search(slots.begin(), slots.end(), con->mass1) ||
                !std::binary_search(slots.begin(), slots.end(), con->mass2))
                continue;
            con->restLength *= factor;
            // A tiny factor can underflow the length to 0 as a large one can overflow it. Refusing
            // here discards next, so the current document is unchanged.
            if (!std::isfinite(con->restLength) || con->restLength <= 0.0f)
                return Refused("the scale takes a rest length out of range");
        }
    }
    std::string masses;
    for (int slot : slots) masses.append(" ").append(std::to_string(slot));
    return Commit(label + " masses" + masses, std::move(next));
}

Outcome Editor::DeleteSelection() {
    const std::vector<int> slots = Selection();
    Outcome done = DeleteMasses(slots);
    // Cleared only on success, so a refused delete leaves the user's selection in place.
    if (done) selection_.clear();
    return done;
}

}  // namespace pliant::editor
