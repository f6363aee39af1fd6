// The mass pass on two threads.
//
// The pass is sequential by nature: each mass is re-filed and collided in slot order
// and sees every correction made before it. But a mass only reads and writes the cells
// of its neighbourhood and the masses filed there, so two masses whose neighbourhoods
// are apart may be processed in either order. The grid's columns are cut at a split
// column S into four bands (REACH = how far from its old column a mass's processing may
// touch: its neighbourhood plus a move of one to three cells, see FIRST_MOVE):
//
//   column:  0 ........ S-REACH ........ S ........ S+REACH ........ S+3REACH ........ side
//            |   LEFT      |   LEFT_EDGE   |   RIGHT_EDGE   (and on to)  |     RIGHT      |
//            |   thread 0  |   thread 0    |   thread 1                  |   thread 1     |
//            |   touches < S               |   touches >= S              |   touches >= S+2REACH
//            |             |   touches < S+2REACH                        |                |
//
// Each thread walks every slot in order and processes only its own bands' masses:
// thread 0 the LEFT and LEFT_EDGE ones, thread 1 the RIGHT_EDGE and RIGHT ones. LEFT and
// RIGHT masses can never touch a cell the other thread touches, so they go freely. An
// edge mass touches only cells within REACH of its old cell, so a LEFT_EDGE and a
// RIGHT_EDGE mass may meet only when their old cells are within two REACHes in both
// columns and rows: the later one in slot order then waits until the other thread has
// passed the earlier one. So every cell sees the same operations in the same order as
// on one thread, and the results are the same to the bit.
//
// The hand-off, per pass:
//
//   caller thread                               helper thread
//   -------------                               -------------
//   choose S by the work of each column
//   Post(secondThread) ──────────────────────►  (claims the task, unless taken back)
//   prepare slots n/2 .. n                      prepare slots 0 .. n/2
//   helper not begun? take the task back:       prepared = true
//     busy machine, one thread for a while
//   wait for prepared
//   verdict = GO (open the spill areas) / STOP ►  wait for the verdict
//   run band walk (thread 0)                    run band walk (thread 1)
//   finished[0] = true, wait for finished[1]    finished[1] = true, wait for finished[0]
//   copy back thread 0's columns                copy back thread 1's columns
//   Wait() ◄──────────────────────────────────  task done
//   close the spill areas; on failure put the grid back and run the pass on one thread
//
// A mass may be pushed before it is processed and be re-filed a few cells away from where
// it was filed; REACH allows for the move. A mass that goes farther is processed while the other
// thread stands still (`stopOther`: the other thread stops before its next slot at or
// past this one), if nothing the other did past that slot touched the same columns.
// Otherwise (or when both threads meet such a mass at once) the pass fails, the world is
// put back as it was, and the caller runs the pass on one thread.
//
// On a machine whose cores are busy with other work the helper may not run when the
// pass needs it, and a thread that waits for it would wait a time slice or more. So the
// caller takes the helper's task back when the helper has not begun it by the time the
// caller has prepared its own half (the pass then runs on one thread), a thread that
// waits spins only briefly before it yields and then sleeps, and a pass whose caller
// spent much of it waiting counts as one on a busy machine too. After either, the next
// passes stay on one thread (and the grid's rebuild with them), for a number of passes
// that doubles while the machine stays busy.
//
// The pass works on the grid's table rather than on the masses (see split_table.hpp):
// each entry holds all that a contact reads and changes of its mass, so that a contact
// finds its partner beside the neighbours it has just tested instead of wherever the
// partner's object lies. Processing a mass holds its entry in the bounds, moves it to its
// new cell and scans from there, without touching the mass; when both threads are done,
// each copies the entries of its side's columns back into their masses. So a pass that
// must be run again finds the masses as they were, and only the table to put back.
//
// In a large crowd, a pass on one thread works on the table too (RunOnOneThread): every
// column is then the first thread's, so nothing waits and nothing is stopped.

#include <pliant/core/split/split_mass_pass.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <typeinfo>
#include <vector>

#include <pliant/core/detail/bounds.hpp>
#include <pliant/core/detail/contact.hpp>
#include <pliant/core/detail/engine.hpp>
#include <pliant/core/grid.hpp>
#include <pliant/core/split/helper_thread.hpp>
#include <pliant/core/split/split_table.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/detail/neighbour_scan.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/platform/hooks.hpp>
#include <pliant/zones/zone.hpp>

