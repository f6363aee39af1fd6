#include <pliant/events/detail/contact_tracker.hpp>

#include <pliant/core/mass.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/platform/hooks.hpp>

namespace pliant {
namespace {

// The world is kept by none of the records (they live in it): a bounds pair is the
// mass alone, keyed with none.
TObject* partyKept(TObject* other, int kind) { return kind == TColEvent::MASS_BOUNDS ? nullptr : other; }

TEventPair keyOf(const TContact& c) { return TEventPair::Of(c.mass.get(), c.other.get()); }

}  // namespace

TContactTracker* TContactTracker::stepping = nullptr;

void TContactTracker::BeginStep() {
    table_.Clear();
    current_.clear();
    const int previous = static_cast<int>(state.touching.size());
    continued_.assign(previous, 0);
    for (int i = 0; i < previous; ++i) table_.FindOrAdd(keyOf(state.touching[i])).previous = i;
}

void TContactTracker::Note(TMass& mass, TObject* other, float x, float y, float force, int kind, float nx,
                           float ny) {
    TObject* kept = partyKept(other, kind);
    TContactPairTable::Slot& slot = table_.FindOrAdd(TEventPair::Of(&mass, kept));
    if (slot.current >= 0) {
        TContact& c = current_[slot.current];
        c.x = x;
        c.y = y;
        c.force += force;
        // Reported from the other mass's side, the normal points away from that one.
        const float toward = c.mass.get() == &mass ? 1.0f : -1.0f;
        c.normalX = nx * toward;
        c.normalY = ny * toward;
        c.depth = force;
        return;
    }
    slot.current = static_cast<int>(current_.size());
    int steps = 1;
    if (slot.previous >= 0) {
        steps = state.touching[slot.previous].steps + 1;
        continued_[slot.previous] = 1;
    }
    current_.push_back(TContact{kind, Ref<TMass>(&mass), Ref<TObject>(kept), x, y, force, steps, nx, ny, force});
}

void TContactTracker::EndStep() {
    state.begins.clear();
    state.persists.clear();
    state.ends.clear();
    if (!state.tracking) return Forget();  // turned off by a hook during the step
    for (const TContact& c : current_) (c.steps == 1 ? state.begins : state.persists).push_back(c);
    const int previous = static_cast<int>(state.touching.size());
    for (int i = 0; i < previous; ++i) {
        if (!continued_[i]) state.ends.push_back(std::move(state.touching[i]));
    }
    state.touching.swap(current_);
    current_.clear();
}

void TContactTracker::Deliver(int hookId, int phase, const std::vector<TContact>& records) {
    // Read by index at the current length: a hook may turn the tracking off, emptying
    // the records under the walk.
    for (size_t i = 0; i < records.size(); ++i) {
        if (!event_ || event_->RefCount() > 1) event_ = TContactEvent::New();
        event_->phase = phase;
        event_->contact = records[i];
        RunHooks(hookId, event_);
        // A kept event is the keeper's; one left behind lets go of its objects.
        if (event_->RefCount() > 1) {
            event_ = nullptr;
        } else {
            event_->contact = TContact{};
        }
    }
}

void TContactTracker::Deliver(int hookId) {
    if (!HasHooks(hookId)) return;
    Deliver(hookId, TContacts::BEGIN, state.begins);
    Deliver(hookId, TContacts::PERSIST, state.persists);
    Deliver(hookId, TContacts::END, state.ends);
}

void TContactTracker::Forget() {
    const bool tracking = state.tracking;
    state = TContactTrackerState{};
    state.tracking = tracking;
    // A step under way may go on reporting: nothing may point into the old lists.
    table_.Clear();
    current_.clear();
    continued_.clear();
}

}  // namespace pliant
