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

/// The overlap response of two masses that may overlap: separation by weight,
/// friction, and the contact report. `reach` is the sum of their radii.
void SeparateMasses(TMass& a, TMass& b, float reach);

/// The whole mass-mass response of `TMass::Collide`, without the reference handling of
/// a method call. The cheap rejections come first and inline: in a crowded grid most
/// neighbours are too far apart.
inline void ResolveMassContact(TMass& a, TMass& b) {
    const float reach = a.radius + b.radius;
    if (std::fabs(b.posX - a.posX) > reach || std::fabs(b.posY - a.posY) > reach) return;
    if (a.frozen && b.frozen) return;
    const float dx = a.posX - b.posX;
    const float dy = a.posY - b.posY;
    // Most neighbours within the bounding square still do not overlap. The square
    // root is correctly rounded and so monotonic: when the exact square of the reach
    // is no more than the squared length, the rounded length is no less than the reach
    // and the response would find no overlap. Float products are exact in double.
    if (reach >= 0.0f && static_cast<double>(dx * dx + dy * dy) >= static_cast<double>(reach) * reach) return;
    SeparateMasses(a, b, reach);
}

}  // namespace pliant
