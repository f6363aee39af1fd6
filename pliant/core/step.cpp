// TPhysics::Update: one simulation step.
//
// Order matters and is kept exactly: integrate and re-file every mass; flush the event
// queue; then `i` times, relax every constraint, and mass by mass hold it inside the
// bounds, collide it with the zones and with the other masses. Each correction is seen
// by everything processed after it.
//
// Event hooks and overridden methods run caller code in the middle of a pass. Every
// object a pass works on is then held while it does, tables are re-checked against
// their current length, and code that replaces or frees the world ends the step. When
// no caller code can run (plain library types, no event hook) the passes skip that
// bookkeeping and call the library's own methods directly: the results are the same.

#include <typeinfo>

#include <pliant/core/detail/bounds.hpp>
#include <pliant/core/constraint.hpp>
#include <pliant/core/detail/contact.hpp>
#include <pliant/core/split/helper_thread.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/detail/neighbour_scan.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/core/split/split_mass_pass.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/platform/hooks.hpp>
#include <pliant/zones/zone.hpp>

namespace pliant {
namespace {

bool isCurrent(const TPhysics& w) { return TPhysics::world.get() == &w; }

template <class T>
T* slotOf(int slot) {
    return slot < static_cast<int>(T::activeArray.size()) ? T::activeArray[slot].get() : nullptr;
}

// True when the object's methods are the library's own, so calling them runs no
// caller code.
template <class T>
bool isPlain(const T& obj) {
    return typeid(obj) == typeid(T);
}

// Returns false when caller code replaced or freed the world. Leaves the last masses
// queued for the grid (all of them when `allQueued` comes back true).
bool integrate(TPhysics& w, bool& allQueued) {
    const float gx = w.gravityX;
    const float gy = w.gravityY;
    TGrid& grid = w.shiftgrid;
    const int count = TMass::activeCount;
    allQueued = true;
    for (int s = 0; s < count; ++s) {
        TMass* m = slotOf<TMass>(s);
        if (!m) continue;
        if (!m->frozen) {
            const float x = m->posX + (m->posX - m->oldPosX) + gx;
            const float y = m->posY + (m->posY - m->oldPosY) + gy;
            m->oldPosX = m->posX;
            m->oldPosY = m->posY;
            m->posX = x;
            m->posY = y;
        }
        // The library's own re-filing is batched, and the grid rebuilt at once.
        if (isPlain(*m)) {
            grid.Queue(*m, w.PlaceInCell(*m));
        } else {
            allQueued = false;
            grid.FileQueued();
            Ref<TMass> held(m);
            held->AddToGrid();
            if (!isCurrent(w)) return false;
        }
    }
    return true;
}

// The grid's rebuild after integration, on the helper thread while the caller's thread
// relaxes the constraints: the constraints move masses but never touch the grid. The
// copies of the positions are left for the mass pass's refresh. Only when nothing but
// the library's own code runs before the constraints, so that nothing can look at the
// grid meanwhile.
class OverlappedRebuild {
public:
    OverlappedRebuild(TPhysics& w, bool allQueued) {
        const bool nothingToFlush = TColEvent::eventQueue.Empty() && TColEvent::eventPairs.empty() &&
                                    !TColEvent::currentEvent;
        if (allQueued && nothingToFlush && w.i > 0 && WorthASecondThread(w)) {
            grid_ = &w.shiftgrid;
            THelperThread::Get().Post([](void* grid) { static_cast<TGrid*>(grid)->FileQueued(false); }, grid_);
        } else {
            w.shiftgrid.FileQueued();
        }
    }
    ~OverlappedRebuild() { Join(); }
    OverlappedRebuild(const OverlappedRebuild&) = delete;
    OverlappedRebuild& operator=(const OverlappedRebuild&) = delete;

