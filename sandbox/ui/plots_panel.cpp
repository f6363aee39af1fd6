/*
 * Draws one graph per measure in a fixed window at the right edge, from where the side panel's
 * share of the height ends down to the bottom. It only reads the history.
 */
#include <sandbox/ui/plots_panel.hpp>

#include <algorithm>
#include <cstdio>

#include <imgui.h>

#include <sandbox/core/profile_history.hpp>
#include <sandbox/core/window_layout.hpp>

namespace sandbox {

void DrawPlotsPanel(const ProfileHistory& history) {
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    const float top = size.y * PANEL_SHARE;
    ImGui::SetNextWindowPos(ImVec2(size.x - PANEL_WIDTH, top));
    ImGui::SetNextWindowSize(ImVec2(PANEL_WIDTH, size.y - top));
    ImGui::Begin("Profile", nullptr, ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize);
    // The plots take what the longest label leaves, so no label runs off the panel.
    float labels = 0.0f;
    for (const PlottedMeasure& m : history.Measures()) labels = std::max(labels, ImGui::CalcTextSize(m.label.c_str()).x);
    const float plotWidth = ImGui::GetContentRegionAvail().x - labels - ImGui::GetStyle().ItemInnerSpacing.x;
    for (const PlottedMeasure& m : history.Measures()) {
        const History& h = m.history;
        char overlay[64];
        std::snprintf(overlay, sizeof overlay, "%.3g %s (max %.3g)", static_cast<double>(h.Latest()), m.unit.c_str(),
                      static_cast<double>(h.Max()));
        // ImGui starts at Offset and wraps round at Count. The scale runs from 0 to a tenth above
        // the maximum, so a maximum of 20 gives 22; the tiny addend keeps the range from being
        // empty when the maximum is 0.
        ImGui::PlotLines(m.label.c_str(), h.Data(), h.Count(), h.Offset(), overlay, 0.0f, h.Max() * 1.1f + 1e-6f,
                         ImVec2(plotWidth, 24));
    }
    ImGui::End();
}

}  // namespace sandbox
