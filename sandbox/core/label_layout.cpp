/*
 * Places labels greedily in the order given: each is tested against those already placed and moved
 * up until its box is free.
 */
#include <sandbox/core/label_layout.hpp>

#include <algorithm>

namespace sandbox {

bool LabelsOverlap(const ScreenLabel& a, const ScreenLabel& b) {
    // Half a letter's room on each side: "4" beside "6" would read as "46".
    const float pad = LABEL_LETTER_WIDTH / 2;
    // Both boxes are padded by 3 pixels, so one-letter labels at x 0 and 11 on one line clash,
    // while 0 and 12 do not.
    const float aw = LABEL_LETTER_WIDTH * static_cast<float>(a.text.size());
    const float bw = LABEL_LETTER_WIDTH * static_cast<float>(b.text.size());
    return a.x - pad < b.x + bw + pad && b.x - pad < a.x + aw + pad && a.y < b.y + LABEL_LINE_HEIGHT &&
           b.y < a.y + LABEL_LINE_HEIGHT;
}

void SpreadLabels(std::vector<ScreenLabel>& labels, int maxLift) {
    std::vector<ScreenLabel> placed;
    placed.reserve(labels.size());
    for (ScreenLabel label : labels) {
        const auto clashes = [&] {
            return std::any_of(placed.begin(), placed.end(), [&](const ScreenLabel& p) { return LabelsOverlap(label, p); });
        };
        for (int lift = 0; lift < maxLift && clashes(); ++lift) label.y -= LABEL_LINE_HEIGHT;
        // The loop may also end because the lifts ran out, so the last position still needs its
        // test.
        if (!clashes()) placed.push_back(std::move(label));
    }
    labels = std::move(placed);
}

}  // namespace sandbox
