// libFuzzer harness of the zone file reader: loads the input from a memory stream and
// checks what must hold for any data. A refusal (none, or StreamReadError) leaves every
// global as it was; a loaded zone is active, saves to bytes that load back to the same
// zone and save the same again, collides with a mass dropped on its first vertex
// through one step, and frees to the registries it found.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <pliant/core/mass.hpp>
#include <pliant/platform/memory_stream.hpp>
#include <pliant/zones/zone.hpp>

#include "fuzz_world.hpp"
#include "global_state.hpp"
#include "require.hpp"
#include "same_tables.hpp"

namespace {

using namespace pliant;

Ref<TZone> LoadBytes(std::vector<std::uint8_t> bytes) {
    try {
        return TZone::Load(Ref<TStream>(TMemoryStream::New(std::move(bytes))));
    } catch (const StreamReadError&) {
        return nullptr;
    }
}

std::vector<std::uint8_t> Saved(TZone& zone) {
    Ref<TMemoryStream> out = TMemoryStream::New();
    FUZZ_REQUIRE(zone.Save(Ref<TStream>(out), 0, 1) == 0, "a loaded zone saves");
    return out->Bytes();
}

void RequireRoundTrip(TZone& zone) {
    const std::vector<std::uint8_t> bytes = Saved(zone);
    Ref<TZone> again = LoadBytes(bytes);
    FUZZ_REQUIRE(again, "a saved zone loads back");
    fuzz::RequireSameZone(zone, *again);
    FUZZ_REQUIRE(Saved(*again) == bytes, "a zone loaded back saves the same bytes");
    again->Free();
}

// A mass on the zone's first vertex, where it cannot miss the outline, held active
// by one activation reference for the step.
void RequireStepWithMassOnZone(TZone& zone) {
    const float x = zone.GetX() + zone.area[0];
    const float y = zone.GetY() + zone.area[1];
    Ref<TMass> mass = TMass::Create(std::isfinite(x) ? x : 0, std::isfinite(y) ? y : 0, 1, 10, 0.5f, -1);
    mass->AddRef();
    fuzz::StepAndValidate();
    mass->SubRef();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::StartWorld();
    const fuzz::GlobalState before = fuzz::GlobalState::Now();
    Ref<TZone> zone = LoadBytes(std::vector<std::uint8_t>(data, data + size));
    if (!zone) {
        FUZZ_REQUIRE(fuzz::GlobalState::Now() == before, "a refused load leaves every global as it was");
        return 0;
    }
    FUZZ_REQUIRE(zone->aIndex >= 0 && TZone::CountActive() == before.zones.Count() + 1, "a loaded zone is active");
    FUZZ_REQUIRE(zone->area.size() == zone->origArea.size() && zone->area.size() >= 4, "a zone has whole vertices");
    RequireRoundTrip(*zone);
    RequireStepWithMassOnZone(*zone);
    zone->Free();
    fuzz::RequireValidWorld("after freeing the zone");
    const fuzz::GlobalState after = fuzz::GlobalState::Now();
    FUZZ_REQUIRE(after.zones.Count() == before.zones.Count(), "a freed zone gives its slot back");
    FUZZ_REQUIRE(after.masses.Count() == before.masses.Count(), "the dropped mass is gone");
    return 0;
}
