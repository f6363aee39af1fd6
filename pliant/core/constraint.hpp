#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <pliant/core/mass.hpp>
#include <pliant/platform/object.hpp>

namespace pliant {

class TAdvBody;
class TBody;

/// A distance constraint: pulls or pushes two masses toward a rest length. Active
/// while bodies hold activation references on it (`Assign`); an active constraint
/// holds one activation reference on each of its masses.
class TConstraint : public TObject {
public:
    /// Free label for the caller; "Con" from `Create`. The library never reads it.
    std::string name;
    /// The two masses, first and second; either may be none (the constraint then does nothing).
    std::vector<Ref<TMass>> m = std::vector<Ref<TMass>>(2);
    /// The distance the constraint pulls or pushes its masses toward, in world units.
    float restLength = 0.0f;
    /// Share of the length error corrected per relaxation: 0 none, 1 all of it.
    float stiffness = 0.0f;
    /// Activation references held on the constraint (`AddRef` / `SubRef`); active while above 0.
    int refCounter = 0;
    /// Slot in the registry of active constraints, -1 when not registered.
    int aIndex = -1;
    /// Slot of the owning advanced body in the body registry, -1 when none.
    int abID = -1;
    /// Slot in the owning advanced body's constraint table, -1 when none.
    int index = -1;

    /// The registry of active constraints.
    static std::vector<Ref<TConstraint>> activeArray;
    /// High-water mark of `activeArray`: slots at and past it were never used.
    static int activeCount;
    /// Stack of freed slots of `activeArray`, reused before new ones; its first
    /// `freeCount` entries are valid.
    static std::vector<int> freeArray;
    /// Number of valid entries in `freeArray`.
    static int freeCount;

    /// Constraints come from a pool that keeps them together in memory (see TSlotPool):
    /// the relaxation pass walks them in the order they were activated.
    static void* operator new(std::size_t size);
    /// Gives the memory of a constraint back to the pool it came from.
    static void operator delete(void* p, std::size_t size);

    /// A constraint with every field at its construction value (no masses).
    static Ref<TConstraint> New();
    /// An inactive constraint named "Con" between `first` and `second`. A rest length
    /// of 0 or less means the masses' current distance; the stiffness is not clamped
    /// (values above 1 over-relax).
    static Ref<TConstraint> Create(Ref<TMass> first, Ref<TMass> second, float restLength, float stiffness);
    /// Number of active constraints.
    static int CountActive();
    /// Calls `fn` for every active constraint in slot order; its results are ignored.
    static int ApplyToActive(const std::function<int(Ref<TConstraint>)>& fn);

    /// Sets the free label `name`. Returns 0.
    virtual int SetName(const std::string& newName);
    /// The free label `name`.
    virtual std::string GetName();
    /// Lists the constraint in the body's constraint list and takes one activation
    /// reference, unless the body lists it already.
    virtual int Assign(Ref<TBody> body);
    /// Gives back the reference that the body's list holds and unlists the
    /// constraint; nothing if the body does not list it.
    virtual int Free(Ref<TBody> body);
    /// The first mass, or none.
    virtual Ref<TMass> GetMass1();
    /// The second mass, or none.
    virtual Ref<TMass> GetMass2();
    /// Sets the rest length in world units; 0 or less means the masses' current distance
    /// (0 when a mass is missing). Returns 0.
    virtual int SetRestLength(float length);
    /// The rest length in world units.
    virtual float GetRestLength();
    /// Stores the stiffness clamped to 0..1.
    virtual int SetStiffness(float k);
    /// The stiffness: share of the length error corrected per relaxation.
    virtual float GetStiffness();
    /// Direction from the first mass to the second, degrees in -180..180 (clockwise
    /// on screen, since y grows downward).
    virtual float GetAngle();
    /// Current distance between the masses in world units; 0 when a mass is missing.
    virtual float GetLength();
    /// Current length over rest length (above 1: stretched); not finite when the rest
    /// length is 0.
    virtual float GetStress();
    /// 1 while bodies hold activation references on the constraint (it is relaxed), else 0.
    virtual int IsActive();
    /// Slot in the owning advanced body's constraint table, -1 when none.
    virtual int GetIndex();
    /// The advanced body holding the constraint, or none.
    virtual Ref<TAdvBody> GetAdvBody();
    /// Draws the constraint as a line between its masses through the view, in the
    /// caller's colour, alpha and blend.
    virtual int Draw();
    /// One relaxation toward the rest length, shared by weight; frozen masses stay.
    virtual int Satisfy();
    /// Takes one activation reference; the first activates both masses and registers
    /// the constraint (nothing is registered without a current world, which is reported
    /// as NO_WORLD).
    virtual int AddRef();
    /// Gives one activation reference back; the last releases both masses and
    /// unregisters the constraint.
    virtual int SubRef();
};

}  // namespace pliant
