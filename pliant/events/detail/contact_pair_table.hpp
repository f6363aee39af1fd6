#pragma once

#include <vector>

#include <pliant/events/event_queue.hpp>

namespace pliant {

/// The contact tracking's pair table: for each pair seen in the last step or this one,
/// its record's index in the last step's list and in this step's. Open addressing with
/// linear probing over a power-of-two array that is kept across steps and emptied by
/// moving on a stamp, so steady stepping neither allocates nor sweeps it.
class TContactPairTable {
public:
    /// One pair's indices; -1 where the pair has no record.
    struct Slot {
        TEventPair key;
        int previous = -1;  // in the last step's list
        int current = -1;   // in this step's list
        unsigned stamp = 0;  // the slot is in use when it equals the table's
    };

    /// Forgets every pair.
    void Clear();
    /// The slot of `key`, added with both indices -1 when missing. The reference holds
    /// until the next call (the table may grow).
    Slot& FindOrAdd(TEventPair key);

private:
    void Grow();
    Slot* Probe(TEventPair key);

    std::vector<Slot> slots_;
    unsigned stamp_ = 1;
    int used_ = 0;
};

}  // namespace pliant
