/*
 * Copies the registries, world pointer, automatic group counter and mask colour into plain values,
 * so that states taken at two moments can be compared with ==.
 */
#include "global_state.hpp"

#include <pliant/bodies/adv_body.hpp>
#include <pliant/core/constraint.hpp>
#include <pliant/core/detail/registry.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/platform/image.hpp>
#include <pliant/zones/zone.hpp>

namespace pliant::fuzz {
namespace {

template <class T>
RegistryState StateOf() {
    RegistryState s;
    s.activeCount = T::activeCount;
    s.freeCount = T::freeCount;
    s.callerTypes = Registry<T>::callerTypes;
    s.occupants.reserve(T::activeArray.size());
    // Plain addresses rather than Refs: a held GlobalState keeps no object alive and so cannot
    // disturb the counts it is compared with.
    for (const Ref<T>& object : T::activeArray) s.occupants.push_back(object.get());
    s.freeSlots = T::freeArray;
    return s;
}

}  // namespace

GlobalState GlobalState::Now() {
    GlobalState s;
    s.world = TPhysics::world.get();
    s.autoColGroup = TPhysics::autoColGroup;
    GetMaskColor(s.maskRed, s.maskGreen, s.maskBlue);
    s.masses = StateOf<TMass>();
    s.constraints = StateOf<TConstraint>();
    s.zones = StateOf<TZone>();
    s.bodies = StateOf<TAdvBody>();
    return s;
}

}  // namespace pliant::fuzz
