// The fast step: nothing but the library's own code runs until it returns, so it
// holds no references, calls the library's methods directly and trusts every table to
// stay as it found it. See step_paths.hpp for the shape of both paths.

#include <algorithm>
#include <atomic>

#include <pliant/core/constraint.hpp>
#include <pliant/core/detail/bounds.hpp>
#include <pliant/core/detail/contact.hpp>
#include <pliant/core/detail/distance_relaxation.hpp>
#include <pliant/core/detail/engine.hpp>
#include <pliant/core/detail/neighbour_scan.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/core/split/helper_thread.hpp>
#include <pliant/core/step/step_meter.hpp>
#include <pliant/core/step/step_paths.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/zones/zone.hpp>

namespace pliant {
namespace {

template <class T>
T* slotOf(int slot) {
    return slot < static_cast<int>(T::activeArray.size()) ? T::activeArray[slot].get() : nullptr;
}

// The cell of m's position, set into m as `TPhysics::PlaceInCell` does, worked out here
// where the compiler can inline it.
int cellOf(const TPhysics& w, TMass& m) { return w.CellOf(m.posX, m.posY, m.gridx, m.gridy); }

// Integrates the masses of slots begin .. end - 1 and queues each into `queue` (the
// grid, or a share of its queue) for re-filing. Returns how many it queued.
template <class Queue>
int integrateSlots(const TPhysics& w, int begin, int end, Queue& queue) {
    const float gx = w.gravityX;
    const float gy = w.gravityY;
    // Far enough ahead for a line to arrive, near enough for it to stay.
    constexpr int AHEAD = 8;
    int queued = 0;
    for (int s = begin; s < end; ++s) {
        if (TMass* ahead = slotOf<TMass>(s + AHEAD)) __builtin_prefetch(&ahead->posX, 1);
        TMass* m = slotOf<TMass>(s);
        if (!m) continue;
        ++queued;
        if (!m->frozen) {
            const float x = m->posX + (m->posX - m->oldPosX) + gx;
            const float y = m->posY + (m->posY - m->oldPosY) + gy;
            m->oldPosX = m->posX;
            m->oldPosY = m->posY;
            m->posX = x;
            m->posY = y;
        }
        queue.Queue(*m, cellOf(w, *m));
    }
    return queued;
}

// Slots integrated as one share of the grid's queue.
constexpr int INTEGRATED_TOGETHER = 4096;

// Integration shared by the caller's thread and the helper: each takes the next share
// of slots until none is left, so that a helper that starts late takes fewer.
struct SharedIntegration {
    TPhysics* world;
    int count, shares;
    std::atomic<int> next{0};
};

void integrateShares(void* arg) {
    SharedIntegration& job = *static_cast<SharedIntegration*>(arg);
    TGrid& grid = job.world->shiftgrid;
    for (int k = job.next.fetch_add(1, std::memory_order_relaxed); k < job.shares;
         k = job.next.fetch_add(1, std::memory_order_relaxed)) {
        TGrid::QueueShare share = grid.Share(k);
        const int begin = k * INTEGRATED_TOGETHER;
        integrateSlots(*job.world, begin, std::min(begin + INTEGRATED_TOGETHER, job.count), share);
        grid.CloseShare(share);
    }
}

// Integrates every mass and queues it for re-filing; the grid is rebuilt from the
// queue in one sweep afterwards. Each mass's integration touches nothing but the mass
// and its place in the queue, so where the mass pass may run on two threads, the helper
// takes shares of the slots too, each into its own share of the queue. Returns how
// many masses were queued.
int integrate(TPhysics& w, TEngine& engine) {
    const int count = std::min(TMass::activeCount, static_cast<int>(TMass::activeArray.size()));
    TGrid& grid = w.shiftgrid;
    if (count <= INTEGRATED_TOGETHER || !engine.split.WorthASecondThread(w, engine.settings)) {
        return integrateSlots(w, 0, count, grid);
    }
    SharedIntegration job{&w, count, grid.ShareQueue(count, INTEGRATED_TOGETHER)};
    THelperThread& helper = engine.split.Helper();
    helper.Post(integrateShares, &job);
    ++engine.counters.helperTasks;
    integrateShares(&job);
    // A helper that has not begun by now has nothing left to do.
    if (helper.TakeBack()) {
        ++engine.counters.takenBack;
    } else {
        helper.Wait();
    }
    return grid.JoinShares();
}

// The grid's rebuild after integration. With a helper thread, it runs there while the
// caller's thread flushes the queue and relaxes the constraints, which move masses but
// never touch the grid; the copies of the positions are left for the mass pass's
// refresh. Without one, it waits for the first relaxation, so that it copies the
// positions the mass pass needs and the pass need not refresh them.
class GridRebuild {
public:
    GridRebuild(TPhysics& w, TEngine& engine, int queued) : grid_(&w.shiftgrid), queued_(queued) {
        // Flushing may release the last reference to a caller's object, whose destructor
        // is caller code that could look at the grid.
        const bool nothingToFlush = TColEvent::eventQueue.Empty() && TColEvent::eventPairs.empty() &&
                                    !TColEvent::currentEvent;
        if (!nothingToFlush || w.i <= 0) {
            w.shiftgrid.FileQueued();
        } else if (engine.split.WorthASecondThread(w, engine.settings)) {
            counters_ = &engine.counters;
            helper_ = &engine.split.Helper();
            ++engine.counters.helperTasks;
            helper_->Post([](void* grid) { static_cast<TGrid*>(grid)->FileQueued(false); }, &w.shiftgrid);
        } else {
            deferred_ = true;
        }
    }
    ~GridRebuild() { Join(); }
    /// True while the rebuild waits for the first relaxation, to run on this thread.
    bool Deferred() const { return deferred_; }
    GridRebuild(const GridRebuild&) = delete;
    GridRebuild& operator=(const GridRebuild&) = delete;

