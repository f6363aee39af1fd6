#pragma once

namespace sandbox {

class EditSession;

/// The undo stack in the Edit panel: Undo and Redo buttons naming what they would do,
/// and every command's label, the ones undone greyed, the latest one done marked.
void DrawHistoryPanel(EditSession& session);

}  // namespace sandbox
