#pragma once

#include <cstddef>

#include <pliant/events/event_queue.hpp>
#include <pliant/platform/object.hpp>

namespace pliant {

class TMass;
class TZone;

/// A collision event: a mass, the other party (a mass, a zone, the world for a bounds
/// contact, or anything else), a point and a magnitude. New events pass the hook chain
/// `eventHookId` and then, by `queueMode`, the program-wide queue that keeps one event
/// per pair of objects until the next `Flush` (every `TPhysics::Update` flushes).
class TColEvent : public TObject {
public:
    /// Kind of an event whose other party is neither a mass, a zone nor the world.
    static constexpr int MASS_CUSTOM = -1;
    /// Kind of a contact between two masses.
    static constexpr int MASS_MASS = 1;
    /// Kind of a contact between a mass and a zone.
    static constexpr int MASS_ZONE = 2;
    /// Kind of a contact between a mass and the world bounds (the other party is the world).
    static constexpr int MASS_BOUNDS = 3;

    /// Queue mode: hooks see every event, the queue keeps none.
    static constexpr int MODE_DISCARD = 0;
    /// Queue mode: a repeated pair keeps its first event, with the newest point and the
    /// forces added up.
    static constexpr int MODE_UPDATE = 1;
    /// Queue mode: a repeated pair keeps its first event, with the newest point and force.
    static constexpr int MODE_REPLACE = 2;

    /// The kind: MASS_MASS, MASS_ZONE, MASS_BOUNDS or MASS_CUSTOM.
    int id = 0;
    /// The mass that met something.
    Ref<TMass> obj1;
    /// The other party: a mass, a zone, the world for a bounds contact, or any object.
    Ref<TObject> obj2;
    /// Contact point x in world units (between two masses: the middle of their centres).
    float x = 0.0f;
    /// Contact point y in world units.
    float y = 0.0f;
    /// Magnitude: for the library's contacts, the overlap depth in world units (summed
    /// over merges under MODE_UPDATE).
    float force = 0.0f;
    /// Contact normal x: the unit direction the mass (`obj1`) was pushed out along,
    /// away from the other party, in the newest report of the pair. (0, 0) when the
    /// reporter gave none. Standing on something below has a normal pointing up:
    /// `normalY` < 0, since y grows downward.
    float normalX = 0.0f;
    /// Contact normal y; see `normalX`.
    float normalY = 0.0f;
    /// Overlap depth in world units of the newest report of the pair (where `force`
    /// may sum several).
    float depth = 0.0f;

    /// The hook chain every emitted event runs through; register observers here.
    static int eventHookId;
    /// Queued events in posting order.
    static TEventQueue eventQueue;
    /// The event recorded for each pair since the last flush.
    static TEventPairs eventPairs;
    /// The mode `Emit` posts under.
    static int queueMode;
    /// The event last returned by `Poll`.
    static Ref<TColEvent> currentEvent;

    /// Events come from a pool: a busy step makes and drops thousands of them.
    static void* operator new(std::size_t size);
    /// Gives the memory of an event back to the pool it came from.
    static void operator delete(void* p, std::size_t size);

    /// An event with every field at its construction value.
    static Ref<TColEvent> New();
    /// A new event; its kind follows the type of `other` (mass, zone, world, else
    /// custom). Queues nothing.
    static Ref<TColEvent> Create(Ref<TMass> mass, Ref<TObject> other, float x, float y, float force);
    /// Any value is stored: 0 discards, 2 replaces, others update.
    static int SetMode(int mode);
    /// Runs the hook chain over the event and posts the outcome under `queueMode`,
    /// unless the outcome is not an event or the mode discards.
    static int Emit(Ref<TColEvent> event);
    /// Records the event for its pair, or merges it into the event already recorded
    /// (point replaced; force added, or replaced under MODE_REPLACE).
    static int Post(Ref<TColEvent> event, int mode);
    /// Removes and returns the oldest queued event (none when empty); it stays
    /// recorded for its pair until the next flush.
    static Ref<TColEvent> Poll();
    /// The oldest queued event, left in the queue; none when empty.
    static Ref<TColEvent> Peek();
    /// The event recorded for the pair (a, b) since the last flush; b none means the
    /// current world, so `Seek(mass, none)` finds a bounds contact.
    static Ref<TColEvent> Seek(Ref<TObject> a, Ref<TObject> b);
    /// Empties the queue and the pair table.
    static int Flush();
    /// The event last returned by `Poll`, or none.
    static Ref<TColEvent> GetCurrent();

    /// What the simulation calls for each contact: `Create` then `Emit`, except that
    /// nothing is built when no hook is registered and the mode discards, and that a
    /// repeated pair without hooks merges without building a new event. `id` gives
    /// the kind when the caller knows it (saves a type test), else pass 0. (nx, ny) is
    /// the unit normal `mass` was pushed out along, and `force` this report's depth.
    /// During a step of a world that tracks contacts (`TContacts`), the contact is
    /// noted there first.
    static int Report(TMass& mass, TObject* other, float x, float y, float force, int id = 0, float nx = 0.0f,
                      float ny = 0.0f);

    /// The kind: MASS_MASS, MASS_ZONE, MASS_BOUNDS or MASS_CUSTOM.
    virtual int GetID();
    /// The mass that met something.
    virtual Ref<TMass> GetMass1();
    /// The other party when it is a mass, else none.
    virtual Ref<TMass> GetMass2();
    /// The other party when it is a zone, else none.
    virtual Ref<TZone> GetZone();
    /// Contact point x in world units.
    virtual float GetX();
    /// Contact point y in world units.
    virtual float GetY();
    /// The magnitude (overlap depth in world units for the library's contacts).
    virtual float GetForce();
    /// Writes the contact normal (`normalX`, `normalY`) into `nx` and `ny`. Returns 0.
    virtual int GetNormal(float& nx, float& ny);
    /// Overlap depth in world units of the pair's newest report (`depth`).
    virtual float GetDepth();

private:
    static void Merge(TColEvent& into, const TObject* mass, float x, float y, float force, float nx, float ny,
                      int mode);
    static int KindOf(const TObject* other);
};

}  // namespace pliant
