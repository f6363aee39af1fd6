// World snapshots: TPhysics::Snapshot copies the current world aside, TPhysics::Restore
// puts it back. Restoring is all or nothing: every check comes before the first change.

#include <pliant/core/world_snapshot.hpp>

#include <algorithm>

#include <pliant/bodies/body.hpp>
#include <pliant/bodies/detail/plain_bodies.hpp>
#include <pliant/core/detail/engine.hpp>
#include <pliant/core/detail/snapshot_state.hpp>
#include <pliant/platform/detail/report.hpp>

namespace pliant {

namespace {

// The same fields, in either direction.
template <class To, class From>
void copyBodyFields(To& to, const From& from) {
    to.name = from.name;
    to.conList = from.conList;
    to.mIndex = from.mIndex;
    to.mArray = from.mArray;
    to.cIndex = from.cIndex;
    to.cArray = from.cArray;
    to.iIndex = from.iIndex;
    to.iArray = from.iArray;
    to.rIndex = from.rIndex;
    to.rArray = from.rArray;
    to.aIndex = from.aIndex;
}

}  // namespace

void Assign(TZone& to, const TZone& from) {
    to.KeepRunningResponse();
    to = from;
}

void Assign(TBodyValues& to, const TAdvBody& from) { copyBodyFields(to, from); }

void Assign(TAdvBody& to, const TBodyValues& from) { copyBodyFields(to, from); }

void Assign(TWorldValues& to, const TPhysics& from) {
    to = {from.boundsMaxX, from.boundsMaxY, from.boundsMinX, from.boundsMinY, from.friction, from.gravityX,
          from.gravityY,   from.i,          from.gridon,     from.gridsize,   from.ratiox,   from.ratioy};
}

void Assign(TPhysics& to, const TWorldValues& from) {
    to.boundsMaxX = from.boundsMaxX;
    to.boundsMaxY = from.boundsMaxY;
    to.boundsMinX = from.boundsMinX;
    to.boundsMinY = from.boundsMinY;
    to.friction = from.friction;
    to.gravityX = from.gravityX;
    to.gravityY = from.gravityY;
    to.i = from.i;
    to.gridon = from.gridon;
    to.gridsize = from.gridsize;
    to.ratiox = from.ratiox;
    to.ratioy = from.ratioy;
}

void TEventsCopy::Take() {
    queued = TColEvent::eventQueue.events;
    head = TColEvent::eventQueue.head;
    pairs.clear();
    for (const auto& [key, event] : TColEvent::eventPairs) pairs.emplace_back(key, event);
    current = TColEvent::currentEvent;
}

void TEventsCopy::Put() const {
    TColEvent::eventQueue.events = queued;
    TColEvent::eventQueue.head = head;
    // Clearing an empty table would still wipe its whole bucket array.
    if (!TColEvent::eventPairs.empty()) TColEvent::eventPairs.clear();
    for (const auto& [key, event] : pairs) TColEvent::eventPairs.emplace(key, event);
    TColEvent::currentEvent = current;
}

void TPlainBodyLists::Take() {
    std::size_t used = 0;
    for (const TBody* body : TPlainBodies::All()) {
        if (body->conList.empty()) continue;
        if (used == entries.size()) entries.emplace_back();
        entries[used].serial = TPlainBodies::SerialOf(*body);
        entries[used].conList = body->conList;
        ++used;
    }
    entries.resize(used);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.serial < b.serial; });
}

const TPlainBodyLists::Entry* TPlainBodyLists::Find(std::uint64_t serial) const {
    auto at = std::lower_bound(entries.begin(), entries.end(), serial,
                               [](const Entry& e, std::uint64_t s) { return e.serial < s; });
    return at != entries.end() && at->serial == serial ? &*at : nullptr;
}

bool TPlainBodyLists::AllBodiesRemain() const {
    std::size_t found = 0;
    for (const TBody* body : TPlainBodies::All()) found += Find(TPlainBodies::SerialOf(*body)) != nullptr;
    return found == entries.size();
}

