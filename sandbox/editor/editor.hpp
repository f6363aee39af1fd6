#pragma once
// The editor's model: the open document, its undo stack, the mass selection and the
// current zone. Every change of the document is one command on the undo stack; an edit
// that is refused changes nothing and says why. Files go through the library's own
// Load and Save. The GUI (and the script runner) edit through this class alone; they
// play with Playback and pick with the functions of picking.hpp.

#include <optional>
#include <string>
#include <vector>

#include <sandbox/editor/document.hpp>
#include <sandbox/editor/history.hpp>
#include <sandbox/editor/picture.hpp>

namespace pliant::editor {

/// The answer of every editor call. An edit that would store what is there already
/// answers ok with the message "no change" and records no command.
struct Outcome {
    bool ok = true;       ///< false: refused, nothing changed
    std::string message;  ///< why it was refused; on success the command's label
    int slot = -1;        ///< the slot or zone index an adding edit made, else -1
    /// True when the call did what it was asked.
    explicit operator bool() const { return ok; }
};

/// How a file is saved.
struct SaveOptions {
    bool embed = true;    ///< pictures inside the file; false: PNG files beside it
    bool backup = false;  ///< keep a replaced file as PATH.bak
};

/// The editing session: document, undo stack, selection and current zone.
class Editor {
public:
    /// An empty document (a body named "Body", no zones) and an empty undo stack.
    Editor() = default;

    /// The document as it stands. Valid until the next call that changes it.
    const Document& Doc() const { return history_.Current(); }
    /// The undo stack, for listing and greying out the undo and redo buttons.
    const History& Commands() const { return history_; }

    // --- Body ------------------------------------------------------------------------

    /// Renames the body.
    Outcome SetBodyName(const std::string& name);
    /// Adds a mass in a new slot (returned in `slot`).
    Outcome AddMass(const EditMass& mass);
    /// Replaces every property of the mass in `slot` (read it with Doc(), change fields,
    /// write it back).
    Outcome SetMass(int slot, const EditMass& mass);
    /// Removes the mass and every constraint and rig that uses it, in one command whose
    /// label lists them; undo brings all of them back in their slots.
    Outcome DeleteMass(int slot);
    /// Joins two masses. Without `restLength` the rest length is their current distance,
    /// as the library measures it.
    Outcome Connect(int mass1, int mass2, std::optional<float> restLength, float stiffness,
                    const std::string& name = "Con");
    /// Replaces every property of the constraint in `slot`.
    Outcome SetConstraint(int slot, const EditConstraint& con);
    /// Removes the constraint and the rigs turned by it.
    Outcome DeleteConstraint(int slot);
    /// Loads a PNG into a new image slot; LastError's reason when it cannot be loaded.
    Outcome AddImage(const std::string& path, const PictureOptions& options);
    /// Replaces the metadata (flags, mask colour, handle) or the picture of image `slot`.
    Outcome SetImage(int slot, const EditImage& image);
    /// Removes the image and the rigs drawing it.
    Outcome DeleteImage(int slot);
    /// Adds a rig in a new slot.
    Outcome AddRig(const EditRig& rig);
    /// Replaces every property of the rig in `slot`.
    Outcome SetRig(int slot, const EditRig& rig);
    /// Removes the rig.
    Outcome DeleteRig(int slot);

    // --- Selection of masses (not a document change: not on the undo stack) -----------

    /// Selects exactly these mass slots; refused when one is empty.
    Outcome Select(const std::vector<int>& slots);
    /// Adds these mass slots to the selection; refused when one is empty.
    Outcome SelectMore(const std::vector<int>& slots);
    /// Selects every mass.
    Outcome SelectAll();
    /// Selects nothing.
    Outcome SelectNone();
    /// The selected mass slots that still hold a mass, ascending.
    std::vector<int> Selection() const;
    /// The mean position of the selected masses; nullopt for an empty selection.
    std::optional<std::pair<float, float>> SelectionCentre() const;
    /// Moves the selected masses by (dx, dy) world units.
    Outcome MoveSelection(float dx, float dy);
    /// Turns the selected masses by `degrees` (clockwise on screen, y down) about their
    /// centre. Constraints keep their rest lengths, which a rigid turn preserves.
    Outcome RotateSelection(float degrees);
    /// Scales the selected masses' positions about their centre by `factor` (above 0);
    /// constraints with both masses selected scale their rest lengths with them. Radii
    /// stay.
    Outcome ScaleSelection(float factor);
    /// Removes every selected mass with what uses it, as one command.
    Outcome DeleteSelection();

    // --- Zones -----------------------------------------------------------------------

    /// Adds an empty zone of `style` and makes it current (index in `slot`).
    Outcome AddZone(int style);
    /// Makes zone `index` current (not a document change).
    Outcome SelectZone(int index);
    /// Index of the current zone, -1 when there is none.
    int CurrentZone() const;
    /// Replaces every property of zone `index` (vertices included).
    Outcome SetZone(int index, const EditZone& zone);
    /// Appends a vertex (zone frame) to the current zone.
    Outcome AddZoneVertex(float x, float y);
    /// Inserts a vertex before vertex `index` of the current zone (index = count appends).
    Outcome InsertZoneVertex(int index, float x, float y);
    /// Moves vertex `index` of the current zone.
    Outcome MoveZoneVertex(int index, float x, float y);
    /// Removes vertex `index` of the current zone.
    Outcome DeleteZoneVertex(int index);
    /// Loads a PNG as the current zone's picture.
    Outcome SetZonePicture(const std::string& path, const PictureOptions& options);
    /// Removes the current zone's picture.
    Outcome ClearZonePicture();
    /// Removes zone `index`; the zone after it (or before, at the end) becomes current.
    Outcome DeleteZone(int index);

    // --- Files -----------------------------------------------------------------------

    /// Opens a body (".plb", any version the library reads) into the document, replacing
    /// the body, or a zone (".plz") as a new current zone; one command, undoable. A file
    /// the library refuses changes nothing and answers with LastError's reason.
    Outcome Open(const std::string& path);
    /// Saves the body through TAdvBody::Save (version 112, atomic). A save that cannot
    /// complete leaves the old file and says why.
    Outcome SaveBody(const std::string& path, const SaveOptions& options);
    /// Saves zone `index` through TZone::Save, likewise.
    Outcome SaveZone(int index, const std::string& path, const SaveOptions& options);
    /// Empties the document (one command, undoable).
    Outcome Clear();

    // --- Undo ------------------------------------------------------------------------

    /// Takes back the last command; refused when there is none.
    Outcome Undo();
    /// Brings back the last command undone; refused when there is none.
    Outcome Redo();

private:
    Outcome Commit(std::string label, Document next, int slot = -1);
    Outcome ChangeZone(int index, const std::string& label, const EditZone& zone);
    std::optional<int> CurrentZoneIndex(std::string& why) const;
    Outcome TransformSelection(const std::string& label, float degrees, float factor, float dx, float dy);
    Outcome DeleteMasses(const std::vector<int>& slots);

    History history_;
    std::vector<int> selection_;
    int currentZone_ = -1;
};

/// An answer that refuses with `why`.
Outcome Refused(std::string why);

}  // namespace pliant::editor
