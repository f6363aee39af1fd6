#pragma once

#include <string>

#include <sandbox/ui/edit/body_panel.hpp>
#include <sandbox/ui/edit/zone_panel.hpp>

namespace sandbox {

class Sandbox;
class EditSession;
class EditTools;
class DocumentDrawing;

/// The Edit mode's side panel: the last answer (refusals in red), play and stop, the
/// mouse tools, the selection's turn and scale, files, the body's tables, the zones,
/// the history and a command line in the editor's language. Edits are greyed while
/// the document plays.
class EditPanel {
public:
    void Draw(Sandbox& sandbox, EditSession& session, EditTools& tools, DocumentDrawing& drawing);

private:
    void Status(const EditSession& session);
    void PlayControls(EditSession& session);
    void Tools(Sandbox& sandbox, EditSession& session, EditTools& tools, DocumentDrawing& drawing);
    void Selection(EditSession& session);
    void Files(EditSession& session);
    void Console(EditSession& session);

    BodyPanel body_;
    ZonePanel zones_;
    float degrees_ = 15.0f;
    float factor_ = 1.25f;
    std::string command_;
};

}  // namespace sandbox