void TPlainBodyLists::Put() const {
    for (TBody* body : TPlainBodies::All()) {
        if (const Entry* entry = Find(TPlainBodies::SerialOf(*body))) {
            body->conList = entry->conList;
        } else {
            // Made since the snapshot, or empty then: the restored counts hold nothing it lists.
            body->conList.clear();
        }
    }
}

std::size_t TPlainBodyLists::Bytes() const {
    std::size_t bytes = CapacityBytes(entries);
    for (const Entry& e : entries) bytes += e.conList.size() * (sizeof(Ref<TConstraint>) + 2 * sizeof(void*));
    return bytes;
}

namespace {

// Masses and constraints a registered body holds that are not registered themselves
// (a body's parts join the simulation only when activated) are kept too: activating
// them after a restore must find them as they were.
void takeBodyParts(TSnapshotState& s) {
    for (std::size_t b = 0; b < s.bodies.used; ++b) {
        const TAdvBody& body = *s.bodies.objects[b];
        for (const Ref<TMass>& m : body.mArray) {
            if (m && !Registry<TMass>::Holds(*m)) s.masses.Add(m);
        }
        for (const Ref<TConstraint>& c : body.cArray) {
            if (c && !Registry<TConstraint>::Holds(*c)) s.constraints.Add(c);
        }
        for (const Ref<TRig>& r : body.rArray) {
            if (r) s.rigs.Add(r);
        }
    }
}

void takeEvents(TSnapshotState& s) {
    s.queue.Take();
    for (const Ref<TColEvent>& e : s.queue.queued) {
        if (e) s.events.Add(e);
    }
    for (const auto& entry : s.queue.pairs) s.events.Add(entry.second);
    if (s.queue.current) s.events.Add(s.queue.current);
}

void takeObjects(TSnapshotState& s) {
    s.masses.Begin();
    s.constraints.Begin();
    s.zones.Begin();
    s.bodies.Begin();
    s.rigs.Begin();
    s.events.Begin();
    Registry<TMass>::Walk([&](Ref<TMass> m) { s.masses.Add(m); });
    Registry<TConstraint>::Walk([&](Ref<TConstraint> c) { s.constraints.Add(c); });
    Registry<TZone>::Walk([&](Ref<TZone> z) { s.zones.Add(z); });
    Registry<TAdvBody>::Walk([&](Ref<TAdvBody> b) { s.bodies.Add(b); });
    takeBodyParts(s);
    takeEvents(s);
    s.masses.End();
    s.constraints.End();
    s.zones.End();
    s.bodies.End();
    s.rigs.End();
    s.events.End();
}

// What an object registered since the snapshot loses: its slot, and the counts and
// listings that other objects made since then gave it. Counting it down later (a body
// of its own going, say) then reaches nothing the snapshot put back.
void leaveWorld(TMass& m) {
    m.aIndex = -1;
    m.refCounter = 0;
    // The grid put back does not hold it.
    m.gridlink = TGridLink{};
}
void leaveWorld(TConstraint& c) {
    c.aIndex = -1;
    c.refCounter = 0;
}
void leaveWorld(TZone& z) { z.aIndex = -1; }
void leaveWorld(TAdvBody& b) {
    b.aIndex = -1;
    b.conList.clear();
}

// Holds every object of the registry until the restore is complete; those the
// snapshot's registry does not hold in their slot leave the world (a restored object
// gets its own slot number back with its values).
template <class T>
void releaseSlots(const TRegistryCopy<T>& copy, std::vector<Ref<TObject>>& released) {
    Registry<T>::Walk([&](Ref<T> obj) {
        if (!copy.Holds(*obj)) leaveWorld(*obj);
        released.push_back(std::move(obj));
    });
}

void releaseEvents(std::vector<Ref<TObject>>& released) {
    for (const Ref<TColEvent>& e : TColEvent::eventQueue.events) {
        if (e) released.push_back(e);
    }
    for (const auto& entry : TColEvent::eventPairs) released.push_back(entry.second);
    if (TColEvent::currentEvent) released.push_back(TColEvent::currentEvent);
}

void putObjects(const TSnapshotState& s) {
    s.massSlots.Put();
    s.constraintSlots.Put();
    s.zoneSlots.Put();
    s.bodySlots.Put();
    s.masses.Put();
    s.constraints.Put();
    s.zones.Put();
    s.bodies.Put();
    s.rigs.Put();
    s.events.Put();
    s.queue.Put();
}

// Why `from` cannot be restored into the current world, or null when it can.
const char* refusal(const TWorldSnapshot* from, const TSnapshotState* s) {
    if (!from) return "no snapshot given";
    if (!s->world) return "the snapshot was never taken";
    if (s->world != TPhysics::world) return "the snapshot was taken from another world than the current one";
    if (!s->plainBodies.AllBodiesRemain())
        return "a plain body that listed constraints at the snapshot has gone since, and its references with it";
    return nullptr;
}

}  // namespace

