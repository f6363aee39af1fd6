#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <pliant/platform/object.hpp>

namespace pliant {

class TMass;

/// A mass's place in the grid: its cell, and where its entry was when it was filed
/// (entries shift when others leave the cell, so that is a hint, checked before use).
/// The place is followed only while `generation` names the grid of the current world;
/// a place in the grid of a replaced or freed world is stale and is forgotten.
struct TGridLink {
    /// Cell number the mass is filed in (`TGrid::CellAt`), -1 when not filed.
    int cell = -1;
    /// Table entry the mass had when filed: a hint, checked before use; -1 when not filed.
    int entry = -1;
    /// Generation of the grid the place belongs to; 0 names no grid.
    std::uint64_t generation = 0;
};

/// The world's spatial grid: SIDE x SIDE cells, of which the world uses the first
/// `gridsize` per side. Each cell lists its masses in filing order, as a run of
/// entries in one shared table, the runs ordered column by column: a neighbourhood
/// scan reads a few short runs that lie close together, never chasing pointers. Each
/// entry keeps a copy of what the scan tests (position, radius, group) beside the
/// mass it stands for, one array per field, so that the scan rejects most neighbours
/// several at a time without touching them. The entries of a run's spare capacity past
/// its masses hold group 0, which nothing collides with, so a scan may read on through
/// the spare capacity into the run that follows.
class TGrid {
public:
    /// Cells per side of the grid's storage; a world uses the first `gridsize` of them.
    static constexpr int SIDE = 128;

    /// A cell's run in the table.
    struct Span {
        /// First table entry of the run.
        int offset = 0;
        /// Masses filed in the run.
        int size = 0;
        /// Entries reserved for the run; those past `size` hold group 0.
        int capacity = 0;
    };
    /// The table's arrays, valid until the grid next changes its filing.
    struct View {
        /// Position x copies, one per entry.
        float* x;
        /// Position y copies, one per entry.
        float* y;
        /// Radius copies, one per entry.
        const float* radius;
        /// Collision group copies, one per entry (0 in spare capacity).
        const float* group;
        /// The mass each entry stands for; null in spare capacity.
        TMass* const* owner;
    };

    /// A grid of empty cells with a generation of its own.
    TGrid();
    TGrid(const TGrid&) = delete;
    TGrid& operator=(const TGrid&) = delete;

    /// The cell number of column gx, row gy (both in 0 .. SIDE - 1).
    static int CellAt(int gx, int gy) { return gx * SIDE + gy; }
    /// Cell index of the world coordinate `v` at `ratio` cells per unit: floor(v *
    /// ratio) clamped to 0 .. side - 1 (non-finite values land in a border cell).
    static int CellIndex(float v, float ratio, int side) {
        const float cell = v * ratio;
        // Clamped before converting: a float outside int's range (or NaN) has no
        // integer. Below 0 the floor is negative and clamps to 0; from side - 1 on it
        // clamps to side - 1; in between, truncation is the floor.
        if (!(cell >= 0.0f)) return 0;
        if (cell >= static_cast<float>(side - 1)) return side - 1;
        return static_cast<int>(cell);
    }

    /// True when `m` is filed in the current world's grid, the only one mass links are
    /// followed into.
    static bool IsFiled(const TMass& m);
    /// Takes `m` out of its cell if it is filed in the current world's grid; a stale or
    /// missing place is only cleared. Never touches any other grid.
    static void Unlink(TMass& m);

    /// Appends `m` at the end of `cell`; this must be the current world's grid and `m`
    /// must not be filed in it. Returns the entry's index.
    int Append(TMass& m, int cell);

    /// Files `m` at the end of `cell`, first taking it out of its cell here if it is
    /// filed in this grid: the lists that unlinking and appending it would give, in one
    /// step for a mass pass that re-files every mass at its turn. This must be the
    /// current world's grid. Returns the entry's index.
    int Refile(TMass& m, int cell);

