#pragma once

#include <climits>

namespace pliant {

/// How a world's step may go about its work, beyond the world's own fields. None of
/// these settings but `autoGridSize` changes a result: positions, events and their
/// order are the same to the bit whatever they hold. Read and set them with
/// `TPhysics::GetSettings` and `TPhysics::SetSettings`; a new world starts with these
/// defaults.
struct TWorldSettings {
    /// False in a build without the helper thread (`PLIANT_HELPER_THREAD=OFF`): its step
    /// never starts a second thread, whatever the settings say.
#if defined(PLIANT_NO_HELPER_THREAD)
    static constexpr bool HELPER_THREAD = false;
#else
    static constexpr bool HELPER_THREAD = true;
#endif

    /// Registered masses from which a mass pass may run on two threads (with the grid
    /// on, no event hook, events discarded, contacts not tracked, no colliding zone, and
    /// masses crowded enough to be worth it). `INT_MAX` keeps every pass on one thread;
    /// 0 splits every pass that may be split, crowded or not.
    int splitMassPassFrom = 15000;
    /// Filed masses from which a mass pass that runs on one thread works on the grid's
    /// entries, as the two-thread pass does, rather than on the masses (under the same
    /// conditions but for the second core, and when the masses are crowded): in a crowd
    /// this large, a contact then finds its partner beside the neighbours just tested.
    /// `INT_MAX` never; 0 whenever the conditions allow, crowded or not.
    int tablePassFrom = 70000;
    /// Test eight grid neighbours at a time where the processor can (AVX2); false tests
    /// them one at a time.
    bool wideNeighbourScan = true;
    /// Always run the guarded reference step, as if caller code could run in the middle
    /// of the step: the oracle the fast step is checked against. Slower.
    bool referenceStep = false;
    /// Keep the profile of each step (`TPhysics::GetProfile`): the phases' times and
    /// the step's counts. Off, the step reads no clock and counts nothing.
    bool profile = false;
    /// Let the world choose its grid size from its colliding masses' radii: the most
    /// cells per side (8 .. TPhysics::MAX_GRID) whose cells are as wide as the two
    /// largest radii of masses that can meet together, so that no two masses can
    /// overlap unseen. Fitted when
    /// this is turned on, when `SetGridSize` or `UseShiftedGrid` is called (whose size
    /// it overrules), and when a mass joins the world or takes a radius through
    /// `TMass::SetRadius` too large for the cells (cells only grow then). Off, the size
    /// stays as the program set it, and cells too narrow are reported once through the
    /// diagnostics (GRID_TOO_FINE). This one changes results: the grid size decides
    /// which masses meet.
    bool autoGridSize = false;
};

}  // namespace pliant
