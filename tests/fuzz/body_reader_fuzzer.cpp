// libFuzzer harness of the body file reader: loads the input from a memory stream and
// checks what must hold for any data. A refusal (none, or StreamReadError) leaves every
// global as it was; a loaded body saves and loads back to the same tables, activates,
// steps with the world and frees to the registries it found.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/platform/memory_stream.hpp>

#include "fuzz_world.hpp"
#include "global_state.hpp"
#include "require.hpp"
#include "same_tables.hpp"

namespace {

using namespace pliant;

// None for a refusal, whether told by none or by a read error.
Ref<TAdvBody> LoadBytes(std::vector<std::uint8_t> bytes) {
    try {
        return TAdvBody::Load(Ref<TStream>(TMemoryStream::New(std::move(bytes))), 0);
    } catch (const StreamReadError&) {
        return nullptr;
    }
}

std::vector<std::uint8_t> Saved(TAdvBody& body) {
    Ref<TMemoryStream> out = TMemoryStream::New();
    FUZZ_REQUIRE(body.Save(Ref<TStream>(out), 0, 1) == 0, "a loaded body saves");
    return out->Bytes();
}

void RequireRoundTrip(TAdvBody& body) {
    const std::vector<std::uint8_t> bytes = Saved(body);
    const fuzz::GlobalState before = fuzz::GlobalState::Now();
    Ref<TAdvBody> again = LoadBytes(bytes);
    FUZZ_REQUIRE(again, "a saved body loads back");
    fuzz::RequireSameBody(body, *again);
    again->Free();
    FUZZ_REQUIRE(fuzz::GlobalState::Now().bodies.Count() == before.bodies.Count(), "a freed body leaves its slot");
}

void RequireStepAndFree(TAdvBody& body, const fuzz::GlobalState& before) {
    body.Activate();
    fuzz::StepAndValidate();
    body.Free();
    fuzz::RequireValidWorld("after freeing the body");
    const fuzz::GlobalState after = fuzz::GlobalState::Now();
    FUZZ_REQUIRE(after.masses.Count() == before.masses.Count(), "a freed body leaves no mass registered");
    FUZZ_REQUIRE(after.constraints.Count() == before.constraints.Count(),
                 "a freed body leaves no constraint registered");
    FUZZ_REQUIRE(after.bodies.Count() == before.bodies.Count(), "a freed body gives its slot back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::StartWorld();
    const fuzz::GlobalState before = fuzz::GlobalState::Now();
    Ref<TAdvBody> body = LoadBytes(std::vector<std::uint8_t>(data, data + size));
    if (!body) {
        FUZZ_REQUIRE(fuzz::GlobalState::Now() == before, "a refused load leaves every global as it was");
        return 0;
    }
    FUZZ_REQUIRE(body->aIndex >= 0 && TAdvBody::CountAll() == before.bodies.Count() + 1, "a loaded body is registered");
    RequireRoundTrip(*body);
    RequireStepAndFree(*body, before);
    return 0;
}
