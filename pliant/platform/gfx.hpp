#pragma once

#include <string>
#include <vector>

#include <pliant/platform/image.hpp>
#include <pliant/platform/object.hpp>

// The 2-D drawing layer: one drawing state and a handful of primitives that hand that
// state to a replaceable backend. With no backend set every primitive does nothing, so
// the library runs headless.
//
// Coordinates are window pixels, x to the right, y downward, (0, 0) at the top-left
// corner; pixel (i, j) covers the square from (i, j) to (i + 1, j + 1).
//
// The transform. Rotation r is in degrees and turns clockwise on screen (y points down):
// a point (u, v) is turned to (u cos r - v sin r, u sin r + v cos r). Scale (sx, sy)
// multiplies u and v before the turn. The origin (ox, oy) is added last, to everything.
//   - DrawImage:  image pixel (u, v), measured from the image's handle, lands at
//                 (x, y) + origin + turn(scale(u, v)); rotation and scale act about the handle.
//   - DrawRect, DrawOval: the rectangle's corner offsets (0, 0) .. (w, h) are scaled and
//                 turned about the corner (x, y), then the origin is added. The oval is the
//                 ellipse inscribed in that rectangle.
//   - DrawPoly:   each vertex (u, v) lands at origin + turn(scale(u, v)).
//   - DrawLine, DrawText: only the origin applies; rotation and scale do not. A line's
//                 end points name pixels: it runs between the centres of those pixels.
//                 Text is a fixed pixel font; (x, y) is the top-left of its first line.
//
// Colour (0..255 per channel) and alpha (0..1) tint every primitive. Blend modes, by
// number: 1 masked (no blending; image pixels whose alpha is below 0.5 are not drawn),
// 2 solid (no blending), 3 alpha (source alpha, one minus source alpha), 4 light
// (additive, weighted by alpha), 5 shade (multiplies what is there by the colour, faded
// toward no change by alpha); any other number draws as solid.
/// The 2-D drawing layer: the drawing state and the primitives, drawn through a
/// replaceable backend (none: drawing does nothing). Coordinates are window pixels.
namespace pliant::gfx {

/// Masked: no blending; image pixels whose alpha is below 0.5 are not drawn.
inline constexpr int BLEND_MASK = 1;
/// Solid: no blending.
inline constexpr int BLEND_SOLID = 2;
/// Alpha: source alpha, one minus source alpha.
inline constexpr int BLEND_ALPHA = 3;
/// Light: additive, weighted by alpha.
inline constexpr int BLEND_LIGHT = 4;
/// Shade: multiplies what is there by the colour, faded toward no change by alpha.
inline constexpr int BLEND_SHADE = 5;

/// Everything a primitive is drawn with; the defaults are the state after ResetState.
struct State {
    /// Tint red, 0..255.
    int red = 255;
    /// Tint green, 0..255.
    int green = 255;
    /// Tint blue, 0..255.
    int blue = 255;
    /// Opacity, 0..1.
    float alpha = 1.0f;
    /// Blend mode number (BLEND_MASK .. BLEND_SHADE; others draw as solid).
    int blend = BLEND_MASK;
    /// Rotation in degrees, clockwise on screen.
    float rotation = 0.0f;  // degrees, clockwise on screen
    /// Horizontal scale, applied before the rotation.
    float scaleX = 1.0f;
    /// Vertical scale, applied before the rotation.
    float scaleY = 1.0f;
    /// Added to the x of everything drawn, in pixels.
    float originX = 0.0f;
    /// Added to the y of everything drawn, in pixels.
    float originY = 0.0f;
    /// Red of the colour `Cls` fills with, 0..255.
    int clsRed = 0;         // the colour Cls fills with
    /// Green of the colour `Cls` fills with, 0..255.
    int clsGreen = 0;
    /// Blue of the colour `Cls` fills with, 0..255.
    int clsBlue = 0;

