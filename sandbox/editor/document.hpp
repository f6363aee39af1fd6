#pragma once
// What the editor edits: plain values, one struct per row of the body's tables and one
// per zone. A document never lives in a world, so playing, saving or opening cannot
// disturb it, and two documents compare with ==. Tables keep the library's slot
// numbering: a removed row leaves an empty slot (std::nullopt) and the table's size is
// the library's count (mIndex, cIndex, iIndex, rIndex), holes included.

#include <optional>
#include <string>
#include <vector>

#include <pliant/platform/image.hpp>
#include <pliant/zones/zone.hpp>

namespace pliant::editor {

/// A point mass of the edited body, as the body file stores it.
struct EditMass {
    float x = 0.0f;         ///< position, world units
    float y = 0.0f;         ///< position, world units
    float weight = 1.0f;    ///< the mass's weight (TMass `mass`)
    float radius = 10.0f;   ///< world units
    float friction = 0.5f;  ///< 0 to 1
    /// Collision group as stored in the file. Negative groups other than -1 are
    /// automatic: every load or copy gives each one a fresh group shared by its masses,
    /// so a body's own masses never collide with each other. -1 is not used.
    int group = -2;
    std::string name = "Mass";  ///< free label
    bool frozen = false;        ///< held in place by the simulation
    float vx = 0.0f;            ///< velocity kept in the file, world units per step
    float vy = 0.0f;            ///< velocity kept in the file, world units per step
    bool operator==(const EditMass&) const = default;
};

/// A distance constraint between two mass slots of the edited body.
struct EditConstraint {
    int mass1 = -1;            ///< first mass slot
    int mass2 = -1;            ///< second mass slot
    float restLength = 0.0f;   ///< world units, above 0
    float stiffness = 1.0f;    ///< 0 to 1
    std::string name = "Con";  ///< free label
    bool operator==(const EditConstraint&) const = default;
};

/// A picture and how it is stored with a body or zone. `picture` holds the pixels and
/// is never changed once loaded; the other fields are the stored picture's metadata,
/// copied onto a fresh image whenever the document is built into library objects.
struct EditImage {
    Ref<TImage> picture;      ///< pixels (width, height, RGBA8); compared by identity
    std::string source;       ///< where it was loaded from, for people; not saved
    int flags = TImage::FLAG_FILTERED;  ///< TImage flags, 0 to 7
    int maskRed = 0;          ///< mask colour, 0 to 255
    int maskGreen = 0;        ///< mask colour, 0 to 255
    int maskBlue = 0;         ///< mask colour, 0 to 255
    float handleX = 0.0f;     ///< picture point drawn at the mass or zone position, pixels
    float handleY = 0.0f;     ///< picture point drawn at the mass or zone position, pixels
    bool operator==(const EditImage&) const = default;
};

/// A rig: an image slot drawn at a mass slot, turned with a constraint slot (or -1).
struct EditRig {
    int image = -1;             ///< image slot
    int mass = -1;              ///< mass slot
    int con = -1;               ///< constraint slot, -1 for none
    float angle = 0.0f;         ///< degrees added to the constraint's direction
    float scaleX = 1.0f;        ///< drawing scale
    float scaleY = 1.0f;        ///< drawing scale
    int red = 255;              ///< tint, 0 to 255
    int green = 255;            ///< tint, 0 to 255
    int blue = 255;             ///< tint, 0 to 255
    float alpha = 1.0f;         ///< 0 to 1
    int blend = 1;              ///< drawing blend mode, 0 to 255 (1 masked ... 5 shade)
    std::string name = "Rig";   ///< free label
    bool operator==(const EditRig&) const = default;
};

/// A slot table: index = slot number, nullopt = hole, size = the library's count.
template <class T>
using SlotTable = std::vector<std::optional<T>>;

/// The edited advanced body.
struct EditBody {
    std::string name = "Body";           ///< the body's name
    SlotTable<EditMass> masses;          ///< mass slots
    SlotTable<EditConstraint> constraints;  ///< constraint slots
    SlotTable<EditImage> images;         ///< image slots
    SlotTable<EditRig> rigs;             ///< rig slots
    bool operator==(const EditBody&) const = default;
};

/// An edited zone, with the fields its file stores.
struct EditZone {
    std::string name = "Zone";       ///< free text
    std::vector<float> vertices;     ///< x0, y0, x1, y1, ... in the zone's own frame
    int style = TZone::FILL;         ///< TZone::LINE, LOOP, FILL or HOLE
    float friction = 0.5f;           ///< 0 to 1
    float offsetX = 0.0f;            ///< position of the zone's origin in the world
    float offsetY = 0.0f;            ///< position of the zone's origin in the world
    float angle = 0.0f;              ///< degrees
    float scaleX = 1.0f;             ///< scale per axis
    float scaleY = 1.0f;             ///< scale per axis
    float red = 1.0f;                ///< colour, 0 to 1
    float green = 1.0f;              ///< colour, 0 to 1
    float blue = 1.0f;               ///< colour, 0 to 1
    float alpha = 1.0f;              ///< 0 to 1
    int blend = 1;                   ///< drawing blend mode
    int colGroup = -1;               ///< -1: a fresh automatic group at every load
    int qtLevel = 4;                 ///< quadtree levels, 0 to TQuadTree::MAX_LOADED_LEVEL
    std::optional<EditImage> picture;  ///< drawn instead of the outline when set
    float imgScaleX = 1.0f;          ///< picture scale on top of the zone's
    float imgScaleY = 1.0f;          ///< picture scale on top of the zone's
    bool operator==(const EditZone&) const = default;
};

/// Everything the editor has open: one body and any number of zones.
struct Document {
    EditBody body;               ///< the edited body
    std::vector<EditZone> zones;  ///< the edited zones, each saved to its own file
    bool operator==(const Document&) const = default;
};

/// Number of occupied slots of a table.
template <class T>
int CountOccupied(const SlotTable<T>& table) {
    int n = 0;
    for (const auto& row : table) n += row.has_value();
    return n;
}

/// The row in `slot`, or null for a hole or a slot outside the table.
template <class T>
const T* RowAt(const SlotTable<T>& table, int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= table.size() || !table[slot]) return nullptr;
    return &*table[slot];
}

/// The same, writable.
template <class T>
T* RowAt(SlotTable<T>& table, int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= table.size() || !table[slot]) return nullptr;
    return &*table[slot];
}

/// What removing mass `slot` takes with it: the constraints and rigs that use it.
struct Removal {
    std::vector<int> constraints;  ///< constraint slots removed with it
    std::vector<int> rigs;         ///< rig slots removed with it
};

/// Removes mass `slot` and, as the library's MassRemove does, every rig and constraint
/// that uses it (and the rigs of those constraints). Returns what went with it.
Removal RemoveMass(EditBody& body, int slot);
/// Removes constraint `slot` and the rigs turned by it; returns the rig slots removed.
std::vector<int> RemoveConstraint(EditBody& body, int slot);
/// Removes image `slot` and the rigs drawing it; returns the rig slots removed.
std::vector<int> RemoveImage(EditBody& body, int slot);

}  // namespace pliant::editor
