/*
 * Decides whether a row of the document may be stored, one check for each kind. Each check returns
 * an empty string when the row fits and otherwise the reason for the first rule it breaks, so the
 * order of the tests decides which message is seen. Checks of constraints and rigs also take the
 * body, because those rows refer to others by slot. CheckZone calls CheckImage for a picture it
 * carries, and names go through CheckName last.
 */
#include <sandbox/editor/validate.hpp>

#include <cmath>

#include <pliant/zones/quadtree.hpp>

namespace pliant::editor {
namespace {

bool Finite(float v) { return std::isfinite(v); }
// Both ends are included, and NaN and infinity fail at any bounds.
bool InRange(float v, float low, float high) { return Finite(v) && v >= low && v <= high; }
// Chosen when all three arguments are integers. Float callers must write 0.0f and 1.0f: a float
// with integer bounds would match neither overload better and would not compile.
bool InRange(int v, int low, int high) { return v >= low && v <= high; }

// Slot("mass", 4) gives "mass slot 4", ready for " is empty".
std::string Slot(const char* what, int slot) { return std::string(what) + " slot " + std::to_string(slot); }

}  // namespace

// An empty name passes. The loop goes by the string's length, so it also sees a NUL in the middle.
std::string CheckName(const std::string& name) {
    // A name is a line of the file: a line break or NUL would end it early.
    for (char c : name) {
        if (c == '\n' || c == '\r' || c == '\0') return "a name may not hold a line break or NUL";
    }
    return "";
}

std::string CheckMass(const EditMass& m) {
    if (!Finite(m.x) || !Finite(m.y)) return "the position must be finite";
    // A radius of 0 is allowed, while the weight below must be strictly positive.
    if (!Finite(m.radius) || m.radius < 0.0f) return "the radius must be 0 or more";
    if (!Finite(m.weight) || m.weight <= 0.0f) return "the weight must be above 0";
    if (!InRange(m.friction, 0.0f, 1.0f)) return "the friction must lie in 0..1";
    // Refuses just this one value; other negative groups and those from 0 up pass.
    if (m.group == -1) return "group -1 would take a fresh group for each mass at every load; use -2, -3, ... for "
                              "an automatic group the body's masses share";
    if (!Finite(m.vx) || !Finite(m.vy)) return "the velocity must be finite";
    return CheckName(m.name);
}

std::string CheckConstraint(const EditBody& body, const EditConstraint& con) {
    // Both slots are looked up before they are compared, so joining empty slot 3 to itself reports
    // the empty slot.
    if (!RowAt(body.masses, con.mass1)) return Slot("mass", con.mass1) + " is empty";
    if (!RowAt(body.masses, con.mass2)) return Slot("mass", con.mass2) + " is empty";
    if (con.mass1 == con.mass2) return "a constraint joins two different masses";
    if (!Finite(con.restLength) || con.restLength <= 0.0f) return "the rest length must be above 0";
    if (!InRange(con.stiffness, 0.0f, 1.0f)) return "the stiffness must lie in 0..1";
    return CheckName(con.name);
}

std::string CheckImage(const EditImage& image) {
    // Must come first for rows without a picture, so that the basic lack is reported and not a
    // detail.
    if (!image.picture) return "there is no picture";
    if (!InRange(image.flags, 0, 7)) return "the flags must lie in 0..7";
    if (!InRange(image.maskRed, 0, 255) || !InRange(image.maskGreen, 0, 255) || !InRange(image.maskBlue, 0, 255))
        return "the mask colour must lie in 0..255";
    if (!Finite(image.handleX) || !Finite(image.handleY)) return "the handle must be finite";
    return "";
}

std::string CheckRig(const EditBody& body, const EditRig& rig) {
    if (!RowAt(body.images, rig.image)) return Slot("image", rig.image) + " is empty";
    if (!RowAt(body.masses, rig.mass)) return Slot("mass", rig.mass) + " is empty";
    // -1 stands for "no constraint" and skips the lookup; any other number must name a filled
    // slot.
    if (rig.con != -1 && !RowAt(body.constraints, rig.con)) return Slot("constraint", rig.con) + " is empty";
    if (!Finite(rig.angle)) return "the angle must be finite";
    // Only finiteness is asked for, so zero and negative scales pass.
    if (!Finite(rig.scaleX) || !Finite(rig.scaleY)) return "the scale must be finite";
    if (!InRange(rig.red, 0, 255) || !InRange(rig.green, 0, 255) || !InRange(rig.blue, 0, 255))
        return "the colour must lie in 0..255";
    if (!InRange(rig.alpha, 0.0f, 1.0f)) return "the alpha must lie in 0..1";
    if (!InRange(rig.blend, 0, 255)) return "the blend mode must lie in 0..255";
    return CheckName(rig.name);
}

std::string CheckZone(const EditZone& zone) {
    // Coordinates lie flat as x, y, x, y, so 5 numbers would leave an x without its y. An empty
    // list passes, which lets a zone exist before its first vertex.
    if (zone.vertices.size() % 2 != 0) return "the vertices must come in x, y pairs";
    for (float v : zone.vertices) {
        if (!Finite(v)) return "every vertex must be finite";
    }
    // Relies on LINE being the lowest and HOLE the highest style value, with the others between
    // them.
    if (!InRange(zone.style, TZone::LINE, TZone::HOLE)) return "the style must be LINE, LOOP, FILL or HOLE";
    if (!InRange(zone.friction, 0.0f, 1.0f)) return "the friction must lie in 0..1";
    if (!Finite(zone.offsetX) || !Finite(zone.offsetY)) return "the position must be finite";
    if (!Finite(zone.angle)) return "the angle must be finite";
    if (!Finite(zone.scaleX) || !Finite(zone.scaleY)) return "the scale must be finite";
    // The fields hold fractions, but the message uses 0..255 because that is what zone-color
    // takes.
    if (!InRange(zone.red, 0.0f, 1.0f) || !InRange(zone.green, 0.0f, 1.0f) || !InRange(zone.blue, 0.0f, 1.0f))
        return "the colour must lie in 0..255";
    if (!InRange(zone.alpha, 0.0f, 1.0f)) return "the alpha must lie in 0..1";
    if (!InRange(zone.blend, 0, 255)) return "the blend mode must lie in 0..255";
    if (zone.colGroup < -1) return "the group must be -1 (automatic), 0 (no collision) or above";
    if (!InRange(zone.qtLevel, 0, TQuadTree::MAX_LOADED_LEVEL))
        return "the quadtree level must lie in 0.." + std::to_string(TQuadTree::MAX_LOADED_LEVEL);
    // A picture is optional; when there is one, its reason gets a "picture: " prefix to set it
    // apart from the zone's own fields.
    if (zone.picture) {
        const std::string why = CheckImage(*zone.picture);
        if (!why.empty()) return "picture: " + why;
    }
    // Checked even without a picture, since the two fields are there either way.
    if (!Finite(zone.imgScaleX) || !Finite(zone.imgScaleY)) return "the picture scale must be finite";
    return CheckName(zone.name);
}

}  // namespace pliant::editor
