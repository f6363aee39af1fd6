/*
 * Converts between the editor's rows and a library body, keeping slot numbers the same both ways,
 * since constraints and rigs refer to other rows by slot. The library's tables grow by adding, so
 * BuildBody adds rows in slot order, fills each hole with a placeholder and removes the
 * placeholders at the end. Masses come first and rigs last, because a row can only name slots that
 * already exist. ReadBody walks the same four tables and leaves missing slots empty.
 */
#include <sandbox/editor/body_builder.hpp>

#include <map>

#include <sandbox/editor/picture.hpp>

namespace pliant::editor {
namespace {

// The slots added only to make holes, removed once every real row stands.
struct Placeholders {
    // Slot numbers for each table, in the order they were added.
    std::vector<int> masses, constraints, images, rigs;
};

// With rows A, hole, C, the placeholder takes slot 1 so that C lands in slot 2; removing it later
// leaves C where it is. The setters use s directly, which relies on a new body handing out mass
// slots from 0 upwards.
void AddMasses(TAdvBody& body, const EditBody& edited, Placeholders& holes) {
    for (int s = 0; s < static_cast<int>(edited.masses.size()); ++s) {
        const EditMass* m = RowAt(edited.masses, s);
        if (!m) {
            holes.masses.push_back(body.MassAdd(0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0));
            continue;
        }
        body.MassAdd(m->x, m->y, m->weight, m->radius, m->friction, m->group);
        body.MassSetName(s, m->name);
        if (m->frozen) body.MassFreeze(s);
        body.MassSetVelocity(s, m->vx, m->vy);
    }
}

bool AddConstraints(TAdvBody& body, const EditBody& edited, Placeholders& holes) {
    for (int s = 0; s < static_cast<int>(edited.constraints.size()); ++s) {
        const EditConstraint* c = RowAt(edited.constraints, s);
        // A placeholder joins masses 0 and 1, which is why a constraint hole needs two mass slots.
        // Mass placeholders count, as they are still in place at this point.
        const int slot = c ? body.ConAdd(c->mass1, c->mass2, c->restLength, c->stiffness) : body.ConAdd(0, 1, 1.0f, 1.0f);
        // A refused or shifted slot ends the build, because rigs name constraints by number and
        // would point at the wrong one.
        if (slot != s) return false;
        if (c) body.ConSetName(s, c->name);
        else holes.constraints.push_back(s);
    }
    return true;
}

void AddImages(TAdvBody& body, const EditBody& edited, Placeholders& holes) {
    // One 1 by 1 image serves every image hole.
    const Ref<TImage> blank = TImage::Create(1, 1);
    for (int s = 0; s < static_cast<int>(edited.images.size()); ++s) {
        const EditImage* image = RowAt(edited.images, s);
        body.ImageAdd(image ? MakeLibraryImage(*image) : blank);
        if (!image) holes.images.push_back(s);
    }
}

bool AddRigs(TAdvBody& body, const EditBody& edited, Placeholders& holes) {
    for (int s = 0; s < static_cast<int>(edited.rigs.size()); ++s) {
        const EditRig* r = RowAt(edited.rigs, s);
        // A placeholder rig uses image 0 and mass 0, so a rig hole needs at least one slot in both
        // tables.
        const int slot = r ? body.RigAdd(r->image, r->mass, r->con, r->angle) : body.RigAdd(0, 0, -1, 0.0f);
        if (slot != s) return false;
        if (!r) {
            holes.rigs.push_back(s);
            continue;
        }
        body.RigSetScale(s, r->scaleX, r->scaleY);
        body.RigSetColor(s, r->red, r->green, r->blue);
        body.RigSetAlpha(s, r->alpha);
        body.RigSetBlend(s, r->blend);
        body.RigSetName(s, r->name);
    }
    return true;
}

// Placeholder rigs go first: removing a placeholder image or mass would take real rigs
// only if they used it, and none does.
void RemovePlaceholders(TAdvBody& body, const Placeholders& holes) {
    for (int s : holes.rigs) body.RigRemove(s);
    // Constraints go before masses, because a placeholder constraint hangs on masses 0 and 1,
    // which may be placeholders too.
    for (int s : holes.constraints) body.ConRemove(s);
    for (int s : holes.images) body.ImageRemove(s);
    for (int s : holes.masses) body.MassRemove(s);
}

}  // namespace

// On failure the half-built body is freed before null is returned. On success `why` is left
// untouched, so callers must test the result and not the text.
Ref<TAdvBody> BuildBody(const EditBody& edited, std::string& why) {
    Ref<TAdvBody> body = TAdvBody::New();
    body->SetName(edited.name);
    Placeholders holes;
    AddMasses(*body, edited, holes);
    if (!AddConstraints(*body, edited, holes)) {
        why = "a constraint slot cannot be made: it names an empty mass slot, or a hole has fewer than two mass slots";
        body->Free();
        return nullptr;
    }
    AddImages(*body, edited, holes);
    if (!AddRigs(*body, edited, holes)) {
        why = "a rig slot cannot be made: it names an empty image or mass slot, or a hole has none to stand on";
        body->Free();
        return nullptr;
    }
    RemovePlaceholders(*body, holes);
    return body;
}

EditBody ReadBody(TAdvBody& body) {
    EditBody edited;
    edited.name = body.GetName();
    std::map<int, int> automatic;  // group in the body -> group in the document
    // Sized to the body's slot count, holes included; a slot skipped in the loop keeps its empty
    // row, and later rows keep their numbers.
    edited.masses.resize(body.mIndex);
    for (int s = 0; s < body.mIndex; ++s) {
        Ref<TMass> m = body.MassGet(s);
        if (!m) continue;
        EditMass row;
        row.x = body.MassGetX(s);
        row.y = body.MassGetY(s);
        row.weight = body.MassGetMass(s);
        row.radius = body.MassGetRadius(s);
        row.friction = m->friction;
        row.group = body.MassGetColGroup(s);
        // emplace adds an entry only for a group not met before and otherwise returns the existing
        // one. The size is read before the insertion, so the first new group gets -2 and the next
        // -3: groups -17, -40, -17 become -2, -3, -2. Groups of 0 and above stay as they are.
        if (row.group < 0) row.group = automatic.emplace(row.group, -2 - static_cast<int>(automatic.size())).first->second;
        row.name = body.MassGetName(s);
        row.frozen = body.MassIsFrozen(s) != 0;
        row.vx = body.MassGetVX(s);
        row.vy = body.MassGetVY(s);
        edited.masses[s] = row;
    }
    edited.constraints.resize(body.cIndex);
    for (int s = 0; s < body.cIndex; ++s) {
        if (!body.ConExists(s)) continue;
        edited.constraints[s] = EditConstraint{body.ConGetMass1(s), body.ConGetMass2(s), body.ConGetRestLength(s),
                                               body.ConGetStiffness(s), body.ConGetName(s)};
    }
    edited.images.resize(body.iIndex);
    for (int s = 0; s < body.iIndex; ++s) {
        // A slot without an image gives an empty Ref and stays a hole.
        if (Ref<TImage> image = body.ImageGet(s)) edited.images[s] = ReadLibraryImage(image);
    }
    edited.rigs.resize(body.rIndex);
    for (int s = 0; s < body.rIndex; ++s) {
        if (!body.RigExists(s)) continue;
        EditRig row;
        row.image = body.RigGetImage(s);
        row.mass = body.RigGetMass(s);
        row.con = body.RigGetConstraint(s);
        row.angle = body.RigGetAngle(s);
        body.RigGetScale(s, row.scaleX, row.scaleY);
        body.RigGetColor(s, row.red, row.green, row.blue);
        row.alpha = body.RigGetAlpha(s);
        row.blend = body.RigGetBlend(s);
        row.name = body.RigGetName(s);
        edited.rigs[s] = row;
    }
    return edited;
}

}  // namespace pliant::editor
