#pragma once

#include <string>
#include <vector>

namespace sandbox {

/// A line of text to draw at a window point: `x, y` is its top left corner in pixels.
struct ScreenLabel {
    float x = 0.0f;     ///< left edge, window pixels
    float y = 0.0f;     ///< top edge, window pixels, downward
    std::string text;  ///< one line
};

/// The size the window layer's text takes, per letter and per line, in pixels.
inline constexpr float LABEL_LETTER_WIDTH = 6.0f;
inline constexpr float LABEL_LINE_HEIGHT = 10.0f;

/// Whether two labels' boxes overlap or come closer than half a letter side by side.
bool LabelsOverlap(const ScreenLabel& a, const ScreenLabel& b);

/// Lifts each label, a line at a time, until it overlaps none placed before it, so
/// labels of nearby points stack upward instead of printing over each other. A label
/// that finds no free line within `maxLift` lines is dropped rather than drawn over
/// another.
void SpreadLabels(std::vector<ScreenLabel>& labels, int maxLift = 8);

}  // namespace sandbox
