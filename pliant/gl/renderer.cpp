#include <pliant/gl/detail/renderer.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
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

// The colour every vertex of a primitive carries. Without blending alpha shows nowhere;
// in masked mode the texel alpha alone decides.
struct Tint {
    float r, g, b, a;
};

Tint tint(const gfx::State& state) {
    const int blend = effectiveBlend(state.blend);
    const bool blended = blend == gfx::BLEND_ALPHA || blend == gfx::BLEND_LIGHT || blend == gfx::BLEND_SHADE;
    return {state.red / 255.0f, state.green / 255.0f, state.blue / 255.0f, blended ? state.alpha : 1.0f};
}

Vertex vertex(float x, float y, float u, float v, const Tint& t) { return {x, y, u, v, t.r, t.g, t.b, t.a}; }

// A vertex of an untextured primitive: every coordinate samples the white texel.
Vertex plain(float x, float y, const Tint& t) { return vertex(x, y, 0.0f, 0.0f, t); }

// A text quad a-b-c-d (one colour, no picture) as the two triangles a-b-d and b-c-d:
// they cover the quad's pixels once each whichever diagonal splits it.
Vertex* quad(Vertex* v, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    v[0] = a;
    v[1] = b;
    v[2] = d;
    v[3] = b;
    v[4] = c;
    v[5] = d;
    return v + 6;
}

// The font covers ASCII 32..126 and reads its tables out of bounds for anything else.
bool drawableChar(char c) { return c == '\n' || (c >= 32 && c <= 126); }

}  // namespace

bool Renderer::Init() {
    if (!program_.Build()) return false;
    program_.Use();

    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, VertexBatch::CAPACITY * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const unsigned char white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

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
    Flush();  // what was gathered is placed for the old size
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
    batch_.Clear();
    textures_.DeleteAll();
    glDeleteTextures(1, &white_);
    white_ = 0;
    glDeleteBuffers(1, &buffer_);
    buffer_ = 0;
    program_.Destroy();
    ready_ = false;
}

void Renderer::Flush() {
    if (!ready_ || batch_.Empty()) return;
    const BatchKey& key = batch_.Key();
    Apply(key.blend, key.texture);
    DrawVertices(key.mode, batch_.Vertices().data(), batch_.Vertices().size(), &batch_);
    batch_.Clear();
}

Vertex* Renderer::Gather(const BatchKey& key, std::size_t count) {
    if (!batch_.Accepts(key, count)) Flush();
    return batch_.Extend(key, count);
}

// Set for every batch rather than remembered: a user interface library drawing between
// frames may change any of it.
void Renderer::Apply(int blend, GLuint texture) {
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
    glBindTexture(GL_TEXTURE_2D, texture);
}

// Copied into one buffer made once, rather than drawn from client memory: Mesa copies
// client arrays through staging buffers made anew, which took fresh memory pages.
void Renderer::DrawVertices(GLenum mode, const Vertex* vertices, std::size_t count, const VertexBatch* batch) {
    const auto bytes = static_cast<GLsizeiptr>(count * sizeof(Vertex));
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    if (count <= VertexBatch::CAPACITY) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices);
    } else {  // one primitive larger than a batch: the buffer grows to hold it
        glBufferData(GL_ARRAY_BUFFER, bytes, vertices, GL_STREAM_DRAW);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glColorPointer(4, GL_FLOAT, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, r)));
    if (batch && VertexBatch::DrawnByPrimitive(mode)) {
        glMultiDrawArrays(mode, batch->Starts().data(), batch->Sizes().data(),
                          static_cast<GLsizei>(batch->Sizes().size()));
    } else {
        glDrawArrays(mode, 0, static_cast<GLsizei>(count));
    }
    // Left as found, for a program that draws with GL itself between batches.
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Handed on in slices rather than all at the frame's end: Mesa's software rasteriser
    // holds every triangle of the unflushed frame in memory it frees when done, megabytes
    // in a busy frame, which the allocator may give back to the system and fault in anew
    // every frame. A slice's memory is reused by the next.
    unflushed_ += count;
    if (unflushed_ >= VertexBatch::CAPACITY) {
        glFlush();
        unflushed_ = 0;
    }
}