    /// Every field equal.
    bool operator==(const State&) const = default;
};

/// Where the primitives go. Each call receives the full state it is drawn in; the
/// arguments are exactly those given to the primitive (the backend applies the transform).
/// A backend may replace itself (`SetBackend`) while it draws: the call holds it.
class Backend : public TObject {
public:
    /// Fills the whole window with the state's clear colour.
    virtual void Cls(const State& state) = 0;
    /// `image` is never none and has at least one pixel.
    virtual void DrawImage(const State& state, const Ref<TImage>& image, float x, float y) = 0;
    /// A line between the centres of pixels (x1, y1) and (x2, y2); the end pixel only when
    /// `lastPixel`.
    virtual void DrawLine(const State& state, float x1, float y1, float x2, float y2, bool lastPixel) = 0;
    /// A filled ellipse inside the rectangle with corner (x, y) and the given size.
    virtual void DrawOval(const State& state, float x, float y, float width, float height) = 0;
    /// A filled rectangle with corner (x, y) and the given size.
    virtual void DrawRect(const State& state, float x, float y, float width, float height) = 0;
    /// `xy` holds x0, y0, x1, y1, ... for `vertexCount` vertices, at least three.
    virtual void DrawPoly(const State& state, const float* xy, int vertexCount) = 0;
    /// Text in a fixed pixel font, top-left of its first line at (x, y); `'\n'` starts a line.
    virtual void DrawText(const State& state, const std::string& text, float x, float y) = 0;
};

/// Routes every later primitive to `backend`; none makes drawing do nothing.
void SetBackend(Ref<Backend> backend);
/// The backend in use, or none.
Ref<Backend> GetBackend();

/// Puts the drawing state back to the defaults of `State` (graphics size untouched).
void ResetState();
/// The whole current state, for backends and inspection.
const State& CurrentState();

/// Colour channels are clamped to 0..255.
void SetColor(int r, int g, int b);
/// Writes the current colour, 0..255 per channel.
void GetColor(int& r, int& g, int& b);
/// Clamped to 0..1.
void SetAlpha(float alpha);
/// The current alpha, 0..1.
float GetAlpha();
/// Any number is kept; unknown numbers draw as solid.
void SetBlend(int mode);
/// The current blend mode number.
int GetBlend();
/// Degrees, clockwise on screen.
void SetRotation(float degrees);
/// The current rotation in degrees.
float GetRotation();
/// Scale per axis for images, rectangles, ovals and polygons; stored as given.
void SetScale(float x, float y);
/// Writes the current scale per axis.
void GetScale(float& x, float& y);
/// Added to the position of everything drawn.
void SetOrigin(float x, float y);
/// Writes the current origin in pixels.
void GetOrigin(float& x, float& y);
/// The colour Cls fills the window with; channels clamped to 0..255.
void SetClsColor(int r, int g, int b);
/// Writes the clear colour, 0..255 per channel.
void GetClsColor(int& r, int& g, int& b);

/// The drawable size in pixels (negative values become 0); the window backend sets it
/// when it opens or resizes.
void SetGraphicsSize(int width, int height);
/// Drawable width in pixels; 0 until a size is set.
int GraphicsWidth();
/// Drawable height in pixels; 0 until a size is set.
int GraphicsHeight();

/// Fills the window with the clear colour.
void Cls();
/// Draws `image` with its handle at (x, y). Images have one frame: frames other than 0,
/// none and empty images draw nothing.
void DrawImage(const Ref<TImage>& image, float x, float y, int frame = 0);
/// A line from (x1, y1) to (x2, y2); `lastPixel` says whether the end pixel is drawn.
void DrawLine(float x1, float y1, float x2, float y2, bool lastPixel = true);
/// A filled ellipse inside the rectangle with corner (x, y) and size w by h.
void DrawOval(float x, float y, float width, float height);
/// A filled rectangle with corner (x, y) and size w by h.
void DrawRect(float x, float y, float width, float height);
/// A filled polygon through x0, y0, x1, y1, ... (concave and crossing outlines fill by
/// the even-odd rule). Fewer than three vertices draw nothing; an odd last float is ignored.
void DrawPoly(const std::vector<float>& xy);
/// Text with its top-left corner at (x, y); `'\n'` starts a new line.
void DrawText(const std::string& text, float x, float y);

}  // namespace pliant::gfx
