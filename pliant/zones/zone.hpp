#pragma once

#include <functional>
#include <vector>

#include <pliant/platform/object.hpp>

namespace pliant {

class TMass;

/// A static polygonal collider. This is its base: the style constants, the collision
/// group and the zone registry that the simulation step walks. The polygon, its
/// transform, quadtree and collision test build on it.
class TZone : public TObject {
public:
    static constexpr int LINE = 0;
    static constexpr int LOOP = 1;
    static constexpr int FILL = 2;
    static constexpr int HOLE = 3;

    /// 0 collides with nothing; masses of the same group pass through.
    int colGroup = -1;
    /// Slot in the zone registry; -1 while inactive.
    int aIndex = -1;

    /// The registry of active zones.
    static std::vector<Ref<TZone>> activeArray;
    static int activeCount;
    static std::vector<int> freeArray;
    static int freeCount;

    /// Number of active zones.
    static int CountActive();
    /// Calls `fn` for every active zone in slot order; its results are ignored.
    static int ApplyToActive(const std::function<int(Ref<TZone>)>& fn);

    /// Takes a registry slot if the zone has none (none is taken without a world).
    virtual int Activate();
    /// Gives the registry slot back if the zone has one.
    virtual int DeActivate();
    /// Tests `mass` against the zone and responds to a contact. The step calls it for
    /// every active zone whose group lets it meet the mass.
    virtual int Collide(Ref<TMass> mass) = 0;
};

}  // namespace pliant
