#include <pliant/zones/zone.hpp>

#include <cmath>

#include <pliant/core/mass.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/zones/detail/winding.hpp>

namespace pliant {

class TZone::ResponseCall {
public:
    explicit ResponseCall(TZone& zone) : zone_(zone) { ++zone_.running_.depth; }
    ~ResponseCall() {
        if (--zone_.running_.depth == 0 && !zone_.running_.replaced.empty()) zone_.running_.replaced.clear();
    }
    ResponseCall(const ResponseCall&) = delete;
    ResponseCall& operator=(const ResponseCall&) = delete;

private:
    TZone& zone_;
};

// Runs for every eligible mass against every active zone in every relaxation iteration:
// one pass over the edges finds the nearest outline point and the winding count at once,
// without trigonometry or allocation.
int TZone::Collide(Ref<TMass> mass) {
    // A style outside the four has no tree and never collides.
    if (style < LINE || style > HOLE || !quadTree) return 0;
    const int n = static_cast<int>(area.size() / 2);
    if (n < 2) return 0;

    const float mx = mass->posX, my = mass->posY, r = mass->radius;
    // Outside the root box a LINE, LOOP or FILL zone is more than one radius away from
    // the mass, so only a HOLE needs the exact test there.
    if (!quadTree->Collide(offsetX, offsetY, mx - r, my - r, 2 * r, style == HOLE ? HOLE : 0)) return 0;

    const float* v = area.data();
    const bool closed = style != LINE;
    const bool needInside = style == FILL || style == HOLE;
    // Closed outlines walk their closing edge first, so it wins ties.
    int k = closed ? 0 : 1;
    float px = v[closed ? 2 * n - 2 : 0] + offsetX;
    float py = v[closed ? 2 * n - 1 : 1] + offsetY;
    float best = 1.0e38f, closestX = 0.0f, closestY = 0.0f;
    int winding = 0;
    for (; k < n; ++k) {
        const float qx = v[2 * k] + offsetX, qy = v[2 * k + 1] + offsetY;
        const float ex = qx - px, ey = qy - py;
        float t = ((mx - px) * ex + (my - py) * ey) / (ex * ex + ey * ey);
        if (!(t >= 0.0f)) t = 0.0f;  // also a zero-length edge, where t is undefined
        else if (t > 1.0f) t = 1.0f;
        const float cx = px * (1.0f - t) + qx * t, cy = py * (1.0f - t) + qy * t;
        const float d2 = (mx - cx) * (mx - cx) + (my - cy) * (my - cy);
        if (d2 < best) {
            best = d2;
            closestX = cx;
            closestY = cy;
        }
        if (needInside) winding += WindingDelta(px, py, qx, qy, mx, my);
        px = qx;
        py = qy;
    }

    float dist = std::sqrt(best);
    if (!(dist >= 0.0001f)) dist = 0.0001f;
    const bool inside = winding == 4 || winding == -4;
    // Away from the outline, unless the centre sits in the solid side: then towards it.
    const bool towardOutline = (style == FILL && inside) || (style == HOLE && !inside);
    float nx, ny, depth;
    if (towardOutline) {
        nx = (closestX - mx) / dist;
        ny = (closestY - my) / dist;
        depth = dist + r;
    } else {
        nx = (mx - closestX) / dist;
        ny = (my - closestY) / dist;
        depth = r - dist;
    }
    if (!(depth > 0.0f)) return 0;

    Ref<TZone> self(this);
    {
        const ResponseCall call(*this);
        ColResponse(self, mass, nx, ny, depth);
    }
    TColEvent::Report(*mass, this, closestX, closestY, depth, TColEvent::MASS_ZONE, nx, ny);
    return 0;
}

int TZone::ColDefault(Ref<TZone> zone, Ref<TMass> mass, float nx, float ny, float depth) {
    const float budget = depth * (zone->friction + mass->friction) * 0.5f;
    mass->posX += nx * depth;
    mass->posY += ny * depth;
    const float vx = mass->posX - mass->oldPosX, vy = mass->posY - mass->oldPosY;
    // The motion along the normal: |v| cos(angle between v and n), which is v.n / |n|.
    // A zero normal leaves the whole motion tangential whatever this value is.
    const float nl = std::sqrt(nx * nx + ny * ny);
    const float vn = nl > 0.0f ? (vx * nx + vy * ny) / nl : 0.0f;
    const float tx = vx - nx * vn, ty = vy - ny * vn;
    const float tl = std::sqrt(tx * tx + ty * ty);
    if (budget < tl) {
        mass->posX -= tx * (budget / tl);
        mass->posY -= ty * (budget / tl);
    } else {
        mass->posX -= tx;
        mass->posY -= ty;
    }
    return 0;
}

}  // namespace pliant
