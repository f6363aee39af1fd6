/*
 * Keeps one more document than labels, so command k leads from state k to state k + 1, and undo
 * and redo only move the cursor between them.
 */
#include <sandbox/editor/history.hpp>

#include <utility>

namespace pliant::editor {

History::History(Document initial) { states_.push_back(std::move(initial)); }

void History::Push(std::string label, Document next) {
    // With the cursor at 1 of 4 states, this keeps states 0 and 1 and label 0 before the new pair
    // is added.
    states_.resize(cursor_ + 1);
    labels_.resize(cursor_);
    states_.push_back(std::move(next));
    labels_.push_back(std::move(label));
    ++cursor_;
}

bool History::Undo() {
    if (cursor_ == 0) return false;
    --cursor_;
    return true;
}

bool History::Redo() {
    if (cursor_ + 1 >= static_cast<int>(states_.size())) return false;
    ++cursor_;
    return true;
}

std::string History::Label(int i) const {
    if (i < 0 || i >= static_cast<int>(labels_.size())) return "";
    return labels_[i];
}

}  // namespace pliant::editor
