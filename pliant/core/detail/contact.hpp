#pragma once

#include <cmath>

#include <pliant/core/mass.hpp>

namespace pliant {

/// The part of a velocity (vx, vy) that runs across a contact normal (nx, ny), where
/// the normal is the separation (dx, dy) divided by its distance clamped from below,
/// and `length` is the unclamped length of (dx, dy).
///
/// The component along the normal, |v| cos(angle(v) - angle(n)), equals the dot
/// product of v with the unit separation, (v . d) / |d|; written that way it needs no
/// trigonometry and no square root. When the separation vanishes the normal is (0, 0)
/// and the whole velocity is tangential, whatever that component is.
inline void TangentialVelocity(float vx, float vy, float nx, float ny, float dx, float dy, float length,
                               float& tx, float& ty) {
    float vn = length > 0.0f ? (vx * dx + vy * dy) / length : 0.0f;
    tx = vx - nx * vn;
    ty = vy - ny * vn;
}

/// False when discs at (ax, ay) and (bx, by) whose radii add up to `reach` cannot
/// overlap: the response's own rejections, which every caller shares so that all decide
/// alike on the same values.
inline bool MayOverlap(float ax, float ay, float bx, float by, float reach) {
    if (std::fabs(bx - ax) > reach || std::fabs(by - ay) > reach) return false;
    const float dx = ax - bx;
    const float dy = ay - by;
    // Most neighbours within the bounding square still do not overlap. The square
    // root is correctly rounded and so monotonic: when the exact square of the reach
    // is no more than the squared length, the rounded length is no less than the reach
    // and the response would find no overlap. Float products are exact in double.
    return !(reach >= 0.0f && static_cast<double>(dx * dx + dy * dy) >= static_cast<double>(reach) * reach);
}

/// Where and how hard two masses met: the midpoint of their corrected positions, the
/// overlap depth, and the unit normal from the second mass toward the first.
struct TContactReport {
    float x, y, force, nx, ny;
};

/// The overlap response of two masses whose radii add up to `reach`: separation by
/// weight and friction. Returns false, changing nothing, when they do not overlap
/// after all; otherwise fills `report` for the contact's event.
bool SeparateMasses(TMass& a, TMass& b, float reach, TContactReport& report);

/// What a contact reads and changes of a mass whose values the two-thread pass keeps in
/// the grid's table (see `TSplitTable`): the entry's position and motion, by reference.
struct TTableSide {
    float& posX;
    float& posY;
    float& oldPosX;
    float& oldPosY;
    float mass;
    float friction;
    int frozen;
};

/// `SeparateMasses` on values kept in the grid's table: the same arithmetic, to the bit.
bool SeparateSides(TTableSide& a, TTableSide& b, float reach, TContactReport& report);

/// `SeparateMasses`, then the contact's collision event. True when they overlapped.
bool SeparateAndReport(TMass& a, TMass& b, float reach);

/// The whole mass-mass response of `TMass::Collide`, without the reference handling
/// of a method call. The cheap rejections come first and inline: in a crowded grid
/// most neighbours are too far apart. (The bounding square is tested on the fields
/// before `MayOverlap` repeats it: the pair loop of the brute-force step runs faster so.)
/// True when they overlapped and were separated.
inline bool ResolveMassContact(TMass& a, TMass& b) {
    const float reach = a.radius + b.radius;
    if (std::fabs(b.posX - a.posX) > reach || std::fabs(b.posY - a.posY) > reach) return false;
    if ((a.frozen && b.frozen) || !MayOverlap(a.posX, a.posY, b.posX, b.posY, reach)) return false;
    return SeparateAndReport(a, b, reach);
}

}  // namespace pliant
