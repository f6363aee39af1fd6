#pragma once

#include <cstddef>
#include <memory>

#include <pliant/platform/object.hpp>

namespace pliant {

struct TSnapshotState;

/// A copy of one world kept in memory: what `TPhysics::Snapshot` takes and
/// `TPhysics::Restore` brings back, for rollback in networked games and an editor's
/// play and stop. It holds every registered mass, constraint, zone and advanced body
/// (so none of them goes while it is kept) with their values, the registries' slots and
/// free stacks, the grid, the bodies' tables and rigs, the event queue with its pair
/// table, the contact tracking (`TContacts`), the next automatic collision group and the
/// constraint lists of the plain bodies (which it does not hold). Take snapshots into the same object
/// again and again: once it has held a world of the same shape, neither taking nor
/// restoring allocates.
class TWorldSnapshot : public TObject {
public:
    /// An empty snapshot; `TPhysics::Snapshot` fills it.
    static Ref<TWorldSnapshot> New();

    /// Empty, holding no world.
    TWorldSnapshot();
    ~TWorldSnapshot() override;

    /// True until a world has been copied into it.
    bool Empty() const;
    /// Bytes of memory the copy holds (the capacity of its tables, not counting the
    /// objects it keeps alive).
    std::size_t Bytes() const;

private:
    friend class TPhysics;
    std::unique_ptr<TSnapshotState> state_;
};

}  // namespace pliant
