/*
 * Holds the drawing state and hands each drawing call, together with that state, to whichever
 * backend is installed. Setters only change the stored state, so they work before a backend exists
 * and affect the calls that come after them. With no backend the drawing calls do nothing. State,
 * backend and graphics size live in one shared layer, which is not locked.
 */
#include <pliant/platform/gfx.hpp>

#include <algorithm>

namespace pliant::gfx {
namespace {

struct Layer {
    State state;
    Ref<Backend> backend;
    int graphicsWidth = 0;
    int graphicsHeight = 0;
};

// Function-local so the layer exists before any static initialiser draws.
Layer& layer() {
    static Layer l;
    return l;
}

// Brings a colour channel into 0 .. 255: 300 becomes 255 and -20 becomes 0.
int clampChannel(int v) { return std::clamp(v, 0, 255); }

}  // namespace

// Null detaches the backend; the drawing state and the graphics size stay as they are.
void SetBackend(Ref<Backend> backend) { layer().backend = std::move(backend); }
Ref<Backend> GetBackend() { return layer().backend; }

// Restores the defaults of the drawing state, clear colour included, but keeps the backend and the
// graphics size.
void ResetState() { layer().state = State{}; }
const State& CurrentState() { return layer().state; }

void SetColor(int r, int g, int b) {
    State& s = layer().state;
    s.red = clampChannel(r);
    s.green = clampChannel(g);
    s.blue = clampChannel(b);
}

void GetColor(int& r, int& g, int& b) {
    const State& s = layer().state;
    r = s.red;
    g = s.green;
    b = s.blue;
}

void SetAlpha(float alpha) {
    // Written so that NaN ends up as 0 rather than slipping through.
    layer().state.alpha = alpha >= 0.0f ? std::min(alpha, 1.0f) : 0.0f;
}
float GetAlpha() { return layer().state.alpha; }

// Stored as given, with no check of the mode here.
void SetBlend(int mode) { layer().state.blend = mode; }
int GetBlend() { return layer().state.blend; }

// The angle is not wrapped: 370 is stored, and read back, as 370.
void SetRotation(float degrees) { layer().state.rotation = degrees; }
float GetRotation() { return layer().state.rotation; }

void SetScale(float x, float y) {
    layer().state.scaleX = x;
    layer().state.scaleY = y;
}

void GetScale(float& x, float& y) {
    x = layer().state.scaleX;
    y = layer().state.scaleY;
}

void SetOrigin(float x, float y) {
    layer().state.originX = x;
    layer().state.originY = y;
}

void GetOrigin(float& x, float& y) {
    x = layer().state.originX;
    y = layer().state.originY;
}

void SetClsColor(int r, int g, int b) {
    State& s = layer().state;
    s.clsRed = clampChannel(r);
    s.clsGreen = clampChannel(g);
    s.clsBlue = clampChannel(b);
}

void GetClsColor(int& r, int& g, int& b) {
    const State& s = layer().state;
    r = s.clsRed;
    g = s.clsGreen;
    b = s.clsBlue;
}

// Only records the numbers for GraphicsWidth and GraphicsHeight, a negative one as 0; it resizes
// no window and does not tell the backend.
void SetGraphicsSize(int width, int height) {
    layer().graphicsWidth = std::max(width, 0);
    layer().graphicsHeight = std::max(height, 0);
}
int GraphicsWidth() { return layer().graphicsWidth; }
int GraphicsHeight() { return layer().graphicsHeight; }

// The backend is the caller's code and may replace itself while it draws: each call
// holds it until it returns.
void Cls() {
    Layer& l = layer();
    if (const Ref<Backend> backend = l.backend) backend->Cls(l.state);
}

void DrawImage(const Ref<TImage>& image, float x, float y, int frame) {
    Layer& l = layer();
    const Ref<Backend> backend = l.backend;
    // An image counts as having the single frame 0; another frame number draws nothing, as does an
    // image without pixels.
    if (!backend || !image || frame != 0 || image->width <= 0 || image->height <= 0) return;
    backend->DrawImage(l.state, image, x, y);
}

void DrawLine(float x1, float y1, float x2, float y2, bool lastPixel) {
    Layer& l = layer();
    if (const Ref<Backend> backend = l.backend) backend->DrawLine(l.state, x1, y1, x2, y2, lastPixel);
}

void DrawOval(float x, float y, float width, float height) {
    Layer& l = layer();
    if (const Ref<Backend> backend = l.backend) backend->DrawOval(l.state, x, y, width, height);
}

void DrawRect(float x, float y, float width, float height) {
    Layer& l = layer();
    if (const Ref<Backend> backend = l.backend) backend->DrawRect(l.state, x, y, width, height);
}

void DrawPoly(const std::vector<float>& xy) {
    Layer& l = layer();
    // The floats are x, y pairs, and an odd one at the end is ignored: 7 floats give 3 vertices,
    // while 5 give 2, too few for a polygon, so nothing is drawn.
    const int vertexCount = static_cast<int>(xy.size() / 2);
    const Ref<Backend> backend = l.backend;
    if (backend && vertexCount >= 3) backend->DrawPoly(l.state, xy.data(), vertexCount);
}

void DrawText(const std::string& text, float x, float y) {
    Layer& l = layer();
    const Ref<Backend> backend = l.backend;
    // Empty text never reaches the backend.
    if (backend && !text.empty()) backend->DrawText(l.state, text, x, y);
}

}  // namespace pliant::gfx
