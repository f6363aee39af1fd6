// The view transform of TPhysics and the world drawing functions. Every drawing
// function leaves the drawing layer's rotation, scale and origin as it found them.

#include <pliant/core/detail/angles.hpp>
#include <pliant/core/constraint.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/platform/gfx.hpp>
#include <pliant/platform/input.hpp>

namespace pliant {

// Maps world coordinates to screen pixels and back, and draws images, shapes, masses and
// constraints through that mapping. The setters store centre, zoom or rotation on the current
// world and rebuild a cached matrix and offset, which the Screen and Sim conversions then read.
// Code that writes those view fields directly must call UpdateTransform before converting or
// drawing. Without a current world, setters and drawing functions do nothing and conversions give
// 0.
int TPhysics::SetDrawCoords(float x, float y) {
    if (!world) return 0;
    world->centerX = x;
    world->centerY = y;
    return UpdateTransform();
}

int TPhysics::SetDrawZoom(float zoom) {
    if (!world) return 0;
    world->drawScale = zoom;
    return UpdateTransform();
}

int TPhysics::SetDrawRotation(float degrees) {
    if (!world) return 0;
    world->drawRot = degrees;
    return UpdateTransform();
}

// Picks the offsets so that the view's centre lands mid-screen. With zoom 2, no rotation, centre
// (100, 50) and an 800 by 600 screen, both offsets are 200, and the centre maps to (400, 300). The
// screen size is read only here, so a resize shows after the next call.
int TPhysics::UpdateTransform() {
    if (!world) return 0;
    TPhysics& w = *world;
    w.drawIX = CosDeg(w.drawRot) * w.drawScale;
    w.drawIY = -SinDeg(w.drawRot) * w.drawScale;
    w.drawJX = SinDeg(w.drawRot) * w.drawScale;
    w.drawJY = CosDeg(w.drawRot) * w.drawScale;
    // Uses the matrix entries just set, so it must follow them.
    w.drawOffsetX = (-w.centerX * w.drawIX - w.centerY * w.drawIY) + static_cast<float>(gfx::GraphicsWidth()) * 0.5f;
    w.drawOffsetY = (-w.centerX * w.drawJX - w.centerY * w.drawJY) + static_cast<float>(gfx::GraphicsHeight()) * 0.5f;
    return 0;
}

float TPhysics::ScreenX(float x, float y) {
    // 0 is also a valid pixel position, so the result alone does not reveal a missing world.
    if (!world) return 0.0f;
    return world->drawOffsetX + x * world->drawIX + y * world->drawIY;
}

float TPhysics::ScreenY(float x, float y) {
    if (!world) return 0.0f;
    return world->drawOffsetY + x * world->drawJX + y * world->drawJY;
}

// The matrix is a rotation scaled by drawScale: its inverse is its transpose divided
// by drawScale squared.
float TPhysics::SimX(float x, float y) {
    if (!world) return 0.0f;
    const TPhysics& w = *world;
    // Needs a nonzero drawScale. The minus stands in for the transpose's drawJX, which equals
    // -drawIY.
    return ((x - w.drawOffsetX) * w.drawIX - (y - w.drawOffsetY) * w.drawIY) / (w.drawScale * w.drawScale);
}

float TPhysics::SimY(float x, float y) {
    if (!world) return 0.0f;
    const TPhysics& w = *world;
    return (-(x - w.drawOffsetX) * w.drawJX + (y - w.drawOffsetY) * w.drawJY) / (w.drawScale * w.drawScale);
}

// Passes both mouse coordinates because, in a rotated view, world x depends on each of them.
float TPhysics::MouseX() {
    return SimX(static_cast<float>(input::MouseX()), static_cast<float>(input::MouseY()));
}

float TPhysics::MouseY() {
    return SimY(static_cast<float>(input::MouseX()), static_cast<float>(input::MouseY()));
}

int TPhysics::DrawImage(Ref<TImage> image, float x, float y, int frame) {
    if (!world) return 0;
    float sx, sy;
    gfx::GetScale(sx, sy);
    const float r = gfx::GetRotation();
    // The view's scale multiplies the caller's: zoom 2 with a caller scale of 1.5 draws at 3.
    gfx::SetScale(world->drawScale * sx, world->drawScale * sy);
    gfx::SetRotation(r + world->drawRot);
    gfx::DrawImage(image, ScreenX(x, y), ScreenY(x, y), frame);
    gfx::SetScale(sx, sy);
    gfx::SetRotation(r);
    return 0;
}

int TPhysics::DrawPoly(const std::vector<float>& xy, float x, float y) {
    if (!world) return 0;
    float sx, sy, ox, oy;
    gfx::GetScale(sx, sy);
    // Replaces the caller's scale instead of multiplying it as DrawImage does.
    gfx::SetScale(world->drawScale, world->drawScale);
    gfx::GetOrigin(ox, oy);
    // The vertices are relative to (x, y), so the origin moves to that point's screen position, on
    // top of the caller's origin.
    gfx::SetOrigin(ScreenX(x, y) + ox, ScreenY(x, y) + oy);
    const float r = gfx::GetRotation();
    gfx::SetRotation(world->drawRot + r);
    gfx::DrawPoly(xy);
    gfx::SetOrigin(ox, oy);
    gfx::SetRotation(r);
    gfx::SetScale(sx, sy);
    return 0;
}

int TPhysics::DrawLine(float x1, float y1, float x2, float y2) {
    if (!world) return 0;
    gfx::DrawLine(ScreenX(x1, y1), ScreenY(x1, y1), ScreenX(x2, y2), ScreenY(x2, y2), true);
    return 0;
}

int TPhysics::DrawOval(float x, float y, float w, float h) {
    if (!world) return 0;
    const float r = gfx::GetRotation();
    gfx::SetRotation(world->drawRot + r);
    // The size is zoomed by hand here, since the layer's scale is left as the caller set it.
    gfx::DrawOval(ScreenX(x, y), ScreenY(x, y), w * world->drawScale, h * world->drawScale);
    gfx::SetRotation(r);
    return 0;
}

int TPhysics::DrawRect(float x, float y, float w, float h) {
    if (!world) return 0;
    const float r = gfx::GetRotation();
    gfx::SetRotation(world->drawRot + r);
    gfx::DrawRect(ScreenX(x, y), ScreenY(x, y), w * world->drawScale, h * world->drawScale);
    gfx::SetRotation(r);
    return 0;
}

int TMass::Draw() {
    // A circle looks the same however the caller's rotation stands.
    const float r = gfx::GetRotation();
    gfx::SetRotation(0.0f);
    // Passes the bounding box's corner, which ScreenX and ScreenY turn by the view's rotation
    // only; a leftover caller rotation would turn the oval differently from its corner.
    TPhysics::DrawOval(posX - radius, posY - radius, 2.0f * radius, 2.0f * radius);
    gfx::SetRotation(r);
    return 0;
}

int TConstraint::Draw() {
    Ref<TMass> a = GetMass1(), b = GetMass2();
    // A constraint lacking either mass draws nothing.
    if (a && b) TPhysics::DrawLine(a->posX, a->posY, b->posX, b->posY);
    return 0;
}

}  // namespace pliant
