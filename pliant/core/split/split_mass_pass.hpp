#pragma once

#include <memory>

namespace pliant {

class TPhysics;
class THelperThread;
struct TScanCounts;
struct TSplitPassState;
struct TStepCounters;
struct TWorldSettings;

/// A world's two-thread mass pass and the helper thread the step lends work to, and the
/// same pass on one thread for a large crowd. The scratch and the thread are made on
/// first use and go with the world.
///
/// A mass pass runs on two threads when the grid is on, every mass runs only the
/// library's own code, no event hook is registered, events are discarded, contacts are
/// not tracked, no zone collides, and the masses are crowded enough (about 30 neighbour tests each on
/// average, counting the masses in the cells around each) for the work to outweigh
/// meeting the other thread. The results are those of the one-thread pass, to the bit.
class TSplitMassPass {
public:
    TSplitMassPass();
    ~TSplitMassPass();
    TSplitMassPass(const TSplitMassPass&) = delete;
    TSplitMassPass& operator=(const TSplitMassPass&) = delete;

    /// True when the step should lend work to the helper thread in `w`: the build has
    /// one, the machine has two cores or more, `w` may split its mass pass at all, has
    /// at least `settings.splitMassPassFrom` registered masses, and its last pass found
    /// them crowded enough to share (or the threshold is 0). Grid work done on the
    /// helper leaves the table in the other core's cache, which only a shared pass
    /// makes up for.
    bool WorthASecondThread(const TPhysics& w, const TWorldSettings& settings) const;

    /// Runs one mass pass (bounds, then the grid scan, mass by mass in slot order) on
    /// two threads when `w` allows it, adding the scans' work to `scanCounts` when not
    /// null. Returns false, leaving the world as it was, when the pass did not run:
    /// the caller then runs it on one thread. After a pass that had to be run again, a
    /// few passes stay on one thread.
    bool Run(TPhysics& w, const TWorldSettings& settings, TStepCounters& counters, TScanCounts* scanCounts);

    /// Runs one mass pass on the caller's thread on the grid's entries, as `Run` does on
    /// two: from `settings.tablePassFrom` filed masses, under `Run`'s conditions but for
    /// the second core, the masses' count and the grid's size, and when the masses are
    /// crowded as `Run` requires (or the threshold is 0). Its contacts then find their
    /// partners beside the neighbours just tested, rather than among the masses'
    /// objects, which a large world no longer holds in the caches. Returns false,
    /// leaving the world as it was, when the pass did not run; the caller then runs it
    /// on the masses. The results are the same to the bit.
    bool RunOnOneThread(TPhysics& w, const TWorldSettings& settings, TStepCounters& counters,
                        TScanCounts* scanCounts);

    /// The helper thread, started on first use.
    THelperThread& Helper();

private:
    std::unique_ptr<TSplitPassState> state_;
    std::unique_ptr<THelperThread> helper_;
};

}  // namespace pliant
