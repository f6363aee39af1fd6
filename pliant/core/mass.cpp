/*
 * Implements the point mass: its motion, its material values and its time in the simulation.
 * Velocity exists only as the difference between current and previous position, so each mover
 * decides its effect on speed by which of the two it changes. The first AddRef registers the mass,
 * files it in the grid and notes its radius for the grid fit; the SubRef that brings the count
 * back to zero undoes the registration and the filing. Memory comes from a shared pool laid out so
 * that the fields read by contacts share a cache line.
 */
#include <pliant/core/mass.hpp>

#include <algorithm>
#include <cmath>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/core/detail/contact.hpp>
#include <pliant/core/detail/grid_fit.hpp>
#include <pliant/core/grid.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/core/detail/registry.hpp>
#include <pliant/core/detail/slot_pool.hpp>

namespace pliant {
namespace {

// NaN comes out as 1: the comparison with it is false, so min keeps its first argument.
float clampFriction(float f) { return std::max(0.0f, std::min(1.0f, f)); }

// Each -1 uses up one value of a counter that runs downward, so masses given -1 one after another
// get different groups and can collide. Floats hold whole numbers exactly only up to 2^24 in size;
// beyond that, neighbouring groups can round to the same value.
float groupFrom(int group) {
    if (group == -1) return static_cast<float>(TPhysics::autoColGroup--);
    return static_cast<float>(group);
}

}  // namespace

namespace {

// The fields a contact and the step's grid bookkeeping read, posX through the grid
// link, share one cache line: a mass starts that far before a line boundary.
constexpr std::size_t hotLineHeadRoom() {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    constexpr std::size_t offset = offsetof(TMass, posX);
    static_assert(offsetof(TMass, gridlink) + sizeof(TGridLink) - offset <= TSlotPool::LINE);
#pragma GCC diagnostic pop
    // With a LINE of 64 and an offset of 40 this gives 24, which puts posX at byte 64. The outer
    // remainder turns a full line into 0 when posX is already aligned.
    return (TSlotPool::LINE - offset % TSlotPool::LINE) % TSlotPool::LINE;
}
// The head room shifts where the object starts, so it must be a multiple of the type's alignment.
static_assert(hotLineHeadRoom() % alignof(TMass) == 0);

TSlotPool& massPool() {
    // Never destroyed: masses may be released during static destruction.
    static TSlotPool* pool = new TSlotPool(sizeof(TMass), hotLineHeadRoom());
    return *pool;
}

}  // namespace

void* TMass::operator new(std::size_t size) { return massPool().Allocate(size); }

void TMass::operator delete(void* p, std::size_t size) { massPool().Deallocate(p, size); }

Ref<TMass> TMass::New() { return Ref<TMass>(new TMass); }

Ref<TMass> TMass::Create(float x, float y, float mass, float radius, float friction, int group) {
    Ref<TMass> m = New();
    m->name = "Mass";
    m->posX = m->oldPosX = x;
    m->posY = m->oldPosY = y;
    m->mass = mass;
    m->radius = radius;
    m->friction = clampFriction(friction);
    m->colGroup = groupFrom(group);
    return m;
}

int TMass::CountActive() { return Registry<TMass>::Count(); }

int TMass::ApplyToActive(const std::function<int(Ref<TMass>)>& fn) {
    // Calling an empty std::function would throw, so it is skipped.
    if (fn) Registry<TMass>::Walk(fn);
    return 0;
}

TMass::~TMass() {
    // A mass filed by hand and then dropped must not leave its cell pointing at it.
    TGrid::Unlink(*this);
}

Ref<TMass> TMass::Copy() {
    Ref<TMass> c = New();
    c->name = name;
    c->posX = posX;
    c->posY = posY;
    c->oldPosX = oldPosX;
    c->oldPosY = oldPosY;
    c->mass = mass;
    c->radius = radius;
    c->friction = friction;
    // Copied as the stored float, not through groupFrom, which would turn a stored -1 into a new
    // automatic group.
    c->colGroup = colGroup;
    c->frozen = frozen;
    c->index = index;
    return c;
}

int TMass::SetName(const std::string& newName) {
    name = newName;
    return 0;
}

std::string TMass::GetName() { return name; }

// Only the current position changes, so the step is added to the velocity: at 10 with a previous
// position of 9, a move of 2 raises the speed from 1 to 3. Translate shifts both positions and
// leaves the speed alone.
int TMass::Move(float dx, float dy) {
    if (frozen) return 0;
    posX += dx;
    posY += dy;
    return 0;
}

int TMass::Translate(float dx, float dy) {
    posX += dx;
    oldPosX += dx;
    posY += dy;
    oldPosY += dy;
    return 0;
}

int TMass::Position(float x, float y) {
    posX = oldPosX = x;
    posY = oldPosY = y;
    return 0;
}

float TMass::GetPositionX() { return posX; }
float TMass::GetPositionY() { return posY; }

int TMass::GetPosition(float& x, float& y) {
    x = posX;
    y = posY;
    return 0;
}

float TMass::GetX() { return posX; }
float TMass::GetY() { return posY; }

int TMass::SetMass(float m) {
    mass = m;
    return 0;
}

float TMass::GetMass() { return mass; }

int TMass::SetRadius(float r) {
    radius = r;
    // Only a registered mass matters to the grid fit; an inactive one is noted by AddRef when it
    // registers. The radius is stored first because the note may measure all active masses again.
    if (aIndex >= 0 && TPhysics::world) NoteMassRadius(*TPhysics::world, r, colGroup);
    return 0;
}

float TMass::GetRadius() { return radius; }

int TMass::SetFriction(float f) {
    friction = clampFriction(f);
    return 0;
}

float TMass::GetFriction() { return friction; }

int TMass::Freeze() {
    // Bringing the previous position up to the current one drops the velocity, so that Thaw does
    // not release old motion.
    oldPosX = posX;
    oldPosY = posY;
    frozen = 1;
    return 0;
}

int TMass::Thaw() {
    frozen = 0;
    return 0;
}

int TMass::IsFrozen() { return frozen; }

int TMass::SetVelocity(float vx, float vy) {
    if (frozen) return 0;
    // The previous position is placed one step behind: at 10 with a velocity of 2 it becomes 8.
    oldPosX = posX - vx;
    oldPosY = posY - vy;
    return 0;
}

int TMass::AddVelocity(float vx, float vy) {
    if (frozen) return 0;
    oldPosX -= vx;
    oldPosY -= vy;
    return 0;
}

float TMass::GetVelocityX() { return posX - oldPosX; }
float TMass::GetVelocityY() { return posY - oldPosY; }
float TMass::GetVX() { return posX - oldPosX; }
float TMass::GetVY() { return posY - oldPosY; }

float TMass::GetVelocity() {
    float vx = posX - oldPosX;
    float vy = posY - oldPosY;
    return std::sqrt(vx * vx + vy * vy);
}

int TMass::GetColGroup() {
    // The group is kept as a float, and a group near the int range's ends rounds to a
    // float beyond it, where a plain cast is undefined: such values clamp to the
    // range's ends and NaN gives 0 (no collisions). All others truncate toward zero.
    constexpr float LIMIT = 2147483648.0f;  // 2^31
    if (std::isnan(colGroup)) return 0;
    if (colGroup >= LIMIT) return 2147483647;
    // The test is strict because -2^31 itself fits an int, while +2^31 does not. The result is
    // written as a subtraction because 2147483648 is no int literal.
    if (colGroup < -LIMIT) return -2147483647 - 1;
    return static_cast<int>(colGroup);
}

int TMass::SetColGroup(int group) {
    colGroup = groupFrom(group);
    return 0;
}

int TMass::IsActive() { return refCounter > 0 ? 1 : 0; }

int TMass::GetIndex() { return index; }

Ref<TAdvBody> TMass::GetAdvBody() { return TAdvBody::AtSlot(abID); }

int TMass::AddRef() {
    // Registration comes before the radius note, which may measure the registry again and must
    // find this mass there. The count below rises even if Take fails, so each AddRef still pairs
    // with a SubRef.
    if (refCounter == 0 && Registry<TMass>::Take(*this)) {
        AddToGrid();
        if (TPhysics::world) NoteMassRadius(*TPhysics::world, radius, colGroup);
    }
    ++refCounter;
    return 0;
}

int TMass::AddToGrid() {
    if (TPhysics* world = TPhysics::world.get()) world->FileMass(*this);
    return 0;
}

int TMass::SubRef() {
    if (--refCounter == 0) {
        // The registry may hold the last reference; without this one, GiveBack could destroy the
        // mass before Unlink uses it.
        Ref<TMass> keep(this);
        Registry<TMass>::GiveBack(*this);
        TGrid::Unlink(*this);
    }
    return 0;
}

int TMass::Collide(Ref<TMass> other) {
    if (other) ResolveMassContact(*this, *other);
    return 0;
}

}  // namespace pliant