Ref<TWorldSnapshot> TWorldSnapshot::New() { return Ref<TWorldSnapshot>(new TWorldSnapshot); }

TWorldSnapshot::TWorldSnapshot() : state_(std::make_unique<TSnapshotState>()) {}

TWorldSnapshot::~TWorldSnapshot() = default;

bool TWorldSnapshot::Empty() const { return !state_->world; }

std::size_t TWorldSnapshot::Bytes() const {
    const TSnapshotState& s = *state_;
    return sizeof(TSnapshotState) + s.grid.Bytes() + s.massSlots.Bytes() + s.constraintSlots.Bytes() +
           s.zoneSlots.Bytes() + s.bodySlots.Bytes() + s.masses.Bytes() + s.constraints.Bytes() + s.zones.Bytes() +
           s.bodies.Bytes() + s.rigs.Bytes() + s.events.Bytes() + s.queue.Bytes() + CapacityBytes(s.contacts.touching) +
           CapacityBytes(s.contacts.begins) + CapacityBytes(s.contacts.persists) + CapacityBytes(s.contacts.ends) +
           CapacityBytes(s.released) + s.plainBodies.Bytes();
}

int TPhysics::Snapshot(Ref<TWorldSnapshot> into) {
    if (!world) {
        ReportNoWorld("TPhysics::Snapshot");
        return -1;
    }
    if (!into) {
        ReportError(TErrorCode::FOREIGN_SNAPSHOT, "TPhysics::Snapshot: no snapshot given");
        return -1;
    }
    TSnapshotState& s = *into->state_;
    s.world = world;
    Assign(s.worldValues, *world);
    s.autoColGroup = autoColGroup;
    world->shiftgrid.SaveState(s.grid);
    s.massSlots.Take();
    s.constraintSlots.Take();
    s.zoneSlots.Take();
    s.bodySlots.Take();
    takeObjects(s);
    s.contacts = EngineOf(*world).contacts.state;
    s.plainBodies.Take();
    // Room for what a restore into a world of this shape holds on to.
    s.released.reserve(static_cast<std::size_t>(TMass::activeCount + TConstraint::activeCount + TZone::activeCount +
                                                 TAdvBody::activeCount + 1) +
                       s.queue.queued.size() + s.queue.pairs.size());
    return 0;
}

int TPhysics::Restore(Ref<TWorldSnapshot> from) {
    TSnapshotState* s = from ? from->state_.get() : nullptr;
    if (!world && s && s->world) {
        ReportNoWorld("TPhysics::Restore");
        return -1;
    }
    if (const char* why = refusal(from.get(), s)) {
        ReportError(TErrorCode::FOREIGN_SNAPSHOT, std::string("TPhysics::Restore: ") + why);
        return -1;
    }
    TPhysics& w = *world;
    s->released.clear();
    releaseSlots(s->massSlots, s->released);
    releaseSlots(s->constraintSlots, s->released);
    releaseSlots(s->zoneSlots, s->released);
    releaseSlots(s->bodySlots, s->released);
    releaseEvents(s->released);
    putObjects(*s);
    s->plainBodies.Put();
    Assign(w, s->worldValues);
    autoColGroup = s->autoColGroup;
    w.shiftgrid.RestoreState(s->grid);
    EngineOf(w).contacts.state = s->contacts;
    ++EngineOf(w).counters.restores;
    // The restored masses need not be what the restored grid copied.
    EngineOf(w).gridCopiesStep = -1;
    // Whatever goes now meets the world as the snapshot had it.
    s->released.clear();
    return 0;
}

}  // namespace pliant
