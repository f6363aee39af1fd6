/*
 * Checks that the registries, the grid and the collision events agree with themselves and with one
 * another, changing none of them. Each check returns a message for the first broken rule it meets,
 * or an empty string when all hold. The order matters: counts and offsets are tested before they
 * are used as indexes, the runs before the masses filed in them, and everything else before the
 * grid's copied values. `ValidateWorld` chains the checks, and in a validation build
 * `ValidateAfterStep` prints the failure and aborts.
 */
#include <pliant/core/detail/validate.hpp>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/core/constraint.hpp>
#include <pliant/core/detail/registry.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/zones/zone.hpp>

namespace pliant {
namespace {

std::string num(long long v) { return std::to_string(v); }

// Slot states while a registry is checked.
enum : char { UNSEEN, OCCUPIED, FREE };

// The checks run after every step of the validation build: their working tables are
// kept from one call to the next, so that a steady world still allocates nothing, and
// messages are only written for a failure.
template <class V>
V& scratch() {
    // There is one table for each type V, shared by all callers: a second call with the same V
    // empties what the first is still using. The checks here each take a different type. `clear`
    // keeps the capacity, which is what saves the allocation.
    static V v;
    v.clear();
    return v;
}

// Proves that each slot below `activeCount` is either occupied or listed free exactly once, and
// that the slots above it are empty. With `activeCount` 5 and two distinct free slots, exactly
// three must hold objects.
template <class T>
std::string checkRegistry(const char* name) {
    auto fail = [name](const std::string& what) { return std::string(name) + " registry: " + what; };
    const int active = T::activeCount;
    const int free = T::freeCount;
    if (!Registry<T>::HasStorage()) {
        if (active != 0 || free != 0) {
            return fail("activeCount " + num(active) + " and freeCount " + num(free) + " without storage");
        }
        return {};
    }
    const long long slots = static_cast<long long>(T::activeArray.size());
    // This also rejects a negative `activeCount`, since no `freeCount` could then lie in range.
    // The table size and the loops below rely on both counts being sound.
    if (free < 0 || free > active) {
        return fail("freeCount " + num(free) + " is outside 0 .. activeCount " + num(active));
    }
    // The next slot from the top is written at once, so there must always be one.
    if (active >= slots) return fail("activeCount " + num(active) + " leaves no room in " + num(slots) + " slots");
    // Any slot below the high-water mark may come back to the free list.
    if (static_cast<long long>(T::freeArray.size()) < active) {
        return fail("the free list's " + num(static_cast<long long>(T::freeArray.size())) +
                    " places cannot hold activeCount " + num(active) + " slots");
    }
    for (long long s = active; s < slots; ++s) {
        if (T::activeArray[s]) return fail("slot " + num(s) + " past activeCount " + num(active) + " is occupied");
    }
    std::vector<char>& state = scratch<std::vector<char>>();
    state.resize(static_cast<size_t>(active), UNSEEN);
    int occupied = 0;
    for (int s = 0; s < active; ++s) {
        const T* obj = T::activeArray[s].get();
        // An empty slot stays UNSEEN here; the free list has to account for it, or the sum at the
        // end falls short.
        if (!obj) continue;
        if (obj->aIndex != s) return fail("slot " + num(s) + " holds an object whose aIndex is " + num(obj->aIndex));
        // Masses and constraints are registered by their first activation reference.
        if constexpr (requires { obj->refCounter; }) {
            if (obj->refCounter < 1) {
                return fail("slot " + num(s) + " holds an object whose refCounter is " + num(obj->refCounter));
            }
        }
        state[s] = OCCUPIED;
        ++occupied;
    }
    for (int k = 0; k < free; ++k) {
        const int s = T::freeArray[k];
        // The range test has to come before `state[s]` is read, because a stray slot number would
        // index outside the table.
        if (s < 0 || s >= active) {
            return fail("free list place " + num(k) + " names slot " + num(s) + ", outside 0 .. activeCount " +
                        num(active));
        }
        if (state[s] == OCCUPIED) return fail("free slot " + num(s) + " is occupied");
        if (state[s] == FREE) return fail("slot " + num(s) + " is listed free twice");
        state[s] = FREE;
    }
    // By now the free slots are known to be distinct and empty, so a mismatch means that some
    // empty slot is missing from the free list. With `activeCount` 5, three occupied and one free
    // make 4: one slot is neither used nor available.
    if (occupied + free != active) {
        return fail(num(occupied) + " occupied and " + num(free) + " free slots do not make activeCount " +
                    num(active));
    }
    return {};
}

std::string gridFailure(const std::string& what) { return "grid: " + what; }

// The runs alone: what can be read of any grid, whatever became of its masses.
std::string checkRuns(const TGrid& grid) {
    constexpr int CELLS = TGrid::SIDE * TGrid::SIDE;
    auto& runs = scratch<std::vector<std::pair<int, int>>>();  // offset, cell of every run with capacity
    long long entries = 0;
    for (int c = 0; c < CELLS; ++c) {
        const TGrid::Span& s = grid.SpanOf(c);
        // The room left is found by subtraction, so a huge capacity can't overflow a sum. In a
        // table of 100 entries, a run at offset 90 with capacity 12 fails because 12 exceeds the
        // 10 left. An offset past the end leaves negative room and fails as well.
        if (s.offset < 0 || s.size < 0 || s.size > s.capacity || s.capacity > grid.TableSize() - s.offset) {
            return gridFailure("cell " + num(c) + " has a malformed run (offset " + num(s.offset) + ", size " +
                               num(s.size) + ", capacity " + num(s.capacity) + ")");
        }
        // Runs without capacity own no entries, so their offsets may coincide with another run's
        // and are left out of the overlap test.
        if (s.capacity > 0) runs.emplace_back(s.offset, c);
        entries += s.size;
    }
    std::sort(runs.begin(), runs.end());
    // Once sorted by offset, comparing neighbours is enough to find an overlap. A run at 0 with
    // capacity 8 followed by one at 6 fails, as 8 is greater than 6; one starting at 8 just
    // touches it and passes.
    for (size_t k = 1; k < runs.size(); ++k) {
        const TGrid::Span& before = grid.SpanOf(runs[k - 1].second);
        if (before.offset + before.capacity > runs[k].first) {
            return gridFailure("the runs of cells " + num(runs[k - 1].second) + " and " + num(runs[k].second) +
                               " overlap");
        }
    }
    if (entries != grid.Count()) {
        return gridFailure("the runs hold " + num(entries) + " entries but the grid counts " + num(grid.Count()));
    }
    // Waits until the overlap test has passed: only then does an entry past a run's size belong to
    // that cell alone, and not to another cell's live entries.
    for (int c = 0; c < CELLS; ++c) {
        const TGrid::Span& s = grid.SpanOf(c);
        for (int e = s.offset + s.size; e < s.offset + s.capacity; ++e) {
            // A scan reads on through spare capacity, where only group 0 keeps it from a contact.
            if (grid.GroupAt(e) != 0.0f) {
                return gridFailure("entry " + num(e) + " in the spare capacity of cell " + num(c) + " holds group " +
                                   std::to_string(grid.GroupAt(e)) + ", not 0");
            }
        }
    }
    return {};
}

// The masses of the current world's grid, the only grid that mass links are followed into.
std::string checkFiling(const TGrid& grid) {
    constexpr int CELLS = TGrid::SIDE * TGrid::SIDE;
    auto& filed = scratch<std::vector<std::pair<const TMass*, int>>>();  // mass, entry
    for (int c = 0; c < CELLS; ++c) {
        const TGrid::Span& s = grid.SpanOf(c);
        for (int e = s.offset; e < s.offset + s.size; ++e) {
            const TMass* m = grid.OwnerAt(e);
            auto at = [e, c] { return "entry " + num(e) + " of cell " + num(c); };
            if (!m) return gridFailure(at() + " has no mass");
            // The link's cell number is compared only after `IsFiled` accepts the link.
            if (!TGrid::IsFiled(*m)) {
                return gridFailure("the mass at " + at() + " is not linked to this grid (generation " +
                                   num(static_cast<long long>(m->gridlink.generation)) + ")");
            }
            if (m->gridlink.cell != c) {
                return gridFailure("the mass at " + at() + " is linked to cell " + num(m->gridlink.cell));
            }
            filed.emplace_back(m, e);
        }
    }
    // Ordered by address: std::less orders any two pointers, `<` only those into one array.
    auto byMass = [](const std::pair<const TMass*, int>& a, const std::pair<const TMass*, int>& b) {
        return std::less<const TMass*>()(a.first, b.first);
    };
    // Sorting brings repeated masses together. A mass entered twice in one cell passes the link
    // test above both times, so only this comparison finds it.
    std::sort(filed.begin(), filed.end(), byMass);
    for (size_t k = 1; k < filed.size(); ++k) {
        if (filed[k].first == filed[k - 1].first) {
            return gridFailure("entries " + num(filed[k - 1].second) + " and " + num(filed[k].second) +
                               " hold the same mass");
        }
    }
    // `ValidateGrid` can be called without the registry checks before it, so the count is limited
    // to the table's real length here.
    const int slots = std::min(TMass::activeCount, static_cast<int>(TMass::activeArray.size()));
    for (int s = 0; s < slots; ++s) {
        const TMass* m = TMass::activeArray[s].get();
        // This is the opposite direction: the walk above went from entries to masses, this one
        // goes from registered masses to entries. A mass that isn't filed is in order and is
        // passed over.
        if (!m || !TGrid::IsFiled(*m)) continue;
        // The 0 is only a filler, since `byMass` compares addresses alone. `lower_bound` gives the
        // first mass not ordered before `m`, which may be a different one, hence the second test.
        auto at = std::lower_bound(filed.begin(), filed.end(), std::pair<const TMass*, int>(m, 0), byMass);
        if (at == filed.end() || at->first != m) {
            return gridFailure("the mass in registry slot " + num(s) + " is linked to cell " +
                               num(m->gridlink.cell) + " but is in no run");
        }
    }
    return {};
}

}  // namespace

std::string ValidateRegistries() {
    std::string failure = checkRegistry<TMass>("TMass");
    if (failure.empty()) failure = checkRegistry<TConstraint>("TConstraint");
    if (failure.empty()) failure = checkRegistry<TZone>("TZone");
    if (failure.empty()) failure = checkRegistry<TAdvBody>("TAdvBody");
    return failure;
}

// The runs are checked first because `checkFiling` walks their offsets without testing them again.
std::string ValidateGrid(const TPhysics& w) {
    std::string failure = checkRuns(w.shiftgrid);
    if (failure.empty() && TPhysics::world.get() == &w) failure = checkFiling(w.shiftgrid);
    return failure;
}

// Trusts the offsets and sizes it reads, so `checkRuns` must have passed on this grid. It compares
// position and radius but not the group.
std::string ValidateGridCopies(const TGrid& grid) {
    constexpr int CELLS = TGrid::SIDE * TGrid::SIDE;
    // Compares bits, not values: 0.0 and -0.0 count as different, while a NaN equals a copy with
    // the same bits. With `==` both answers would be reversed.
    auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (int c = 0; c < CELLS; ++c) {
        const TGrid::Span& s = grid.SpanOf(c);
        for (int e = s.offset; e < s.offset + s.size; ++e) {
            const TMass* m = grid.OwnerAt(e);
            // An entry without a mass has nothing to compare with; `checkFiling` is the check that
            // reports it.
            if (!m) continue;
            if (!same(grid.XAt(e), m->posX) || !same(grid.YAt(e), m->posY) || !same(grid.RadiusAt(e), m->radius)) {
                return gridFailure("entry " + num(e) + " of cell " + num(c) + " holds (" + std::to_string(grid.XAt(e)) +
                                   ", " + std::to_string(grid.YAt(e)) + ", radius " +
                                   std::to_string(grid.RadiusAt(e)) + ") but its mass is at (" +
                                   std::to_string(m->posX) + ", " + std::to_string(m->posY) + ", radius " +
                                   std::to_string(m->radius) + ")");
            }
        }
    }
    return {};
}

std::string ValidateEvents() {
    auto fail = [](const std::string& what) { return "events: " + what; };
    const TEventPairs& pairs = TColEvent::eventPairs;
    for (const auto& [pair, event] : pairs) {
        if (!event) return fail("the pair table holds a pair without an event");
        if (!(pair == TEventPair::Of(event->obj1.get(), event->obj2.get()))) {
            return fail("an event of kind " + num(event->id) + " is recorded under a pair other than its objects'");
        }
    }
    const TEventQueue& queue = TColEvent::eventQueue;
    // A read position equal to the size is valid and means that nothing is waiting: with 3 events,
    // 3 passes and 4 fails.
    if (queue.head > queue.events.size()) {
        return fail("the queue's read position " + num(static_cast<long long>(queue.head)) + " is past its " +
                    num(static_cast<long long>(queue.events.size())) + " events");
    }
    // Entries before `head` have been read already and are not examined. The rule runs one way:
    // each waiting event must be in the pair table, but a recorded event need not be queued.
    for (size_t k = queue.head; k < queue.events.size(); ++k) {
        const Ref<TColEvent>& event = queue.events[k];
        if (!event) return fail("queued event " + num(static_cast<long long>(k)) + " is null");
        // Seek and Poll must agree: what is queued is what the pair table returns.
        auto at = pairs.find(TEventPair::Of(event->obj1.get(), event->obj2.get()));
        if (at == pairs.end() || at->second != event) {
            return fail("queued event " + num(static_cast<long long>(k)) + " is not the one recorded for its pair");
        }
    }
    return {};
}

// Registries go first, as the grid check walks the mass table. They and the events are static, so
// they are checked even when there is no world.
std::string ValidateWorld() {
    std::string failure = ValidateRegistries();
    if (failure.empty() && TPhysics::world) failure = ValidateGrid(*TPhysics::world);
    if (failure.empty()) failure = ValidateEvents();
    return failure;
}

#if defined(PLIANT_VALIDATE) && PLIANT_VALIDATE
void ValidateAfterStep(bool gridCopiesCurrent) {
    std::string failure = ValidateWorld();
    // The copies are compared only when the step reports them current, as after a reference step
    // they may lag behind the masses.
    if (failure.empty() && gridCopiesCurrent && TPhysics::world) failure = ValidateGridCopies(TPhysics::world->shiftgrid);
    if (failure.empty()) return;
    std::fprintf(stderr, "pliant: broken invariant after a step: %s\n", failure.c_str());
    // `abort` need not flush open streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}
#endif

}  // namespace pliant
