#pragma once

#include <string>

#include <sandbox/editor/document.hpp>
#include <sandbox/editor/picture.hpp>
#include <sandbox/ui/edit/draft.hpp>

namespace sandbox {

class EditSession;
class DocumentDrawing;

/// The zones' part of the Edit panel: the list of zones (a click makes one current),
/// a new zone of a chosen style, and the current zone's properties: style, quadtree
/// level (its tree drawn on request), friction, colour, alpha, blend, placement, name,
/// and its picture loaded from a path with its scale.
class ZonePanel {
public:
    void Draw(EditSession& session, DocumentDrawing& drawing);

private:
    void ZoneList(EditSession& session);
    void Properties(EditSession& session, DocumentDrawing& drawing, int index);
    void Picture(EditSession& session, const pliant::editor::EditZone& zone);

    int newStyle_ = pliant::TZone::LOOP;
    Draft<pliant::editor::EditZone> draft_;
    std::string picturePath_ = "sandbox/editor/scripts/crate.png";
    pliant::editor::PictureOptions picture_;
};

}  // namespace sandbox
