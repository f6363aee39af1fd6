/*
 * Names the properties that differ between two states of an edited row, as one comma-separated
 * text. Each ChangedFields overload passes its before and after values through a Fields collector,
 * and the order of the Add calls sets the order of the names. The text is empty when none of the
 * compared properties differ.
 */
#include <sandbox/editor/change_label.hpp>

#include <tuple>
#include <utility>

namespace pliant::editor {
namespace {

// Collects the names of the properties that differ.
class Fields {
public:
    // Equality is exact, so even the smallest change of a float counts. Both values must have the
    // same type T, and returning *this lets the calls be chained.
    template <class T>
    Fields& Add(const char* name, const T& before, const T& after) {
        if (before == after) return *this;
        // The separator goes in only when a name is already there, so one change gives "radius"
        // and two give "radius, weight".
        if (!text_.empty()) text_.append(", ");
        text_.append(name);
        return *this;
    }
    // Returns a copy, because the callers' Fields is a temporary that ends with their return
    // statement.
    std::string Text() const { return text_; }

private:
    std::string text_;
};

}  // namespace

// Values that belong together are compared as a pair under one name: changing x, y or both gives
// "position" once.
std::string ChangedFields(const EditMass& a, const EditMass& b) {
    return Fields()
        .Add("position", std::make_pair(a.x, a.y), std::make_pair(b.x, b.y))
        .Add("radius", a.radius, b.radius)
        .Add("weight", a.weight, b.weight)
        .Add("friction", a.friction, b.friction)
        .Add("group", a.group, b.group)
        .Add("name", a.name, b.name)
        .Add("frozen", a.frozen, b.frozen)
        .Add("velocity", std::make_pair(a.vx, a.vy), std::make_pair(b.vx, b.vy))
        .Text();
}

// The pair of masses is ordered, so swapping the ends from 3, 5 to 5, 3 counts as a change.
std::string ChangedFields(const EditConstraint& a, const EditConstraint& b) {
    return Fields()
        .Add("masses", std::make_pair(a.mass1, a.mass2), std::make_pair(b.mass1, b.mass2))
        .Add("rest length", a.restLength, b.restLength)
        .Add("stiffness", a.stiffness, b.stiffness)
        .Add("name", a.name, b.name)
        .Text();
}

std::string ChangedFields(const EditImage& a, const EditImage& b) {
    return Fields()
        .Add("picture", a.picture, b.picture)
        .Add("flags", a.flags, b.flags)
        .Add("mask", std::make_tuple(a.maskRed, a.maskGreen, a.maskBlue),
             std::make_tuple(b.maskRed, b.maskGreen, b.maskBlue))
        .Add("handle", std::make_pair(a.handleX, a.handleY), std::make_pair(b.handleX, b.handleY))
        .Text();
}

// A rig moved from mass 2 to mass 4 and given another alpha yields "mass, alpha".
std::string ChangedFields(const EditRig& a, const EditRig& b) {
    return Fields()
        .Add("image", a.image, b.image)
        .Add("mass", a.mass, b.mass)
        .Add("constraint", a.con, b.con)
        .Add("angle", a.angle, b.angle)
        .Add("scale", std::make_pair(a.scaleX, a.scaleY), std::make_pair(b.scaleX, b.scaleY))
        .Add("colour", std::make_tuple(a.red, a.green, a.blue), std::make_tuple(b.red, b.green, b.blue))
        .Add("alpha", a.alpha, b.alpha)
        .Add("blend", a.blend, b.blend)
        .Add("name", a.name, b.name)
        .Text();
}

// The vertices are compared as a whole, so the name appears once however many differ. Moving a
// zone through its offset alone gives "position" and not "vertices".
std::string ChangedFields(const EditZone& a, const EditZone& b) {
    return Fields()
        .Add("name", a.name, b.name)
        .Add("vertices", a.vertices, b.vertices)
        .Add("style", a.style, b.style)
        .Add("friction", a.friction, b.friction)
        .Add("position", std::make_pair(a.offsetX, a.offsetY), std::make_pair(b.offsetX, b.offsetY))
        .Add("angle", a.angle, b.angle)
        .Add("scale", std::make_pair(a.scaleX, a.scaleY), std::make_pair(b.scaleX, b.scaleY))
        .Add("colour", std::make_tuple(a.red, a.green, a.blue), std::make_tuple(b.red, b.green, b.blue))
        .Add("alpha", a.alpha, b.alpha)
        .Add("blend", a.blend, b.blend)
        .Add("group", a.colGroup, b.colGroup)
        .Add("quadtree level", a.qtLevel, b.qtLevel)
        .Add("picture", a.picture, b.picture)
        .Add("picture scale", std::make_pair(a.imgScaleX, a.imgScaleY), std::make_pair(b.imgScaleX, b.imgScaleY))
        .Text();
}

}  // namespace pliant::editor
