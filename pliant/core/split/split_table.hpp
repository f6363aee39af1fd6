#pragma once

#include <vector>

#include <pliant/core/detail/contact.hpp>
#include <pliant/core/grid.hpp>
#include <pliant/platform/object.hpp>

namespace pliant {

class TMass;

/// The grid's table as the two-thread mass pass works on it. For the length of a pass
/// each filed entry holds all that a contact reads and changes of its mass: the grid's
/// own copies (position, radius, group) and, kept here, the entry's motion. The pass
/// re-files entries rather than masses, and copies them back into the masses at its
/// end, so that a pass that must be run again finds the masses as they were.
///
/// While the pass runs, each thread re-files masses of its own band of columns. A run
/// that outgrows its capacity moves into the thread's spill area (an arena past the end
/// of the table) rather than to the table's end, which both threads would share. Moved
/// entries leave their owner behind, one array fewer to write: each names its mass's
/// registry slot, by which the pass finds it and the copy back makes its mass the owner
/// again.
class TSplitTable {
public:
    /// The rest of what a contact reads and changes of a mass.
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
    /// A thread's spill area past the end of the table.
    struct Arena {
        int begin = 0, next = 0, end = 0;
        int abandoned = 0;  // capacity of the runs moved out
    };

    /// Ties the table to `grid` and sizes its motion for the grid's table and two spill
    /// areas of `each` entries. Before the threads start: nothing may allocate meanwhile.
    void Attach(TGrid& grid, int each);

    /// Copies m's whole values into its entry, `slot` being m's registry slot. Returns
    /// the entry, or -1 when `m` is not filed in the grid.
    int RefreshWhole(const TMass& m, int slot);
    /// Makes two spill areas of `each` entries past the end of the table.
    void OpenArenas(int each, Arena& first, Arena& second);
    /// Moves entry `from` of `oldCell`, with all its values but its owner, to the end of
    /// `cell`, as unlinking and appending its mass would, moving a run that outgrows its
    /// capacity into `arena`. The mass itself is not touched. Touches only the runs of
    /// the two cells and the arena, so that two threads may re-file entries of disjoint
    /// cells at once. Returns the entry's new index, or -1, changing nothing, when the
    /// arena lacks the capacity.
    int Refile(int from, int oldCell, int cell, Arena& arena);
    /// Gives back what the spill areas did not use.
    void CloseArenas(const Arena& first, const Arena& second);

    /// The entry, filed in `cell`, whose motion names `slot`, looking first at entry
    /// `hint`; -1 when it is not there.
    int EntryOfSlot(int slot, int cell, int hint) const;
    /// Prefetches, for writing, the entries of cells first .. end - 1: a thread about
    /// to work on them takes them from the other core's cache ahead of use.
    void Prefetch(int firstCell, int endCell) const;
    /// Notes where each entry of cells first .. end - 1 lies under the slot its motion
    /// names: `at[slot]`, for the slots within `at`.
    void NoteSlots(int firstCell, int endCell, std::vector<Where>& at) const;
    /// Makes the mass in the slot that each entry's motion names its owner again, for
    /// a pass that stopped before `CopyBack`; `masses` is the registry's table.
    void RestoreOwners(const std::vector<Ref<TMass>>& masses);
    /// Copies the entry at `place` back into `m`, makes `m` its owner and links `m` to
    /// it; a mass that collides (group not 0) also takes the entry's cell as its
    /// `gridx` and `gridy`.
    void CopyBack(const Where& place, TMass& m);

    /// The side of entry `k`, for a contact or the bounds.
    TTableSide SideAt(const TGrid::View& t, int k) { return SideOf(t, motion_.data(), k); }
    static TTableSide SideOf(const TGrid::View& t, Motion* motion, int k) {
        Motion& v = motion[k];
        return {t.x[k], t.y[k], v.oldPosX, v.oldPosY, v.mass, v.friction, v.frozen};
    }
    Motion* MotionData() { return motion_.data(); }

private:
    // One entry's values while it moves.
    struct Entry {
        float x, y, radius, group;
        Motion motion;
    };
    Entry Get(int at) const;
    void Set(int at, const Entry& e);
    /// Moves entries begin .. end - 1 down to start at `to` (at most `begin`).
    void Shift(int begin, int end, int to);
    /// Closes the gap entry `index` leaves in the run of `cell`.
    void Take(int index, int cell);
    /// Moves the run of `cell` to `offset`, with capacity for `capacity` entries.
    void MoveRun(int cell, int offset, int capacity);

    TGrid* grid_ = nullptr;
    std::vector<Motion> motion_;
};

}  // namespace pliant
