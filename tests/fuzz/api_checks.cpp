/*
 * Stops the fuzzer when the engine's tables, its replay from a snapshot or its saved files
 * disagree with themselves. The world checks run the library's validators first and then walk each
 * registry. WorldDigest folds the global tables into one 64-bit number, and the replay check
 * compares such numbers after the restore and after each step of both runs. The round trips go
 * through memory streams, saving a loaded copy once more and comparing the two loaded objects.
 */
#include "api_checks.hpp"

#include <bit>
#include <cstdio>
#include <string>
#include <vector>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/core/constraint.hpp>
#include <pliant/core/detail/validate.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/core/world_snapshot.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/events/contact_tracking.hpp>
#include <pliant/platform/diagnostics.hpp>
#include <pliant/platform/memory_stream.hpp>
#include <pliant/zones/zone.hpp>

#include "require.hpp"
#include "same_tables.hpp"

namespace pliant::fuzz {
namespace {

// A registry's walk visits its count of objects, each in the slot it names.
template <class T, class Walk>
bool WalkMatchesCount(int count, Walk walk) {
    int visited = 0;
    bool inPlace = true;
    walk([&](Ref<T> object) {
        // The tests run left to right, so the slot is read only once the object exists and its
        // index is in range. A failure sticks in inPlace while the count goes on.
        inPlace = inPlace && object && object->aIndex >= 0 &&
                  static_cast<std::size_t>(object->aIndex) < T::activeArray.size() &&
                  T::activeArray[static_cast<std::size_t>(object->aIndex)] == object;
        ++visited;
        return 0;
    });
    return inPlace && visited == count;
}

// Folds values into h in order, so 1 then 2 gives another result than 2 then 1. The multiplier is
// odd and the arithmetic wraps, so two states that differ still differ after adding the same
// value.
struct Digest {
    std::uint64_t h = 1469598103934665603ull;
    void Add(std::uint64_t v) { h = (h ^ v) * 1099511628211ull; }
    // Goes by the bits: a NaN matches the same NaN, which a float comparison would deny, and -0.0
    // differs from 0.0.
    void Add(float v) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v))); }
    // Passes through 32 bits so that a negative is not sign-extended: -2 goes in as 4294967294.
    void Add(int v) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v))); }
};

void AddMasses(Digest& d) {
    d.Add(TMass::activeCount);
    for (const Ref<TMass>& m : TMass::activeArray) {
        if (!m) continue;
        // A braced list holds one type, hence one loop for floats and one for ints; a mass's
        // colGroup is a float, a zone's an int.
        for (float v : {m->posX, m->posY, m->oldPosX, m->oldPosY, m->mass, m->radius, m->colGroup, m->friction})
            d.Add(v);
        for (int v : {m->aIndex, m->frozen, m->refCounter, m->index}) d.Add(v);
    }
}

void AddConstraints(Digest& d) {
    d.Add(TConstraint::activeCount);
    for (const Ref<TConstraint>& c : TConstraint::activeArray) {
        if (!c) continue;
        for (float v : {c->restLength, c->stiffness}) d.Add(v);
        for (int v : {c->aIndex, c->refCounter, c->index}) d.Add(v);
        // Ends go in by slot, not by address, so the digest does not depend on where objects lie
        // in memory; -2 marks a missing end.
        for (const Ref<TMass>& m : c->m) d.Add(m ? m->aIndex : -2);
    }
}

void AddZones(Digest& d) {
    d.Add(TZone::activeCount);
    for (const Ref<TZone>& z : TZone::activeArray) {
        if (!z) continue;
        for (float v : {z->offsetX, z->offsetY, z->angle, z->scaleX, z->scaleY}) d.Add(v);
        for (float v : z->area) d.Add(v);
        for (int v : {z->aIndex, z->style, z->colGroup, z->qtLevel}) d.Add(v);
    }
}

void AddEvents(Digest& d) {
    d.Add(static_cast<int>(TColEvent::eventQueue.Size()));
    const TEventQueue& queue = TColEvent::eventQueue;
    // Starts at head, so entries before it do not count towards the digest.
    for (std::size_t i = queue.head; i < queue.events.size(); ++i) {
        const TColEvent& e = *queue.events[i];
        for (float v : {e.x, e.y, e.force}) d.Add(v);
        d.Add(e.id);
        d.Add(e.obj1 ? e.obj1->aIndex : -2);
    }
}

void AddContacts(Digest& d) {
    for (const std::vector<TContact>* records : {&TContacts::Begins(), &TContacts::Persists(), &TContacts::Ends()}) {
        // Each list's size goes in before its records, so a record moving between lists shows:
        // sizes 2 and 1 do not read like 1 and 2, even with the same records in the same order.
        d.Add(static_cast<int>(records->size()));
        for (const TContact& c : *records) {
            for (float v : {c.x, c.y, c.force}) d.Add(v);
            d.Add(c.kind);
            d.Add(c.steps);
            d.Add(c.mass ? c.mass->aIndex : -2);
        }
    }
}

// Moves the real world on by the given steps. Keeping a digest for each step catches runs that
// part and meet again later.
std::vector<std::uint64_t> StepDigests(int steps) {
    std::vector<std::uint64_t> digests;
    for (int i = 0; i < steps; ++i) {
        TPhysics::Update();
        RequireConsistentWorld("after a step");
        digests.push_back(WorldDigest());
    }
    return digests;
}

template <class T>
std::vector<std::uint8_t> SavedBytes(T& object, const char* property) {
    // Keeps the stream under its own type, since the bytes are read from it after Save has
    // returned 0 for success.
    Ref<TMemoryStream> out = TMemoryStream::New();
    FUZZ_REQUIRE(object.Save(Ref<TStream>(out), 0, 1) == 0, property);
    return out->Bytes();
}

