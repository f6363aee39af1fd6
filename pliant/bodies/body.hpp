#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include <pliant/core/constraint.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/platform/object.hpp>

namespace pliant {


/// A named group of constraints. Assigning a constraint to a body (`TConstraint::
/// Assign`) lists it here and takes one activation reference on it; freeing the body
/// gives those references back, which takes the constraints, and the masses only they
/// kept active, out of the simulation.
class TBody : public TObject {
public:
    /// Free label for the caller; the library never reads it.
    std::string name = "Body";
    /// The assigned constraints in assignment order, each holding one activation reference
    /// taken by `TConstraint::Assign`; change it only through `Assign` and `Free`.
    std::list<Ref<TConstraint>> conList;

    /// An empty body named "Body".
    static Ref<TBody> New();

    /// An empty body named "Body", known to world snapshots (which keep its list in
    /// step with the constraints they restore).
    TBody();

    /// Gives back the references of the constraints still assigned.
    ~TBody() override;

    /// Sets the free label `name`. Returns 0.
    virtual int SetName(const std::string& newName);
    /// The free label `name`.
    virtual std::string GetName();
    /// A new list holding the assigned constraints in assignment order; changing it
    /// leaves the body alone.
    virtual std::list<Ref<TConstraint>> GetConstraints();
    /// Gives back one reference per assigned constraint and empties the list. The body
    /// may be used again.
    virtual int Free();
    /// Same as the body's own `Free`.
    virtual int Clear();

    // --- Whole-body motion --------------------------------------------------------
    // Each mass counts by its weight (`TMass::mass`); when the weights do not add up to
    // more than 0, every mass counts alike.

    /// A new list of the body's masses: here each mass of the assigned constraints once,
    /// in the order the list first meets it; an advanced body lists its mass slots.
    virtual std::vector<Ref<TMass>> GetMasses();
    /// Writes the centre of mass in world units into `x` and `y`; untouched for a body
    /// without masses. Returns 0.
    int GetCenterOfMass(float& x, float& y);
    /// Writes the velocity of the centre of mass in world units per step into `vx` and
    /// `vy`; untouched for a body without masses. Returns 0.
    int GetLinearVelocity(float& vx, float& vy);
    /// How far the masses turned about the centre of mass in the last step, in degrees
    /// per step (-180 .. 180), positive clockwise on screen as `TAdvBody::Spin` turns:
    /// exact for a body that moved rigidly. 0 for a body without masses.
    float GetAngularVelocity();
    /// Changes the velocity of the centre of mass by (jx, jy) over the body's weight:
    /// every mass gains that velocity, its share of the impulse by its weight. Frozen
    /// masses stay (the others gain no more for it). Returns 0.
    int ApplyImpulse(float jx, float jy);
    /// A force acting over the coming step, as gravity acts: every mass gains (fx, fy)
    /// over the body's weight in velocity. With the step as the unit of time, this is
    /// the impulse of the same size; call it before each `TPhysics::Update` it should
    /// act in. Returns 0.
    int ApplyForce(float fx, float fy);

protected:
    /// Tag for bodies a snapshot restores through a registry of their own.
    struct Unlisted {};
    /// An empty body that world snapshots do not look for (advanced bodies).
    explicit TBody(Unlisted);

private:
    friend class TPlainBodies;
    // Where the body stands among the plain bodies. A copy of a body is not listed.
    struct Listing {
        Listing() = default;
        Listing(const Listing&) {}
        Listing& operator=(const Listing&) { return *this; }
        std::uint64_t serial = 0;
        std::size_t slot = SIZE_MAX;
    };
    Listing listing_;
};

}  // namespace pliant
