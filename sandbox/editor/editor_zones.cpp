// The zones' edits. Vertex edits act on the current zone, as a pen would.
#include <sandbox/editor/editor.hpp>

#include <pliant/platform/diagnostics.hpp>
#include <sandbox/editor/change_label.hpp>
#include <sandbox/editor/validate.hpp>

namespace pliant::editor {
namespace {

std::string Vertex(int index) { return "vertex " + std::to_string(index); }

// Vertices lie flat as x, y pairs, so 6 floats make 3 vertices and vertex k starts at 2 * k.
int VertexCount(const EditZone& zone) { return static_cast<int>(zone.vertices.size() / 2); }

}  // namespace

int Editor::CurrentZone() const {
    // Undo may have taken the current zone away: fall back on the last one.
    const int count = static_cast<int>(Doc().zones.size());
    if (count == 0) return -1;
    // The fallback is worked out on each call and not stored. With currentZone_ at 2 and two zones
    // left the answer is 1, and it is 2 again once redo brings the third zone back.
    return currentZone_ >= 0 && currentZone_ < count ? currentZone_ : count - 1;
}

// Fills `why` only when it answers nothing, so callers read it only after an empty result.
std::optional<int> Editor::CurrentZoneIndex(std::string& why) const {
    const int index = CurrentZone();
    if (index < 0) {
        why = "there is no zone: add one first";
        return std::nullopt;
    }
    return index;
}

// The shared end of the edits to an existing zone: callers alter a copy and hand it over whole.
// The zone is checked before the document is copied, so a bad one costs no copy and leaves
// currentZone_ alone.
Outcome Editor::ChangeZone(int index, const std::string& label, const EditZone& zone) {
    if (index < 0 || index >= static_cast<int>(Doc().zones.size())) return Refused("there is no zone " + std::to_string(index));
    const std::string why = CheckZone(zone);
    if (!why.empty()) return Refused(why);
    Document next = Doc();
    next.zones[index] = zone;
    // Editing a zone by index also makes it current, so the vertex edits that follow act on it.
    currentZone_ = index;
    return Commit(label + " of zone " + std::to_string(index), std::move(next), index);
}

Outcome Editor::AddZone(int style) {
    EditZone zone;
    zone.style = style;
    // Only the style comes from the caller; the other fields keep EditZone's defaults, and the new
    // zone starts from those.
    const std::string why = CheckZone(zone);
    if (!why.empty()) return Refused(why);
    Document next = Doc();
    next.zones.push_back(zone);
    const int index = static_cast<int>(next.zones.size()) - 1;
    currentZone_ = index;
    return Commit("add zone " + std::to_string(index), std::move(next), index);
}

Outcome Editor::SelectZone(int index) {
    if (index < 0 || index >= static_cast<int>(Doc().zones.size())) return Refused("there is no zone " + std::to_string(index));
    currentZone_ = index;
    Outcome done;
    done.message = "zone " + std::to_string(index) + " is current";
    done.slot = index;
    return done;
}

Outcome Editor::SetZone(int index, const EditZone& zone) {
    if (index < 0 || index >= static_cast<int>(Doc().zones.size())) return Refused("there is no zone " + std::to_string(index));
    const std::string changed = ChangedFields(Doc().zones[index], zone);
    // Stops before ChangeZone when nothing differs, so an unchanged zone adds no undo step. This
    // path also leaves the current zone as it was.
    if (changed.empty()) {
        Outcome done;
        done.message = "no change";
        done.slot = index;
        return done;
    }
    return ChangeZone(index, "change " + changed, zone);
}

Outcome Editor::AddZoneVertex(float x, float y) {
    std::string why;
    const std::optional<int> index = CurrentZoneIndex(why);
    if (!index) return Refused(why);
    // The vertex count is one past the last index, which InsertZoneVertex takes as an append: with
    // 3 vertices the new one becomes vertex 3.
    return InsertZoneVertex(VertexCount(Doc().zones[*index]), x, y);
}

Outcome Editor::InsertZoneVertex(int vertex, float x, float y) {
    std::string why;
    const std::optional<int> index = CurrentZoneIndex(why);
    if (!index) return Refused(why);
    EditZone zone = Doc().zones[*index];
    // Equality with the count is allowed here, unlike in the move and delete edits, because
    // inserting at the end names no existing vertex.
    if (vertex < 0 || vertex > VertexCount(zone)) return Refused("there is no " + Vertex(vertex) + " to insert before");
    // Both floats go in together to keep the x, y pairing. Inserting before vertex 1 puts them at
    // offset 2, after the pair of vertex 0.
    zone.vertices.insert(zone.vertices.begin() + 2 * vertex, {x, y});
    Outcome done = ChangeZone(*index, "add " + Vertex(vertex), zone);
    // The slot reports the new vertex, whereas ChangeZone passes the zone's index to Commit.
    if (done) done.slot = vertex;
    return done;
}

Outcome Editor::MoveZoneVertex(int vertex, float x, float y) {
    std::string why;
    const std::optional<int> index = CurrentZoneIndex(why);
    if (!index) return Refused(why);
    EditZone zone = Doc().zones[*index];
    if (vertex < 0 || vertex >= VertexCount(zone)) return Refused("there is no " + Vertex(vertex));
    zone.vertices[2 * vertex] = x;
    zone.vertices[2 * vertex + 1] = y;
    return ChangeZone(*index, "move " + Vertex(vertex), zone);
}

Outcome Editor::DeleteZoneVertex(int vertex) {
    std::string why;
    const std::optional<int> index = CurrentZoneIndex(why);
    if (!index) return Refused(why);
    EditZone zone = Doc().zones[*index];
    if (vertex < 0 || vertex >= VertexCount(zone)) return Refused("there is no " + Vertex(vertex));
    // The end of the range is exclusive, so this removes exactly two floats: offsets 2 and 3 for
    // vertex 1.
    zone.vertices.erase(zone.vertices.begin() + 2 * vertex, zone.vertices.begin() + 2 * vertex + 2);
    return ChangeZone(*index, "delete " + Vertex(vertex), zone);
}

Outcome Editor::SetZonePicture(const std::string& path, const PictureOptions& options) {
    std::string why;
    const std::optional<int> index = CurrentZoneIndex(why);
    if (!index) return Refused(why);
    // Loading comes before the zone is copied or changed, so an unreadable file leaves the
    // document and history as they were.
    const std::optional<EditImage> picture = LoadPicture(path, options);
    if (!picture) return Refused(LastError().message);
    EditZone zone = Doc().zones[*index];
    zone.picture = *picture;
    return ChangeZone(*index, "picture " + path, zone);
}

Outcome Editor::ClearZonePicture() {
    std::string why;
    const std::optional<int> index = CurrentZoneIndex(why);
    if (!index) return Refused(why);
    EditZone zone = Doc().zones[*index];
    // Refused rather than committed, since removing nothing would still record an undo step.
    if (!zone.picture) return Refused("the zone has no picture");
    zone.picture.reset();
    return ChangeZone(*index, "remove the picture", zone);
}

Outcome Editor::DeleteZone(int index) {
    if (index < 0 || index >= static_cast<int>(Doc().zones.size())) return Refused("there is no zone " + std::to_string(index));
    Document next = Doc();
    // Zones are packed, unlike mass slots, so later ones shift down by one. Deleting zone 1 of 0,
    // 1, 2 makes the old zone 2 the new zone 1, which then becomes current.
    next.zones.erase(next.zones.begin() + index);
    currentZone_ = index;  // CurrentZone falls back on the last one when this was it
    return Commit("delete zone " + std::to_string(index), std::move(next));
}

}  // namespace pliant::editor
