#include <pliant/gl/detail/renderer.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

// The font header is written for C and trips our warning flags.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

namespace pliant::gl {
namespace {

// Scale, then turn, then move: where a point given relative to a primitive's anchor lands.
struct Placement {
    float cosR, sinR, scaleX, scaleY, x, y;

    void Apply(float u, float v, float& outX, float& outY) const {
        u *= scaleX;
        v *= scaleY;
        outX = x + u * cosR - v * sinR;
        outY = y + u * sinR + v * cosR;
    }
};

Placement place(const gfx::State& s, float x, float y) {
    const double radians = static_cast<double>(s.rotation) * (std::numbers::pi / 180.0);
    return {static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians)), s.scaleX, s.scaleY,
            x + s.originX, y + s.originY};
}

int effectiveBlend(int blend) { return blend >= gfx::BLEND_MASK && blend <= gfx::BLEND_SHADE ? blend : gfx::BLEND_SOLID; }

// The font covers ASCII 32..126 and reads its tables out of bounds for anything else.
bool drawableChar(char c) { return c == '\n' || (c >= 32 && c <= 126); }

}  // namespace

bool Renderer::Init() {
    if (!program_.Build()) return false;
    program_.Use();

    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const unsigned char white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    bound_ = white_;
    activeBlend_ = -1;

    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    hasStencil_ = stencilBits > 0;
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    ready_ = true;
    return true;
}

