#include <pliant/query/detail/ray.hpp>

#include <cmath>

#include <pliant/zones/zone.hpp>

namespace pliant {
namespace {

float Cross(float ax, float ay, float bx, float by) { return ax * by - ay * bx; }

}  // namespace

bool TRay::Meets(TMass& m, TRayHit& hit) const {
    const float r = m.radius;
    if (!(r >= 0.0f)) return false;
    const float dx = x2 - x1, dy = y2 - y1, fx = x1 - m.posX, fy = y1 - m.posY;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float a = dx * dx + dy * dy, b = fx * dx + fy * dy, c = fx * fx + fy * fy - r * r;
    float t = 0.0f;
    if (c > 0.0f) {
        // Outside: the nearer root of |f + t d|^2 = r^2, t = (-b - sqrt(b^2 - a c)) / a.
        const float disc = b * b - a * c;
        if (!(disc >= 0.0f)) return false;
        t = (-b - std::sqrt(disc)) / a;
        if (!(t >= 0.0f && t <= 1.0f)) return false;
    }
    hit = TRayHit{};
    hit.mass = Ref<TMass>(&m);
    hit.fraction = t;
    hit.x = x1 + dx * t;
    hit.y = y1 + dy * t;
    const float nx = hit.x - m.posX, ny = hit.y - m.posY, nl = std::sqrt(nx * nx + ny * ny);
    // Starting inside, or through a disc of no size, the ray meets no surface to face:
    // the normal points back along the ray.
    if (c > 0.0f && nl > 0.0f) {
        hit.normalX = nx / nl;
        hit.normalY = ny / nl;
    } else {
        hit.normalX = -dx / length;
        hit.normalY = -dy / length;
    }
    return true;
}

bool TRay::Crosses(const TZoneShape& shape, int e, TRayHit& hit) const {
    float ax, ay, bx, by;
    shape.Edge(e, ax, ay, bx, by);
    const float dx = x2 - x1, dy = y2 - y1, sx = bx - ax, sy = by - ay;
    const float denom = Cross(dx, dy, sx, sy);
    if (denom == 0.0f) return false;
    const float t = Cross(ax - x1, ay - y1, sx, sy) / denom;
    const float u = Cross(ax - x1, ay - y1, dx, dy) / denom;
    if (!(t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f)) return false;
    hit = TRayHit{};
    hit.edge = e;
    hit.fraction = t;
    hit.x = x1 + dx * t;
    hit.y = y1 + dy * t;
    const float sl = std::sqrt(sx * sx + sy * sy);
    const float facing = sx * dy - sy * dx > 0.0f ? -1.0f : 1.0f;  // turns (-sy, sx) against the ray
    hit.normalX = -sy / sl * facing;
    hit.normalY = sx / sl * facing;
    return true;
}

bool HitBefore(const TRayHit& a, const TRayHit& b) {
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
    if (!a.mass != !b.mass) return bool(a.mass);
    const int slotA = a.mass ? a.mass->aIndex : a.zone->aIndex, slotB = b.mass ? b.mass->aIndex : b.zone->aIndex;
    if (slotA != slotB) return slotA < slotB;
    return a.edge < b.edge;
}

}  // namespace pliant