    /// Queues `m` to be re-filed in `cell` by the next `FileQueued`; a mass goes into
    /// one batch at most once. Until then `m` keeps its old place, and nothing but
    /// `FileQueued` may touch the grid.
    void Queue(TMass& m, int cell);
    /// A share of the queue that one thread fills while others fill other shares: see
    /// `ShareQueue`.
    class QueueShare {
    public:
        /// As `TGrid::Queue`, into the next place of this share.
        void Queue(TMass& m, int cell);

    private:
        friend class TGrid;
        TGrid* grid_ = nullptr;
        int part_ = 0, begin_ = 0, size_ = 0, used_ = 0, filed_ = 0;
    };
    /// Makes room for `count` more masses at the end of the queue in shares of
    /// `shareSize` places (the last may be shorter), which several threads may fill at
    /// once, each share by one thread: `Share` hands one out, `CloseShare` takes it back
    /// filled, and `JoinShares` then queues what they hold, share after share. Nothing
    /// else may touch the grid in between. Returns the number of shares.
    int ShareQueue(int count, int shareSize);
    /// Share `k` of those `ShareQueue` made, empty.
    QueueShare Share(int k);
    /// Notes what `share` queued; shares apart may be closed by different threads at once.
    void CloseShare(const QueueShare& share);
    /// Ends the shares: what each queued follows what the one before queued. Returns
    /// how many masses they queued.
    int JoinShares();
    /// Re-files the queued masses in queue order, with the result of unlinking and
    /// appending each in turn; re-filing most of the grid at once rebuilds the table
    /// in one sweep instead. With `copyPositions` false the masses' positions are not
    /// read (another thread may be moving them) and their entries' copies of the
    /// position are left for a refresh before any scan.
    void FileQueued(bool copyPositions = true);

    /// Copies m's position, radius and group into its entry. Returns the entry, or -1
    /// when `m` is not filed here.
    int Refresh(const TMass& m);
    /// Copies the values of the mass at entry `index` into the entry.
    void Refresh(int index);
    /// The masses of cell (gx, gy) in filing order.
    std::vector<TMass*> List(int gx, int gy) const;
    /// Number of filed masses.
    int Count() const { return filed_; }
    /// This grid's generation: never shared with another grid, so a value kept from it
    /// tells whether the current world's grid is still the same one.
    std::uint64_t Generation() const { return generation_; }

    /// The run of `cell` (0 .. SIDE * SIDE - 1; not checked).
    const Span& SpanOf(int cell) const { return spans_[cell]; }
    /// Entries in the table: the runs and their spare capacity.
    int TableSize() const { return table_.size; }
    /// The group copy of entry `index` (0 in spare capacity).
    float GroupAt(int index) const { return table_.group[index]; }
    /// The position x copy of entry `index` (not checked).
    float XAt(int index) const { return table_.x[index]; }
    /// The position y copy of entry `index` (not checked).
    float YAt(int index) const { return table_.y[index]; }
    /// The radius copy of entry `index` (not checked).
    float RadiusAt(int index) const { return table_.radius[index]; }
    /// The mass of entry `index` (0 .. TableSize() - 1; not checked), null in spare capacity.
    TMass* OwnerAt(int index) const { return table_.owner[index]; }
    /// The table's arrays, for a scan over the entries; valid until the filing next changes.
    View Table() {
        return {table_.x.data(), table_.y.data(), table_.radius.data(), table_.group.data(), table_.owner.data()};
    }

    /// Where `m` sits in `cell` at or after relative position `from`, else -1.
    int Find(const TMass& m, int cell, int from) const;

    /// Everything a grid has filed, kept apart from it by `SaveState` for a world
    /// snapshot. Its storage is reused by the next save into it.
    class State;
    /// Copies what this grid has filed (its cells, entries and generation) into `into`.
    void SaveState(State& into) const;
    /// Puts back what `SaveState` copied from this same grid. Allocates nothing when
    /// the grid's tables have the sizes they had then.
    void RestoreState(const State& from);

private:
    // The two-thread mass pass works on the table's entries in place (split_table.hpp).
    friend class TSplitTable;