namespace pliant {

namespace {

// How far, in cells, a mass may be re-filed from where it was filed before it is
// processed (the move). A world starts at the first; a pass run again because a mass went
// farther widens it by one, up to the last, and a run of passes that went well narrows it
// again: wider edge bands make the threads wait for each other more, which a grid of 64
// columns felt (a fifth slower), but fast crowds that went farther cost a whole pass
// each time.
constexpr int FIRST_MOVE = 1;
constexpr int LAST_MOVE = 3;
constexpr int NARROW_AFTER = 64;
// How far from its old cell processing a mass may reach: its neighbourhood, plus the move.
constexpr int reachOf(int move) { return 1 + move; }
// Fewer columns than this many reaches leave too few masses to either thread.
constexpr int SIDE_IN_REACHES = 8;
constexpr int MIN_SIDE = SIDE_IN_REACHES * reachOf(FIRST_MOVE);
// Below this many estimated neighbour tests per mass the pass is too light to share:
// waking and meeting the other thread would cost more than it saves. On one thread, too
// light for filling the table and copying it back to pay.
constexpr double MIN_WORK_PER_MASS = 30;
// Passes that stay on one thread, without measuring, after one found the masses too
// sparse to share: measuring walks every cell's neighbourhood, a few percent of a
// light pass, and crowding builds up over many steps.
constexpr int SPARSE_RECHECK_AFTER = 16;
// A pass whose caller waited for the other thread longer than this share of the pass,
// and at least BUSY_MIN_WAIT, ran beside other work that took the helper's core: the
// caller worked less than half the pass, so one thread doing both shares would have
// been about as fast. Waits on a quiet machine are a tenth to a fifth of the pass.
constexpr double BUSY_WAIT_SHARE = 0.5;
constexpr auto BUSY_MIN_WAIT = std::chrono::microseconds(500);
// Passes kept on one thread after the first pass found the machine busy, doubled up
// to the last while it stays busy.
constexpr int FIRST_BUSY_BACKOFF = 8;
constexpr int LAST_BUSY_BACKOFF = 256;

// Columns, from the split S: LEFT up to S - REACH - 1, whose masses reach no further
// than S - 1; LEFT_EDGE from S - REACH to S + REACH - 1, reaching S + 2 REACH - 1 at
// most; RIGHT_EDGE from S + REACH to S + 3 REACH - 1, reaching S at least; RIGHT from
// there on, reaching S + 2 REACH at least, beyond every LEFT_EDGE mass.
enum Band : std::uint8_t { NONE, LEFT, LEFT_EDGE, RIGHT_EDGE, RIGHT };
enum Verdict : int { PENDING, GO, STOP };

struct Filing {
    int cell, entry;
};

}  // namespace

// One pass's shared state. The counters each thread writes while the other reads sit
// on lines of their own.
struct TSplitPassState {
    TPhysics* world = nullptr;
    THelperThread* helper = nullptr;
    TScan scan{TScanValues::TABLE, true, nullptr};
    int count = 0;
    int split = 0;  // the first column of the second thread's side
    std::vector<std::uint8_t> band;  // of each slot's mass
    // Where each mass was filed when the pass began: processing it finds its entry there
    // without reading the mass, which lies wherever its object does.
    std::vector<Filing> filed;
    std::vector<int> byOldEntry;
    std::vector<double> columnWork;
    // The share of the work the first thread takes, grown after each pass when it
    // waited more for the other than the other for it, shrunk otherwise.
    double firstShare = 0.5;
    double totalWork = 0;
    // Whether the last pass in this world found the masses crowded enough to share,
    // and the passes left until a sparse world is measured again.
    bool crowded = true;
    int sparsePassesLeft = 0;
    // The same for the pass on one thread on the table's entries (see RunOnOneThread).
    bool crowdedForTable = false;
    int tablePassesLeft = 0;
    // After a pass that had to be run again, the next `skip` passes stay on one thread;
    // `backoff` doubles while that keeps happening and halves while it does not.
    int skip = 0;
    int backoff = 1;
    // The move this world's passes allow (see FIRST_MOVE), the reach of the current
    // pass, and the passes that went well since the move last changed.
    int move = FIRST_MOVE;
    int reach = reachOf(FIRST_MOVE);
    int passesWell = 0;
    // A mass went farther than the move allows and the other thread could not stand
    // still for it.
    std::atomic<bool> outran{false};
    // The same for passes that found the machine busy.
    int busyBackoff = FIRST_BUSY_BACKOFF;
    // The grid's table as the pass works on it, read by both threads throughout, on a
    // line of its own; then the two threads' spill areas, which each writes to.
    alignas(64) TSplitTable table;
    alignas(64) TSplitTable::Arena arenas[2];
    // Per thread, where each slot's entry lies on its side of the split when the pass
    // ends; emptied again as the masses are copied back.
    std::vector<TSplitTable::Where> copyBackAt[2];
    // Capacity of each spill area: twice the most one has used in this world, so that a
    // pass seldom runs out; running out doubles it.
    static constexpr int FIRST_ARENA_CAPACITY = 16384;
    int arenaCapacity = FIRST_ARENA_CAPACITY;
    std::atomic<bool> arenaFull{false};
    bool plain[2] = {true, true};
    int refreshed[2] = {0, 0};

