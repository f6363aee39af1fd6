#include <pliant/core/grid.hpp>

#include <algorithm>
#include <cstring>

#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/platform/detail/assert.hpp>

namespace pliant {
namespace {

constexpr int CELLS = TGrid::SIDE * TGrid::SIDE;
// A run that outgrows its capacity moves to the end of the table with at least this much.
constexpr int MIN_RUN = 4;
// Abandoned capacity beyond this share of the table (and this size) is reclaimed.
constexpr int RECLAIM_AT = 4096;

// Whether m's link names a cell of the grid of `generation`: a queued mass that is
// counts as filed there, and leaves its old entry when re-filed.
bool linkedIn(const TMass& m, std::uint64_t generation) {
    return m.gridlink.cell >= 0 && m.gridlink.generation == generation;
}

// Capacity for a run of `count` entries in a rebuilt table: in a step most masses stay
// in their cell, so a little spare capacity for newcomers keeps runs from moving.
// (Written without a branch: empty and filled cells alternate at random.)
int capacityFor(int count) { return count + count / 8 + (count > 0 ? 1 : 0); }

}  // namespace

// The arrays only ever grow: entries past `size` keep whatever they held until a run
// is laid there. Clearing them at each resize would sweep the two-thread pass's spill
// areas through the cache every step, just before the scans need it.
void TGrid::Arrays::Resize(int n) {
    const std::size_t total = static_cast<std::size_t>(n);
    if (owner.size() < total) {
        if (owner.capacity() < total) {
            // Capacity to spare, so that runs moving during the next steps do not reallocate.
            for (auto* v : {&x, &y, &radius, &group}) v->reserve(2 * total);
            owner.reserve(2 * total);
        }
        for (auto* v : {&x, &y, &radius, &group}) v->resize(total);
        owner.resize(total);
    }
    size = n;
}

void TGrid::Arrays::Clear(int begin, int end) {
    std::fill(group.begin() + begin, group.begin() + end, 0.0f);
    std::fill(owner.begin() + begin, owner.begin() + end, nullptr);
}

void TGrid::Arrays::Copy(const Arrays& from, int at, int to) {
    x[to] = from.x[at];
    y[to] = from.y[at];
    radius[to] = from.radius[at];
    group[to] = from.group[at];
    owner[to] = from.owner[at];
}

void TGrid::Arrays::Shift(int begin, int end, int to) {
    // Most runs are a few entries long: a plain loop beats five or six library calls.
    if (end - begin <= 16) {
        for (int k = begin; k < end; ++k) Copy(*this, k, to + (k - begin));
        return;
    }
    const std::size_t n = static_cast<std::size_t>(end - begin);
    for (auto* v : {&x, &y, &radius, &group}) std::memmove(v->data() + to, v->data() + begin, n * sizeof(float));
    std::memmove(owner.data() + to, owner.data() + begin, n * sizeof(TMass*));
}

void TGrid::Arrays::Store(int at, const TMass& m) {
    x[at] = m.posX;
    y[at] = m.posY;
    radius[at] = m.radius;
    group[at] = m.colGroup;
}

void TGrid::Arrays::StoreWithoutPosition(int at, const TMass& m) {
    radius[at] = m.radius;
    group[at] = m.colGroup;
}

TGrid::TGrid() : generation_(++lastGeneration_), spans_(CELLS) { table_.Resize(0); }

namespace {

TGrid* currentGrid() { return TPhysics::world ? &TPhysics::world->shiftgrid : nullptr; }

}  // namespace

bool TGrid::IsFiled(const TMass& m) {
    const TGrid* grid = currentGrid();
    return grid && m.gridlink.cell >= 0 && m.gridlink.generation == grid->generation_;
}

void TGrid::Unlink(TMass& m) {
    if (IsFiled(m)) currentGrid()->Remove(m);
    m.gridlink = TGridLink{};
}

int TGrid::Find(const TMass& m, int cell, int from) const {
    const Span& s = spans_[cell];
    for (int k = std::max(from, 0); k < s.size; ++k) {
        if (table_.owner[s.offset + k] == &m) return k;
    }
    return -1;
}

int TGrid::EntryOf(const TMass& m, int cell, int hint) const {
    if (cell < 0 || cell >= CELLS) return -1;
    const Span& s = spans_[cell];
    if (hint >= s.offset && hint < s.offset + s.size && table_.owner[hint] == &m) return hint;
    const int k = Find(m, cell, 0);
    return k < 0 ? -1 : s.offset + k;
}

int TGrid::IndexOf(const TMass& m) const { return EntryOf(m, m.gridlink.cell, m.gridlink.entry); }

void TGrid::Remove(TMass& m) {
    const int index = IndexOf(m);
    if (index < 0) return;
    Take(index, m.gridlink.cell);
    --filed_;
}

// Inline: the one-thread pass re-files every mass through it, and as a call it cost
// about 1.4% of that step's instructions.
inline void TGrid::Take(int index, int cell) {
    Span& s = spans_[cell];
    const int last = s.offset + s.size - 1;
    // Closing the gap keeps the rest of the cell in filing order.
    if (index < last) table_.Shift(index + 1, last + 1, index);
    // One entry emptied by hand: as a range it took two calls of memset.
    table_.group[last] = 0.0f;
    table_.owner[last] = nullptr;
    --s.size;
}

void TGrid::Place(TMass& m, int cell, int index) {
    if (copyPositions_) {
        table_.Store(index, m);
    } else {
        table_.StoreWithoutPosition(index, m);
    }
    Link(m, cell, index);
}

void TGrid::Link(TMass& m, int cell, int index) {
    table_.owner[index] = &m;
    m.gridlink = TGridLink{cell, index, generation_};
}

int TGrid::Append(TMass& m, int cell) {
    const int index = OpenEntry(cell);
    Place(m, cell, index);
    return index;
}

int TGrid::OpenEntry(int cell) {
    if (spans_[cell].size == spans_[cell].capacity) GrowRun(cell);
    ++filed_;
    return spans_[cell].offset + spans_[cell].size++;
}

int TGrid::Refile(TMass& m, int cell) {
    TGridLink& link = m.gridlink;
    int from = -1;
    if (link.generation == generation_ && link.cell >= 0 && link.cell < CELLS) {
        // In a pass that re-files every mass in slot order, a mass's turn finds it at the
        // head of its cell: the earlier ones have left it and shifted it there, so the
        // place it was filed at is seldom where it is.
        const int head = spans_[link.cell].offset;
        from = spans_[link.cell].size > 0 && table_.owner[head] == &m ? head : IndexOf(m);
    }
    if (from >= 0) {
        const Span& old = spans_[link.cell];
        const int last = old.offset + old.size - 1;
        if (link.cell == cell && from == last) {
            // Unlinking and appending would lay it where it is.
            table_.Store(from, m);
            link.entry = from;
            return from;
        }
        Take(from, link.cell);
        --filed_;
    }
    const int index = OpenEntry(cell);
    table_.Store(index, m);
    Link(m, cell, index);
    return index;
}

int TGrid::Grown(const Span& s) { return std::max(MIN_RUN, 2 * s.capacity); }

void TGrid::GrowRun(int cell) {
    const int capacity = Grown(spans_[cell]);
    const int offset = table_.size;
    table_.Resize(offset + capacity);
    unused_ += spans_[cell].capacity;
    MoveRun(cell, offset, capacity);
    ReclaimIfSparse(offset);
}

void TGrid::ReclaimIfSparse(int size) {
    if (unused_ > RECLAIM_AT && unused_ > size / 2) Rebuild({}, false);
}

void TGrid::MoveRun(int cell, int offset, int capacity) {
    Span& s = spans_[cell];
    for (int k = 0; k < s.size; ++k) table_.Copy(table_, s.offset + k, offset + k);
    table_.Clear(offset + s.size, offset + capacity);
    table_.Clear(s.offset, s.offset + s.size);
    s.offset = offset;
    s.capacity = capacity;
}

void TGrid::Queue(TMass& m, int cell) {
    if (linkedIn(m, generation_)) ++queuedFiled_;
    queued_.push_back({&m, cell});
}

void TGrid::QueueShare::Queue(TMass& m, int cell) {
    PLIANT_ASSERT(used_ < size_);
    if (linkedIn(m, grid_->generation_)) ++filed_;
    grid_->queued_[static_cast<std::size_t>(begin_ + used_++)] = {&m, cell};
}

int TGrid::ShareQueue(int count, int shareSize) {
    sharesBegin_ = static_cast<int>(queued_.size());
    shareSize_ = std::max(shareSize, 1);
    queued_.resize(queued_.size() + static_cast<std::size_t>(count));
    shares_.assign(static_cast<std::size_t>((count + shareSize_ - 1) / shareSize_), Filled{});
    return static_cast<int>(shares_.size());
}

TGrid::QueueShare TGrid::Share(int k) {
    QueueShare share;
    share.grid_ = this;
    share.part_ = k;
    share.begin_ = sharesBegin_ + k * shareSize_;
    share.size_ = std::min(shareSize_, static_cast<int>(queued_.size()) - share.begin_);
    return share;
}

void TGrid::CloseShare(const QueueShare& share) { shares_[static_cast<std::size_t>(share.part_)] = {share.used_, share.filed_}; }

int TGrid::JoinShares() {
    // Each share's masses close up behind the ones before; unused places drop out.
    int end = sharesBegin_;
    for (std::size_t k = 0; k < shares_.size(); ++k) {
        const auto from = queued_.begin() + sharesBegin_ + static_cast<int>(k) * shareSize_;
        if (from != queued_.begin() + end) std::copy(from, from + shares_[k].used, queued_.begin() + end);
        end += shares_[k].used;
        queuedFiled_ += shares_[k].filed;
    }
    queued_.resize(static_cast<std::size_t>(end));
    return end - sharesBegin_;
}

void TGrid::FileQueued(bool copyPositions) {
    if (queued_.empty()) return;
    copyPositions_ = copyPositions;
    if (queued_.size() * 4 < static_cast<std::size_t>(filed_)) {
        // A few masses: re-file them one by one.
        for (const Pending& p : queued_) {
            Unlink(*p.mass);
            Append(*p.mass, p.cell);
        }
    } else {
        Rebuild(queued_, queuedFiled_ == filed_);
    }
    queued_.clear();
    queuedFiled_ = 0;
    copyPositions_ = true;
}

// Lays the table out anew, each cell's run holding first the masses that stay (in
// their order) and then the batch (in batch order): the same lists as unlinking and
// appending the batch one by one, in two sweeps. When the batch holds every filed
// mass (a step re-filing the registry), nothing stays and the old table is not read.
void TGrid::Rebuild(const std::vector<Pending>& batch, bool batchHoldsAll) {
    if (batchHoldsAll) {
        filed_ = 0;
    } else {
        for (const Pending& p : batch) {
            if (!linkedIn(*p.mass, generation_)) continue;
            const int index = IndexOf(*p.mass);
            if (index >= 0) {
                table_.owner[index] = nullptr;
                --filed_;
            }
            p.mass->gridlink = TGridLink{};
        }
    }
    counts_.assign(CELLS, 0);
    if (filed_ > 0) {
        for (int c = 0; c < CELLS; ++c) {
            const Span& s = spans_[c];
            for (int k = s.offset; k < s.offset + s.size; ++k) counts_[c] += table_.owner[k] != nullptr;
        }
    }
    for (const Pending& p : batch) ++counts_[p.cell];

    // counts_ turns into each run's write position.
    std::vector<Span>& runs = spareSpans_;
    int total = 0;
    for (int c = 0; c < CELLS; ++c) {
        runs[c] = Span{total, 0, capacityFor(counts_[c])};
        counts_[c] = total;
        total += runs[c].capacity;
    }
    spare_.Resize(total);
    // Every entry empty at first, in two sweeps rather than one small fill per run.
    spare_.Clear(0, total);

    if (filed_ > 0) {
        for (int c = 0; c < CELLS; ++c) {
            const Span& s = spans_[c];
            for (int k = s.offset; k < s.offset + s.size; ++k) {
                TMass* m = table_.owner[k];
                if (!m) continue;
                const int to = counts_[c]++;
                spare_.Copy(table_, k, to);
                m->gridlink.entry = to;
            }
        }
    }
    std::swap(table_, spare_);
    for (const Pending& p : batch) {
        // A mass queued twice keeps its first place. Only the entries laid so far are
        // read: the rest of the table still holds an older filing.
        const TGridLink& link = p.mass->gridlink;
        const bool laid = link.generation == generation_ && link.cell >= 0 && link.cell < CELLS &&
                          link.entry >= runs[link.cell].offset && link.entry < counts_[link.cell];
        if (laid && table_.owner[link.entry] == p.mass) continue;
        Place(*p.mass, p.cell, counts_[p.cell]++);
        ++filed_;
    }
    for (int c = 0; c < CELLS; ++c) runs[c].size = counts_[c] - runs[c].offset;
    spans_.swap(runs);
    unused_ = 0;
}

int TGrid::Refresh(const TMass& m) {
    if (m.gridlink.generation != generation_) return -1;
    const int index = IndexOf(m);
    if (index >= 0) table_.Store(index, m);
    return index;
}

void TGrid::Refresh(int index) { table_.Store(index, *table_.owner[index]); }

std::vector<TMass*> TGrid::List(int gx, int gy) const {
    const Span& s = spans_[CellAt(gx, gy)];
    return std::vector<TMass*>(table_.owner.begin() + s.offset, table_.owner.begin() + s.offset + s.size);
}

void TGrid::SaveState(State& into) const {
    into.generation = generation_;
    into.spans = spans_;
    into.table = table_;
    into.filed = filed_;
    into.unused = unused_;
    into.queued = queued_;
    into.queuedFiled = queuedFiled_;
    into.copyPositions = copyPositions_;
}

void TGrid::RestoreState(const State& from) {
    // The masses' links name this grid's generation; another grid's cells would not be theirs.
    PLIANT_ASSERT(from.generation == generation_);
    spans_ = from.spans;
    table_ = from.table;
    filed_ = from.filed;
    unused_ = from.unused;
    queued_ = from.queued;
    queuedFiled_ = from.queuedFiled;
    copyPositions_ = from.copyPositions;
}

std::size_t TGrid::State::Bytes() const {
    const auto bytes = [](const auto& v) { return v.capacity() * sizeof(v[0]); };
    return bytes(spans) + bytes(table.x) + bytes(table.y) + bytes(table.radius) + bytes(table.group) +
           bytes(table.owner) + bytes(queued);
}

}  // namespace pliant
