/*
 * Makes collision events from a slot pool and reads their fields back. `Create` fills a new event
 * and classifies the other party by its runtime type, without queueing it. The second mass and the
 * zone are both views of the one `obj2`, so at least one of them comes back empty for an ordinary
 * mass or zone contact.
 */
#include <pliant/events/col_event.hpp>

#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/core/detail/slot_pool.hpp>
#include <pliant/zones/zone.hpp>

namespace pliant {
namespace {

TSlotPool& eventPool() {
    // Never destroyed: queued events may be released during static destruction.
    static TSlotPool* pool = new TSlotPool(sizeof(TColEvent));
    return *pool;
}

}  // namespace

void* TColEvent::operator new(std::size_t size) { return eventPool().Allocate(size); }

void TColEvent::operator delete(void* p, std::size_t size) { eventPool().Deallocate(p, size); }

Ref<TColEvent> TColEvent::New() { return Ref<TColEvent>(new TColEvent); }

// The first matching test wins. Null fails each cast, so a missing party gives MASS_CUSTOM.
int TColEvent::KindOf(const TObject* other) {
    if (dynamic_cast<const TMass*>(other)) return MASS_MASS;
    if (dynamic_cast<const TZone*>(other)) return MASS_ZONE;
    if (dynamic_cast<const TPhysics*>(other)) return MASS_BOUNDS;
    return MASS_CUSTOM;
}

Ref<TColEvent> TColEvent::Create(Ref<TMass> mass, Ref<TObject> other, float x, float y, float force) {
    Ref<TColEvent> e = New();
    // Must come before `other` is moved from below. Normal and depth stay 0 here; `Report` sets
    // them afterwards.
    e->id = KindOf(other.get());
    e->obj1 = std::move(mass);
    e->obj2 = std::move(other);
    e->x = x;
    e->y = y;
    e->force = force;
    return e;
}

int TColEvent::GetID() { return id; }
Ref<TMass> TColEvent::GetMass1() { return obj1; }
Ref<TMass> TColEvent::GetMass2() { return RefCast<TMass>(obj2); }
Ref<TZone> TColEvent::GetZone() { return RefCast<TZone>(obj2); }
float TColEvent::GetX() { return x; }
float TColEvent::GetY() { return y; }
float TColEvent::GetForce() { return force; }

int TColEvent::GetNormal(float& nx, float& ny) {
    nx = normalX;
    ny = normalY;
    return 0;
}

float TColEvent::GetDepth() { return depth; }

}  // namespace pliant