    alignas(64) std::atomic<bool> prepared{false};
    std::atomic<int> verdict{PENDING};
    // Read before every mass: the pass failed, or a thread asks the other to stop
    // before a slot (-1: no one asks).
    alignas(64) std::atomic<bool> failed{false};
    std::atomic<int> stopAt{-1};
    // Where the thread asked stopped: it has done its masses below this slot, no more.
    alignas(64) std::atomic<int> stoppedAt{-1};
    // A thread's share of the pass has ended: done, or given up as the pass failed.
    std::atomic<bool> finished[2] = {false, false};
    // Per thread and column, the latest slot whose processing touched the column.
    alignas(64) int touched[2][TGrid::SIDE];
    // The first thread has done every LEFT_EDGE mass below this slot.
    alignas(64) std::atomic<int> leftEdgeDone{0};
    // The second thread has done every RIGHT_EDGE mass below this slot.
    alignas(64) std::atomic<int> rightEdgeDone{0};
    // How long each thread waited for the other, in looks; and the caller's thread, in
    // time.
    alignas(64) long waited[2] = {0, 0};
    std::chrono::steady_clock::duration callerWaited{};
    // What each thread's scans did, for the step's profile.
    alignas(64) TScanCounts scanCounts[2];
};

namespace {

using Pass = TSplitPassState;

TMass* massAt(int slot) { return TMass::activeArray[slot].get(); }

int sideOf(const TPhysics& w) { return std::clamp(w.gridsize, 1, TGrid::SIDE); }

bool enoughMasses(const TWorldSettings& settings) {
#if defined(PLIANT_NO_HELPER_THREAD)
    (void)settings;
    return false;
#else
    static const bool twoCores = std::thread::hardware_concurrency() >= 2;
    return twoCores && TMass::activeCount >= settings.splitMassPassFrom;
#endif
}

// Whether a pass may work on the grid's entries, on one thread or two.
bool tablePassAllowed(const TPhysics& w) {
    if (!w.gridon) return false;
    // Hooks, the event queue, the contact tracking and the caller's zones would see the
    // contacts, which the pass never reports.
    if (HasHooks(TColEvent::eventHookId) || TColEvent::queueMode != TColEvent::MODE_DISCARD ||
        EngineOf(w).contacts.state.tracking) {
        return false;
    }
    for (int s = 0; s < TZone::activeCount && s < static_cast<int>(TZone::activeArray.size()); ++s) {
        const TZone* z = TZone::activeArray[s].get();
        if (z && z->colGroup != 0) return false;
    }
    return true;
}

bool worldAllows(const TPhysics& w, const TWorldSettings& settings) {
    return enoughMasses(settings) && sideOf(w) >= MIN_SIDE && tablePassAllowed(w);
}

// A column's share of the pass's work: each mass tests the masses of the cells around
// it, so a crowded region costs more per mass than a sparse one.
void estimateWork(Pass& p, const TGrid& grid, int side) {
    p.columnWork.assign(side, 0);
    const auto count = [&](int gx, int gy) {
        return gx < 0 || gy < 0 || gx >= side || gy >= side ? 0 : grid.SpanOf(TGrid::CellAt(gx, gy)).size;
    };
    for (int gx = 0; gx < side; ++gx) {
        for (int gy = 0; gy < side; ++gy) {
            const int here = count(gx, gy);
            if (here == 0) continue;
            int around = 0;
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) around += count(gx + dx, gy + dy);
            }
            // Each mass also costs a few tests' worth of its own.
            p.columnWork[gx] += static_cast<double>(here) * (around + 4);
        }
    }
}

// The estimated work of the whole pass, by column in `p.columnWork`.
double measureWork(Pass& p, const TGrid& grid, int side) {
    estimateWork(p, grid, side);
    double total = 0;
    for (const double w : p.columnWork) total += w;
    return total;
}

// True when the masses are crowded enough for a pass to be worth its table work.
bool crowdedEnough(double totalWork, const TGrid& grid) { return totalWork >= MIN_WORK_PER_MASS * grid.Count(); }

// The column that leaves the first thread its share of the work, kept far enough from
// the edges that each thread has columns of its own.
int chooseSplit(Pass& p, const TGrid& grid, int side) {
    const double total = measureWork(p, grid, side);
    p.totalWork = total;
    int split = 0;
    for (double below = 0; split < side && below + p.columnWork[split] <= p.firstShare * total; ++split) {
        below += p.columnWork[split];
    }
    return std::clamp(split, p.reach + 1, side - 3 * p.reach - 1);
}

