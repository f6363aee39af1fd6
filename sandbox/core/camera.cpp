#include <sandbox/core/camera.hpp>

#include <algorithm>
#include <cmath>

#include <pliant/core/physics.hpp>

namespace sandbox {
namespace {

constexpr float MIN_ZOOM = 0.01f;
constexpr float MAX_ZOOM = 50.0f;
constexpr float DEGREES = 3.14159265358979f / 180.0f;

// A window-space displacement as a world-space one under the camera's rotation and zoom.
void ScreenToWorldDelta(const Camera& c, float dx, float dy, float& wx, float& wy) {
    const float cs = std::cos(c.rotation * DEGREES), sn = std::sin(c.rotation * DEGREES);
    wx = (cs * dx + sn * dy) / c.zoom;
    wy = (-sn * dx + cs * dy) / c.zoom;
}

}  // namespace

void Camera::Fit(const SceneView& view, const Viewport& viewport) {
    centerX = view.centerX;
    centerY = view.centerY;
    rotation = 0.0f;
    const float zx = viewport.width / std::max(view.width, 1.0f);
    const float zy = viewport.height / std::max(view.height, 1.0f);
    zoom = std::clamp(std::min(zx, zy), MIN_ZOOM, MAX_ZOOM);
}

void Camera::Apply(const Viewport& viewport) const {
    // The library centres the view on the window; the viewport's middle lies left of
    // it by half the panel, so the world point shown at the window's middle moves.
    const float shift = (viewport.width - viewport.windowWidth) / 2;
    float wx = 0, wy = 0;
    ScreenToWorldDelta(*this, -shift, 0, wx, wy);
    pliant::TPhysics::SetDrawZoom(zoom);
    pliant::TPhysics::SetDrawRotation(rotation);
    pliant::TPhysics::SetDrawCoords(centerX + wx, centerY + wy);
}

void Camera::PanPixels(float dx, float dy) {
    float wx = 0, wy = 0;
    ScreenToWorldDelta(*this, dx, dy, wx, wy);
    centerX -= wx;
    centerY -= wy;
}

void Camera::ZoomAt(float factor, float x, float y, const Viewport& viewport) {
    if (!(factor > 0) || !std::isfinite(factor)) return;
    Apply(viewport);
    const float beforeX = pliant::TPhysics::SimX(x, y), beforeY = pliant::TPhysics::SimY(x, y);
    zoom = std::clamp(zoom * factor, MIN_ZOOM, MAX_ZOOM);
    Apply(viewport);
    centerX += beforeX - pliant::TPhysics::SimX(x, y);
    centerY += beforeY - pliant::TPhysics::SimY(x, y);
    Apply(viewport);
}

}  // namespace sandbox
