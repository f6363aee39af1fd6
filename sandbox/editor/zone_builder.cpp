/*
 * Turns an edited zone into a library zone and back. Both builders check the outline first, then
 * make the zone, either through TZone::Create or by filling in the fields of a bare TZone::New,
 * and hand it to Dress for the rest. The outline must be in the zone before Dress runs, because
 * the Rotate in there works the area and the tree out from it. ReadZone takes the same fields back
 * out.
 */
#include <sandbox/editor/zone_builder.hpp>

#include <algorithm>

#include <sandbox/editor/picture.hpp>

namespace pliant::editor {

namespace {

// Everything past the outline and style: name, placement, colours and picture.
void Dress(TZone& zone, const EditZone& edited) {
    zone.SetName(edited.name);
    zone.Position(edited.offsetX, edited.offsetY);
    zone.scaleX = edited.scaleX;
    zone.scaleY = edited.scaleY;
    // One rebuild for the final transform: Rotate recomputes the area and the tree.
    zone.Rotate(edited.angle);
    // Colours as stored (a file may hold values no 0..255 setting gives).
    zone.red = edited.red;
    zone.green = edited.green;
    zone.blue = edited.blue;
    zone.SetAlpha(edited.alpha);
    zone.SetBlend(edited.blend);
    if (edited.picture) zone.ImageSet(MakeLibraryImage(*edited.picture));
    zone.ImageSetScale(edited.imgScaleX, edited.imgScaleY);
}

// Vertices are a flat list of x, y pairs, so two points are 4 numbers. A list of 0, 2 or 5 numbers
// is refused and `why` filled in; on success `why` keeps what it held.
bool HasOutline(const EditZone& edited, std::string& why) {
    if (edited.vertices.size() >= 4 && edited.vertices.size() % 2 == 0) return true;
    why = "zone '" + edited.name + "' has fewer than two vertices";
    return false;
}

}  // namespace

Ref<TZone> BuildZone(const EditZone& edited, std::string& why) {
    if (!HasOutline(edited, why)) return nullptr;
    Ref<TZone> zone = TZone::Create(edited.vertices, edited.style, edited.friction, edited.colGroup, edited.qtLevel);
    if (!zone) {
        why = "zone '" + edited.name + "' could not be made";
        return nullptr;
    }
    Dress(*zone, edited);
    return zone;
}

Ref<TZone> BuildDetachedZone(const EditZone& edited, std::string& why) {
    if (!HasOutline(edited, why)) return nullptr;
    Ref<TZone> zone = TZone::New();
    zone->origArea = edited.vertices;
    zone->area = edited.vertices;
    zone->style = edited.style;
    zone->friction = edited.friction;
    zone->colGroup = edited.colGroup;
    zone->qtLevel = edited.qtLevel;
    Dress(*zone, edited);
    return zone;
}

EditZone ReadZone(TZone& zone) {
    EditZone edited;
    edited.name = zone.GetName();
    // The outline before scale, turn and placement, which are read apart below. Taking the
    // transformed area instead would apply them twice at the next build.
    edited.vertices = zone.origArea;
    edited.style = zone.GetStyle();
    edited.friction = zone.GetFriction();
    edited.offsetX = zone.GetPositionX();
    edited.offsetY = zone.GetPositionY();
    edited.angle = zone.GetRotation();
    zone.GetScale(edited.scaleX, edited.scaleY);
    edited.red = zone.red;
    edited.green = zone.green;
    edited.blue = zone.blue;
    edited.alpha = zone.GetAlpha();
    edited.blend = zone.GetBlend();
    // -7 becomes -1, while 0 or 3 pass unchanged.
    edited.colGroup = std::max(zone.GetColGroup(), -1);
    edited.qtLevel = zone.GetQTLevel();
    if (Ref<TImage> picture = zone.ImageGet()) edited.picture = ReadLibraryImage(picture);
    zone.ImageGetScale(edited.imgScaleX, edited.imgScaleY);
    return edited;
}

}  // namespace pliant::editor
