#include <pliant/zones/zone.hpp>

#include <pliant/core/physics.hpp>
#include <pliant/platform/gfx.hpp>

namespace pliant {

namespace {

// The caller's channel tinted by a zone factor, truncated; a factor read from a file
// may be anything, so the product is bounded before it becomes an integer.
int Tint(int channel, float factor) {
    const float v = static_cast<float>(channel) * factor;
    if (!(v > 0.0f)) return 0;
    if (v >= 255.0f) return 255;
    return static_cast<int>(v);
}

}  // namespace

int TZone::Draw() {
    // An inert style draws nothing, picture included.
    if (style < LINE || style > HOLE) return 0;
    const int savedBlend = gfx::GetBlend();
    const float savedRotation = gfx::GetRotation();
    int r, g, b;
    gfx::GetColor(r, g, b);
    const float savedAlpha = gfx::GetAlpha();
    float savedScaleX, savedScaleY;
    gfx::GetScale(savedScaleX, savedScaleY);

    gfx::SetBlend(blend);
    gfx::SetColor(Tint(r, red), Tint(g, green), Tint(b, blue));
    gfx::SetAlpha(savedAlpha * alpha);
    if (image) {
        gfx::SetRotation(angle);
        gfx::SetScale(scaleX * imgScaleX, scaleY * imgScaleY);
        TPhysics::DrawImage(image, offsetX, offsetY, 0);
    } else {
        gfx::SetRotation(0.0f);
        gfx::SetScale(1.0f, 1.0f);
        const int n = static_cast<int>(area.size() / 2);
        if (style == FILL) {
            TPhysics::DrawPoly(area, offsetX, offsetY);
        } else if (n >= 2) {
            const float* v = area.data();
            for (int k = 0; k + 1 < n; ++k)
                TPhysics::DrawLine(v[2 * k] + offsetX, v[2 * k + 1] + offsetY, v[2 * k + 2] + offsetX,
                                   v[2 * k + 3] + offsetY);
            if (style != LINE)
                TPhysics::DrawLine(v[2 * n - 2] + offsetX, v[2 * n - 1] + offsetY, v[0] + offsetX, v[1] + offsetY);
        }
    }

    gfx::SetBlend(savedBlend);
    gfx::SetColor(r, g, b);
    gfx::SetAlpha(savedAlpha);
    gfx::SetScale(savedScaleX, savedScaleY);
    gfx::SetRotation(savedRotation);
    return 0;
}

int TZone::DrawQuadTree(int solid) {
    // Held: the backend may rebuild the zone's tree while it draws.
    if (const Ref<TQuadTree> tree = quadTree) tree->Draw(offsetX, offsetY, solid);
    return 0;
}

}  // namespace pliant
