/*
 * Records finished document copies as commands and steps through them, turning an empty history
 * into a refusal.
 */
#include <sandbox/editor/editor.hpp>

#include <utility>

namespace pliant::editor {

Outcome Refused(std::string why) {
    Outcome refused;
    refused.ok = false;
    refused.message = std::move(why);
    return refused;
}

Outcome Editor::Commit(std::string label, Document next, int slot) {
    Outcome done;
    done.message = label;
    done.slot = slot;
    history_.Push(std::move(label), std::move(next));
    return done;
}

Outcome Editor::Undo() {
    // Read before the step, which moves the position this label describes.
    const std::string label = history_.UndoLabel();
    if (!history_.Undo()) return Refused("nothing to undo");
    Outcome done;
    done.message = "undo " + label;
    return done;
}

Outcome Editor::Redo() {
    const std::string label = history_.RedoLabel();
    if (!history_.Redo()) return Refused("nothing to redo");
    Outcome done;
    done.message = "redo " + label;
    return done;
}

Outcome Editor::Clear() {
    // Selection and current zone live outside the history, so undoing this command does not bring
    // them back.
    selection_.clear();
    currentZone_ = -1;
    return Commit("new document", Document());
}

}  // namespace pliant::editor