// None for a refusal, which is told on stderr: a file the library wrote must load.
template <class T, class Load>
Ref<T> LoadOrTell(Load load) {
    // Stays empty if load throws StreamReadError, so a throw and a returned null count as the same
    // refusal; other exceptions pass on to the caller.
    Ref<T> loaded;
    try {
        loaded = load();
    } catch (const StreamReadError&) {
    }
    if (!loaded) std::fprintf(stderr, "refused: %s\n", LastError().message.c_str());
    return loaded;
}

Ref<TAdvBody> LoadBody(std::vector<std::uint8_t> bytes) {
    // LoadOrTell calls the lambda once, which is what allows it to move the bytes out.
    return LoadOrTell<TAdvBody>([&] { return TAdvBody::Load(Ref<TStream>(TMemoryStream::New(std::move(bytes))), 0); });
}

Ref<TZone> LoadZone(std::vector<std::uint8_t> bytes) {
    return LoadOrTell<TZone>([&] { return TZone::Load(Ref<TStream>(TMemoryStream::New(std::move(bytes)))); });
}

}  // namespace

void RequireConsistentWorld(const char* when) {
    const std::string failure = ValidateWorld();
    // Printed before the check below aborts, as that check names only the broken property and not
    // the validator's finding.
    if (!failure.empty()) std::fprintf(stderr, "%s: %s\n", when, failure.c_str());
    FUZZ_REQUIRE(failure.empty(), "the engine's tables stay consistent");
    RequireConsistentRegistries(when);
}

void RequireConsistentRegistries(const char* when) {
    std::string failure = ValidateRegistries();
    // The events are validated only if the registries passed, so the first finding is the one
    // told.
    if (failure.empty()) failure = ValidateEvents();
    if (!failure.empty()) std::fprintf(stderr, "%s: %s\n", when, failure.c_str());
    FUZZ_REQUIRE(failure.empty(), "the registries and the event tables stay consistent");
    FUZZ_REQUIRE(WalkMatchesCount<TMass>(TMass::CountActive(), TMass::ApplyToActive),
                 "the mass walk visits the count, each in its slot");
    FUZZ_REQUIRE(WalkMatchesCount<TConstraint>(TConstraint::CountActive(), TConstraint::ApplyToActive),
                 "the constraint walk visits the count, each in its slot");
    FUZZ_REQUIRE(WalkMatchesCount<TZone>(TZone::CountActive(), TZone::ApplyToActive),
                 "the zone walk visits the count, each in its slot");
    FUZZ_REQUIRE(WalkMatchesCount<TAdvBody>(TAdvBody::CountAll(), TAdvBody::ApplyToAll),
                 "the body walk visits the count, each in its slot");
}

std::uint64_t WorldDigest() {
    Digest d;
    AddMasses(d);
    AddConstraints(d);
    AddZones(d);
    // Bodies add only their number; their masses and constraints count through the registries
    // above.
    d.Add(TAdvBody::CountAll());
    AddEvents(d);
    AddContacts(d);
    d.Add(TPhysics::autoColGroup);
    return d.h;
}

void RequireSameStepsAfterRestore(int steps) {
    Ref<TWorldSnapshot> snapshot = TWorldSnapshot::New();
    if (TPhysics::Snapshot(snapshot) != 0) return;  // no world
    // Taken before the first run, so that a faulty restore is told apart from steps that do not
    // repeat. On return the world is the given number of steps further on than at the call.
    const std::uint64_t start = WorldDigest();
    const std::vector<std::uint64_t> first = StepDigests(steps);
    FUZZ_REQUIRE(TPhysics::Restore(snapshot) == 0, "a snapshot of the current world restores");
    RequireConsistentWorld("after a restore");
    FUZZ_REQUIRE(WorldDigest() == start, "a restore brings back the digest of the snapshot's moment");
    FUZZ_REQUIRE(StepDigests(steps) == first, "the same steps after a restore give the same bits");
}

void RequireBodyRoundTrip(TAdvBody& body) {
    Ref<TAdvBody> loaded = LoadBody(SavedBytes(body, "a body saves to memory"));
    FUZZ_REQUIRE(loaded, "a saved body loads back");
    Ref<TAdvBody> again = LoadBody(SavedBytes(*loaded, "a loaded body saves"));
    FUZZ_REQUIRE(again, "a body loaded and saved loads back");
    // Compares the two loaded copies, not the caller's body, which only has to save and load.
    RequireSameBody(*loaded, *again);
    loaded->Free();
    again->Free();
}

void RequireZoneRoundTrip(TZone& zone) {
    Ref<TZone> loaded = LoadZone(SavedBytes(zone, "a zone saves to memory"));
    FUZZ_REQUIRE(loaded, "a saved zone loads back");
    Ref<TZone> again = LoadZone(SavedBytes(*loaded, "a loaded zone saves"));
    FUZZ_REQUIRE(again, "a zone loaded and saved loads back");
    RequireSameZone(*loaded, *again);
    loaded->Free();
    again->Free();
}

void RequireImageRoundTrip(const TImage& image) {
    Ref<TMemoryStream> out = TMemoryStream::New();
    // SavePNG must give a true value, unlike the Save of bodies and zones, where 0 is success.
    FUZZ_REQUIRE(image.SavePNG(Ref<TStream>(out), 1), "a picture saves as PNG");
    Ref<TImage> loaded = TImage::Load(Ref<TStream>(TMemoryStream::New(out->Bytes())), 0);
    FUZZ_REQUIRE(loaded, "a saved picture loads back");
    FUZZ_REQUIRE(loaded->width == image.width && loaded->height == image.height && loaded->pixels == image.pixels,
                 "a picture loads back with its size and pixels");
}

}  // namespace pliant::fuzz
