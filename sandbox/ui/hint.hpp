#pragma once

#include <imgui.h>

namespace sandbox {

/// A line of help in the panel: greyed, and wrapped at the panel's edge rather than cut
/// there, whatever the window's width.
inline void Hint(const char* text) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    ImGui::TextWrapped("%s", text);
    ImGui::PopStyleColor();
}

}  // namespace sandbox
