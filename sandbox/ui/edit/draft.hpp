#pragma once

#include <imgui.h>

namespace sandbox {

/// A copy of one document row that the panel's widgets edit. It follows the document
/// while no widget is held, so undo, scripts and the mouse show at once; while one is
/// held it keeps the person's typing. The panel writes it back as one command when the
/// widget lets go (Finished), so a slider's drag is one step of the undo stack.
template <class Row>
class Draft {
public:
    /// The copy for `slot`, taken anew from `row` unless a widget is held on this slot.
    Row& For(int slot, const Row& row) {
        if (slot != slot_ || !ImGui::IsAnyItemActive()) {
            value_ = row;
            slot_ = slot;
        }
        return value_;
    }

private:
    Row value_{};
    int slot_ = -1;
};

/// True when the widget just drawn let go after changing its value.
inline bool Finished() { return ImGui::IsItemDeactivatedAfterEdit(); }

}  // namespace sandbox
