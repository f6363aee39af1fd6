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
    std::string name;
    float posX = 0.0f;
    float posY = 0.0f;
    float oldPosX = 0.0f;
    float oldPosY = 0.0f;
    float mass = 0.0f;
    float radius = 0.0f;
    float colGroup = 0.0f;
    float friction = 0.0f;
    int frozen = 0;
    TGridLink gridlink;
    int gridx = 0;
    int gridy = 0;
    int refCounter = 0;
    int aIndex = -1;
    int abID = -1;
    int index = -1;

    /// The registry of active masses (slot table, high-water mark, free stack).
    static std::vector<Ref<TMass>> activeArray;
    static int activeCount;
    static std::vector<int> freeArray;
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
    static void operator delete(void* p, std::size_t size);

    /// An inactive copy, filed nowhere and held by no body, with the same name,
    /// position, velocity, weight, radius, friction, group, frozen flag and `index`.
    virtual Ref<TMass> Copy();
    virtual int SetName(const std::string& newName);
    virtual std::string GetName();
    /// Pushes the mass (unless frozen): the displacement also becomes velocity.
    virtual int Move(float dx, float dy);
    /// Shifts the mass, frozen or not, keeping its velocity.
    virtual int Translate(float dx, float dy);
    /// Places the mass at rest at (x, y), frozen or not.
    virtual int Position(float x, float y);
    virtual float GetPositionX();
    virtual float GetPositionY();
    virtual int GetPosition(float& x, float& y);
    virtual float GetX();
    virtual float GetY();
    virtual int SetMass(float m);
    virtual float GetMass();
    virtual int SetRadius(float r);
    virtual float GetRadius();
    /// Stores the friction clamped to 0..1.
    virtual int SetFriction(float f);
    virtual float GetFriction();
    /// Stops the mass where it is; integration, constraints and mass collisions then
    /// leave it in place (the bounds still apply).
    virtual int Freeze();
    /// Releases a frozen mass at rest.
    virtual int Thaw();
    virtual int IsFrozen();
    /// Ignored on a frozen mass.
    virtual int SetVelocity(float vx, float vy);
    /// Ignored on a frozen mass.
    virtual int AddVelocity(float vx, float vy);
    virtual float GetVelocityX();
    virtual float GetVelocityY();
    virtual float GetVX();
    virtual float GetVY();
    /// The speed: length of the velocity.
    virtual float GetVelocity();
    /// The group truncated toward zero.
    virtual int GetColGroup();
    /// -1 takes the next automatic group; 0 collides with no zone and no mass.
    virtual int SetColGroup(int group);
    virtual int IsActive();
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
