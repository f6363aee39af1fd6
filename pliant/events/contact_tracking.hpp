#pragma once

#include <vector>

#include <pliant/core/mass.hpp>
#include <pliant/platform/object.hpp>

namespace pliant {

/// One pair in contact, as the contact tracking delivers it after a step: which pair,
/// where and how hard, and for how many steps it has touched. A pair is unordered:
/// (a, b) and (b, a) are one contact.
struct TContact {
    /// The kind, as for collision events: TColEvent::MASS_MASS, MASS_ZONE or MASS_BOUNDS.
    int kind = 0;
    /// The mass; for two masses, the one whose test found the pair first in the step.
    Ref<TMass> mass;
    /// The other party: the other mass or the zone; none for the bounds (the world
    /// itself, which the tracking must not hold: it lives in the world).
    Ref<TObject> other;
    /// Contact point x in world units: the newest of the step's reports of the pair.
    float x = 0.0f;
    /// Contact point y in world units: the newest of the step's reports of the pair.
    float y = 0.0f;
    /// Overlap depth in world units, summed over every report of the pair in the step
    /// (each iteration may report it once or more).
    float force = 0.0f;
    /// Steps the pair has touched in a row, this one included: 1 for a begin, 2 or more
    /// for a persist; for an end, the steps it touched before it stopped.
    int steps = 0;
    /// Contact normal x of the newest report: the unit direction `mass` was pushed out
    /// along, away from the other party. A mass standing on something below has a
    /// normal pointing up (`normalY` < 0, since y grows downward).
    float normalX = 0.0f;
    /// Contact normal y of the newest report; see `normalX`.
    float normalY = 0.0f;
    /// Overlap depth in world units of the newest report (where `force` sums them).
    float depth = 0.0f;
};

/// What the hook chain `TContacts::hookId` receives for each delivered contact.
class TContactEvent : public TObject {
public:
    /// TContacts::BEGIN, TContacts::PERSIST or TContacts::END.
    int phase = 0;
    /// The contact, as in the arrays.
    TContact contact;

    /// An event with every field at its construction value.
    static Ref<TContactEvent> New();
};

/// Contact begin / persist / end tracking for the current world: off by default, and
/// off in every new world. While it is on, each `TPhysics::Update` turns the step's
/// contacts (mass–mass, mass–zone, mass–bounds, whatever the event queue's mode and
/// hooks) into one record per pair: a begin when the pair touched in this step and not
/// in the last, a persist when in both, an end when in the last and not in this one (a
/// mass deactivated while touching ends on the next step). Records hold their objects,
/// so a removed mass stays valid until its end has been delivered.
///
/// After the step the records are read from `Begins`, `Persists` and `Ends` (begins and
/// persists in the order their pairs were first reported in the step, ends in the order
/// of the last step), and the chain `hookId` runs once per record. Tracking changes no
/// position and no collision event; it keeps the mass pass on one thread.
class TContacts {
public:
    /// Phase of a pair that touches in this step and did not in the last.
    static constexpr int BEGIN = 1;
    /// Phase of a pair that touches in this step and did in the last.
    static constexpr int PERSIST = 2;
    /// Phase of a pair that touched in the last step and does not in this one.
    static constexpr int END = 3;

    /// The hook chain run after each tracked step, once per delivered contact: begins,
    /// then persists, then ends, each in its array's order. The data is a
    /// `TContactEvent`; what the hooks return is ignored. Hooks may keep the event
    /// (a new one is made for the next contact then) and may change the world, but must
    /// not call `TPhysics::Update`. Without a hook nothing is built.
    static int hookId;

    /// Turns tracking on or off for the current world. Turning it on starts afresh:
    /// every pair touching in the next step begins. Turning it off forgets the pairs
    /// and the records without delivering ends. Without a world it does nothing.
    /// Returns 0.
    static int Track(bool on);
    /// True when the current world tracks contacts; false without a world.
    static bool IsTracking();
    /// The pairs that began touching in the last step (empty while tracking is off).
    static const std::vector<TContact>& Begins();
    /// The pairs that touched in the last step and the one before it.
    static const std::vector<TContact>& Persists();
    /// The pairs that touched in the step before the last and not in the last one,
    /// with the point, force and step count they had when they last touched.
    static const std::vector<TContact>& Ends();
};

}  // namespace pliant
