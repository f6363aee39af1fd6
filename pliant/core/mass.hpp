#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <pliant/core/grid.hpp>
#include <pliant/platform/object.hpp>

namespace pliant {

class TAdvBody;

/// A point mass: a disc moved by Verlet integration. Its velocity is not stored; it
/// is the position minus the previous position (world units per step). A mass is
/// simulated only while active, that is while constraints hold activation references
/// on it (`AddRef` / `SubRef`).
class TMass : public TObject {
public:
    /// Free label for the caller; "Mass" from `Create`. The library never reads it.
    std::string name;
    /// Position x in world units.
    float posX = 0.0f;
    /// Position y in world units (y grows downward on screen).
    float posY = 0.0f;
    /// Position x before the last step; posX - oldPosX is the x velocity per step.
    float oldPosX = 0.0f;
    /// Position y before the last step; posY - oldPosY is the y velocity per step.
    float oldPosY = 0.0f;
    /// Weight: shares out each mass contact's separation between the two masses (the
    /// heavier one moves less). Stored as given; two masses of weight 0 must not meet.
    float mass = 0.0f;
    /// Radius of the disc in world units, for mass, zone and bounds contacts. Stored as given.
    float radius = 0.0f;
    /// Collision group, kept as a float: 0 collides with no zone and no mass, and two
    /// masses of the same group never collide. Read it as an int with `GetColGroup`.
    float colGroup = 0.0f;
    /// Friction 0..1 at contacts: 0 slides freely; a contact takes away tangential
    /// velocity up to its depth times the mean friction of the two sides.
    float friction = 0.0f;
    /// 1 when frozen (`Freeze`): integration, constraints and mass contacts leave it in place.
    int frozen = 0;
    /// The mass's place in the world's grid; kept by the library, do not set.
    TGridLink gridlink;
    /// Grid column of the cell the mass was last filed in (0 .. gridsize - 1); kept by the step.
    int gridx = 0;
    /// Grid row of the cell the mass was last filed in (0 .. gridsize - 1); kept by the step.
    int gridy = 0;
    /// Activation references held on the mass (`AddRef` / `SubRef`); active while above 0.
    int refCounter = 0;
    /// Slot in the registry of active masses, -1 when not registered.
    int aIndex = -1;
    /// Slot of the owning advanced body in the body registry, -1 when none.
    int abID = -1;
    /// Slot in the owning advanced body's mass table, -1 when none.
    int index = -1;

    /// The registry of active masses (slot table, high-water mark, free stack).
    static std::vector<Ref<TMass>> activeArray;
    /// High-water mark of `activeArray`: slots at and past it were never used.
    static int activeCount;
    /// Stack of freed slots of `activeArray`, reused before new ones; its first
    /// `freeCount` entries are valid.
    static std::vector<int> freeArray;
    /// Number of valid entries in `freeArray`.
    static int freeCount;

    /// A mass with every field at its construction value.
    static Ref<TMass> New();
    /// A mass at rest at (x, y), named "Mass", inactive. Friction is clamped to 0..1;
    /// a group of -1 takes the next automatic group.
    static Ref<TMass> Create(float x, float y, float mass, float radius, float friction, int group);
    /// Number of active masses.
    static int CountActive();
    /// Calls `fn` for every active mass in slot order; its results are ignored.
    static int ApplyToActive(const std::function<int(Ref<TMass>)>& fn);

    ~TMass() override;

    /// Masses come from a pool that keeps them together in memory (see TSlotPool).
    static void* operator new(std::size_t size);
    /// Gives the memory of a mass back to the pool it came from.
    static void operator delete(void* p, std::size_t size);

    /// An inactive copy, filed nowhere and held by no body, with the same name,
    /// position, velocity, weight, radius, friction, group, frozen flag and `index`.
    virtual Ref<TMass> Copy();
    /// Sets the free label `name`. Returns 0.
    virtual int SetName(const std::string& newName);
    /// The free label `name`.
    virtual std::string GetName();
    /// Pushes the mass (unless frozen): the displacement also becomes velocity.
    virtual int Move(float dx, float dy);
    /// Shifts the mass, frozen or not, keeping its velocity.
    virtual int Translate(float dx, float dy);
    /// Places the mass at rest at (x, y), frozen or not.
    virtual int Position(float x, float y);
    /// Position x in world units.
    virtual float GetPositionX();
    /// Position y in world units.
    virtual float GetPositionY();
    /// Writes the position into `x` and `y`. Returns 0.
    virtual int GetPosition(float& x, float& y);
    /// Position x in world units (same as `GetPositionX`).
    virtual float GetX();
    /// Position y in world units (same as `GetPositionY`).
    virtual float GetY();
    /// Sets the weight, stored as given (not clamped). Returns 0.
    virtual int SetMass(float m);
    /// The weight.
    virtual float GetMass();
    /// Sets the radius in world units, stored as given (not clamped). Returns 0.
    virtual int SetRadius(float r);
    /// The radius in world units.
    virtual float GetRadius();
    /// Stores the friction clamped to 0..1.
    virtual int SetFriction(float f);
    /// The friction, 0..1.
    virtual float GetFriction();
    /// Stops the mass where it is; integration, constraints and mass collisions then
    /// leave it in place (the bounds still apply).
    virtual int Freeze();
    /// Releases a frozen mass at rest.
    virtual int Thaw();
    /// 1 when frozen, else 0.
    virtual int IsFrozen();
    /// Ignored on a frozen mass.
    virtual int SetVelocity(float vx, float vy);
    /// Ignored on a frozen mass.
    virtual int AddVelocity(float vx, float vy);
    /// Velocity x in world units per step: posX - oldPosX.
    virtual float GetVelocityX();
    /// Velocity y in world units per step: posY - oldPosY.
    virtual float GetVelocityY();
    /// Velocity x in world units per step (same as `GetVelocityX`).
    virtual float GetVX();
    /// Velocity y in world units per step (same as `GetVelocityY`).
    virtual float GetVY();
    /// The speed: length of the velocity.
    virtual float GetVelocity();
    /// The group truncated toward zero.
    virtual int GetColGroup();
    /// -1 takes the next automatic group; 0 collides with no zone and no mass.
    virtual int SetColGroup(int group);
    /// 1 while the mass holds activation references (is simulated), else 0.
    virtual int IsActive();
    /// Slot in the owning advanced body's mass table, -1 when none.
    virtual int GetIndex();
    /// The advanced body holding the mass, or none.
    virtual Ref<TAdvBody> GetAdvBody();
    /// Draws the mass as a circle through the view, in the caller's colour, alpha and
    /// blend.
    virtual int Draw();
    /// Takes one activation reference; the first registers the mass and files it in
    /// the grid (nothing is registered or filed without a current world, which is
    /// reported as NO_WORLD).
    virtual int AddRef();
    /// Files the mass in the grid cell of its position, at the end of the cell's list.
    /// Does nothing without a current world.
    virtual int AddToGrid();
    /// Gives one activation reference back; the last unregisters and unfiles the mass.
    virtual int SubRef();
    /// Separates this mass and `other` if they overlap, applies friction and reports
    /// the contact as a collision event.
    virtual int Collide(Ref<TMass> other);
};

}  // namespace pliant
