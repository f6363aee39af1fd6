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
    std::string name;
    std::vector<Ref<TMass>> m = std::vector<Ref<TMass>>(2);
    float restLength = 0.0f;
    float stiffness = 0.0f;
    int refCounter = 0;
    int aIndex = -1;
    int abID = -1;
    int index = -1;

    /// The registry of active constraints.
    static std::vector<Ref<TConstraint>> activeArray;
    static int activeCount;
    static std::vector<int> freeArray;
    static int freeCount;

    /// Constraints come from a pool that keeps them together in memory (see TSlotPool):
    /// the relaxation pass walks them in the order they were activated.
    static void* operator new(std::size_t size);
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

    virtual int SetName(const std::string& newName);
    virtual std::string GetName();
    /// Lists the constraint in the body's constraint list and takes one activation
    /// reference, unless the body lists it already.
    virtual int Assign(Ref<TBody> body);
    /// Gives back the reference that the body's list holds and unlists the
    /// constraint; nothing if the body does not list it.
    virtual int Free(Ref<TBody> body);
    virtual Ref<TMass> GetMass1();
    virtual Ref<TMass> GetMass2();
    /// 0 or less means the masses' current distance.
    virtual int SetRestLength(float length);
    virtual float GetRestLength();
    /// Stores the stiffness clamped to 0..1.
    virtual int SetStiffness(float k);
    virtual float GetStiffness();
    /// Direction from the first mass to the second, degrees in -180..180 (clockwise
    /// on screen, since y grows downward).
    virtual float GetAngle();
    /// Current distance between the masses.
    virtual float GetLength();
    /// Current length over rest length.
    virtual float GetStress();
    virtual int IsActive();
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
