#pragma once

#include <utility>
#include <vector>

#include <pliant/platform/image.hpp>
#include <pliant/zones/zone.hpp>
#include <sandbox/editor/document.hpp>

namespace sandbox {

class EditSession;
class EditTools;

/// Draws the edited document over the world's view: the play area, zones (the
/// library's own drawing, their outlines and vertices, the current zone's quadtree on
/// request), the rigs' pictures, constraints as lines and masses as circles with their
/// slot numbers, the selection and what the mouse is dragging. Pictures and zones are
/// drawn through detached library objects made from the document: they never enter a
/// world, and each is kept while its document row stays the same, so a picture is
/// uploaded once and a quadtree built once.
class DocumentDrawing {
public:
    /// Draw the current zone's quadtree.
    bool showQuadTree = true;
    /// Write slot numbers beside the masses.
    bool showSlots = true;

    /// Draws the document (or, while it plays, the played world) in the camera's view,
    /// which the caller has applied.
    void Draw(const EditSession& session, const EditTools& tools, float zoom);

private:
    void DrawPlayed(const EditSession& session);
    void DrawZones(const pliant::editor::Document& doc, int currentZone, const EditTools& tools, float zoom);
    void DrawRigs(const pliant::editor::EditBody& body, const std::vector<std::pair<float, float>>& at);
    void DrawBody(const pliant::editor::EditBody& body, const std::vector<std::pair<float, float>>& at,
                  const std::vector<int>& selected, int connectFrom, float zoom);
    void DrawSlots(const pliant::editor::EditBody& body, const std::vector<std::pair<float, float>>& at);
    pliant::Ref<pliant::TImage> ImageFor(const pliant::editor::EditImage& image);
    pliant::Ref<pliant::TZone> ZoneFor(const pliant::editor::EditZone& zone);
    void DropUnused();

    template <class Row, class Object>
    struct Kept {
        Row row;
        pliant::Ref<Object> object;
        bool used = true;
    };
    std::vector<Kept<pliant::editor::EditImage, pliant::TImage>> images_;
    std::vector<Kept<pliant::editor::EditZone, pliant::TZone>> zones_;
};

}  // namespace sandbox
