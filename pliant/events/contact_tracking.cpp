/*
 * Switches contact tracking for the current world and exposes its records. `Track` and the readers
 * go through `TPhysics::world` on each call, so their answers follow whichever world is current at
 * that moment.
 */
#include <pliant/events/contact_tracking.hpp>

#include <pliant/core/detail/engine.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/platform/hooks.hpp>

namespace pliant {
namespace {

// The readers return references, so the fallback for a missing world has to outlive the call.
const std::vector<TContact>& none() {
    static const std::vector<TContact> empty;
    return empty;
}

TContactTrackerState* currentState() { return TPhysics::world ? &EngineOf(*TPhysics::world).contacts.state : nullptr; }

}  // namespace

int TContacts::hookId = AllocHookId();

Ref<TContactEvent> TContactEvent::New() { return Ref<TContactEvent>(new TContactEvent); }

int TContacts::Track(bool on) {
    if (!TPhysics::world) return 0;
    TContactTracker& tracker = EngineOf(*TPhysics::world).contacts;
    // Setting the mode already in force leaves pairs and step counts untouched, whereas a real
    // change drops them; `Forget` preserves the flag set just before it.
    if (tracker.state.tracking == on) return 0;
    tracker.state.tracking = on;
    tracker.Forget();
    return 0;
}

bool TContacts::IsTracking() {
    const TContactTrackerState* state = currentState();
    return state && state->tracking;
}

const std::vector<TContact>& TContacts::Begins() {
    const TContactTrackerState* state = currentState();
    return state ? state->begins : none();
}

const std::vector<TContact>& TContacts::Persists() {
    const TContactTrackerState* state = currentState();
    return state ? state->persists : none();
}

const std::vector<TContact>& TContacts::Ends() {
    const TContactTrackerState* state = currentState();
    return state ? state->ends : none();
}

}  // namespace pliant
