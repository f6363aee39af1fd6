#pragma once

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
    int cell = -1;
    int entry = -1;
    std::uint64_t generation = 0;
};

/// The world's spatial grid: SIDE x SIDE cells, of which the world uses the first
/// `gridsize` per side. Each cell lists its masses in filing order, as a run of
/// entries in one shared table, the runs ordered column by column: a neighbourhood
/// scan reads a few short runs that lie close together, never chasing pointers. Each
/// entry keeps a copy of what the scan tests (position, radius, group) beside the
/// mass it stands for, one array per field, so that the scan rejects most neighbours
/// several at a time without touching them. The entries of a run's room past its
/// masses hold group 0, which nothing collides with, so a scan may read on through the
/// room into the run that follows.
class TGrid {
public:
    static constexpr int SIDE = 128;

    /// A cell's run in the table.
    struct Span {
        int offset = 0;
        int size = 0;
        int capacity = 0;
    };
    /// The rest of what a contact reads and changes of a mass, kept in the table while a
    /// pass works on the entries instead of the masses (`RefreshWhole`, `CopyBack`).
    struct Motion {
        float oldPosX, oldPosY, mass, friction;
        int frozen;
        int slot;  // the mass's registry slot, by which the pass copies back
    };
    /// Where an entry lies.
    struct Where {
        int cell = -1;
        int entry = -1;
    };
    /// The table's arrays, valid until the grid next changes its filing.
    struct View {
        float* x;
        float* y;
        const float* radius;
        const float* group;
        TMass* const* owner;
        Motion* motion;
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

    /// Queues `m` to be re-filed in `cell` by the next `FileQueued`; a mass goes into
    /// one batch at most once. Until then `m` keeps its old place, and nothing but
    /// `FileQueued` may touch the grid.
    void Queue(TMass& m, int cell);
    /// Re-files the queued masses in queue order, with the result of unlinking and
    /// appending each in turn; re-filing most of the grid at once rebuilds the table
    /// in one sweep instead. With `copyPositions` false the masses' positions are not
    /// read (another thread may be moving them) and their entries' copies of the
    /// position are left for a refresh before any scan.
    void FileQueued(bool copyPositions = true);

    /// Room past the end of the table into which one thread moves the runs that outgrow
    /// their room while another thread re-files masses of other columns (see `Refile`).
    struct Arena {
        int begin = 0, next = 0, end = 0;
        int abandoned = 0;  // room of the runs moved out
    };
    /// Makes room for two arenas of `each` entries past the end of the table. The table
    /// does not move until `CloseArenas`; until then entries that move take their
    /// motion along.
    void OpenArenas(int each, Arena& first, Arena& second);
    /// Moves entry `from` of `oldCell`, with all its values but its owner (which
    /// `CopyBack` puts back), to the end of `cell`, as unlinking and appending its mass
    /// would, taking the room of a run that must move from `arena`. The mass itself is
    /// not touched: its link still names the cell it was filed in, until `CopyBack`.
    /// Touches only the runs of the two cells and the arena, so that two threads may
    /// re-file masses of disjoint cells at once. Returns the entry's new index, or -1,
    /// changing nothing, when the arena lacks the room.
    int Refile(int from, int oldCell, int cell, Arena& arena);
    /// Gives back the room the arenas did not use.
    void CloseArenas(const Arena& first, const Arena& second);

    /// Copies m's position, radius and group into its entry. Returns the entry, or -1
    /// when `m` is not filed here.
    int Refresh(const TMass& m);
    /// Copies the values of the mass at entry `index` into the entry.
    void Refresh(int index);
    /// As `Refresh`, and m's motion too, with `slot`, m's registry slot: the entry then
    /// holds all that a contact reads and changes, and a pass may work on the entries
    /// instead of the masses. Returns the entry, or -1 when `m` is not filed here.
    int RefreshWhole(const TMass& m, int slot);
    /// Asks, with the intent to write, for the entries of cells first .. end - 1: a
    /// thread about to work on them takes them from another core's cache ahead of use.
    void AskForCells(int firstCell, int endCell) const;
    /// Notes where each entry of cells first .. end - 1 lies, under the slot its motion
    /// names (see `RefreshWhole`): `at[slot]`, for the slots within `at`.
    void NoteSlots(int firstCell, int endCell, std::vector<Where>& at) const;
    /// Makes the mass in the slot that the motion of each entry of cells first .. end - 1
    /// names its owner again, `masses` being the registry's table: for a pass that
    /// stopped before `CopyBack`.
    void RestoreOwners(int firstCell, int endCell, const std::vector<Ref<TMass>>& masses);
    /// Copies the position and previous position of the entry at `place` back into `m`,
    /// makes `m` its owner again and links `m` to it; a mass that collides (group not 0)
    /// also takes the entry's cell as its `gridx` and `gridy`. A pass that worked on the
    /// entries ends so, mass by mass.
    void CopyBack(const Where& place, TMass& m);

