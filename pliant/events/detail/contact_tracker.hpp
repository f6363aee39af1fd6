#pragma once

#include <vector>

#include <pliant/events/contact_tracking.hpp>
#include <pliant/events/detail/contact_pair_table.hpp>

namespace pliant {

class TContactEvent;

/// What a world's contact tracking keeps from one step to the next: plain vectors,
/// copied as they are (a world snapshot copies this and nothing else of the tracking;
/// the tracker's scratch is rebuilt at the start of every step).
struct TContactTrackerState {
    /// Tracking is on.
    bool tracking = false;
    /// The pairs that touched in the last step, in the order they were first reported,
    /// with their step counts: what the next step's pairs are compared with.
    std::vector<TContact> touching;
    /// The last step's records, as `TContacts` hands them out.
    std::vector<TContact> begins, persists, ends;
};

/// A world's contact tracking: the state, and the scratch of the step in progress.
/// `TPhysics::Update` points `stepping` at it for the length of a tracked step, and
/// `TColEvent::Report` hands it every contact then.
class TContactTracker {
public:
    /// Kept across steps; see TContactTrackerState.
    TContactTrackerState state;

    /// The tracker of the step in progress, or null: the one test `Report` makes.
    static TContactTracker* stepping;

    /// Points `stepping` at a tracker (or null) for its life, then back at what it
    /// pointed at before: a step run from a hook inside another step leaves the outer
    /// one's tracker in place.
    class Scope {
    public:
        explicit Scope(TContactTracker* tracker) : outer_(stepping) { stepping = tracker; }
        ~Scope() { stepping = outer_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TContactTracker* outer_;
    };

    /// Starts a step: no pair has touched in it yet.
    void BeginStep();
    /// One contact of the step; `kind` as the event's, (nx, ny) the normal `mass` was
    /// pushed out along. A repeated pair keeps its first record, with the newest point,
    /// normal and depth, and the forces summed.
    void Note(TMass& mass, TObject* other, float x, float y, float force, int kind, float nx, float ny);
    /// Ends a step: sorts its pairs into begins and persists, and the last step's pairs
    /// it did not see into ends.
    void EndStep();
    /// Runs the hook chain `hookId` once per record of the last step.
    void Deliver(int hookId);
    /// Forgets every pair and record.
    void Forget();

private:
    void Deliver(int hookId, int phase, const std::vector<TContact>& records);

    TContactPairTable table_;
    // This step's records in first-report order, and which of the last step's pairs
    // this step has seen again.
    std::vector<TContact> current_;
    std::vector<char> continued_;
    // Lent to the hooks for each record; made anew only when a hook kept the last one.
    Ref<TContactEvent> event_;
};

}  // namespace pliant
