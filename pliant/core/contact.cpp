#include <pliant/core/detail/contact.hpp>

#include <pliant/events/col_event.hpp>

namespace pliant {
namespace {

// Moves the previous position of a mass by its tangential velocity, scaled so that
// at most `budget` of it is taken away.
template <class Side>
void applySingleFriction(Side& mass, float tx, float ty, float budget) {
    const float tl = std::sqrt(tx * tx + ty * ty);
    if (budget < tl) {
        const float share = budget / tl;
        mass.oldPosX = mass.oldPosX + tx * share;
        mass.oldPosY = mass.oldPosY + ty * share;
    } else {
        mass.oldPosX = mass.oldPosX + tx;
        mass.oldPosY = mass.oldPosY + ty;
    }
}

// The response on two sides that hold their values wherever they are kept: in masses,
// or in the grid's entries.
template <class Side>
bool separate(Side& a, Side& b, float reach, TContactReport& report) {
    const float dx = a.posX - b.posX;
    const float dy = a.posY - b.posY;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float dist = length >= 0.0001f ? length : 0.0001f;
    const float pen = dist - reach;
    if (pen >= 0.0f) return false;  // discs that only touch do not collide
    const float nx = dx / dist;
    const float ny = dy / dist;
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
    report = {(a.posX + b.posX) * 0.5f, (a.posY + b.posY) * 0.5f, -pen, nx, ny};
    return true;
}

}  // namespace

bool SeparateMasses(TMass& a, TMass& b, float reach, TContactReport& report) {
    return separate(a, b, reach, report);
}

bool SeparateSides(TTableSide& a, TTableSide& b, float reach, TContactReport& report) {
    return separate(a, b, reach, report);
}

bool SeparateAndReport(TMass& a, TMass& b, float reach) {
    TContactReport r;
    if (!SeparateMasses(a, b, reach, r)) return false;
    TColEvent::Report(a, &b, r.x, r.y, r.force, TColEvent::MASS_MASS, r.nx, r.ny);
    return true;
}

}  // namespace pliant
