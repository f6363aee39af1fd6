/*
 * Links two masses at a rest length and counts who needs the link active. Assign and Free tie one
 * activation reference to each listing in a body, and AddRef and SubRef turn the first and last of
 * these into registering and unregistering. The masses are activated and released at those same
 * two moments, so the entries of `m` must not be exchanged while the constraint is active, or the
 * wrong masses would be released. Measurements such as length and angle are computed from the
 * current positions at each call.
 */
#include <pliant/core/constraint.hpp>

#include <algorithm>
#include <cmath>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/bodies/body.hpp>
#include <pliant/core/detail/angles.hpp>
#include <pliant/core/detail/distance_relaxation.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/detail/registry.hpp>
#include <pliant/core/detail/slot_pool.hpp>

namespace pliant {
namespace {

// Distance between the two masses; 0 when either is missing.
float distanceOf(const Ref<TMass>& a, const Ref<TMass>& b) {
    if (!a || !b) return 0.0f;
    float dx = a->posX - b->posX;
    float dy = a->posY - b->posY;
    return std::sqrt(dx * dx + dy * dy);
}

TSlotPool& constraintPool() {
    // Never destroyed: constraints may be released during static destruction.
    static TSlotPool* pool = new TSlotPool(sizeof(TConstraint));
    return *pool;
}

}  // namespace

void* TConstraint::operator new(std::size_t size) { return constraintPool().Allocate(size); }

void TConstraint::operator delete(void* p, std::size_t size) { constraintPool().Deallocate(p, size); }

Ref<TConstraint> TConstraint::New() { return Ref<TConstraint>(new TConstraint); }

Ref<TConstraint> TConstraint::Create(Ref<TMass> first, Ref<TMass> second, float restLength, float stiffness) {
    Ref<TConstraint> c = New();
    c->name = "Con";
    c->m[0] = std::move(first);
    c->m[1] = std::move(second);
    // The masses must be in place by now, because a length of 0 or less is measured between them.
    c->SetRestLength(restLength);
    c->stiffness = stiffness;
    return c;
}

int TConstraint::CountActive() { return Registry<TConstraint>::Count(); }

int TConstraint::ApplyToActive(const std::function<int(Ref<TConstraint>)>& fn) {
    if (fn) Registry<TConstraint>::Walk(fn);
    return 0;
}

int TConstraint::SetName(const std::string& newName) {
    name = newName;
    return 0;
}

std::string TConstraint::GetName() { return name; }

int TConstraint::Assign(Ref<TBody> body) {
    if (!body) return 0;
    auto& list = body->conList;
    // Every listing holds one of our references, so without any we are listed nowhere:
    // activating a new body's constraints then costs no walk of its list each.
    if (refCounter > 0 && std::find(list.begin(), list.end(), Ref<TConstraint>(this)) != list.end()) return 0;
    // The body's list entry and the activation reference are taken as a pair; Free gives back
    // both.
    list.push_back(Ref<TConstraint>(this));
    AddRef();
    return 0;
}

int TConstraint::Free(Ref<TBody> body) {
    if (!body) return 0;
    auto& list = body->conList;
    auto at = std::find(list.begin(), list.end(), Ref<TConstraint>(this));
    if (at == list.end()) return 0;
    // The list entry may be the last owner, so this reference keeps the constraint alive until the
    // function returns.
    Ref<TConstraint> keep(this);
    SubRef();
    list.erase(at);
    return 0;
}

// `m` is a public vector that a caller may shorten, hence the size check before indexing.
Ref<TMass> TConstraint::GetMass1() { return m.size() > 0 ? m[0] : nullptr; }
Ref<TMass> TConstraint::GetMass2() { return m.size() > 1 ? m[1] : nullptr; }

int TConstraint::SetRestLength(float length) {
    // With masses at (0, 0) and (3, 4), a length of 0 stores 5, while a length of 2 is stored as
    // given.
    restLength = length > 0.0f ? length : distanceOf(GetMass1(), GetMass2());
    return 0;
}

float TConstraint::GetRestLength() { return restLength; }

int TConstraint::SetStiffness(float k) {
    stiffness = std::max(0.0f, std::min(1.0f, k));
    return 0;
}

float TConstraint::GetStiffness() { return stiffness; }

float TConstraint::GetAngle() {
    Ref<TMass> a = GetMass1(), b = GetMass2();
    if (!a || !b) return 0.0f;
    // The y difference goes first: a second mass straight below the first gives 90 degrees.
    return ATan2Deg(b->posY - a->posY, b->posX - a->posX);
}

float TConstraint::GetLength() { return distanceOf(GetMass1(), GetMass2()); }

float TConstraint::GetStress() { return GetLength() / restLength; }

int TConstraint::IsActive() { return refCounter > 0 ? 1 : 0; }

int TConstraint::GetIndex() { return index; }

Ref<TAdvBody> TConstraint::GetAdvBody() { return TAdvBody::AtSlot(abID); }

int TConstraint::Satisfy() {
    RelaxDistance(*this);
    return 0;
}

int TConstraint::AddRef() {
    // Only the step from 0 to 1 reaches the masses, so a constraint listed by two bodies still
    // holds a single reference on each mass.
    if (refCounter == 0) {
        if (Ref<TMass> a = GetMass1()) a->AddRef();
        if (Ref<TMass> b = GetMass2()) b->AddRef();
        Registry<TConstraint>::Take(*this);
    }
    ++refCounter;
    return 0;
}

int TConstraint::SubRef() {
    if (--refCounter == 0) {
        // Leaving the registry may drop the last reference to this object, which must outlive the
        // rest of the block.
        Ref<TConstraint> keep(this);
        if (Ref<TMass> a = GetMass1()) a->SubRef();
        if (Ref<TMass> b = GetMass2()) b->SubRef();
        Registry<TConstraint>::GiveBack(*this);
    }
    return 0;
}

}  // namespace pliant