Band bandOf(int column, int split, int reach) {
    if (column < split - reach) return LEFT;
    if (column < split + reach) return LEFT_EDGE;
    if (column < split + 3 * reach) return RIGHT_EDGE;
    return RIGHT;
}

// Copies the masses' whole values into their grid entries and sorts the masses of
// half the slots between the threads.
void prepare(Pass& p, int half) {
    // The caller's thread (half 0) takes the later slots: it has just walked the masses
    // in slot order relaxing the constraints, so the last of them are still in its cache.
    const int begin = half == 0 ? p.count / 2 : 0;
    const int end = half == 0 ? p.count : p.count / 2;
    bool plain = true;
    int refreshed = 0;
    for (int s = begin; s < end; ++s) {
        TMass* m = massAt(s);
        p.band[s] = NONE;
        if (!m) continue;
        const int entry = p.table.RefreshWhole(*m, s);
        if (typeid(*m) != typeid(TMass) || entry < 0) {
            plain = false;
            continue;
        }
        ++refreshed;
        // A pass that must be run again files the masses back in their entries' order.
        if (m->gridlink.entry != entry) m->gridlink.entry = entry;
        p.filed[s] = {m->gridlink.cell, entry};
        p.band[s] = bandOf(m->gridlink.cell / TGrid::SIDE, p.split, p.reach);
    }
    p.plain[half] = plain;
    p.refreshed[half] = refreshed;
}

// Waits until `ready()`, adding the time to the caller's waits when `me` is the caller's
// thread. Returns how many times it looked.
template <class Ready>
long waitAndNote(Pass& p, int me, Ready ready) {
    if (ready()) return 0;
    if (me != 0) return WaitFor(ready);
    const auto began = std::chrono::steady_clock::now();
    const long looks = WaitFor(ready);
    p.callerWaited += std::chrono::steady_clock::now() - began;
    return looks;
}

// The cells processing a mass may touch: columns first .. last, and only cells within
// reach of its old cell when `nearOldCell`.
struct Bounds {
    int first, last;
    bool nearOldCell;
};

void fail(Pass& p) { p.failed.store(true, std::memory_order_relaxed); }

bool failed(const Pass& p) { return p.failed.load(std::memory_order_relaxed); }

// Stops this thread, about to work at slot `q`, for as long as the other asks it to
// stop at or before q. False when the pass failed.
bool serveStop(Pass& p, int q) {
    for (;;) {
        const int at = p.stopAt.load(std::memory_order_acquire);
        if (at < 0 || q < at) return !failed(p);
        p.stoppedAt.store(q, std::memory_order_release);
        WaitFor([&] { return p.stopAt.load(std::memory_order_relaxed) != at || failed(p); });
        if (failed(p)) return false;
    }
}

bool mayGoOn(Pass& p, int q) {
    return p.stopAt.load(std::memory_order_relaxed) < 0 ? !failed(p) : serveStop(p, q);
}

void resumeOther(Pass& p) { p.stopAt.store(-1, std::memory_order_release); }

// Asks the other thread to stop before slot `s` and waits until it has. True when
// processing the mass in slot s, touching columns first .. last, may then go ahead: the
// other thread touched none of them after slot s. Then the other waits until this one
// lets it go on (`resumeOther`).
bool stopOther(Pass& p, int me, int s, int first, int last) {
    p.stoppedAt.store(-1, std::memory_order_relaxed);
    int none = -1;
    if (!p.stopAt.compare_exchange_strong(none, s, std::memory_order_acq_rel)) return false;
    const int other = 1 - me;
    WaitFor([&] {
        return p.stoppedAt.load(std::memory_order_acquire) >= 0 ||
               p.finished[other].load(std::memory_order_acquire) || failed(p);
    });
    const bool apart = std::all_of(p.touched[other] + first, p.touched[other] + last + 1,
                                   [s](int slot) { return slot < s; });
    if (!apart || failed(p)) {
        resumeOther(p);
        return false;
    }
    return true;
}

