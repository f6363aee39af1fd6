/*
 * Turns checked script lines into calls on an Editor. One table pairs each verb's schema with the
 * handler that runs it, so parsing and running work from the same rows. Run parses the whole text
 * against those schemas first, then RunLine looks up each line's verb and calls its handler, which
 * returns the editor's Outcome or a refusal. Handlers index a line's words without checking them,
 * so a line must have passed its verb's schema before it gets here. Single-field edits share the
 * Change helpers, which copy a row, alter the copy and hand it back to the editor. The verb table
 * and the schema list are each built once, on first use.
 */
#include <sandbox/editor/script_runner.hpp>

#include <cmath>
#include <sstream>
#include <utility>

#include <pliant/core/physics.hpp>
#include <sandbox/editor/playback.hpp>

namespace pliant::editor {
namespace {

using Handler = std::function<Outcome(ScriptRunner&, const ScriptLine&)>;

// A row of the table. The schema decides which lines are accepted and run may read just the words
// that schema promises, so the two have to be changed together.
struct Verb {
    VerbSchema schema;
    Handler run;
};

// --- Reading a checked line ------------------------------------------------------------

int I(const ScriptLine& line, std::size_t k) { return ArgInt(line.args[k]); }
// Counts k from the first word after the verb, so in "mass-radius 4 2.5" k = 0 is the slot and k =
// 1 the radius. The word must be of kind 'f', and k must lie within the verb's positional kinds,
// since operator[] does no bounds check.
float F(const ScriptLine& line, std::size_t k) { return ArgFloat(line.args[k]); }
// For an option of kinds "" this is the whole value: the keyword is either there or not.
bool Has(const ScriptLine& line, const std::string& key) { return line.options.count(key) != 0; }
// at() throws std::out_of_range when the option was not given, so callers ask Has first. The
// reference points into the line and lasts as long as the line does.
const std::vector<std::string>& Opt(const ScriptLine& line, const std::string& key) { return line.options.at(key); }
// k picks one of the option's own arguments: for "scale 2 3" k = 0 gives 2 and k = 1 gives 3.
float OptF(const ScriptLine& line, const std::string& key, std::size_t k = 0) { return ArgFloat(Opt(line, key)[k]); }
int OptI(const ScriptLine& line, const std::string& key, std::size_t k = 0) { return ArgInt(Opt(line, key)[k]); }

// Meant for verbs of kind '+', where every positional word is an integer. Order and duplicates are
// passed on as written.
std::vector<int> Slots(const ScriptLine& line) {
    std::vector<int> slots;
    for (const std::string& word : line.args) slots.push_back(ArgInt(word));
    return slots;
}

// Shared by the image and zone-picture verbs, whose schemas take the same three options. What is
// not given keeps the default of PictureOptions, so a default changed there changes both verbs.
PictureOptions PictureOptionsOf(const ScriptLine& line) {
    PictureOptions options;
    if (Has(line, "flags")) options.flags = OptI(line, "flags");
    // A pair comes whole or not at all: kinds "ff" ask for both numbers, so index 1 exists
    // whenever the keyword does.
    if (Has(line, "handle")) {
        options.handleX = OptF(line, "handle", 0);
        options.handleY = OptF(line, "handle", 1);
    }
    if (Has(line, "mask")) {
        options.maskRed = OptI(line, "mask", 0);
        options.maskGreen = OptI(line, "mask", 1);
        options.maskBlue = OptI(line, "mask", 2);
    }
    return options;
}

// Shared by save and zone-save. The script names the exception, so the flag is inverted: without
// "separate" embed is true, with it false.
SaveOptions SaveOptionsOf(const ScriptLine& line) {
    SaveOptions options;
    options.embed = !Has(line, "separate");
    options.backup = Has(line, "backup");
    return options;
}

// A colour given as 0..255 components, stored as the library stores it.
float Channel(int value) { return static_cast<float>(value) / 255.0f; }

// --- Changing one field of a row ---------------------------------------------------------

template <class Change>
Outcome ChangeMass(Editor& editor, int slot, Change change) {
    // The pattern of all the row helpers: find the row, copy it, let the callback alter the copy,
    // then pass the whole row to the editor. The document is not written here; the change reaches
    // it through SetMass alone, and a refusal by SetMass comes back to the script as its outcome.
    const EditMass* row = RowAt(editor.Doc().body.masses, slot);
    if (!row) return Refused("mass slot " + std::to_string(slot) + " is empty");
    // A copy is needed because row points at the document's own mass, which is const here. Fields
    // the callback leaves alone go back with their present values.
    EditMass changed = *row;
    change(changed);
    return editor.SetMass(slot, changed);
}

// As ChangeMass, for constraints: mass1 and mass2 travel along unchanged, so con-rest or
// con-stiffness cannot rewire a constraint by accident.
template <class Change>
Outcome ChangeConstraint(Editor& editor, int slot, Change change) {
    const EditConstraint* row = RowAt(editor.Doc().body.constraints, slot);
    if (!row) return Refused("constraint slot " + std::to_string(slot) + " is empty");
    EditConstraint changed = *row;
    change(changed);
    return editor.SetConstraint(slot, changed);
}

// As ChangeMass, for images. The copied row carries its picture member along, so changing the
// handle or flags does not read the file again here.
template <class Change>
Outcome ChangeImage(Editor& editor, int slot, Change change) {
    const EditImage* row = RowAt(editor.Doc().body.images, slot);
    if (!row) return Refused("image slot " + std::to_string(slot) + " is empty");
    EditImage changed = *row;
    change(changed);
    return editor.SetImage(slot, changed);
}

// As ChangeMass, for rigs. The image, mass and constraint slots stay as they were, since no rig-*
// verb's callback touches them.
template <class Change>
Outcome ChangeRig(Editor& editor, int slot, Change change) {
    const EditRig* row = RowAt(editor.Doc().body.rigs, slot);
    if (!row) return Refused("rig slot " + std::to_string(slot) + " is empty");
    EditRig changed = *row;
    change(changed);
    return editor.SetRig(slot, changed);
}

// Zone verbs take no index of their own and work on the editor's current zone, so a script picks
// one with zone-select before changing it.
template <class Change>
Outcome ChangeZone(Editor& editor, Change change) {
    const int index = editor.CurrentZone();
    // A negative index means there is no current zone. This must come before the lookup below,
    // which would otherwise index the vector out of bounds.
    if (index < 0) return Refused("there is no zone: add one first");
    // Copies the whole zone, vertices included, so the callback can change one field and SetZone
    // still receives a complete zone.
    EditZone changed = editor.Doc().zones[index];
    change(changed);
    return editor.SetZone(index, changed);
}

// --- Verbs with more than one call ------------------------------------------------------

Outcome AddMass(ScriptRunner& r, const ScriptLine& line) {
    // Starts from a default EditMass and overwrites only what the line gives, so defaults for
    // friction, group, name and frozen live in that struct and not here.
    EditMass mass;
    mass.x = F(line, 0);
    mass.y = F(line, 1);
    mass.radius = F(line, 2);
    mass.weight = F(line, 3);
    if (Has(line, "friction")) mass.friction = OptF(line, "friction");
    if (Has(line, "group")) mass.group = OptI(line, "group");
    if (Has(line, "name")) mass.name = Opt(line, "name")[0];
    // A flag can only switch this on; there is no word for "not frozen" because leaving it out
    // keeps the default.
    if (Has(line, "frozen")) mass.frozen = true;
    return r.Target().AddMass(mass);
}

Outcome Connect(ScriptRunner& r, const ScriptLine& line) {
    // An absent rest length is passed on as nullopt and not as a number, so the editor can tell
    // "not given" from a length the script chose. "connect 0 1 stiffness 0.5" calls Connect(0, 1,
    // nullopt, 0.5, "Con").
    const std::optional<float> rest = Has(line, "rest") ? std::optional<float>(OptF(line, "rest")) : std::nullopt;
    // Unlike the mass and rig verbs, connect has no row struct to take defaults from, so the
    // stiffness and name defaults are set here.
    const float stiffness = Has(line, "stiffness") ? OptF(line, "stiffness") : 1.0f;
    const std::string name = Has(line, "name") ? Opt(line, "name")[0] : std::string("Con");
    return r.Target().Connect(I(line, 0), I(line, 1), rest, stiffness, name);
}

Outcome AddRig(ScriptRunner& r, const ScriptLine& line) {
    EditRig rig;
    rig.image = I(line, 0);
    rig.mass = I(line, 1);
    // May be -1 for a rig tied to no constraint; CheckRig accepts that value and looks up any
    // other as a slot.
    rig.con = I(line, 2);
    if (Has(line, "angle")) rig.angle = OptF(line, "angle");
    if (Has(line, "scale")) {
        rig.scaleX = OptF(line, "scale", 0);
        rig.scaleY = OptF(line, "scale", 1);
    }
    // Rig colours stay integers in 0..255, unlike zone colours, which zone-color turns into
    // fractions.
    if (Has(line, "color")) {
        rig.red = OptI(line, "color", 0);
        rig.green = OptI(line, "color", 1);
        rig.blue = OptI(line, "color", 2);
    }
    if (Has(line, "alpha")) rig.alpha = OptF(line, "alpha");
    if (Has(line, "blend")) rig.blend = OptI(line, "blend");
    if (Has(line, "name")) rig.name = Opt(line, "name")[0];
    return r.Target().AddRig(rig);
}

// Plays the document for a number of frames in a world of its own, then stops; the
// log gets where the body's reference mass ended.
Outcome Play(ScriptRunner& r, const ScriptLine& line) {
    // The settings are all read and checked before a Playback exists, so a refused line starts no
    // world. The schema only proves that these words are numbers; their ranges are checked here. A
    // count of 0 is accepted: the world starts, Step gets 0, and the log shows the position at
    // that point.
    const int frames = I(line, 0);
    if (frames < 0) return Refused("the frame count must be 0 or more");
    PlaySettings settings;
    if (Has(line, "size")) {
        settings.width = OptF(line, "size", 0);
        settings.height = OptF(line, "size", 1);
    }
    if (Has(line, "gravity")) {
        settings.gravityX = OptF(line, "gravity", 0);
        settings.gravityY = OptF(line, "gravity", 1);
    }
    if (Has(line, "iterations")) settings.iterations = OptI(line, "iterations");
    // Written as a negated "both above 0" so that a NaN would be refused too, as any comparison
    // with NaN is false.
    if (!(settings.width > 0.0f && settings.height > 0.0f)) return Refused("the world size must be above 0");
    if (settings.iterations < 0) return Refused("the iterations must be 0 or more");
    Playback playback;
    std::string why;
    // Start puts its reason in why, which becomes the message of the refusal.
    if (!playback.Start(r.Target().Doc(), settings, why)) return Refused("cannot play: " + why);
    playback.Step(frames);
    std::ostringstream text;
    text << "played " << frames << " frames";
    // The body list may be empty, in which case front() would be undefined; the message then gives
    // just the frame count.
    if (!playback.Bodies().empty()) {
        const Ref<TAdvBody>& body = playback.Bodies().front();
        text << ": body at (" << body->GetX() << ", " << body->GetY() << ")";
    }
    // Comes after the position has been read into the text, because the body belongs to the
    // running playback.
    playback.Stop();
    // Only the message is filled in; the rest of Outcome keeps its defaults. Run logs this text
    // behind the line number.
    Outcome done;
    done.message = text.str();
    return done;
}

// --- The table ------------------------------------------------------------------------

Verb V(std::string verb, std::string positional, std::vector<OptionSchema> options, std::string usage, Handler run) {
    return {{std::move(verb), std::move(positional), std::move(options), std::move(usage)}, std::move(run)};
}

// Builds the language. In each row the letters of the kinds string line up with the indices the
// handler reads: "iff" means I(l, 0), F(l, 1) and F(l, 2). A handler reading past its string, or
// reading an 's' word as a number, would break what the parser promises. Verb names should stay
// unique, as RunLine takes the first match.
std::vector<Verb> MakeVerbs() {
    // Option lists used by two verbs each. They must match what PictureOptionsOf and SaveOptionsOf
    // read, since an option missing here would not be part of the verb's schema.
    const std::vector<OptionSchema> picture = {{"flags", "i"}, {"handle", "ff"}, {"mask", "iii"}};
    const std::vector<OptionSchema> save = {{"separate", ""}, {"backup", ""}};
    return {
        // Body
        V("body-name", "s", {}, "body-name NAME",
          [](ScriptRunner& r, const ScriptLine& l) { return r.Target().SetBodyName(l.args[0]); }),
        V("mass", "ffff", {{"friction", "f"}, {"group", "i"}, {"name", "s"}, {"frozen", ""}},
          "mass X Y RADIUS WEIGHT [friction F] [group G] [name NAME] [frozen]", AddMass),
        V("mass-position", "iff", {}, "mass-position SLOT X Y",
          [](ScriptRunner& r, const ScriptLine& l) {
              // Word 0 is the slot, so the new values start at index 1. The callback may capture
              // by reference because ChangeMass calls it before returning and does not keep it.
              return ChangeMass(r.Target(), I(l, 0), [&](EditMass& m) { m.x = F(l, 1), m.y = F(l, 2); });
          }),
        V("mass-radius", "if", {}, "mass-radius SLOT R",
          [](ScriptRunner& r, const ScriptLine& l) {
              return ChangeMass(r.Target(), I(l, 0), [&](EditMass& m) { m.radius = F(l, 1); });
          }),
        V("mass-weight", "if", {}, "mass-weight SLOT W",
          [](ScriptRunner& r, const ScriptLine& l) {
              return ChangeMass(r.Target(), I(l, 0), [&](EditMass& m) { m.weight = F(l, 1); });
          }),
        V("mass-friction", "if", {}, "mass-friction SLOT F",
          [](ScriptRunner& r, const ScriptLine& l) {
              return ChangeMass(r.Target(), I(l, 0), [&](EditMass& m) { m.friction = F(l, 1); });
          }),
        V("mass-group", "ii", {}, "mass-group SLOT G",
          [](ScriptRunner& r, const ScriptLine& l) {
              return ChangeMass(r.Target(), I(l, 0), [&](EditMass& m) { m.group = I(l, 1); });
          }),
        V("mass-frozen", "ii", {}, "mass-frozen SLOT 0|1",
          [](ScriptRunner& r, const ScriptLine& l) {
              // Kind 'i' admits any 32-bit integer, so the 0 or 1 rule needs its own check.
              // Without it a 2 would quietly count as "not frozen".
              if (I(l, 1) != 0 && I(l, 1) != 1) return Refused("mass-frozen takes 0 or 1");
              return ChangeMass(r.Target(), I(l, 0), [&](EditMass& m) {
                  m.frozen = I(l, 1) == 1;
                  if (m.frozen) m.vx = m.vy = 0.0f;  // a frozen mass is saved at rest
              });
          }),
        V("mass-name", "is", {}, "mass-name SLOT NAME",
          [](ScriptRunner& r, const ScriptLine& l) {
              return ChangeMass(r.Target(), I(l, 0), [&](EditMass& m) { m.name = l.args[1]; });
          }),
        V("delete-mass", "i", {}, "delete-mass SLOT",
          [](ScriptRunner& r, const ScriptLine& l) { return r.Target().DeleteMass(I(l, 0)); }),
        V("connect", "ii", {{"rest", "f"}, {"stiffness", "f"}, {"name", "s"}},
          "connect A B [rest LENGTH] [stiffness S] [name NAME]", Connect),
        V("con-rest", "if", {}, "con-rest SLOT LENGTH",
          [](ScriptRunner& r, const ScriptLine& l) {
              // Sets the length directly. Unlike connect, where rest may be left out, this verb
              // needs a number.
              return ChangeConstraint(r.Target(), I(l, 0), [&](EditConstraint& c) { c.restLength = F(l, 1); });
          }),
        V("con-stiffness", "if", {}, "con-stiffness SLOT S",
          [](ScriptRunner& r, const ScriptLine& l) {
              return ChangeConstraint(r.Target(), I(l, 0), [&](EditConstraint& c) { c.stiffness = F(l, 1); });
          }),
        V("con-name", "is", {}, "con-name SLOT NAME",
          [](ScriptRunner& r, const ScriptLine& l) {
              return ChangeConstraint(r.Target(), I(l, 0), [&](EditConstraint& c) { c.name = l.args[1]; });
          }),
        V("delete-con", "i", {}, "delete-con SLOT",
          [](ScriptRunner& r, const ScriptLine& l) { return r.Target().DeleteConstraint(I(l, 0)); }),
        V("image", "s", picture, "image PATH [flags F] [handle X Y] [mask R G B]",
          [](ScriptRunner& r, const ScriptLine& l) {
              // The path goes through ReadPath, so a relative picture path is looked up beside the
              // other files the script reads.
              return r.Target().AddImage(r.ReadPath(l.args[0]), PictureOptionsOf(l));
          }),
        V("image-handle", "iff", {}, "image-handle SLOT X Y",
          [](ScriptRunner& r, const ScriptLine& l) {
              return ChangeImage(r.Target(), I(l, 0), [&](EditImage& i) { i.handleX = F(l, 1), i.handleY = F(l, 2); });
          }),
        V("image-flags", "ii", {}, "image-flags SLOT F",
          [](ScriptRunner& r, const ScriptLine& l) {
              return ChangeImage(r.Target(), I(l, 0), [&](EditImage& i) { i.flags = I(l, 1); });
          }),
        V("delete-image", "i", {}, "delete-image SLOT",
          [](ScriptRunner& r, const ScriptLine& l) { return r.Target().DeleteImage(I(l, 0)); }),
        V("rig", "iii",
          {{"angle", "f"}, {"scale", "ff"}, {"color", "iii"}, {"alpha", "f"}, {"blend", "i"}, {"name", "s"}},
          "rig IMAGE MASS CON|-1 [angle A] [scale SX SY] [color R G B] [alpha A] [blend B] [name NAME]", AddRig),
        V("rig-angle", "if", {}, "rig-angle SLOT DEGREES",
          [](ScriptRunner& r, const ScriptLine& l) {
              return ChangeRig(r.Target(), I(l, 0), [&](EditRig& g) { g.angle = F(l, 1); });
          }),
        V("rig-scale", "iff", {}, "rig-scale SLOT SX SY",
          [](ScriptRunner& r, const ScriptLine& l) {
              return ChangeRig(r.Target(), I(l, 0), [&](EditRig& g) { g.scaleX = F(l, 1), g.scaleY = F(l, 2); });
          }),
        V("rig-color", "iiii", {}, "rig-color SLOT R G B",
          [](ScriptRunner& r, const ScriptLine& l) {
              // Takes all three components at once, so changing one of them means repeating the
              // other two.
              return ChangeRig(r.Target(), I(l, 0),
                               [&](EditRig& g) { g.red = I(l, 1), g.green = I(l, 2), g.blue = I(l, 3); });
          }),
        V("rig-alpha", "if", {}, "rig-alpha SLOT A",
          [](ScriptRunner& r, const ScriptLine& l) {
              return ChangeRig(r.Target(), I(l, 0), [&](EditRig& g) { g.alpha = F(l, 1); });
          }),
        V("rig-blend", "ii", {}, "rig-blend SLOT B",
          [](ScriptRunner& r, const ScriptLine& l) {
              return ChangeRig(r.Target(), I(l, 0), [&](EditRig& g) { g.blend = I(l, 1); });
          }),
        V("rig-name", "is", {}, "rig-name SLOT NAME",
          [](ScriptRunner& r, const ScriptLine& l) {
              return ChangeRig(r.Target(), I(l, 0), [&](EditRig& g) { g.name = l.args[1]; });
          }),
        V("delete-rig", "i", {}, "delete-rig SLOT",
          [](ScriptRunner& r, const ScriptLine& l) { return r.Target().DeleteRig(I(l, 0)); }),
        // Selection
        V("select", "+", {}, "select SLOT...",
          [](ScriptRunner& r, const ScriptLine& l) { return r.Target().Select(Slots(l)); }),
        V("select-add", "+", {}, "select-add SLOT...",
          [](ScriptRunner& r, const ScriptLine& l) { return r.Target().SelectMore(Slots(l)); }),
        V("select-all", "", {}, "select-all", [](ScriptRunner& r, const ScriptLine&) { return r.Target().SelectAll(); }),
        V("select-none", "", {}, "select-none",
          [](ScriptRunner& r, const ScriptLine&) { return r.Target().SelectNone(); }),
        V("move", "ff", {}, "move DX DY",
          [](ScriptRunner& r, const ScriptLine& l) { return r.Target().MoveSelection(F(l, 0), F(l, 1)); }),
        V("rotate", "f", {}, "rotate DEGREES",
          [](ScriptRunner& r, const ScriptLine& l) { return r.Target().RotateSelection(F(l, 0)); }),
        V("scale", "f", {}, "scale FACTOR",
          [](ScriptRunner& r, const ScriptLine& l) { return r.Target().ScaleSelection(F(l, 0)); }),
        V("delete-selected", "", {}, "delete-selected",
          [](ScriptRunner& r, const ScriptLine&) { return r.Target().DeleteSelection(); }),
        // Zones
        V("zone", "z", {}, "zone LINE|LOOP|FILL|HOLE",
          [](ScriptRunner& r, const ScriptLine& l) { return r.Target().AddZone(*StyleOf(l.args[0])); }),
        V("zone-select", "i", {}, "zone-select INDEX",
          [](ScriptRunner& r, const ScriptLine& l) { return r.Target().SelectZone(I(l, 0)); }),
        V("zone-vertex", "ff", {}, "zone-vertex X Y",
          [](ScriptRunner& r, const ScriptLine& l) { return r.Target().AddZoneVertex(F(l, 0), F(l, 1)); }),
        V("zone-insert", "iff", {}, "zone-insert INDEX X Y",
          [](ScriptRunner& r, const ScriptLine& l) { return r.Target().InsertZoneVertex(I(l, 0), F(l, 1), F(l, 2)); }),
        V("zone-move-vertex", "iff", {}, "zone-move-vertex INDEX X Y",
          [](ScriptRunner& r, const ScriptLine& l) { return r.Target().MoveZoneVertex(I(l, 0), F(l, 1), F(l, 2)); }),
        V("zone-delete-vertex", "i", {}, "zone-delete-vertex INDEX",
          [](ScriptRunner& r, const ScriptLine& l) { return r.Target().DeleteZoneVertex(I(l, 0)); }),
        V("zone-style", "z", {}, "zone-style LINE|LOOP|FILL|HOLE",
          [](ScriptRunner& r, const ScriptLine& l) {
              // StyleOf returns an optional, and dereferencing an empty one is undefined. That
              // holds here because the schema's 'z' lets through only words that name a style.
              return ChangeZone(r.Target(), [&](EditZone& z) { z.style = *StyleOf(l.args[0]); });
          }),
        V("zone-level", "i", {}, "zone-level LEVELS",
          [](ScriptRunner& r, const ScriptLine& l) {
              return ChangeZone(r.Target(), [&](EditZone& z) { z.qtLevel = I(l, 0); });
          }),
        V("zone-friction", "f", {}, "zone-friction F",
          [](ScriptRunner& r, const ScriptLine& l) {
              return ChangeZone(r.Target(), [&](EditZone& z) { z.friction = F(l, 0); });
          }),
        V("zone-color", "iii", {}, "zone-color R G B",
          [](ScriptRunner& r, const ScriptLine& l) {
              // Checked while the values are still the script's integers, so the refusal speaks in
              // the units the user typed. It also runs before ChangeZone, so a bad colour is
              // reported ahead of a missing zone.
              for (std::size_t k = 0; k < 3; ++k) {
                  if (I(l, k) < 0 || I(l, k) > 255) return Refused("the colour must lie in 0..255");
              }
              // The zone stores fractions: "zone-color 255 51 0" becomes 1.0, 0.2 and 0.0.
              return ChangeZone(r.Target(), [&](EditZone& z) {
                  z.red = Channel(I(l, 0)), z.green = Channel(I(l, 1)), z.blue = Channel(I(l, 2));
              });
          }),
        V("zone-alpha", "f", {}, "zone-alpha A",
          [](ScriptRunner& r, const ScriptLine& l) {
              return ChangeZone(r.Target(), [&](EditZone& z) { z.alpha = F(l, 0); });
          }),
        V("zone-blend", "i", {}, "zone-blend B",
          [](ScriptRunner& r, const ScriptLine& l) {
              return ChangeZone(r.Target(), [&](EditZone& z) { z.blend = I(l, 0); });
          }),
        V("zone-group", "i", {}, "zone-group G",
          [](ScriptRunner& r, const ScriptLine& l) {
              return ChangeZone(r.Target(), [&](EditZone& z) { z.colGroup = I(l, 0); });
          }),
        V("zone-name", "s", {}, "zone-name NAME",
          [](ScriptRunner& r, const ScriptLine& l) {
              return ChangeZone(r.Target(), [&](EditZone& z) { z.name = l.args[0]; });
          }),
        V("zone-position", "ff", {}, "zone-position X Y",
          [](ScriptRunner& r, const ScriptLine& l) {
              // Writes the zone's offset and leaves its vertices alone, so the outline keeps its
              // own coordinates.
              return ChangeZone(r.Target(), [&](EditZone& z) { z.offsetX = F(l, 0), z.offsetY = F(l, 1); });
          }),
        V("zone-angle", "f", {}, "zone-angle DEGREES",
          [](ScriptRunner& r, const ScriptLine& l) {
              return ChangeZone(r.Target(), [&](EditZone& z) { z.angle = F(l, 0); });
          }),
        V("zone-scale", "ff", {}, "zone-scale SX SY",
          [](ScriptRunner& r, const ScriptLine& l) {
              return ChangeZone(r.Target(), [&](EditZone& z) { z.scaleX = F(l, 0), z.scaleY = F(l, 1); });
          }),
        V("zone-picture", "s", picture, "zone-picture PATH [flags F] [handle X Y] [mask R G B]",
          [](ScriptRunner& r, const ScriptLine& l) {
              // Goes to SetZonePicture and not through ChangeZone, since the picture has to be
              // made from a file and is not a plain field.
              return r.Target().SetZonePicture(r.ReadPath(l.args[0]), PictureOptionsOf(l));
          }),
        V("zone-picture-scale", "ff", {}, "zone-picture-scale SX SY",
          [](ScriptRunner& r, const ScriptLine& l) {
              // Scales the picture only; the zone's own scale is a separate pair of fields set by
              // zone-scale.
              return ChangeZone(r.Target(), [&](EditZone& z) { z.imgScaleX = F(l, 0), z.imgScaleY = F(l, 1); });
          }),
        V("zone-no-picture", "", {}, "zone-no-picture",
          [](ScriptRunner& r, const ScriptLine&) { return r.Target().ClearZonePicture(); }),
        V("delete-zone", "i", {}, "delete-zone INDEX",
          [](ScriptRunner& r, const ScriptLine& l) { return r.Target().DeleteZone(I(l, 0)); }),
        // History and files
        V("undo", "", {}, "undo", [](ScriptRunner& r, const ScriptLine&) { return r.Target().Undo(); }),
        V("redo", "", {}, "redo", [](ScriptRunner& r, const ScriptLine&) { return r.Target().Redo(); }),
        V("new", "", {}, "new", [](ScriptRunner& r, const ScriptLine&) { return r.Target().Clear(); }),
        V("open", "s", {}, "open PATH",
          [](ScriptRunner& r, const ScriptLine& l) { return r.Target().Open(r.ReadPath(l.args[0])); }),
        V("save", "s", save, "save PATH [separate] [backup]",
          [](ScriptRunner& r, const ScriptLine& l) {
              // Files written resolve against the write base, so a script can read from one folder
              // and save into another using the same relative name.
              return r.Target().SaveBody(r.WritePath(l.args[0]), SaveOptionsOf(l));
          }),
        V("zone-save", "s", save, "zone-save PATH [separate] [backup]",
          [](ScriptRunner& r, const ScriptLine& l) {
              // Saving changes no field, so this cannot use ChangeZone and repeats its test for a
              // current zone before passing the index on.
              const int index = r.Target().CurrentZone();
              if (index < 0) return Refused("there is no zone: add one first");
              return r.Target().SaveZone(index, r.WritePath(l.args[0]), SaveOptionsOf(l));
          }),
        V("play", "i", {{"size", "ff"}, {"gravity", "ff"}, {"iterations", "i"}},
          "play FRAMES [size W H] [gravity GX GY] [iterations N]", Play),
    };
}

// A function-local static is built on the first call and then kept, so the returned reference
// stays valid while the program runs.
const std::vector<Verb>& AllVerbs() {
    static const std::vector<Verb> verbs = MakeVerbs();
    return verbs;
}

// Copies the schemas without the handlers, in table order, because the parser takes plain
// VerbSchema rows.
std::vector<VerbSchema> SchemasOf(const std::vector<Verb>& verbs) {
    std::vector<VerbSchema> schemas;
    for (const Verb& v : verbs) schemas.push_back(v.schema);
    return schemas;
}

// Prefixes base unless the path should stand as given: base or path is empty, the path starts with
// '/', or it holds "::" anywhere. The emptiness test comes first because front() on an empty
// string is undefined.
std::string Resolve(const std::string& base, const std::string& path) {
    if (base.empty() || path.empty() || path.front() == '/' || path.find("::") != std::string::npos) return path;
    // Adds a slash only where base lacks one: "maps" and "maps/" both turn "a.txt" into
    // "maps/a.txt".
    return base.back() == '/' ? base + path : base + "/" + path;
}

}  // namespace

// The editor and the log are held by reference and by pointer, not owned, so both must outlive the
// runner. The paths are its own copy.
ScriptRunner::ScriptRunner(Editor& editor, ScriptPaths paths, std::ostream* log)
    : editor_(editor), paths_(std::move(paths)), log_(log) {}

// Needs no runner, so a caller can check a script without having an editor. It reads the same
// table RunLine searches, which keeps the accepted and the runnable verbs the same.
const std::vector<VerbSchema>& ScriptRunner::Verbs() {
    static const std::vector<VerbSchema> schemas = SchemasOf(AllVerbs());
    return schemas;
}

// Only joins strings; it does not look whether the file exists.
std::string ScriptRunner::ReadPath(const std::string& path) const { return Resolve(paths_.readBase, path); }

std::string ScriptRunner::WritePath(const std::string& path) const { return Resolve(paths_.writeBase, path); }

void ScriptRunner::Log(const std::string& text) const {
    // A null log means silence, so callers need not test for one.
    if (log_) *log_ << text << '\n';
}

// A linear search that compares the verb exactly, case included. The line's arguments are not
// checked again, so a line built by hand must fit its schema as a parsed one does.
Outcome ScriptRunner::RunLine(const ScriptLine& line) {
    for (const Verb& v : AllVerbs()) {
        if (v.schema.verb == line.verb) return v.run(*this, line);
    }
    // Reached when the line did not come from ParseScript with Verbs(), as both use the same
    // names.
    return Refused("unknown command '" + line.verb + "'");
}

ScriptResult ScriptRunner::Run(const std::string& text, ScriptError& error) {
    // The whole text is parsed before the first command runs, so a mistake on the last line leaves
    // the editor untouched.
    const std::optional<std::vector<ScriptLine>> lines = ParseScript(text, Verbs(), error);
    if (!lines) return SCRIPT_BAD_LINE;
    for (const ScriptLine& line : *lines) {
        const Outcome outcome = RunLine(line);
        if (!outcome) {
            // Reports the line's number in the script and puts the verb in front of the editor's
            // reason. Earlier commands are not undone here.
            error = {line.line, line.verb + ": " + outcome.message};
            return SCRIPT_REFUSED;
        }
        // Written after success only; a refusal goes to error and not to the log.
        Log(std::to_string(line.line) + ": " + outcome.message);
    }
    return SCRIPT_DONE;
}

ScriptResult ScriptRunner::RunText(const std::string& line, ScriptError& error) {
    if (line.find('\n') != std::string::npos) {
        error = {1, "one line only"};
        return SCRIPT_BAD_LINE;
    }
    return Run(line, error);
}

}  // namespace pliant::editor
