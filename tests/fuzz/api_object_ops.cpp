// The operations on masses, constraints, bodies and zones, half of them through the
// procedural layer so that both faces of the API are driven.
#include <string>
#include <vector>

#include <pliant/api/procedural.hpp>

#include "api_program.hpp"
#include "world_changes.hpp"

namespace pliant::fuzz {
namespace {

// Names without LF, CR or NUL: files keep names as lines ending at the first of these,
// and a save writes them as they are, so that such a name comes back cut short or
// breaks the file (reported, to be settled with the save's other mending).
std::string SomeName(ApiProgram& p) {
    // Takes up to 12 characters; the filter below can shorten the name, even to an empty one.
    std::string name = p.in.ConsumeRandomLengthString(12);
    std::erase_if(name, [](char c) { return c == '\n' || c == '\r' || c == '\0'; });
    return name;
}

int SomeGroup(ApiProgram& p) { return p.SmallInt(-3, 4); }

// Quadtree levels the readers accept. Levels far outside are known to overflow the
// stack and are being mended apart from this fuzzer.
int SomeQuadTreeLevel(ApiProgram& p) { return p.SmallInt(0, 6); }

std::vector<float> SomeOutline(ApiProgram& p) {
    // Two to eight points, so 4 to 16 floats. Two points enclose no area, which the zone calls
    // must take too.
    std::vector<float> xy(static_cast<std::size_t>(2 * p.SmallInt(2, 8)));
    for (float& v : xy) v = p.Coord();
    if (p.Chance(1)) xy.push_back(p.Coord());  // an odd count is refused
    return xy;
}

void ChangeMass(ApiProgram& p, const Ref<TMass>& m) {
    // The number drawn picks the call, so renumbering the cases or changing the range changes what
    // a saved input does. The range must reach one past the last numbered case for the default to
    // run.
    switch (p.SmallInt(0, 14)) {
        case 0: PointMassMove(m, p.AnyFloat(), p.AnyFloat()); break;
        case 1: PointMassTranslate(m, p.AnyFloat(), p.AnyFloat()); break;
        case 2: PointMassPosition(m, p.Coord(), p.Coord()); break;
        case 3: PointMassSetMass(m, p.AnyFloat()); break;
        case 4: PointMassSetRadius(m, p.Positive(40)); break;
        case 5: PointMassSetFriction(m, p.Unit()); break;
        case 6: PointMassFreeze(m); break;
        case 7: PointMassThaw(m); break;
        case 8: PointMassSetVelocity(m, p.AnyFloat(), p.AnyFloat()); break;
        case 9: PointMassAddVelocity(m, p.AnyFloat(), p.AnyFloat()); break;
        case 10: PointMassSetColGroup(m, SomeGroup(p)); break;
        case 11: PointMassSetName(m, SomeName(p)); break;
        // This and the next two cases call the mass itself; the ones above go through the
        // procedural layer. References are added and dropped here without making or freeing a
        // constraint.
        case 12: m->AddRef(); break;
        case 13: m->SubRef(); break;
        default: m->AddToGrid(); break;
    }
}

void ChangeZone(ApiProgram& p, const Ref<TZone>& z) {
    switch (p.SmallInt(0, 22)) {
        case 0: ZoneActivate(z); break;
        case 1: ZoneDeActivate(z); break;
        // The zone is not taken out of the pool here, so a later call can pick it again after it
        // was freed.
        case 2: ZoneFree(z); break;
        case 3: ZoneSetFriction(z, p.Unit()); break;
        // The same range as for a new zone in RunZoneOp, reaching below zero.
        case 4: ZoneSetStyle(z, p.SmallInt(-1, 4)); break;
        case 5: ZonePosition(z, p.Coord(), p.Coord()); break;
        case 6: ZoneMove(z, p.AnyFloat(), p.AnyFloat()); break;
        case 7: ZoneRotate(z, p.AnyFloat()); break;
        case 8: ZoneTurn(z, p.AnyFloat()); break;
        case 9: ZoneSetScale(z, p.AnyFloat(), p.AnyFloat()); break;
        case 10: ZoneVertAddLast(z, p.Coord(), p.Coord()); break;
        case 11: ZoneVertAddFirst(z, p.Coord(), p.Coord()); break;
        // The index may miss on both sides: with 3 vertices Slot gives -2 to 5, where 0 to 2 name
        // vertices. The count is read afresh for each call, as earlier ones may have changed the
        // outline.
        case 12: ZoneVertInsert(z, p.Slot(ZoneVertCount(z)), p.Coord(), p.Coord()); break;
        case 13: ZoneVertRemoveLast(z); break;
        case 14: ZoneVertRemoveFirst(z); break;
        case 15: ZoneVertRemove(z, p.Slot(ZoneVertCount(z))); break;
        case 16: ZoneVertPosition(z, p.Slot(ZoneVertCount(z)), p.Coord(), p.Coord()); break;
        case 17: ZoneCalcQuadTree(z, SomeQuadTreeLevel(p)); break;
        case 18: ZoneSetColGroup(z, SomeGroup(p)); break;
        // SomeImage may give none, so this also sets an empty picture.
        case 19: ZoneImageSet(z, p.SomeImage()); break;
        // One time in eight a default-made response is passed instead of one from SomeResponse.
        case 20: ZoneOverrideCollision(z, p.Chance(1) ? TZone::Response() : SomeResponse(p)); break;
        case 21: p.Keep(p.zones, ZoneCopy(z)); break;
        default: z->SetName(SomeName(p)); break;
    }
}

}  // namespace

void RunMassOp(ApiProgram& p) {
    Ref<TMass> m = p.SomeMass();
    // Without a mass to act on, the call makes one and draws no chance for it. Otherwise two calls
    // in eight make one, one in eight of the rest copies, and the remainder changes the mass
    // picked.
    if (!m || p.Chance(2)) {
        // At the limit the call does nothing more, which bounds the work of later steps and
        // checks.
        if (TMass::CountActive() >= ApiProgram::MASS_LIMIT) return;
        Ref<TMass> made = PointMassCreate(p.Coord(), p.Coord(), p.Positive(10), p.Positive(30), p.Unit(), SomeGroup(p));
        // Six new masses in eight get an extra reference, so programs hold masses both with and
        // without one.
        if (made && p.Chance(6)) made->AddRef();
        p.Keep(p.masses, made);
        return;
    }
    if (p.Chance(1)) {
        p.Keep(p.masses, PointMassCopy(m));
        return;
    }
    ChangeMass(p, m);
}

void RunConstraintOp(ApiProgram& p) {
    Ref<TConstraint> c = p.SomeConstraint();
    if (!c || p.Chance(2)) {
        // Both ends come from one pool and may be the same mass; if either is missing, nothing is
        // made.
        Ref<TMass> a = p.SomeMass();
        Ref<TMass> b = p.SomeMass();
        if (!a || !b) return;
        // Two times in eight the rest length is any float, odd values included; otherwise it is 0.
        p.Keep(p.constraints, ConstraintCreate(a, b, p.Chance(2) ? p.AnyFloat() : 0.0f, p.Unit()));
        return;
    }
    switch (p.SmallInt(0, 8)) {
        case 0: {
            // Half the time a plain body, otherwise an advanced one; the conversion gives both
            // branches the same type.
            Ref<TBody> body = p.Chance(4) ? p.SomeBody() : Ref<TBody>(p.SomeAdvBody());
            if (body) ConstraintAssign(c, body);
            break;
        }
        case 1: {
            // Picked without asking whether it holds the constraint, so freeing from a body that
            // never had it is tried as well.
            Ref<TBody> body = p.Chance(4) ? p.SomeBody() : Ref<TBody>(p.SomeAdvBody());
            if (body) ConstraintFree(c, body);
            break;
        }
        case 2: ConstraintSetRestLength(c, p.AnyFloat()); break;
        case 3: ConstraintSetStiffness(c, p.AnyFloat()); break;
        case 4: ConstraintSetName(c, SomeName(p)); break;
        case 5: c->AddRef(); break;
        case 6: c->SubRef(); break;
        case 7: c->Satisfy(); break;
        default:
            (void)ConstraintGetAngle(c);
            (void)ConstraintGetStress(c);
            (void)ConstraintGetLength(c);
            break;
    }
}

void RunBodyOp(ApiProgram& p) {
    Ref<TBody> b = p.SomeBody();
    // Makes a body when the pool gives none, and two times in eight otherwise. Plain bodies that
    // hold constraints make MayRestore answer no.
    if (!b || p.Chance(2)) {
        p.Keep(p.bodies, BodyNew());
        return;
    }
    switch (p.SmallInt(0, 3)) {
        case 0: BodyFree(b); break;
        case 1: BodyClear(b); break;
        case 2: (void)BodyGetConstraints(b); break;
        default: BodySetName(b, SomeName(p)); break;
    }
}

void RunAdvBodyOp(ApiProgram& p) {
    Ref<TAdvBody> b = p.SomeAdvBody();
    if (!b || p.Chance(1)) {
        p.Keep(p.advBodies, AdvBodyNew());
        return;
    }
    switch (p.SmallInt(0, 19)) {
        case 0: AdvBodyActivate(b); break;
        case 1: AdvBodyDeActivate(b); break;
        case 2: AdvBodyFree(b); break;
        // Tries both values of the argument; the copy joins the pool, so later calls can act on it
        // and on its source.
        case 3: p.Keep(p.advBodies, b->Copy(p.SmallInt(0, 1))); break;
        case 4: AdvBodyCleanIndex(b); break;
        case 5: AdvBodyMove(b, p.AnyFloat(), p.AnyFloat()); break;
        case 6: AdvBodyTranslate(b, p.AnyFloat(), p.AnyFloat()); break;
        case 7: AdvBodyPosition(b, p.Coord(), p.Coord()); break;
        case 8: AdvBodyRotate(b, p.AnyFloat()); break;
        case 9: AdvBodySpin(b, p.AnyFloat()); break;
        case 10: AdvBodyTurn(b, p.AnyFloat()); break;
        case 11: AdvBodyFreeze(b); break;
        case 12: AdvBodyThaw(b); break;
        case 13: {
            // May be the same body as b, so a body is also collided with itself.
            Ref<TAdvBody> other = p.SomeAdvBody();
            if (other) (void)AdvBodyCollideAdvBody(b, other);
            break;
        }
        case 14: {
            Ref<TZone> zone = p.SomeZone();
            if (zone) (void)AdvBodyCollideZone(b, zone);
            break;
        }
        case 15: (void)AdvBodyCollideBounds(b); break;
        case 16: (void)AdvBodyGetRotation(b); break;
        case 17: b->SetName(SomeName(p)); break;
        case 18: (void)b->GetConstraints(); break;
        default: {
            float x = 0, y = 0;
            AdvBodyGetPosition(b, x, y);
            break;
        }
    }
}

void RunAdvBodyTableOp(ApiProgram& p) {
    Ref<TAdvBody> b = p.SomeAdvBody();
    if (!b) return;
    // One past the highest index is the number of slots, gaps included. Both counts are read once,
    // before the switch, so a case that changes a table must not go on using them.
    const int masses = b->MassMaxIndex() + 1;
    const int cons = b->ConMaxIndex() + 1;
    switch (p.SmallInt(0, 24)) {
        case 0:
        // Two numbers lead here, as with ConAdd below, so the tables grow more often than any
        // single removal is drawn: 2 in 25 against 1 in 25.
        case 1:
            if (TMass::CountActive() < ApiProgram::MASS_LIMIT)
                b->MassAdd(p.Coord(), p.Coord(), p.Positive(10), p.Positive(30), p.Unit(), SomeGroup(p));
            break;
        case 2: b->MassRemove(p.Slot(masses)); break;
        case 3: b->MassSwapIndex(p.Slot(masses), p.Slot(masses)); break;
        case 4: b->MassCleanIndex(); break;
        case 5:
        case 6: b->ConAdd(p.Slot(masses), p.Slot(masses), p.Chance(2) ? p.AnyFloat() : 0.0f, p.Unit()); break;
        case 7:
            // With 16 masses there are 16 * 15 / 2 = 120 pairs, and the number grows with the
            // square of the masses.
            if (masses <= 16) b->ConAddAll(p.Unit());  // every pair: keep it small
            break;
        case 8: b->ConRemove(p.Slot(cons)); break;
        case 9: b->ConSwapIndex(p.Slot(cons), p.Slot(cons)); break;
        case 10: b->ConCleanIndex(); break;
        case 11: b->ConAssign(p.Slot(cons)); break;
        case 12: b->ConFree(p.Slot(cons)); break;
        case 13: b->ConSetRestLength(p.Slot(cons), p.AnyFloat()); break;
        // Each of the three slots is drawn on its own, so a rig may name a good mass with a
        // missing picture or constraint.
        case 14: b->RigAdd(p.Slot(b->ImageMaxIndex() + 1), p.Slot(masses), p.Slot(cons), p.AnyFloat()); break;
        case 15: b->RigRemove(p.Slot(b->RigMaxIndex() + 1)); break;
        case 16: b->RigSwapIndex(p.Slot(b->RigMaxIndex() + 1), p.Slot(b->RigMaxIndex() + 1)); break;
        case 17: b->RigCleanIndex(); break;
        case 18: {
            Ref<TImage> image = p.SomeImage();
            if (image) b->ImageAdd(image);
            break;
        }
        case 19: b->ImageRemove(p.Slot(b->ImageMaxIndex() + 1)); break;
        // Unlike ImageAdd above, this passes the picture on even if there is none.
        case 20: b->ImageReplace(p.Slot(b->ImageMaxIndex() + 1), p.SomeImage()); break;
        case 21: b->ImageCleanIndex(); break;
        case 22: {
            Ref<TMass> m = b->MassGet(p.Slot(masses));
            // The body's own mass joins the pool, so the operations on single masses can later
            // change it behind the body's back.
            if (m) p.Keep(p.masses, m);
            break;
        }
        case 23: {
            Ref<TConstraint> c = b->ConGet(p.Slot(cons));
            if (c) p.Keep(p.constraints, c);
            break;
        }
        default: b->MassSetColGroup(p.Slot(masses), SomeGroup(p)); break;
    }
}

void RunZoneOp(ApiProgram& p) {
    Ref<TZone> z = p.SomeZone();
    if (!z || p.Chance(2)) {
        // Outline, friction and style may all be unfit, so creation can be refused; Keep is handed
        // the result unchecked.
        p.Keep(p.zones, ZoneCreate(SomeOutline(p), p.SmallInt(-1, 4), p.Unit(), SomeGroup(p), SomeQuadTreeLevel(p)));
        return;
    }
    ChangeZone(p, z);
}

}  // namespace pliant::fuzz