    struct Pending {
        // Left unset when made by the room `ShareQueue` opens, which the shares fill.
        Pending() {}
        Pending(TMass* m, int c) : mass(m), cell(c) {}
        TMass* mass;
        int cell;
    };
    // One array per field; `owner` is null where a mass left during a rebuild, and out
    // of date where the two-thread pass moved entries.
    struct Arrays {
        std::vector<float> x, y, radius, group;
        std::vector<TMass*> owner;
        int size = 0;  // entries in use

        void Resize(int n);
        /// Empties entries begin .. end - 1.
        void Clear(int begin, int end);
        void Copy(const Arrays& from, int at, int to);
        /// Moves entries begin .. end - 1 down to start at `to` (at most `begin`).
        void Shift(int begin, int end, int to);
        void Store(int at, const TMass& m);
        /// Stores all but the position.
        void StoreWithoutPosition(int at, const TMass& m);
    };

    /// The entry of `m`, filed in `cell`, looking first at entry `hint`; -1 when it is
    /// not there.
    int EntryOf(const TMass& m, int cell, int hint) const;
    int IndexOf(const TMass& m) const;
    void Remove(TMass& m);
    /// Closes the gap entry `index` leaves in the run of `cell`.
    void Take(int index, int cell);
    /// Counts one more filed mass and returns the entry it takes at the end of `cell`'s
    /// run, growing the run first when it is full.
    int OpenEntry(int cell);
    /// Moves the run of `cell` to the end of the table with more capacity.
    void GrowRun(int cell);
    /// Moves the run of `cell` to `offset`, with capacity for `capacity` entries.
    void MoveRun(int cell, int offset, int capacity);
    /// The capacity a run gets when it outgrows `s`: twice as much, and a few entries at least.
    static int Grown(const Span& s);
    void Rebuild(const std::vector<Pending>& batch, bool batchHoldsAll);
    /// Lays the table out anew when more than half of its first `size` entries (and more
    /// than a few thousand) is capacity that no run uses any more.
    void ReclaimIfSparse(int size);
    void Place(TMass& m, int cell, int index);
    /// Makes entry `index` of `cell` m's, without storing its values.
    void Link(TMass& m, int cell, int index);

    std::uint64_t generation_;
    std::vector<Span> spans_;
    Arrays table_;
    int filed_ = 0;
    int unused_ = 0;  // table entries that no span covers any more

    std::vector<Pending> queued_;
    int queuedFiled_ = 0;  // how many of them are filed here
    // The shares of the queue being filled: where the first begins, each one's size, and
    // what each queued.
    struct Filled {
        int used = 0, filed = 0;
    };
    int sharesBegin_ = 0, shareSize_ = 0;
    std::vector<Filled> shares_;
    bool copyPositions_ = true;
    // Kept between rebuilds so that a steady world allocates nothing.
    Arrays spare_;
    std::vector<Span> spareSpans_ = std::vector<Span>(SIDE * SIDE);
    std::vector<int> counts_;

    // Generations only name grids apart; a counter never reused keeps a link into a
    // grid that is gone from matching a new grid at the same address.
    static inline std::uint64_t lastGeneration_ = 0;
};

/// What `TGrid::SaveState` copies: the cells, the entries and the generation of one grid.
class TGrid::State {
public:
    /// Bytes of storage the copy holds.
    std::size_t Bytes() const;

private:
    friend class TGrid;
    std::uint64_t generation = 0;
    std::vector<Span> spans;
    Arrays table;
    int filed = 0;
    int unused = 0;
    std::vector<Pending> queued;
    int queuedFiled = 0;
    bool copyPositions = true;
};

}  // namespace pliant
