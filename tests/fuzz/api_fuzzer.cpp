// libFuzzer harness of the API: each input is a program of calls over the object API and
// the procedural layer, with caller code that changes the world inside the step. After
// every call the library's own validation of the registries and event tables holds and
// each registry's walk matches its count; the grid's validation, which reads every cell,
// runs after every call that stepped, restored or replaced the world, after every
// eighth call and at the end (more often, it took most of the time). File round trips
// and stepping twice from one snapshot are checked as calls of the program, and the
// latter once more at its end.
#include <cstddef>
#include <cstdint>

#include <fuzzer/FuzzedDataProvider.h>

#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/events/contact_tracking.hpp>
#include <pliant/platform/gfx.hpp>
#include <pliant/platform/hooks.hpp>
#include <pliant/platform/recording_backend.hpp>

#include "api_checks.hpp"
#include "api_program.hpp"
#include "fuzz_world.hpp"

namespace {

using namespace pliant;

// Calls per input: enough for a scene, hooks and a few steps; short enough to run
// hundreds of inputs a second.
constexpr int MAX_CALLS = 160;

// The objects StartWorld made, so that programs act on them too.
void TakeResidents(fuzz::ApiProgram& p) {
    TAdvBody::ApplyToAll([&](Ref<TAdvBody> b) { return p.Keep(p.advBodies, b), 0; });
    TZone::ApplyToActive([&](Ref<TZone> z) { return p.Keep(p.zones, z), 0; });
    TMass::ApplyToActive([&](Ref<TMass> m) { return p.Keep(p.masses, m), 0; });
}

// What tells that a call stepped, restored or replaced the world.
struct WorldMark {
    const TPhysics* world = TPhysics::world.get();
    TStepCounters counters = TPhysics::GetCounters();

    bool operator==(const WorldMark& o) const {
        return world == o.world && counters.steps == o.counters.steps && counters.restores == o.counters.restores;
    }
};

void RunProgram(FuzzedDataProvider& in) {
    fuzz::ApiProgram program(in);
    TakeResidents(program);
    for (int call = 1; call <= MAX_CALLS && in.remaining_bytes() > 0; ++call) {
        const WorldMark before;
        program.RunOne();
        if (call % 8 == 0 || !(WorldMark() == before)) fuzz::RequireConsistentWorld("after a call");
        else fuzz::RequireConsistentRegistries("after a call");
    }
    fuzz::RequireConsistentWorld("at the end");
    if (program.replayable) fuzz::RequireSameStepsAfterRestore(2);
    for (const auto& [chain, handle] : program.hooks) RemoveHook(chain, handle);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::StartWorld();
    gfx::SetBackend(gfx::RecordingBackend::New());
    FuzzedDataProvider in(data, size);
    RunProgram(in);
    // The next input starts afresh; and what the input made goes with it, so that
    // libFuzzer does not take what a world keeps for a leak and run the input again.
    TContacts::Track(false);
    gfx::SetBackend(nullptr);
    TColEvent::Flush();
    TColEvent::currentEvent = nullptr;
    TPhysics::Free();
    return 0;
}
