/*
 * Moves grid entries between cells during a mass pass while the masses stay untouched. An entry is
 * split between the grid's own arrays and `motion_`, which share one index, so each move must
 * write both. `Attach` comes first, as it sets the grid and sizes `motion_`; `RefreshWhole` then
 * loads a mass into its entry, and `Refile` moves entries, sending a full run into the caller's
 * arena. Owners do not travel with entries: after a move, the slot in the motion tells whose entry
 * it is until `CopyBack` or `RestoreOwners` sets the owner again.
 */
#include <pliant/core/split/split_table.hpp>

#include <algorithm>
#include <cstring>

#include <pliant/core/mass.hpp>

namespace pliant {
namespace {

constexpr int CELLS = TGrid::SIDE * TGrid::SIDE;

// Prefetches one array's lines over runs of entries, each line once while the runs come
// in table order, as they do after a rebuild.
struct PrefetchedLines {
    const char* done = nullptr;  // the end of the last run prefetched

    template <class T>
    void Prefetch(const T* data, int begin, int end) {
        const char* from = reinterpret_cast<const char*>(data + begin);
        const char* to = reinterpret_cast<const char*>(data + end);
        if (from < done && done < to) from = done;
        for (const char* at = from; at < to; at += 64) __builtin_prefetch(at, 1);
        done = to;
    }
};

}  // namespace

void TSplitTable::Attach(TGrid& grid, int each) {
    grid_ = &grid;
    // Matches the length `OpenArenas` gives the table for the same `each`, so an index in either
    // arena is valid in `motion_` too: a table of 1000 and areas of 200 need 1400.
    const std::size_t needed = static_cast<std::size_t>(grid.table_.size) + 2 * static_cast<std::size_t>(each);
    if (motion_.size() >= needed) return;
    // Spare capacity, so that the tables of the next passes seldom grow it again.
    if (motion_.capacity() < needed) motion_.reserve(2 * needed);
    motion_.resize(needed);
}

int TSplitTable::RefreshWhole(const TMass& m, int slot) {
    if (m.gridlink.generation != grid_->generation_) return -1;
    // Where the link says, as it almost always is: checked here, where it inlines.
    const TGridLink& link = m.gridlink;
    // The order of the tests matters: the cell is checked before it indexes the spans, and the
    // entry is checked against the run before its owner is read.
    const bool atLink = link.cell >= 0 && link.cell < CELLS && link.entry >= grid_->spans_[link.cell].offset &&
                        link.entry < grid_->spans_[link.cell].offset + grid_->spans_[link.cell].size &&
                        grid_->table_.owner[link.entry] == &m;
    const int index = atLink ? link.entry : grid_->IndexOf(m);
    if (index < 0) return -1;
    grid_->table_.Store(index, m);
    motion_[index] = {m.oldPosX, m.oldPosY, m.mass, m.friction, m.frozen, slot};
    return index;
}

TSplitTable::Entry TSplitTable::Get(int at) const {
    const TGrid::Arrays& t = grid_->table_;
    return {t.x[at], t.y[at], t.radius[at], t.group[at], motion_[at]};
}

// Leaves the owner at `at` as it was, so it may name another mass than the values now there.
void TSplitTable::Set(int at, const Entry& e) {
    TGrid::Arrays& t = grid_->table_;
    t.x[at] = e.x;
    t.y[at] = e.y;
    t.radius[at] = e.radius;
    t.group[at] = e.group;
    motion_[at] = e.motion;
}

void TSplitTable::Shift(int begin, int end, int to) {
    // Most runs are a few entries long: a plain loop beats five library calls.
    TGrid::Arrays& t = grid_->table_;
    if (end - begin <= 16) {
        // Copying upwards is right only because `to` is not above `begin`: each entry is read
        // before it is overwritten.
        for (int k = begin; k < end; ++k) {
            const int at = to + (k - begin);
            t.x[at] = t.x[k];
            t.y[at] = t.y[k];
            t.radius[at] = t.radius[k];
            t.group[at] = t.group[k];
            motion_[at] = motion_[k];
        }
        return;
    }
    const std::size_t n = static_cast<std::size_t>(end - begin);
    // The ranges may overlap, as when `Take` shifts by one, hence memmove and not memcpy.
    for (auto* v : {&t.x, &t.y, &t.radius, &t.group}) std::memmove(v->data() + to, v->data() + begin, n * sizeof(float));
    std::memmove(motion_.data() + to, motion_.data() + begin, n * sizeof(Motion));
}

// For a run at 10 with 4 entries, taking 11 moves 12 and 13 down to 11 and 12, clears the group of
// 13 and leaves size 3.
void TSplitTable::Take(int index, int cell) {
    TGrid::Span& s = grid_->spans_[cell];
    const int last = s.offset + s.size - 1;
    // Closing the gap keeps the rest of the cell in filing order.
    if (index < last) Shift(index + 1, last + 1, index);
    // Group 0 meets nothing, so a vacated entry cannot pass for a neighbour.
    grid_->table_.group[last] = 0.0f;
    --s.size;
}

// The new place must not overlap the old run, and `capacity` must be at least the run's size.
void TSplitTable::MoveRun(int cell, int offset, int capacity) {
    TGrid::Span& s = grid_->spans_[cell];
    TGrid::Arrays& t = grid_->table_;
    for (int k = 0; k < s.size; ++k) Set(offset + k, Get(s.offset + k));
    std::fill(t.group.begin() + offset + s.size, t.group.begin() + offset + capacity, 0.0f);
    std::fill(t.group.begin() + s.offset, t.group.begin() + s.offset + s.size, 0.0f);
    s.offset = offset;
    s.capacity = capacity;
}

void TSplitTable::OpenArenas(int each, Arena& first, Arena& second) {
    const int begin = grid_->table_.size;
    first = Arena{begin, begin, begin + each, 0};
    second = Arena{first.end, first.end, first.end + each, 0};
    grid_->table_.Resize(second.end);
}

int TSplitTable::Refile(int from, int oldCell, int cell, Arena& arena) {
    const TGrid::Span& target = grid_->spans_[cell];
    // Within one cell no room is needed, since `Take` frees an entry before the append.
    const bool full = oldCell != cell && target.size == target.capacity;
    const int capacity = TGrid::Grown(target);
    // Tested before anything is written, so that -1 leaves the table unchanged.
    if (full && arena.end - arena.next < capacity) return -1;
    // Copied out first, because `Take` overwrites this entry or clears its group.
    const Entry moving = Get(from);
    Take(from, oldCell);
    if (full) {
        // `target` refers to the live span, so its old capacity must be counted before `MoveRun`
        // replaces it.
        arena.abandoned += target.capacity;
        MoveRun(cell, arena.next, capacity);
        arena.next += capacity;
    }
    TGrid::Span& s = grid_->spans_[cell];
    const int index = s.offset + s.size++;
    Set(index, moving);
    return index;
}

void TSplitTable::CloseArenas(const Arena& first, const Arena& second) {
    TGrid& g = *grid_;
    g.unused_ += first.abandoned + second.abandoned;
    // The table can only be cut at its end. With areas 1000 to 1200 and 1200 to 1400, filled to
    // 1030 and 1260, it is cut to 1260 and the 170 entries left in the first count as unused. Had
    // the second stayed empty, the cut would be at 1030.
    if (second.next > second.begin) {
        g.unused_ += first.end - first.next;
        g.table_.Resize(second.next);
    } else if (first.next > first.begin) {
        g.table_.Resize(first.next);
    } else {
        g.table_.Resize(first.begin);
    }
    g.ReclaimIfSparse(g.table_.size);
}

int TSplitTable::EntryOfSlot(int slot, int cell, int hint) const {
    if (cell < 0 || cell >= CELLS) return -1;
    const TGrid::Span& s = grid_->spans_[cell];
    // A hint goes stale when `Take` shifts the run; the range test also keeps a hint of -1 from
    // being read.
    if (hint >= s.offset && hint < s.offset + s.size && motion_[hint].slot == slot) return hint;
    for (int k = s.offset; k < s.offset + s.size; ++k) {
        if (motion_[k].slot == slot) return k;
    }
    return -1;
}

void TSplitTable::Prefetch(int firstCell, int endCell) const {
    const TGrid::Arrays& t = grid_->table_;
    // One tracker for each array, as `done` is an address within a single array.
    PrefetchedLines x, y, radius, group, motion;
    for (int c = std::max(firstCell, 0); c < std::min(endCell, CELLS); ++c) {
        const TGrid::Span& s = grid_->spans_[c];
        if (s.size == 0) continue;
        const int end = s.offset + s.size;
        x.Prefetch(t.x.data(), s.offset, end);
        y.Prefetch(t.y.data(), s.offset, end);
        radius.Prefetch(t.radius.data(), s.offset, end);
        group.Prefetch(t.group.data(), s.offset, end);
        motion.Prefetch(motion_.data(), s.offset, end);
    }
}

// Slots without an entry in these cells keep what `at` already held.
void TSplitTable::NoteSlots(int firstCell, int endCell, std::vector<Where>& at) const {
    // Only the runs: the spare capacity between them may hold entries of older filings.
    for (int c = std::max(firstCell, 0); c < std::min(endCell, CELLS); ++c) {
        const TGrid::Span& s = grid_->spans_[c];
        for (int k = s.offset; k < s.offset + s.size; ++k) {
            const int slot = motion_[k].slot;
            if (slot >= 0 && slot < static_cast<int>(at.size())) at[slot] = Where{c, k};
        }
    }
}

void TSplitTable::RestoreOwners(const std::vector<Ref<TMass>>& masses) {
    TGrid::Arrays& t = grid_->table_;
    for (int c = 0; c < CELLS; ++c) {
        const TGrid::Span& s = grid_->spans_[c];
        for (int k = s.offset; k < s.offset + s.size; ++k) {
            const int slot = motion_[k].slot;
            // A slot outside the registry's table gives a null owner rather than leaving a stale
            // one.
            t.owner[k] = slot >= 0 && slot < static_cast<int>(masses.size()) ? masses[slot].get() : nullptr;
        }
    }
}

// `place` is used unchecked, so a default `Where` of -1 must not reach here. Only the positions
// are copied back, not the mass, friction, radius or group.
void TSplitTable::CopyBack(const Where& place, TMass& m) {
    const TGrid::Arrays& t = grid_->table_;
    const Motion& v = motion_[place.entry];
    m.posX = t.x[place.entry];
    m.posY = t.y[place.entry];
    m.oldPosX = v.oldPosX;
    m.oldPosY = v.oldPosY;
    grid_->Link(m, place.cell, place.entry);
    if (m.colGroup != 0.0f) {
        // Cells are numbered gridx * SIDE + gridy; were SIDE 100, cell 305 would give 3 and 5.
        m.gridx = place.cell / TGrid::SIDE;
        m.gridy = place.cell % TGrid::SIDE;
    }
}

}  // namespace pliant
