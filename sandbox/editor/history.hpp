#pragma once
// The undo stack. Every edit is recorded as a command: its label, which names what it
// did and what it took with it ("delete mass 1 (constraints 0 2 6, rig 0)"), and the
// document it left. A cursor marks the current state; undo and redo move it, and a new
// command after an undo drops the commands past the cursor. Recording whole documents
// keeps undo exact whatever an edit touched: the images inside are shared, not copied.

#include <string>
#include <vector>

#include <sandbox/editor/document.hpp>

namespace pliant::editor {

/// The recorded commands and the cursor between them.
class History {
public:
    /// Starts with `initial` and no commands.
    explicit History(Document initial = Document());

    /// The document at the cursor.
    const Document& Current() const { return states_[cursor_]; }
    /// Records a command that turned the current document into `next`, dropping any
    /// commands that were undone.
    void Push(std::string label, Document next);
    /// Moves back one command; false when there is none.
    bool Undo();
    /// Moves forward one command; false when there is none.
    bool Redo();
    /// Commands before the cursor (that undo can take back).
    int UndoCount() const { return cursor_; }
    /// Commands after the cursor (that redo can bring back).
    int RedoCount() const { return static_cast<int>(labels_.size()) - cursor_; }
    /// Label of command `i` (0 = the first recorded); "" outside the list.
    std::string Label(int i) const;
    /// Label of the command undo would take back, or "".
    std::string UndoLabel() const { return Label(cursor_ - 1); }
    /// Label of the command redo would bring back, or "".
    std::string RedoLabel() const { return Label(cursor_); }

private:
    std::vector<Document> states_;     // states_[k] follows command k - 1
    std::vector<std::string> labels_;  // one per command
    int cursor_ = 0;                   // index into states_
};

}  // namespace pliant::editor