void Renderer::Cls(const gfx::State& state) {
    if (!ready_) return;
    Flush();
    glClearColor(state.clsRed / 255.0f, state.clsGreen / 255.0f, state.clsBlue / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::DrawImage(const gfx::State& state, const Ref<TImage>& image, float x, float y) {
    if (!ready_) return;
    GLuint texture = textures_.Find(image);
    if (!texture) {
        Flush();  // an upload must not change what a gathered picture shows
        texture = textures_.Get(image);
        if (!texture) return;
    }
    const Tint t = tint(state);
    const Placement p = place(state, x, y);
    const float u0 = static_cast<float>(-image->handleX), v0 = static_cast<float>(-image->handleY);
    const float u1 = u0 + static_cast<float>(image->width), v1 = v0 + static_cast<float>(image->height);
    // Pictures stay quads: Mesa splits a quad along one diagonal or the other depending
    // on the size of the draw, which moves a filtered picture's pixels by a shade.
    Vertex* v = Gather({GL_QUADS, texture, effectiveBlend(state.blend)}, 4);
    float px, py;
    p.Apply(u0, v0, px, py);
    v[0] = vertex(px, py, 0, 0, t);
    p.Apply(u1, v0, px, py);
    v[1] = vertex(px, py, 1, 0, t);
    p.Apply(u1, v1, px, py);
    v[2] = vertex(px, py, 1, 1, t);
    p.Apply(u0, v1, px, py);
    v[3] = vertex(px, py, 0, 1, t);
}

void Renderer::DrawLine(const gfx::State& state, float x1, float y1, float x2, float y2, bool lastPixel) {
    if (!ready_) return;
    const Tint t = tint(state);
    // End points name pixels, so the line runs between pixel centres.
    const float ax = x1 + state.originX + 0.5f, ay = y1 + state.originY + 0.5f;
    const float bx = x2 + state.originX + 0.5f, by = y2 + state.originY + 0.5f;
    Vertex* v = Gather({GL_LINES, white_, effectiveBlend(state.blend)}, lastPixel ? 4 : 2);
    v[0] = plain(ax, ay, t);
    v[1] = plain(bx, by, t);
    if (lastPixel) {
        // GL leaves out the pixel holding the far end. A segment from that pixel's centre
        // to the next one's draws exactly it, and stays in the batch of lines.
        const float cx = std::floor(bx) + 0.5f, cy = std::floor(by) + 0.5f;
        v[2] = plain(cx, cy, t);
        v[3] = plain(cx + 1.0f, cy, t);
    }
}

// Ovals and rectangles are fans, one primitive each of a batch of fans.
void Renderer::DrawOval(const gfx::State& state, float x, float y, float width, float height) {
    if (!ready_) return;
    const Tint t = tint(state);
    const Placement p = place(state, x, y);
    const float rx = width * 0.5f, ry = height * 0.5f;
    // About one segment per two pixels of the larger radius's circumference.
    const float radius = std::max(std::abs(rx * state.scaleX), std::abs(ry * state.scaleY));
    const int segments = std::clamp(static_cast<int>(radius * 3.0f), 16, 512);
    Vertex* v = Gather({GL_TRIANGLE_FAN, white_, effectiveBlend(state.blend)}, static_cast<std::size_t>(segments) + 2);
    float px, py;
    p.Apply(rx, ry, px, py);
    *v++ = plain(px, py, t);
    for (int i = 0; i <= segments; ++i) {
        const double a = 2.0 * std::numbers::pi * i / segments;
        p.Apply(rx + rx * static_cast<float>(std::cos(a)), ry + ry * static_cast<float>(std::sin(a)), px, py);
        *v++ = plain(px, py, t);
    }
}

void Renderer::DrawRect(const gfx::State& state, float x, float y, float width, float height) {
    if (!ready_) return;
    const Tint t = tint(state);
    const Placement p = place(state, x, y);
    Vertex* v = Gather({GL_TRIANGLE_FAN, white_, effectiveBlend(state.blend)}, 4);
    float px, py;
    p.Apply(0, 0, px, py);
    v[0] = plain(px, py, t);
    p.Apply(width, 0, px, py);
    v[1] = plain(px, py, t);
    p.Apply(width, height, px, py);
    v[2] = plain(px, py, t);
    p.Apply(0, height, px, py);
    v[3] = plain(px, py, t);
}

void Renderer::DrawPoly(const gfx::State& state, const float* xy, int vertexCount) {
    if (!ready_) return;
    // Polygons overlapping in one stencil pass would cancel out: each is drawn alone.
    Flush();
    Apply(effectiveBlend(state.blend), white_);
    const Tint t = tint(state);
    const Placement p = place(state, 0, 0);
    polygon_.resize(static_cast<std::size_t>(vertexCount));
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < vertexCount; ++i) {
        float px, py;
        p.Apply(xy[2 * i], xy[2 * i + 1], px, py);
        polygon_[i] = plain(px, py, t);
        minX = i ? std::min(minX, px) : px;
        maxX = i ? std::max(maxX, px) : px;
        minY = i ? std::min(minY, py) : py;
        maxY = i ? std::max(maxY, py) : py;
    }
    const std::size_t fan = polygon_.size();
    if (!hasStencil_) {  // a fan is right for convex outlines only, but better than nothing
        DrawVertices(GL_TRIANGLE_FAN, polygon_.data(), fan);
        return;
    }
    polygon_.push_back(plain(minX, minY, t));
    polygon_.push_back(plain(maxX, minY, t));
    polygon_.push_back(plain(maxX, maxY, t));
    polygon_.push_back(plain(minX, maxY, t));
    // Even-odd fill: every fan triangle flips the stencil bit of the pixels it covers, so
    // the bit ends up set exactly inside; then one cover quad paints (and clears) them.
    glEnable(GL_STENCIL_TEST);
    glStencilMask(1);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, 0, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INVERT);
    DrawVertices(GL_TRIANGLE_FAN, polygon_.data(), fan);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_NOTEQUAL, 0, 1);
    glStencilOp(GL_ZERO, GL_ZERO, GL_ZERO);
    DrawVertices(GL_QUADS, polygon_.data() + fan, 4);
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
    if (quads <= 0) return;
    const Tint t = tint(state);
    const float ox = x + state.originX, oy = y + state.originY;
    Vertex* v = Gather({GL_TRIANGLES, white_, effectiveBlend(state.blend)}, static_cast<std::size_t>(quads) * 6);
    for (int q = 0; q < quads; ++q) {
        Vertex corner[4];
        for (int k = 0; k < 4; ++k) {
            float xy[2];  // each vertex: x, y, z as floats, then four colour bytes
            std::memcpy(xy, textBuffer_.data() + static_cast<std::size_t>(q * 4 + k) * 16, sizeof xy);
            corner[k] = plain(ox + xy[0] * TEXT_SCALE, oy + xy[1] * TEXT_SCALE, t);
        }
        v = quad(v, corner[0], corner[1], corner[2], corner[3]);
    }
}

}  // namespace pliant::gl
