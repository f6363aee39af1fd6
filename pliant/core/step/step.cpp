// TPhysics::Update: one simulation step, on the path decided once at its start (see
// step_paths.hpp).

#include <typeinfo>

#include <pliant/core/constraint.hpp>
#include <pliant/core/detail/engine.hpp>
#include <pliant/core/detail/registry.hpp>
#include <pliant/core/detail/validate.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/core/step/step_meter.hpp>
#include <pliant/core/step/step_paths.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/events/contact_tracking.hpp>
#include <pliant/events/detail/contact_tracker.hpp>
#include <pliant/events/detail/event_count.hpp>
#include <pliant/platform/hooks.hpp>
#include <pliant/zones/zone.hpp>

namespace pliant {
namespace {

// True when colliding with `z` may run code other than the library's own.
bool zoneRunsCallerCode(const TZone& z) {
    using Response = int (*)(Ref<TZone>, Ref<TMass>, float, float, float);
    // `target` yields the stored pointer only if the function object holds exactly a plain
    // function of this signature. A lambda, a functor or an empty response gives null and so
    // counts as caller code, as does a class derived from `TZone`.
    const Response* response = z.ColResponse.target<Response>();
    return typeid(z) != typeid(TZone) || !response || *response != &TZone::ColDefault;
}

bool anyZoneRunsCallerCode() {
    const int count = TZone::activeCount;
    for (int s = 0; s < count && s < static_cast<int>(TZone::activeArray.size()); ++s) {
        const TZone* z = TZone::activeArray[s].get();
        if (z && z->colGroup != 0 && zoneRunsCallerCode(*z)) return true;
    }
    return false;
}

}  // namespace

bool CallerCodeMayRun(const TPhysics& w, const TEngine& engine) {
    // The tests short-circuit, so the walk over the zones comes last and runs only when no cheaper
    // test has already chosen the reference step.
    return engine.settings.referenceStep || TPhysics::world.get() != &w || HasHooks(TColEvent::eventHookId) ||
           Registry<TMass>::callerTypes > 0 || Registry<TConstraint>::callerTypes > 0 || anyZoneRunsCallerCode();
}

int TPhysics::Update() {
    if (!world) {
        ReportNoWorld("TPhysics::Update");
        return 0;
    }
    // This reference keeps `w` alive to the end of the update, even when a hook or an overridden
    // method replaces or clears `world` in the middle of the step.
    Ref<TPhysics> held = world;
    TPhysics& w = *held;
    TEngine& engine = EngineOf(w);
    const bool profiled = engine.settings.profile;
    // Cleared with profiling off too, so the figures of an earlier profiled step don't linger.
    engine.profile = TStepProfile{};
    TStepMeter meter(profiled ? &engine.profile : nullptr);
    const long eventsBefore = profiled ? EventsReported() : 0;
    const bool reference = CallerCodeMayRun(w, engine);
    TContactTracker* tracker = engine.contacts.state.tracking ? &engine.contacts : nullptr;
    bool copiesCurrent = false;
    {
        // The scope closes with this block, so tracking covers the step alone and has ended before
        // `EndStep` and `Deliver` run.
        const TContactTracker::Scope tracking(tracker);
        if (tracker) tracker->BeginStep();
        if (reference) {
            ReferenceStep(w, meter);
        } else {
            copiesCurrent = FastStep(w, engine, meter);
        }
    }
    if (tracker) tracker->EndStep();
    ++engine.counters.steps;
    // Must follow the increment: the stamp is the number of the step just finished, so the first
    // update stores 1 if its copies are current and -1 if not.
    engine.gridCopiesStep = copiesCurrent ? engine.counters.steps : -1;
    engine.counters.referenceSteps += reference;
    if (profiled) {
        engine.profile.referenceStep = reference;
        engine.profile.massCount = TMass::CountActive();
        engine.profile.constraintCount = TConstraint::CountActive();
        engine.profile.events = EventsReported() - eventsBefore;
        meter.Finish();
    }
    // When caller code replaced the world during the step, the check is skipped, because
    // `copiesCurrent` speaks of the grid of `w` and not of the new world's.
    if (world.get() == &w) ValidateAfterStep(copiesCurrent);
    // Last: the contact hooks may change anything, the world included.
    if (tracker) tracker->Deliver(TContacts::hookId);
    return 0;
}

}  // namespace pliant
