#include <pliant/core/mass.hpp>

#include <algorithm>
#include <cmath>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/core/contact.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/core/registry.hpp>
#include <pliant/events/col_event.hpp>

namespace pliant {
namespace {

float clampFriction(float f) { return std::max(0.0f, std::min(1.0f, f)); }

float groupFrom(int group) {
    if (group == -1) return static_cast<float>(TPhysics::autoColGroup--);
    return static_cast<float>(group);
}

// Moves the previous position of a mass by its tangential velocity, scaled so that
// at most `budget` of it is taken away.
void applySingleFriction(TMass& mass, float tx, float ty, float budget) {
    float tl = std::sqrt(tx * tx + ty * ty);
    if (budget < tl) {
        float share = budget / tl;
        mass.oldPosX = mass.oldPosX + tx * share;
        mass.oldPosY = mass.oldPosY + ty * share;
    } else {
        mass.oldPosX = mass.oldPosX + tx;
        mass.oldPosY = mass.oldPosY + ty;
    }
}

}  // namespace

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
    return 0;
}

float TMass::GetRadius() { return radius; }

int TMass::SetFriction(float f) {
    friction = clampFriction(f);
    return 0;
}

float TMass::GetFriction() { return friction; }

int TMass::Freeze() {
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

int TMass::GetColGroup() { return static_cast<int>(colGroup); }

int TMass::SetColGroup(int group) {
    colGroup = groupFrom(group);
    return 0;
}

int TMass::IsActive() { return refCounter > 0 ? 1 : 0; }

int TMass::GetIndex() { return index; }

Ref<TAdvBody> TMass::GetAdvBody() { return TAdvBody::AtSlot(abID); }

int TMass::AddRef() {
    if (refCounter == 0 && Registry<TMass>::Take(*this)) AddToGrid();
    ++refCounter;
    return 0;
}

int TMass::AddToGrid() {
    TPhysics* world = TPhysics::world.get();
    if (!world) return 0;
    TGrid::Unlink(*this);
    const int side = std::clamp(world->gridsize, 1, TPhysics::MAX_GRID);
    gridx = TGrid::CellIndex(posX, world->ratiox, side);
    gridy = TGrid::CellIndex(posY, world->ratioy, side);
    TGrid::Append(*this, world->shiftgrid.Cell(gridx, gridy));
    return 0;
}

int TMass::SubRef() {
    if (--refCounter == 0) {
        Ref<TMass> keep(this);
        Registry<TMass>::GiveBack(*this);
        TGrid::Unlink(*this);
    }
    return 0;
}

int TMass::Collide(Ref<TMass> other) {
    if (!other) return 0;
    TMass& a = *this;
    TMass& b = *other;
    if (a.frozen && b.frozen) return 0;
    const float reach = a.radius + b.radius;
    if (std::fabs(b.posX - a.posX) > reach || std::fabs(b.posY - a.posY) > reach) return 0;
    const float dx = a.posX - b.posX;
    const float dy = a.posY - b.posY;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float dist = length >= 0.0001f ? length : 0.0001f;
    const float nx = dx / dist;
    const float ny = dy / dist;
    const float pen = dist - reach;
    if (pen >= 0.0f) return 0;
    // o runs from a toward b; its length is the overlap.
    const float ox = nx * pen;
    const float oy = ny * pen;
    const float budget = -pen * (a.friction + b.friction) * 0.5f;
    float tax, tay, tbx, tby;
    if (b.frozen) {
        a.posX = a.posX - ox;
        a.posY = a.posY - oy;
        TangentialVelocity(a.posX - a.oldPosX, a.posY - a.oldPosY, nx, ny, dx, dy, length, tax, tay);
        applySingleFriction(a, tax, tay, budget);
    } else if (a.frozen) {
        b.posX = b.posX + ox;
        b.posY = b.posY + oy;
        TangentialVelocity(b.posX - b.oldPosX, b.posY - b.oldPosY, nx, ny, dx, dy, length, tbx, tby);
        applySingleFriction(b, tbx, tby, budget);
    } else {
        const float ms = a.mass + b.mass;
        const float shareA = b.mass / ms;
        const float shareB = a.mass / ms;
        a.posX = a.posX - ox * shareA;
        a.posY = a.posY - oy * shareA;
        b.posX = b.posX + ox * shareB;
        b.posY = b.posY + oy * shareB;
        TangentialVelocity(a.posX - a.oldPosX, a.posY - a.oldPosY, nx, ny, dx, dy, length, tax, tay);
        TangentialVelocity(b.posX - b.oldPosX, b.posY - b.oldPosY, nx, ny, dx, dy, length, tbx, tby);
        // Half the difference of the tangential velocities.
        const float rx = tax - (tax + tbx) * 0.5f;
        const float ry = tay - (tay + tby) * 0.5f;
        const float rl = std::sqrt(rx * rx + ry * ry);
        if (budget < rl) {
            const float share = budget / rl;
            a.oldPosX = a.oldPosX + rx * share;
            a.oldPosY = a.oldPosY + ry * share;
            b.oldPosX = b.oldPosX - rx * share;
            b.oldPosY = b.oldPosY - ry * share;
        } else {
            a.oldPosX = a.oldPosX + rx;
            a.oldPosY = a.oldPosY + ry;
            b.oldPosX = b.oldPosX - rx;
            b.oldPosY = b.oldPosY - ry;
        }
    }
    TColEvent::Report(a, &b, (a.posX + b.posX) * 0.5f, (a.posY + b.posY) * 0.5f, -pen, TColEvent::MASS_MASS);
    return 0;
}

}  // namespace pliant