    /// Finishes the rebuild: before the mass pass, which reads the grid. A helper that
    /// has not begun it by now is not running (the constraints took far longer than a
    /// wake-up): the rebuild is taken back and done here. True when this call filed
    /// every filed mass with its current values, so that no refresh is needed.
    bool Join() {
        bool current = false;
        if (deferred_) {
            grid_->FileQueued();
            deferred_ = false;
            // Only registered masses were queued: one filed by hand outside the registry
            // still holds older values.
            current = grid_->Count() == queued_;
        } else if (helper_ && helper_->TakeBack()) {
            ++counters_->takenBack;
            grid_->FileQueued(false);
        } else if (helper_) {
            helper_->Wait();
        }
        helper_ = nullptr;
        return current;
    }

private:
    TGrid* grid_;
    int queued_;
    bool deferred_ = false;
    THelperThread* helper_ = nullptr;
    TStepCounters* counters_ = nullptr;
};

// Prefetches the masses of the constraint in slot `s`. The constraints lie back to back
// and are read ahead by the processor, but their masses are one line in two: fetched
// only when reached, each would keep the walk waiting.
// (Inlined: as a call of its own, GCC finds nothing in it to keep and drops it.)
[[gnu::always_inline]] inline void prefetchMassesOf(int s) {
    TConstraint* c = slotOf<TConstraint>(s);
    if (!c || c->m.size() < 2 || !c->m[0] || !c->m[1]) return;
    __builtin_prefetch(&c->m[0]->posX, 1);
    __builtin_prefetch(&c->m[1]->posX, 1);
}

void relaxConstraints() {
    // Far enough ahead for a line to arrive, near enough for it to stay.
    constexpr int AHEAD = 8;
    const int count = TConstraint::activeCount;
    for (int s = 0; s < count; ++s) {
        prefetchMassesOf(s + AHEAD);
        if (TConstraint* c = slotOf<TConstraint>(s)) RelaxDistance(*c);
    }
}

void collideWithZones(TMass& m) {
    const int count = TZone::activeCount;
    for (int s = 0; s < count; ++s) {
        TZone* z = slotOf<TZone>(s);
        if (!z || z->colGroup == 0 || static_cast<float>(z->colGroup) == m.colGroup) continue;
        z->TZone::Collide(Ref<TMass>(&m));
    }
}

// Filed masses from which a scan on one thread prefetches its partners. Below it they
// are still at hand in the caches: 20000 masses ran 8% faster without, 40000 4% slower.
constexpr int PREFETCH_FROM = 35000;

// Copies the current values of every registered mass into its grid entry. True when
// that covers every filed mass (none filed by hand outside the registry).
bool refreshGrid(TPhysics& w) {
    TGrid& grid = w.shiftgrid;
    const int count = TMass::activeCount;
    int refreshed = 0;
    for (int s = 0; s < count; ++s) {
        const TMass* m = slotOf<TMass>(s);
        if (m && grid.Refresh(*m) >= 0) ++refreshed;
    }
    return refreshed == grid.Count();
}

// Tests the mass in slot j against every mass in a higher slot.
void collideByPairs(TMass& m, int j, TScanCounts* counts) {
    const int count = TMass::activeCount;
    for (int k = j + 1; k < count; ++k) {
        TMass* o = slotOf<TMass>(k);
        if (!o || o->colGroup == 0.0f || o->colGroup == m.colGroup) continue;
        const bool contact = ResolveMassContact(m, *o);
        if (counts) {
            ++counts->pairsTested;
            counts->contacts += contact;
        }
    }
}

// Bounds, zones and masses for every mass in slot order, on one thread.
void collideMasses(TPhysics& w, const TScan& scan, TStepMeter& meter) {
    const bool zones = TZone::activeCount > 0;
    const int count = TMass::activeCount;
    for (int j = 0; j < count; ++j) {
        TMass* m = slotOf<TMass>(j);
        if (!m) continue;
        HoldInBounds(w, *m);
        if (m->colGroup == 0.0f) {
            // Met by nothing, but found by queries through its entry.
            if (w.gridon) w.shiftgrid.Refresh(*m);
            continue;
        }
        if (zones && !m->frozen) {
            const auto began = meter.BeginSpan();
            collideWithZones(*m);
            meter.EndSpan(TPhase::ZONES, began);
        }
        if (w.gridon) {
            const int own = w.shiftgrid.Refile(*m, cellOf(w, *m));
            CollideWithNeighbours(w.shiftgrid, *m, own, TNeighbourhood(m->gridx, m->gridy, w.gridsize), scan);
        } else {
            collideByPairs(*m, j, scan.counts);
        }
    }
}

// True when the pass leaves every filed mass's entry holding its values: both paths
// through the grid keep the copies they scan current to the end. `copiesCurrent`: every
// filed mass's entry already holds its values.
bool massPass(TPhysics& w, TEngine& engine, TScanCounts* counts, TStepMeter& meter, bool copiesCurrent) {
    if (engine.split.Run(w, engine.settings, engine.counters, counts)) {
        if (meter.On()) ++engine.profile.splitPasses;
        return true;
    }
    if (engine.split.RunOnOneThread(w, engine.settings, engine.counters, counts)) return true;
    // The grid's copies stand for the masses during the pass; a mass filed by hand
    // outside the registry has none that this pass could keep current.
    if (w.gridon && !copiesCurrent && !refreshGrid(w)) {
        ReferenceMassPass(w, meter);
        return false;
    }
    const TScanValues values =
        w.shiftgrid.Count() >= PREFETCH_FROM ? TScanValues::COPIES_PREFETCHING : TScanValues::COPIES;
    collideMasses(w, TScan{values, WideScan(engine.settings.wideNeighbourScan), counts}, meter);
    return w.gridon;
}

}  // namespace

bool FastStep(TPhysics& w, TEngine& engine, TStepMeter& meter) {
    GridRebuild rebuild(w, engine, integrate(w, engine));
    meter.Mark(TPhase::INTEGRATE);
    TColEvent::Flush();
    meter.Mark(TPhase::FLUSH);
    if (CallerCodeMayRun(w, engine)) {
        // The flush let go of the last reference to a caller's object, and its
        // destructor may have changed what the step decided on.
        rebuild.Join();
        ReferenceRelaxation(w, meter);
        return false;
    }
    TScanCounts* counts = meter.Counts();
    const int iterations = w.i;
    bool copiesCurrent = false;
    for (int n = 0; n < iterations; ++n) {
        relaxConstraints();
        meter.Mark(TPhase::CONSTRAINTS);
        const bool deferred = rebuild.Deferred();
        const bool refiled = rebuild.Join();
        meter.Mark(deferred ? TPhase::INTEGRATE : TPhase::CONSTRAINTS);
        copiesCurrent = massPass(w, engine, counts, meter, refiled);
        meter.Mark(TPhase::MASS_PASS);
    }
    return copiesCurrent;
}

}  // namespace pliant
