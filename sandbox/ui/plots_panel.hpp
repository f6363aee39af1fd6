#pragma once

namespace sandbox {

class ProfileHistory;

/// The profile's plots under the side panel: one line per measure over the last few
/// hundred frames, with its latest value and the largest one shown.
void DrawPlotsPanel(const ProfileHistory& history);

}  // namespace sandbox
