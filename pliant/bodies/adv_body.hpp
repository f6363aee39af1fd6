#pragma once

#include <functional>
#include <vector>

#include <pliant/bodies/body.hpp>

namespace pliant {

/// The soft body with indexed tables of masses, constraints, images and rigs.
/// This is its base: the body registry that every advanced body joins when it is
/// constructed, and the registry walks. The tables and their operations build on it.
class TAdvBody : public TBody {
public:
    /// Slot in the body registry; -1 once the body has been freed (or when it was
    /// constructed without a current world).
    int aIndex = -1;

    /// The registry of advanced bodies.
    static std::vector<Ref<TAdvBody>> activeArray;
    static int activeCount;
    static std::vector<int> freeArray;
    static int freeCount;

    /// An empty body, registered in the body registry.
    static Ref<TAdvBody> New();
    /// Number of registered bodies.
    static int CountAll();
    /// Calls `fn` for every registered body in slot order; its results are ignored.
    static int ApplyToAll(const std::function<int(Ref<TAdvBody>)>& fn);
    /// The body registered in `slot`, or none (any slot number is safe).
    static Ref<TAdvBody> AtSlot(int slot);

protected:
    TAdvBody() = default;
};

}  // namespace pliant