// Processes one mass, as on one thread: the bounds, then the grid scan. A neighbourhood
// that leaves `b` is scanned with the other thread stopped. False when that could not
// be done exactly, or the mass's run found no spill capacity to move to.
bool collideOne(Pass& p, int me, int s, const Bounds& b) {
    const TPhysics& w = *p.world;
    TGrid& grid = p.world->shiftgrid;
    TMass& m = *massAt(s);
    const Filing filed = p.filed[s];
    const int oldColumn = filed.cell / TGrid::SIDE;
    const int oldRow = filed.cell % TGrid::SIDE;
    const int from = p.table.EntryOfSlot(s, filed.cell, filed.entry);
    if (from < 0) return false;
    const TGrid::View t = grid.Table();
    TTableSide side = p.table.SideAt(t, from);
    HoldInBounds(w, side, t.radius[from]);
    if (t.group[from] == 0.0f) return true;
    int gx, gy;
    const int cell = w.CellOf(t.x[from], t.y[from], gx, gy);
    const TNeighbourhood n(gx, gy, w.gridsize);
    const int first = std::min(oldColumn, n.xFirst);
    const int last = std::max(oldColumn, n.xLast);
    const bool outside = first < b.first || last > b.last ||
                         (b.nearOldCell && (first < oldColumn - p.reach || last > oldColumn + p.reach ||
                                            n.yFirst < oldRow - p.reach || n.yLast > oldRow + p.reach));
    if (outside && !stopOther(p, me, s, first, last)) {
        p.outran.store(true, std::memory_order_relaxed);
        return false;
    }
    const int entry = p.table.Refile(from, filed.cell, cell, p.arenas[me]);
    if (entry >= 0) {
        TScan scan = p.scan;
        if (scan.counts) scan.counts = &p.scanCounts[me];
        CollideWithNeighbours(grid, m, entry, n, scan);
        std::fill(p.touched[me] + first, p.touched[me] + last + 1, s);
    } else {
        p.arenaFull.store(true, std::memory_order_relaxed);
    }
    if (outside) resumeOther(p);
    return entry >= 0;
}

// The latest slots of the other thread's edge masses, by their old cells in its edge
// band (columns `first` .. first + 2 reach - 1). Processing an edge mass touches only
// cells within reach of its old cell, so it must wait only for those filed within two
// reaches of its own old cell, in columns and in rows.
class LastInCells {
public:
    LastInCells(int first, int reach) : first_(first), reach_(reach) {
        for (auto& column : slot_) std::fill(std::begin(column), std::end(column), -1);
    }
    void Note(int cell, int s) { slot_[cell / TGrid::SIDE - first_][cell % TGrid::SIDE] = s; }
    /// The latest slot noted within two reaches of `cell`; -1 when none.
    int Around(int cell) const {
        const int column = cell / TGrid::SIDE;
        const int row = cell % TGrid::SIDE;
        const int span = 2 * reach_;
        const int rowFirst = std::max(row - span, 0);
        const int rowLast = std::min(row + span, TGrid::SIDE - 1);
        int last = -1;
        for (int c = std::max(column - span, first_); c <= std::min(column + span, first_ + span - 1); ++c) {
            for (int r = rowFirst; r <= rowLast; ++r) last = std::max(last, slot_[c - first_][r]);
        }
        return last;
    }

private:
    int first_, reach_;
    int slot_[2 * reachOf(LAST_MOVE)][TGrid::SIDE];
};

// Waits, at slot `q`, until `done` passes `last`. False when the pass failed meanwhile.
bool waitPast(Pass& p, int me, int q, const std::atomic<int>& done, int last) {
    if (last >= 0) {
        p.waited[me] += waitAndNote(p, me, [&] { return !mayGoOn(p, q) || done.load(std::memory_order_acquire) > last; });
    }
    return !failed(p);
}

// Gives the thread that waited more for the other a little more of the work.
void rebalance(Pass& p) {
    const double first = static_cast<double>(p.waited[0]);
    const double second = static_cast<double>(p.waited[1]);
    p.firstShare = std::clamp(p.firstShare + 0.02 * (first - second) / (first + second + 1), 0.3, 0.7);
}

// One thread's share of the pass, in slot order: the first thread's masses are LEFT
// and LEFT_EDGE, and it waits for the RIGHT_EDGE ones; the second's RIGHT and
// RIGHT_EDGE, waiting for the LEFT_EDGE ones.
void run(Pass& p, int me) {
    const Band own = me == 0 ? LEFT : RIGHT;
    const Band edge = me == 0 ? LEFT_EDGE : RIGHT_EDGE;
    const Band otherEdge = me == 0 ? RIGHT_EDGE : LEFT_EDGE;
    const Bounds ownBounds =
        me == 0 ? Bounds{0, p.split - 1, false} : Bounds{p.split + 2 * p.reach, TGrid::SIDE - 1, false};
    const Bounds edgeBounds =
        me == 0 ? Bounds{0, p.split + 2 * p.reach - 1, true} : Bounds{p.split, TGrid::SIDE - 1, true};
    std::atomic<int>& edgeDone = me == 0 ? p.leftEdgeDone : p.rightEdgeDone;
    const std::atomic<int>& otherDone = me == 0 ? p.rightEdgeDone : p.leftEdgeDone;
    LastInCells other(me == 0 ? p.split + p.reach : p.split - p.reach, p.reach);
    for (int s = 0; s < p.count; ++s) {
        const Band band = static_cast<Band>(p.band[s]);
        if (band == own) {
            if (!mayGoOn(p, s)) return;
            if (!collideOne(p, me, s, ownBounds)) return fail(p);
        } else if (band == otherEdge) {
            other.Note(p.filed[s].cell, s);
        } else if (band == edge) {
            if (!waitPast(p, me, s, otherDone, other.Around(p.filed[s].cell)) || !mayGoOn(p, s)) return;
            if (!collideOne(p, me, s, edgeBounds)) return fail(p);
            edgeDone.store(s + 1, std::memory_order_release);
        }
    }
}