void Renderer::Resize(int width, int height, int fbWidth, int fbHeight) {
    if (!ready_) return;
    glViewport(0, 0, fbWidth, fbHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width, height, 0.0, -1.0, 1.0);  // y down, pixel units
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void Renderer::EndFrame() {
    if (ready_) textures_.Sweep();
}

void Renderer::Shutdown() {
    if (!ready_) return;
    textures_.DeleteAll();
    glDeleteTextures(1, &white_);
    white_ = 0;
    bound_ = 0;
    program_.Destroy();
    ready_ = false;
}

void Renderer::Bind(GLuint texture) {
    if (texture == bound_) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    bound_ = texture;
}

void Renderer::Prepare(const gfx::State& state, GLuint texture) {
    const int blend = effectiveBlend(state.blend);
    if (blend != activeBlend_) {
        switch (blend) {
            case gfx::BLEND_MASK:
                glDisable(GL_BLEND);
                program_.SetMode(TintProgram::MODE_ALPHA_TEST);
                break;
            case gfx::BLEND_ALPHA:
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                program_.SetMode(TintProgram::MODE_PLAIN);
                break;
            case gfx::BLEND_LIGHT:
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                program_.SetMode(TintProgram::MODE_PLAIN);
                break;
            case gfx::BLEND_SHADE:
                glEnable(GL_BLEND);
                glBlendFunc(GL_DST_COLOR, GL_ZERO);
                program_.SetMode(TintProgram::MODE_SHADE);
                break;
            default:
                glDisable(GL_BLEND);
                program_.SetMode(TintProgram::MODE_PLAIN);
                break;
        }
        activeBlend_ = blend;
    }
    Bind(texture);
    // Without blending alpha shows nowhere; in masked mode the texel alpha alone decides.
    const bool blended = blend == gfx::BLEND_ALPHA || blend == gfx::BLEND_LIGHT || blend == gfx::BLEND_SHADE;
    glColor4f(state.red / 255.0f, state.green / 255.0f, state.blue / 255.0f, blended ? state.alpha : 1.0f);
}

void Renderer::Cls(const gfx::State& state) {
    if (!ready_) return;
    glClearColor(state.clsRed / 255.0f, state.clsGreen / 255.0f, state.clsBlue / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::DrawImage(const gfx::State& state, const Ref<TImage>& image, float x, float y) {
    if (!ready_) return;
    const GLuint texture = textures_.Get(image);
    if (!texture) return;
    Prepare(state, texture);
    const Placement p = place(state, x, y);
    const float u0 = static_cast<float>(-image->handleX), v0 = static_cast<float>(-image->handleY);
    const float u1 = u0 + static_cast<float>(image->width), v1 = v0 + static_cast<float>(image->height);
    float px, py;
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0); p.Apply(u0, v0, px, py); glVertex2f(px, py);
    glTexCoord2f(1, 0); p.Apply(u1, v0, px, py); glVertex2f(px, py);
    glTexCoord2f(1, 1); p.Apply(u1, v1, px, py); glVertex2f(px, py);
    glTexCoord2f(0, 1); p.Apply(u0, v1, px, py); glVertex2f(px, py);
    glEnd();
}

void Renderer::DrawLine(const gfx::State& state, float x1, float y1, float x2, float y2, bool lastPixel) {
    if (!ready_) return;
    Prepare(state, white_);
    // End points name pixels, so the line runs between pixel centres. GL leaves out the
    // pixel holding the far end; a point adds it back when asked.
    const float ax = x1 + state.originX + 0.5f, ay = y1 + state.originY + 0.5f;
    const float bx = x2 + state.originX + 0.5f, by = y2 + state.originY + 0.5f;
    glBegin(GL_LINES);
    glVertex2f(ax, ay);
    glVertex2f(bx, by);
    glEnd();
    if (lastPixel) {
        glBegin(GL_POINTS);
        glVertex2f(std::floor(bx) + 0.5f, std::floor(by) + 0.5f);
        glEnd();
    }
}

void Renderer::DrawOval(const gfx::State& state, float x, float y, float width, float height) {
    if (!ready_) return;
    Prepare(state, white_);
    const Placement p = place(state, x, y);
    const float rx = width * 0.5f, ry = height * 0.5f;
    // About one segment per two pixels of the larger radius's circumference.
    const float radius = std::max(std::abs(rx * state.scaleX), std::abs(ry * state.scaleY));
    const int segments = std::clamp(static_cast<int>(radius * 3.0f), 16, 512);
    float px, py;
    glBegin(GL_TRIANGLE_FAN);
    p.Apply(rx, ry, px, py);
    glVertex2f(px, py);
    for (int i = 0; i <= segments; ++i) {
        const double t = 2.0 * std::numbers::pi * i / segments;
        p.Apply(rx + rx * static_cast<float>(std::cos(t)), ry + ry * static_cast<float>(std::sin(t)), px, py);
        glVertex2f(px, py);
    }
    glEnd();
}

void Renderer::DrawRect(const gfx::State& state, float x, float y, float width, float height) {
    if (!ready_) return;
    Prepare(state, white_);
    const Placement p = place(state, x, y);
    float px, py;
    glBegin(GL_QUADS);
    p.Apply(0, 0, px, py); glVertex2f(px, py);
    p.Apply(width, 0, px, py); glVertex2f(px, py);
    p.Apply(width, height, px, py); glVertex2f(px, py);
    p.Apply(0, height, px, py); glVertex2f(px, py);
    glEnd();
}

void Renderer::DrawPoly(const gfx::State& state, const float* xy, int vertexCount) {
    if (!ready_) return;
    Prepare(state, white_);
    const Placement p = place(state, 0, 0);
    scratch_.resize(static_cast<std::size_t>(vertexCount) * 2);
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < vertexCount; ++i) {
        float& px = scratch_[2 * i];
        float& py = scratch_[2 * i + 1];
        p.Apply(xy[2 * i], xy[2 * i + 1], px, py);
        minX = i ? std::min(minX, px) : px;
        maxX = i ? std::max(maxX, px) : px;
        minY = i ? std::min(minY, py) : py;
        maxY = i ? std::max(maxY, py) : py;
    }
    auto fan = [&] {
        glBegin(GL_TRIANGLE_FAN);
        for (int i = 0; i < vertexCount; ++i) glVertex2f(scratch_[2 * i], scratch_[2 * i + 1]);
        glEnd();
    };
    if (!hasStencil_) {  // a fan is right for convex outlines only, but better than nothing
        fan();
        return;
    }
    // Even-odd fill: every fan triangle flips the stencil bit of the pixels it covers, so
    // the bit ends up set exactly inside; then one cover quad paints (and clears) them.
    glEnable(GL_STENCIL_TEST);
    glStencilMask(1);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, 0, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INVERT);
    fan();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_NOTEQUAL, 0, 1);
    glStencilOp(GL_ZERO, GL_ZERO, GL_ZERO);
    glBegin(GL_QUADS);
    glVertex2f(minX, minY);
    glVertex2f(maxX, minY);
    glVertex2f(maxX, maxY);
    glVertex2f(minX, maxY);
    glEnd();
    glDisable(GL_STENCIL_TEST);
}

void Renderer::DrawText(const gfx::State& state, const std::string& text, float x, float y) {
    if (!ready_) return;
    textChars_.assign(text);
    std::replace_if(textChars_.begin(), textChars_.end(), [](char c) { return !drawableChar(c); }, '?');
    // Each character is at most a few dozen quads of 64 bytes.
    const std::size_t size = textChars_.size() * 2048 + 64;
    if (textBuffer_.size() < size) textBuffer_.resize(size);
    const int quads = stb_easy_font_print(0, 0, textChars_.data(), nullptr, textBuffer_.data(),
                                          static_cast<int>(std::min<std::size_t>(size, 1u << 30)));
    Prepare(state, white_);
    const float ox = x + state.originX, oy = y + state.originY;
    glBegin(GL_QUADS);
    for (int i = 0; i < quads * 4; ++i) {
        float v[2];  // each vertex: x, y, z as floats, then four colour bytes
        std::memcpy(v, textBuffer_.data() + static_cast<std::size_t>(i) * 16, sizeof v);
        glVertex2f(ox + v[0] * TEXT_SCALE, oy + v[1] * TEXT_SCALE);
    }
    glEnd();
}

}  // namespace pliant::gl
