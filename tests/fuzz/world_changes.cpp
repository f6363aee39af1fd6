/*
 * Turns fuzz input into code that changes the world in the middle of a step. SomeResponse and
 * AddSomeHook both call SomeChange, which reads the input once and packs one change into a
 * WorldChange. The callback captures that by value, and Apply carries it out later on whatever
 * mass and zone the callback is handed. A program's `replayable` flag is cleared for choices that
 * would make a second run from the same snapshot differ.
 */
#include "world_changes.hpp"

#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/events/contact_tracking.hpp>
#include <pliant/platform/hooks.hpp>

namespace pliant::fuzz {
namespace {

// What one piece of caller code does to the world around a contact.
enum class Change {
    None,
    TranslateMass,
    FreezeMass,
    GrowMass,
    MakeMass,
    ReleaseMass,
    RegroupMass,
    FreeMassBody,
    DeActivateMassBody,
    GrowMassBody,
    TurnZone,
    MoveZone,
    DeActivateZone,
    EditZone,
    MakeZone,
    FlushEvents,
    ToggleTracking,
    // Hooks only: a response may not do these (see SomeResponse).
    ResetZoneResponse,
    TakeSnapshot,
    RestoreSnapshot,
};
// Upper bounds for SomeChange's draw, so the enum's order decides who may do what: a value placed
// after ToggleTracking is out of reach for responses, and one placed after RestoreSnapshot for
// hooks too.
constexpr int RESPONSE_CHANGES = static_cast<int>(Change::ToggleTracking);
constexpr int HOOK_CHANGES = static_cast<int>(Change::RestoreSnapshot);

struct WorldChange {
    Change change = Change::None;
    float amount = 0.0f;
    Ref<TWorldSnapshot> snapshot;  // hooks only: a response must not hold one (a cycle)
    // Read only by RestoreSnapshot, which responses cannot draw, so SomeResponse may null it.
    ApiProgram* program = nullptr;

