/*
 * Puts the library's global state at one fixed starting point, and checks the engine's tables on
 * request or after a step, printing what failed before the abort.
 */
#include "fuzz_world.hpp"

#include <cstdio>
#include <string>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/core/detail/validate.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/platform/image.hpp>
#include <pliant/zones/zone.hpp>

#include "require.hpp"

namespace pliant::fuzz {

void StartWorld() {
    TColEvent::SetMode(TColEvent::MODE_UPDATE);
    TColEvent::Flush();
    TPhysics::Create(800, 600, 0.5f, 0, 4);
    TPhysics::UseShiftedGrid(1);
    // Set before the resident is built: its masses ask for group -1, an automatic one, and
    // numbering must begin alike for each input.
    TPhysics::autoColGroup = -2;
    SetMaskColor(1, 2, 3);

    Ref<TAdvBody> resident = TAdvBody::New();
    resident->MassAdd(100, 100, 1, 10, 0.5f, -1);
    resident->MassAdd(130, 100, 1, 10, 0.5f, -1);
    resident->ConAdd(0, 1, 0, 1);
    resident->Activate();
    TZone::Create({0, 580, 800, 580}, TZone::LINE, 0.5f, -1, 4);
}

void RequireValidWorld(const char* when) {
    const std::string failure = ValidateWorld();
    if (!failure.empty()) std::fprintf(stderr, "%s: %s\n", when, failure.c_str());
    FUZZ_REQUIRE(failure.empty(), "the engine's tables stay consistent");
}

void StepAndValidate() {
    TPhysics::Update();
    RequireValidWorld("after a step");
}

}  // namespace pliant::fuzz