// The cells of thread `me`'s side of the split: its columns.
struct Cells {
    int first, end;
};

Cells cellsOf(const Pass& p, int me) {
    const int splitCell = TGrid::CellAt(p.split, 0);
    return me == 0 ? Cells{0, splitCell} : Cells{splitCell, TGrid::SIDE * TGrid::SIDE};
}

// Copies the entries of this thread's side back into their masses, in slot order: the
// masses lie in slot order, and a walk that writes them so, although it skips the
// other side's, runs far ahead of one that writes them in the table's order.
void copyBack(Pass& p, int me) {
    // Far enough ahead for a line to arrive, near enough for it to stay.
    constexpr int AHEAD = 32;
    const Cells side = cellsOf(p, me);
    std::vector<TSplitTable::Where>& at = p.copyBackAt[me];
    p.table.NoteSlots(side.first, side.end, at);
    for (int s = 0; s < p.count; ++s) {
        if (s + AHEAD < p.count && at[s + AHEAD].entry >= 0) __builtin_prefetch(&massAt(s + AHEAD)->posX, 1);
        if (at[s].entry < 0) continue;
        p.table.CopyBack(at[s], *massAt(s));
        at[s] = TSplitTable::Where{};
    }
}

// Runs this thread's share, then, once the other's has ended too and the pass did not
// fail, copies the entries of its side's columns back into their masses. Both threads
// filled the entries, in slot order: the side's entries are first prefetched, so that
// processing finds them in this thread's cache rather than the other's; on the second
// thread's side, only from the columns that the first thread's edge masses never reach,
// since the first may be re-filing there already.
void runAndCopyBack(Pass& p, int me) {
    const Cells side = cellsOf(p, me);
    const int unshared = me == 0 ? side.first : TGrid::CellAt(p.split + 2 * p.reach, 0);
    p.table.Prefetch(unshared, side.end);
    run(p, me);
    p.finished[me].store(true, std::memory_order_release);
    waitAndNote(p, me, [&] { return p.finished[1 - me].load(std::memory_order_acquire); });
    if (!failed(p)) copyBack(p, me);
}

void secondThread(void* arg) {
    Pass& p = *static_cast<Pass*>(arg);
    prepare(p, 1);
    p.prepared.store(true, std::memory_order_release);
    WaitFor([&] { return p.verdict.load(std::memory_order_acquire) != PENDING; });
    if (p.verdict.load(std::memory_order_relaxed) == GO) runAndCopyBack(p, 1);
}

// Lists the masses in the order of their entries before the pass, which their links
// still name: before the arenas close, which may lay the table out anew and link the
// masses to their new entries.
void orderByOldEntry(Pass& p) {
    int entries = 0;
    for (int s = 0; s < p.count; ++s) {
        if (p.band[s] != NONE) entries = std::max(entries, massAt(s)->gridlink.entry + 1);
    }
    p.byOldEntry.assign(entries, -1);
    for (int s = 0; s < p.count; ++s) {
        if (p.band[s] != NONE) p.byOldEntry[massAt(s)->gridlink.entry] = s;
    }
}

// Puts the grid back as it was before the pass; the masses are as they were.
void restore(Pass& p) {
    TGrid& grid = p.world->shiftgrid;
    // Filed again in their old table order, each cell's list is as it was.
    for (const int s : p.byOldEntry) {
        if (s >= 0) grid.Queue(*massAt(s), massAt(s)->gridlink.cell);
    }
    grid.FileQueued();
}

// Keeps the next passes on one thread, for longer each time the machine is found busy
// again.
void backOffBusy(Pass& p) {
    p.skip = std::max(p.skip, p.busyBackoff);
    p.busyBackoff = std::min(2 * p.busyBackoff, LAST_BUSY_BACKOFF);
}

