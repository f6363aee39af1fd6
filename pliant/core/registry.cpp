// The type-level state of the world and its four registries, defined together in one
// file so that it is set up and torn down in a known order: bodies are released first
// (they give back constraint and mass references), the world last.

#include <pliant/bodies/adv_body.hpp>
#include <pliant/core/constraint.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/detail/registry.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/platform/detail/report.hpp>
#include <pliant/zones/zone.hpp>

namespace pliant {

Ref<TPhysics> TPhysics::world;
int TPhysics::autoColGroup = -2;

std::vector<Ref<TMass>> TMass::activeArray;
int TMass::activeCount = 0;
std::vector<int> TMass::freeArray;
int TMass::freeCount = 0;

std::vector<Ref<TConstraint>> TConstraint::activeArray;
int TConstraint::activeCount = 0;
std::vector<int> TConstraint::freeArray;
int TConstraint::freeCount = 0;

std::vector<Ref<TZone>> TZone::activeArray;
int TZone::activeCount = 0;
std::vector<int> TZone::freeArray;
int TZone::freeCount = 0;

std::vector<Ref<TAdvBody>> TAdvBody::activeArray;
int TAdvBody::activeCount = 0;
std::vector<int> TAdvBody::freeArray;
int TAdvBody::freeCount = 0;

const char* RegistrationOf(const TMass&) { return "activating a mass"; }
const char* RegistrationOf(const TConstraint&) { return "activating a constraint"; }
const char* RegistrationOf(const TZone&) { return "activating a zone"; }
const char* RegistrationOf(const TAdvBody&) { return "registering an advanced body"; }

void ReportNoWorld(const std::string& operation) {
    ReportError(TErrorCode::NO_WORLD, operation + ": no world is current (TPhysics::Create makes one)");
}

}  // namespace pliant
