/*
 * Carries a collision report to the tracker, the hooks, the pair table and the queue. With hooks
 * registered, `Report` builds an event and goes through `Emit` and `Post`; without them it writes
 * to the table and queue directly. Both hold the same event object, so a merge also changes the
 * event waiting in the queue. `Poll` leaves the pair recorded, so a later report merges into the
 * polled event and is not queued again until `Flush`.
 */
#include <pliant/events/event_queue.hpp>

#include <pliant/events/detail/event_count.hpp>

#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/events/detail/contact_tracker.hpp>
#include <pliant/platform/hooks.hpp>

namespace pliant {
namespace {

// First used while `eventPairs` is being initialised, so it is destroyed after that table, which
// can still hand back its nodes at exit. It does no locking, so threads must not use the table
// concurrently.
std::pmr::unsynchronized_pool_resource& pairPool() {
    static std::pmr::unsynchronized_pool_resource pool;
    return pool;
}

long reported = 0;

}  // namespace

long EventsReported() { return reported; }

int TColEvent::eventHookId = AllocHookId();
TEventQueue TColEvent::eventQueue;
TEventPairs TColEvent::eventPairs{&pairPool()};
int TColEvent::queueMode = TColEvent::MODE_UPDATE;
Ref<TColEvent> TColEvent::currentEvent;

// Its only callers are below, so it still inlines where events are posted.
void TEventQueue::PushBack(Ref<TColEvent> e) { events.push_back(std::move(e)); }

Ref<TColEvent> TEventQueue::PopFront() {
    Ref<TColEvent> e = std::move(events[head]);
    // With three events queued, the third pop moves `head` to 3, equal to the size, and both are
    // reset to 0.
    if (++head == events.size()) Clear();
    return e;
}

void TEventQueue::Clear() {
    events.clear();
    head = 0;
}

int TColEvent::SetMode(int mode) {
    queueMode = mode;
    return 0;
}

void TColEvent::Merge(TColEvent& into, const TObject* mass, float x, float y, float force, float nx, float ny,
                      int mode) {
    into.x = x;
    into.y = y;
    // Reports of 0.5 and then 0.25 leave a force of 0.75 when adding, or 0.25 under MODE_REPLACE;
    // the depth is 0.25 either way.
    into.force = mode == MODE_REPLACE ? force : into.force + force;
    // A pair is unordered: reported from the other mass's side, the normal points the
    // other way from the kept event's mass.
    const float toward = mass == into.obj1.get() ? 1.0f : -1.0f;
    into.normalX = nx * toward;
    into.normalY = ny * toward;
    into.depth = force;
}

int TColEvent::Post(Ref<TColEvent> event, int mode) {
    if (!event) return 0;
    TEventPair key = TEventPair::Of(event->obj1.get(), event->obj2.get());
    // The table takes its own reference only if the pair is new; `event` itself stays usable for
    // both branches below.
    auto [at, added] = eventPairs.try_emplace(key, event);
    if (added) {
        eventQueue.PushBack(std::move(event));
    } else {
        const TColEvent& e = *event;
        Merge(*at->second, e.obj1.get(), e.x, e.y, e.force, e.normalX, e.normalY, mode);
    }
    return 0;
}

int TColEvent::Emit(Ref<TColEvent> event) {
    // Counted before the hooks run, so an event they drop still counts.
    ++reported;
    Ref<TColEvent> outcome = RefCast<TColEvent>(RunHooks(eventHookId, std::move(event)));
    if (!outcome || queueMode == MODE_DISCARD) return 0;
    return Post(std::move(outcome), queueMode);
}

int TColEvent::Report(TMass& mass, TObject* other, float x, float y, float force, int id, float nx, float ny) {
    // Comes before the hook and mode checks, so tracking sees contacts that MODE_DISCARD drops.
    if (TContactTracker* tracker = TContactTracker::stepping) {
        tracker->Note(mass, other, x, y, force, id != 0 ? id : KindOf(other), nx, ny);
    }
    if (HasHooks(eventHookId)) {
        Ref<TColEvent> e = Create(Ref<TMass>(&mass), Ref<TObject>(other), x, y, force);
        e->normalX = nx;
        e->normalY = ny;
        e->depth = force;
        Emit(std::move(e));
        return 0;
    }
    // Without hooks the event itself is the outcome: only the queue can see it.
    if (queueMode == MODE_DISCARD) return 0;
    ++reported;
    TEventPair key = TEventPair::Of(&mass, other);
    auto at = eventPairs.find(key);
    if (at != eventPairs.end()) {
        Merge(*at->second, &mass, x, y, force, nx, ny, queueMode);
        return 0;
    }
    Ref<TColEvent> e = New();
    e->id = id != 0 ? id : KindOf(other);
    e->obj1 = Ref<TMass>(&mass);
    e->obj2 = Ref<TObject>(other);
    e->x = x;
    e->y = y;
    e->force = force;
    e->normalX = nx;
    e->normalY = ny;
    e->depth = force;
    // The table copies the reference first, because the next line moves `e` away.
    eventPairs.emplace(key, e);
    eventQueue.PushBack(std::move(e));
    return 0;
}

Ref<TColEvent> TColEvent::Poll() {
    // Polling an empty queue also resets the current event to none.
    currentEvent = eventQueue.Empty() ? nullptr : eventQueue.PopFront();
    return currentEvent;
}

Ref<TColEvent> TColEvent::Peek() { return eventQueue.Empty() ? nullptr : eventQueue.Front(); }

Ref<TColEvent> TColEvent::Seek(Ref<TObject> a, Ref<TObject> b) {
    if (!b) b = TPhysics::world;
    auto at = eventPairs.find(TEventPair::Of(a.get(), b.get()));
    return at == eventPairs.end() ? nullptr : at->second;
}

int TColEvent::Flush() {
    eventQueue.Clear();
    // Clearing an empty table would still wipe its whole bucket array.
    if (!eventPairs.empty()) eventPairs.clear();
    currentEvent = nullptr;
    return 0;
}

Ref<TColEvent> TColEvent::GetCurrent() { return currentEvent; }

}  // namespace pliant