// Widens the move after a pass that a mass outran, narrows it after a run of passes
// that went well.
void adaptMove(Pass& p) {
    if (p.outran.load(std::memory_order_relaxed)) {
        p.move = std::min(p.move + 1, LAST_MOVE);
        p.passesWell = 0;
    } else if (!failed(p) && ++p.passesWell >= NARROW_AFTER) {
        p.move = std::max(p.move - 1, FIRST_MOVE);
        p.passesWell = 0;
    }
}

// Whether the caller waited so much for the helper that one thread would have done
// better: the helper was not running for a good part of the pass.
bool waitedLikeABusyMachine(const Pass& p, std::chrono::steady_clock::duration pass) {
    return p.callerWaited > BUSY_MIN_WAIT && p.callerWaited > BUSY_WAIT_SHARE * pass;
}

// Adds what both threads' scans did to `into`, when the step keeps a profile.
void addScanCounts(const Pass& p, TScanCounts* into) {
    if (!into) return;
    for (const TScanCounts& c : p.scanCounts) {
        into->pairsTested += c.pairsTested;
        into->contacts += c.contacts;
    }
}

// Readies the pass's tables for the current masses, with nothing yet done: before a
// second thread starts, since neither may allocate while both run.
void openPass(Pass& p, TPhysics& w, const TWorldSettings& settings, TScanCounts* scanCounts) {
    p.world = &w;
    p.scan = TScan{TScanValues::TABLE, WideScan(settings.wideNeighbourScan), scanCounts};
    p.count = std::min(TMass::activeCount, static_cast<int>(TMass::activeArray.size()));
    p.band.resize(p.count);
    p.filed.resize(p.count);
    for (std::vector<TSplitTable::Where>& at : p.copyBackAt) at.resize(p.count);
    p.table.Attach(w.shiftgrid, p.arenaCapacity);
    p.scan.motion = p.table.MotionData();
    p.failed.store(false, std::memory_order_relaxed);
    p.stopAt.store(-1, std::memory_order_relaxed);
    p.arenaFull.store(false, std::memory_order_relaxed);
    for (int t = 0; t < 2; ++t) {
        p.scanCounts[t] = TScanCounts{};
        std::fill(std::begin(p.touched[t]), std::end(p.touched[t]), -1);
    }
}

// Whether the preparation gave every filed mass's entry the values of a plain mass, so
// that the pass may go on the entries alone.
bool preparedWhole(const Pass& p, const TGrid& grid) {
    return p.plain[0] && p.plain[1] && p.refreshed[0] + p.refreshed[1] == grid.Count();
}

// Ends a pass that ran: sizes the spill areas for the next one, gives back what they did
// not use, and after a failure makes the masses the owners of their entries again.
void closePass(Pass& p, const TGrid& grid) {
    const int used = std::max(p.arenas[0].next - p.arenas[0].begin, p.arenas[1].next - p.arenas[1].begin);
    const int grown = p.arenaFull.load(std::memory_order_relaxed) ? 2 * p.arenaCapacity : p.arenaCapacity;
    p.arenaCapacity = std::min(std::max(grown, 2 * used), 4 * grid.Count() + 4096);
    if (failed(p)) {
        // Moved entries left their owners behind: they come back before anything reads them.
        p.table.RestoreOwners(TMass::activeArray);
        orderByOldEntry(p);
    }
    p.table.CloseArenas(p.arenas[0], p.arenas[1]);
}

// Whether a pass on one thread should work on the table's entries: measured again only
// every few passes, like the two-thread pass's crowding.
bool crowdedForTable(Pass& p, const TGrid& grid, int side) {
    if (p.tablePassesLeft > 0) {
        --p.tablePassesLeft;
    } else {
        p.crowdedForTable = crowdedEnough(measureWork(p, grid, side), grid);
        p.tablePassesLeft = SPARSE_RECHECK_AFTER;
    }
    return p.crowdedForTable;
}

// The whole pass on the caller's thread, in slot order: every column is this thread's,
// so no mass waits, and none can reach beyond its bounds.
void runAlone(Pass& p) {
    const Bounds everyColumn{0, TGrid::SIDE - 1, false};
    for (int s = 0; s < p.count; ++s) {
        if (p.band[s] != NONE && !collideOne(p, 0, s, everyColumn)) return fail(p);
    }
}

}  // namespace

TSplitMassPass::TSplitMassPass() = default;

TSplitMassPass::~TSplitMassPass() = default;

THelperThread& TSplitMassPass::Helper() {
    if (!helper_) helper_ = std::make_unique<THelperThread>();
    return *helper_;
}

bool TSplitMassPass::WorthASecondThread(const TPhysics& w, const TWorldSettings& settings) const {
    return worldAllows(w, settings) && (!state_ || (state_->crowded && state_->skip == 0));
}