    /// Waits for the rebuild: before any caller code, which may look at the grid.
    void Join() {
        if (grid_) THelperThread::Get().Wait();
        grid_ = nullptr;
    }

private:
    TGrid* grid_ = nullptr;
};

// Asks for the masses of the constraint in slot `s`. The constraints lie back to back
// and are read ahead by the processor, but their masses are one line in two: fetched
// only when reached, each would keep the walk waiting.
// (Inlined: as a call of its own, GCC finds nothing in it to keep and drops it.)
[[gnu::always_inline]] inline void prefetchMassesOf(int s) {
    TConstraint* c = slotOf<TConstraint>(s);
    if (!c || c->m.size() < 2 || !c->m[0] || !c->m[1]) return;
    __builtin_prefetch(&c->m[0]->posX, 1);
    __builtin_prefetch(&c->m[1]->posX, 1);
}

// Returns false when caller code replaced or freed the world.
bool relaxConstraints(const TPhysics& w, OverlappedRebuild& rebuild) {
    // Far enough ahead for a line to arrive, near enough for it to stay.
    constexpr int AHEAD = 8;
    const int count = TConstraint::activeCount;
    for (int s = 0; s < count; ++s) {
        prefetchMassesOf(s + AHEAD);
        TConstraint* c = slotOf<TConstraint>(s);
        if (!c) continue;
        if (isPlain(*c)) {
            c->TConstraint::Satisfy();
        } else {
            rebuild.Join();
            Ref<TConstraint> held(c);
            held->Satisfy();
            if (!isCurrent(w)) return false;
        }
    }
    return true;
}

// True when colliding with `z` runs none but the library's own code.
bool runsLibraryCodeOnly(const TZone& z) {
    using Response = int (*)(Ref<TZone>, Ref<TMass>, float, float, float);
    const Response* response = z.ColResponse.target<Response>();
    return isPlain(z) && response && *response == &TZone::ColDefault;
}

// Returns true when caller code may have run.
bool collideWithZones(const Ref<TMass>& m) {
    bool callerCode = false;
    const int count = TZone::activeCount;
    for (int s = 0; s < count; ++s) {
        TZone* raw = slotOf<TZone>(s);
        if (!raw || raw->colGroup == 0 || static_cast<float>(raw->colGroup) == m->colGroup) continue;
        Ref<TZone> z(raw);
        callerCode = callerCode || !runsLibraryCodeOnly(*z);
        z->Collide(m);
    }
    return callerCode;
}

bool meets(const TMass& m, const TMass& o) { return o.colGroup != 0.0f && o.colGroup != m.colGroup; }

// Filed masses from which a scan on one thread asks ahead for its partners. Below it
// they are still at hand in the caches: 20000 masses ran 8% faster without, 40000 4%
// slower.
constexpr int ASK_AHEAD_FROM = 35000;

// The grid scan when nothing but the library's own code can run: no references to
// take, no list or world to re-check.
void collideThroughGridPlain(TPhysics& w, TMass& m, bool copiesCurrent) {
    const int own = w.FileMass(m);
    const TScanValues values = !copiesCurrent                         ? TScanValues::FRESH_COPIES
                               : w.shiftgrid.Count() >= ASK_AHEAD_FROM ? TScanValues::COPIES_ASKING_AHEAD
                                                                       : TScanValues::COPIES;
    CollideWithNeighbours(w.shiftgrid, m, own, TNeighbourhood(m.gridx, m.gridy, w.gridsize), values);
}

// The grid scan in general. Returns false when caller code replaced or freed the world.
bool collideThroughGrid(TPhysics& w, const Ref<TMass>& m) {
    m->AddToGrid();
    if (!isCurrent(w)) return false;
    const TNeighbourhood n(m->gridx, m->gridy, w.gridsize);
    const TGrid& grid = w.shiftgrid;
    for (int gx = n.xFirst; gx <= n.xLast; ++gx) {
        for (int gy = n.yFirst; gy <= n.yLast; ++gy) {
            const int cell = TGrid::CellAt(gx, gy);
            int k = 0;
            while (k < grid.SpanOf(cell).size) {
                TMass* o = grid.OwnerAt(grid.SpanOf(cell).offset + k);
                if (!meets(*m, *o)) {
                    ++k;
                    continue;
                }
                Ref<TMass> other(o);
                m->Collide(other);
                if (!isCurrent(w)) return false;
                // Caller code may have re-filed or unfiled masses: go on after the
                // partner while it is still in this cell, else the cell's list ends.
                const int at = grid.Find(*o, cell, 0);
                if (at < 0) break;
                k = at + 1;
            }
        }
    }
    return true;
}

// Tests the mass in slot j against every mass in a higher slot.
bool collideByPairs(TPhysics& w, const Ref<TMass>& m, int j, bool plain) {
    const int count = TMass::activeCount;
    for (int k = j + 1; k < count; ++k) {
        TMass* o = slotOf<TMass>(k);
        if (!o || !meets(*m, *o)) continue;
        if (plain) {
            ResolveMassContact(*m, *o);
            continue;
        }
        Ref<TMass> other(o);
        m->Collide(other);
        if (!isCurrent(w)) return false;
    }
    return true;
}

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

// Bounds, zones and masses for every mass in slot order. False when the world went.
bool collideMasses(TPhysics& w) {
    // Until caller code runs, no hook comes or goes and the grid's copies of the
    // masses' values stay current.
    bool callerCode = HasHooks(TColEvent::eventHookId);
    if (!callerCode && CollideMassesSplit(w)) return true;
    const bool copiesMade = w.gridon && !callerCode && refreshGrid(w);
    const int count = TMass::activeCount;
    for (int j = 0; j < count; ++j) {
        TMass* raw = slotOf<TMass>(j);
        if (!raw) continue;
        Ref<TMass> m(raw);
        if (!isCurrent(w)) return false;
        HoldInBounds(w, *m);
        if (!isCurrent(w)) return false;
        if (!m->frozen && m->colGroup != 0.0f) {
            if (collideWithZones(m)) callerCode = true;
            if (!isCurrent(w)) return false;
        }
        if (m->colGroup == 0.0f) continue;
        // No hook to run and the library's own Collide: the contacts run no caller
        // code, so nothing can change under the scan.
        const bool plain = isPlain(*m) && !(callerCode && HasHooks(TColEvent::eventHookId));
        if (w.gridon && plain) {
            collideThroughGridPlain(w, *m, copiesMade && !callerCode);
            continue;
        }
        if (!plain) callerCode = true;
        if (!(w.gridon ? collideThroughGrid(w, m) : collideByPairs(w, m, j, plain))) return false;
    }
    return true;
}

}  // namespace

int TPhysics::Update() {
    if (!world) return 0;
    Ref<TPhysics> held = world;
    TPhysics& w = *held;
    bool allQueued = false;
    if (!integrate(w, allQueued)) return 0;
    OverlappedRebuild rebuild(w, allQueued);
    TColEvent::Flush();
    const int iterations = w.i;
    for (int n = 0; n < iterations; ++n) {
        const bool relaxed = relaxConstraints(w, rebuild);
        rebuild.Join();
        if (!relaxed || !collideMasses(w)) break;
    }
    return 0;
}

}  // namespace pliant
