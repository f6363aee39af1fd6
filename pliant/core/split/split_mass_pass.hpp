#pragma once

namespace pliant {

class TPhysics;

/// Registered masses from which a step's mass pass may run on two threads. It does so
/// when the grid is on, every mass and zone involved runs only the library's own code,
/// no event hook is registered, events are discarded, and the masses are crowded enough
/// (about 30 neighbour tests each on average, counting the masses in the cells around
/// each) for the work to outweigh meeting the other thread. The results are those of the
/// one-thread pass, to the bit. Set it above any mass count to keep the step on one
/// thread, or to 0 to split every pass that may be split, crowded or not.
extern int SplitMassPassFrom;

/// True when the step lends work to its helper thread in this world: the machine has
/// two cores or more, the world at least `SplitMassPassFrom` registered masses, and its
/// last mass pass found them crowded enough to share (or the threshold is 0). Grid work
/// done on the helper leaves the table in the other core's cache, which only a shared
/// pass makes up for.
bool WorthASecondThread(const TPhysics& w);

/// How many mass passes ran on two threads, and how many of those were run again on
/// one because a mass was pushed too far across the split to keep the order exact.
struct TSplitPassCounts {
    long split = 0;
    long redone = 0;
};
extern TSplitPassCounts SplitMassPassCounts;

/// Runs one mass pass of the step (bounds, then the grid scan, mass by mass in slot
/// order) on two threads when the world allows it. The world is split between two
/// bands of grid columns, one per thread; a mass near the split is processed by one
/// thread while the other waits, at its place in slot order. Returns false, leaving the
/// world as it was, when the pass did not run: the caller then runs it on one thread.
/// After a pass that had to be run again, a few passes stay on one thread.
bool CollideMassesSplit(TPhysics& w);

}  // namespace pliant