    void Apply(const Ref<TMass>& mass, const Ref<TZone>& zone) const;
};

// Either party may be null, so each case that uses one checks it first and otherwise does nothing.
void WorldChange::Apply(const Ref<TMass>& mass, const Ref<TZone>& zone) const {
    Ref<TAdvBody> body = mass ? mass->GetAdvBody() : nullptr;
    switch (change) {
        case Change::None: break;
        case Change::TranslateMass:
            if (mass) mass->Translate(amount, -amount);
            break;
        case Change::FreezeMass:
            if (mass) mass->Freeze();
            break;
        case Change::GrowMass:
            if (mass) mass->SetRadius(amount);
            break;
        case Change::MakeMass:
            // A callback may run many times, so the count is checked on each run to stop it from
            // filling the world.
            if (mass && TMass::CountActive() < ApiProgram::MASS_LIMIT)
                TMass::Create(mass->posX + amount, mass->posY, 1, 5, 0.5f, -1)->AddRef();
            break;
        case Change::ReleaseMass:
            if (mass) mass->SubRef();
            break;
        case Change::RegroupMass:
            if (mass) mass->SetColGroup(static_cast<int>(amount) % 4);
            break;
        case Change::FreeMassBody:
            if (body) body->Free();
            break;
        case Change::DeActivateMassBody:
            if (body) body->DeActivate();
            break;
        case Change::GrowMassBody:
            if (body && TMass::CountActive() < ApiProgram::MASS_LIMIT) {
                // The new mass must exist before the constraint, which needs the index MassAdd
                // returns to tie it to the mass already there.
                const int added = body->MassAdd(mass->posX, mass->posY - amount, 1, 4, 0.5f, -1);
                body->ConAdd(added, mass->GetIndex(), 0, 0.5f);
            }
            break;
        case Change::TurnZone:
            if (zone) zone->Turn(amount);
            break;
        case Change::MoveZone:
            if (zone) zone->Move(amount, 0);
            break;
        case Change::DeActivateZone:
            if (zone) zone->DeActivate();
            break;
        case Change::EditZone:
            // A vertex is added only when VertRemoveLast reports that it removed none.
            if (zone && !zone->VertRemoveLast()) zone->VertAddLast(amount, amount);
            break;
        case Change::MakeZone:
            // The amount shifts the line sideways only: 10 gives a line from (10, 300) to (60,
            // 320).
            if (TZone::CountActive() < 40) TZone::Create({amount, 300, amount + 50, 320}, TZone::LINE, 0.5f, -1, 3);
            break;
        case Change::FlushEvents: TColEvent::Flush(); break;
        case Change::ToggleTracking: TContacts::Track(!TContacts::IsTracking()); break;
        case Change::ResetZoneResponse:
            if (zone) zone->OverrideCollision(TZone::Response());
            break;
        case Change::TakeSnapshot: TPhysics::Snapshot(snapshot); break;
        case Change::RestoreSnapshot:
            if (program->MayRestore()) TPhysics::Restore(snapshot);
            break;
    }
}

// `most` is the highest Change allowed. The draws and their order fix what a stored input means,
// so adding or moving one changes what older inputs do.
WorldChange SomeChange(ApiProgram& p, int most) {
    WorldChange c;
    c.change = static_cast<Change>(p.SmallInt(0, most));
    // One number serves every change, as a distance, radius, angle or coordinate; it is either any
    // float or one within 20 of zero.
    c.amount = p.Chance(1) ? p.AnyFloat() : p.in.ConsumeFloatingPointInRange(-20.0f, 20.0f);
    c.program = &p;
    // Stepping again from a snapshot after a body freed itself inside the step does not
    // give the same bits (tests/fuzz/findings/api/): kept out of the replay check until
    // mended, as a restore with bodies' constraint lists is being.
    if (c.change == Change::FreeMassBody) p.replayable = false;
    if (c.change == Change::TakeSnapshot || c.change == Change::RestoreSnapshot) {
        c.snapshot = p.SomeSnapshot();
        if (!c.snapshot) c.snapshot = TWorldSnapshot::New();
    }
    return c;
}

// The mass and zone a hook's data is about, whichever chain it runs in.
void PartiesOf(const Ref<TObject>& data, Ref<TMass>& mass, Ref<TZone>& zone) {
    // RefCast gives null for another type, so the two event types are tried in turn. Data of
    // neither type leaves both parties null, and a collision with something other than a zone
    // leaves only the zone null.
    if (Ref<TColEvent> event = RefCast<TColEvent>(data)) {
        mass = event->obj1;
        zone = RefCast<TZone>(event->obj2);
    } else if (Ref<TContactEvent> contact = RefCast<TContactEvent>(data)) {
        mass = contact->contact.mass;
        zone = RefCast<TZone>(contact->contact.other);
    }
}

// What a hook hands on: the data, none, or an event of its own.
enum class Outcome { Pass, Drop, Replace };

}  // namespace

TZone::Response SomeResponse(ApiProgram& p) {
    const bool pushFirst = p.Chance(6);
    WorldChange change = SomeChange(p, RESPONSE_CHANGES);
    change.program = nullptr;  // responses outlive programs in zones kept by snapshots
    return [pushFirst, change](Ref<TZone> zone, Ref<TMass> mass, float nx, float ny, float depth) {
        // The push comes first because the change may move, release or deactivate the very mass
        // and zone these collision values describe.
        if (pushFirst) TZone::ColDefault(zone, mass, nx, ny, depth);
        change.Apply(mass, zone);
        return 0;
    };
}

void AddSomeHook(ApiProgram& p) {
    const int chain = p.Chance(5) ? TColEvent::eventHookId : TContacts::hookId;
    const WorldChange change = SomeChange(p, HOOK_CHANGES);
    const auto outcome = static_cast<Outcome>(p.SmallInt(0, 2));
    const bool once = p.Chance(1);
    // A one-shot hook is gone by the second run from a snapshot, and a restore rewinds the world
    // within the step, so neither can be replayed.
    if (once || change.change == Change::RestoreSnapshot) p.replayable = false;
    // AddHook returns the handle only after the lambda has been built, so the lambda shares this
    // cell and sees the value stored in it afterwards.
    auto handle = std::make_shared<int>(-1);
    HookFunction hook = [change, outcome, once, handle](int id, Ref<TObject> data, Ref<TObject>) -> Ref<TObject> {
        if (once) RemoveHook(id, *handle);
        Ref<TMass> mass;
        Ref<TZone> zone;
        PartiesOf(data, mass, zone);
        change.Apply(mass, zone);
        switch (outcome) {
            case Outcome::Pass: return data;
            case Outcome::Drop: return nullptr;
            // The replacement is a collision event even on the contact chain. Without a mass there
            // is nothing to build it from, so the data passes on.
            case Outcome::Replace: return mass ? Ref<TObject>(TColEvent::Create(mass, nullptr, 1, 2, 3)) : data;
        }
        return data;
    };
    *handle = AddHook(chain, std::move(hook), nullptr, p.SmallInt(-2, 2));
    // One-shot hooks are listed too, so the removal at the program's end can meet a handle that is
    // already gone.
    p.hooks.emplace_back(chain, *handle);
}

}  // namespace pliant::fuzz