bool TSplitMassPass::Run(TPhysics& w, const TWorldSettings& settings, TStepCounters& counters,
                         TScanCounts* scanCounts) {
    if (!worldAllows(w, settings)) return false;
    if (!state_) state_ = std::make_unique<TSplitPassState>();
    Pass& p = *state_;
    TGrid& grid = w.shiftgrid;
    if (p.skip > 0) {
        --p.skip;
        return false;
    }
    if (!p.crowded && p.sparsePassesLeft > 0 && settings.splitMassPassFrom != 0) {
        --p.sparsePassesLeft;
        return false;
    }
    p.reach = reachOf(std::min(p.move, sideOf(w) / SIDE_IN_REACHES - 1));
    p.split = chooseSplit(p, grid, sideOf(w));
    p.crowded = settings.splitMassPassFrom == 0 || crowdedEnough(p.totalWork, grid);
    if (!p.crowded) {
        p.sparsePassesLeft = SPARSE_RECHECK_AFTER;
        return false;
    }
    p.helper = &Helper();
    openPass(p, w, settings, scanCounts);
    p.prepared.store(false, std::memory_order_relaxed);
    p.verdict.store(PENDING, std::memory_order_relaxed);
    p.outran.store(false, std::memory_order_relaxed);
    p.leftEdgeDone.store(0, std::memory_order_relaxed);
    p.rightEdgeDone.store(0, std::memory_order_relaxed);
    for (int t = 0; t < 2; ++t) {
        p.waited[t] = 0;
        p.finished[t].store(false, std::memory_order_relaxed);
    }

    p.callerWaited = {};
    // Forced splitting (the threshold 0) waits for a helper however late it starts.
    const bool forced = settings.splitMassPassFrom == 0;
    const auto began = std::chrono::steady_clock::now();

    THelperThread& second = *p.helper;
    second.Post(secondThread, &p);
    ++counters.helperTasks;
    prepare(p, 0);
    if (!forced && second.TakeBack()) {
        // The helper has not begun in all the time the preparation of a half took: the
        // machine's cores are busy. The pass runs on one thread, as when it cannot go.
        ++counters.takenBack;
        backOffBusy(p);
        return false;
    }
    waitAndNote(p, 0, [&] { return p.prepared.load(std::memory_order_acquire); });
    const bool go = preparedWhole(p, grid);
    if (go) p.table.OpenArenas(p.arenaCapacity, p.arenas[0], p.arenas[1]);
    p.verdict.store(go ? GO : STOP, std::memory_order_release);
    if (go) runAndCopyBack(p, 0);
    if (!second.Idle()) {
        const auto waitBegan = std::chrono::steady_clock::now();
        second.Wait();
        p.callerWaited += std::chrono::steady_clock::now() - waitBegan;
    }
    if (!go) return false;
    if (!forced && waitedLikeABusyMachine(p, std::chrono::steady_clock::now() - began)) {
        backOffBusy(p);
    } else {
        p.busyBackoff = std::max(FIRST_BUSY_BACKOFF, p.busyBackoff / 2);
    }

    ++counters.splitPasses;
    rebalance(p);
    closePass(p, grid);
    adaptMove(p);
    if (!failed(p)) {
        p.backoff = std::max(1, p.backoff / 2);
        addScanCounts(p, scanCounts);
        return true;
    }
    ++counters.redonePasses;
    p.skip = std::max(p.skip, p.backoff);
    p.backoff = std::min(2 * p.backoff, 64);
    restore(p);
    return false;
}

bool TSplitMassPass::RunOnOneThread(TPhysics& w, const TWorldSettings& settings, TStepCounters& counters,
                                    TScanCounts* scanCounts) {
    TGrid& grid = w.shiftgrid;
    if (grid.Count() < settings.tablePassFrom || !tablePassAllowed(w)) return false;
    if (!state_) state_ = std::make_unique<TSplitPassState>();
    Pass& p = *state_;
    if (settings.tablePassFrom != 0 && !crowdedForTable(p, grid, sideOf(w))) return false;
    openPass(p, w, settings, scanCounts);
    // Every column on the first thread's side.
    p.reach = reachOf(FIRST_MOVE);
    p.split = TGrid::SIDE;
    prepare(p, 0);
    prepare(p, 1);
    if (!preparedWhole(p, grid)) return false;
    p.table.OpenArenas(p.arenaCapacity, p.arenas[0], p.arenas[1]);
    runAlone(p);
    if (!failed(p)) copyBack(p, 0);
    closePass(p, grid);
    if (failed(p)) {
        // A run found no room to move to: the caller runs the pass on the masses.
        restore(p);
        return false;
    }
    ++counters.tablePasses;
    addScanCounts(p, scanCounts);
    return true;
}

}  // namespace pliant