    /// The masses of cell (gx, gy) in filing order.
    std::vector<TMass*> List(int gx, int gy) const;
    /// Number of filed masses.
    int Count() const { return filed_; }

    const Span& SpanOf(int cell) const { return spans_[cell]; }
    TMass* OwnerAt(int index) const { return table_.owner[index]; }
    View Table() {
        return {table_.x.data(),     table_.y.data(),     table_.radius.data(),
                table_.group.data(), table_.owner.data(), table_.motion.data()};
    }

    /// Where `m` sits in `cell` at or after relative position `from`, else -1.
    int Find(const TMass& m, int cell, int from) const;
    /// The entry, filed in `cell`, whose motion names `slot` (see `RefreshWhole`),
    /// looking first at entry `hint`; -1 when it is not there. While the arenas are open.
    int EntryOfSlot(int slot, int cell, int hint) const;

private:
    struct Pending {
        TMass* mass;
        int cell;
    };
    // One array per field; `owner` is null where a mass left during a rebuild, and out
    // of date where entries moved while the arenas are open.
    struct Arrays {
        // All that one entry holds while the arenas are open.
        struct Entry {
            float x, y, radius, group;
            Motion motion;
        };
        std::vector<float> x, y, radius, group;
        std::vector<TMass*> owner;
        std::vector<Motion> motion;  // current only while a pass works on the entries
        int size = 0;                // entries in use
        // While the arenas are open, for the two-thread pass, which works on the entries:
        // moved entries take their motion along and leave their owner behind (the motion
        // names the mass's slot, by which `CopyBack` or `RestoreOwners` puts it back).
        bool carryMotion = false;

        void Resize(int n);
        /// Empties entries begin .. end - 1.
        void Clear(int begin, int end);
        void Copy(const Arrays& from, int at, int to);
        /// Moves entries begin .. end - 1 down to start at `to` (at most `begin`).
        void Shift(int begin, int end, int to);
        void Store(int at, const TMass& m);
        /// Stores all but the position.
        void StoreWithoutPosition(int at, const TMass& m);
        /// Stores everything, motion too.
        void StoreWhole(int at, const TMass& m, int slot);
        /// Copies the position and previous position at `at` into `m`.
        void CopyInto(int at, TMass& m) const;
        Entry Get(int at) const { return {x[at], y[at], radius[at], group[at], motion[at]}; }
        void Set(int at, const Entry& e);
    };

    /// The entry of `m`, filed in `cell`, looking first at entry `hint`; -1 when it is
    /// not there.
    int EntryOf(const TMass& m, int cell, int hint) const;
    int IndexOf(const TMass& m) const;
    void Remove(TMass& m);
    /// Closes the gap entry `index` leaves in the run of `cell`.
    void Take(int index, int cell);
    void MakeRoom(int cell);
    /// Moves the run of `cell` to `offset`, with room for `room` entries.
    void MoveRun(int cell, int offset, int room);
    /// The room a run gets when it outgrows `s`: twice as much, and a few entries at least.
    static int Grown(const Span& s);
    void Rebuild(const std::vector<Pending>& batch, bool batchHoldsAll);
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
    bool copyPositions_ = true;
    // Kept between rebuilds so that a steady world allocates nothing.
    Arrays spare_;
    std::vector<Span> spareSpans_ = std::vector<Span>(SIDE * SIDE);
    std::vector<int> counts_;

    // Generations only name grids apart; a counter never reused keeps a link into a
    // grid that is gone from matching a new grid at the same address.
    static inline std::uint64_t lastGeneration_ = 0;
};

}  // namespace pliant
