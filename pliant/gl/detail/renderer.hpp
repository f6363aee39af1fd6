#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <pliant/gl/detail/texture_cache.hpp>
#include <pliant/gl/detail/tint_program.hpp>
#include <pliant/gl/detail/vertex_batch.hpp>
#include <pliant/platform/gfx.hpp>

namespace pliant::gl {

/// The drawing layer's backend on OpenGL (compatibility profile, a vertex buffer).
/// Primitives are gathered into a batch, in draw order, and drawn with one call per run
/// of primitives that share a GL primitive mode, texture and blend mode: a primitive
/// with other settings, a clear, a polygon (filled through the stencil one at a time), a
/// texture upload and a resize draw what was gathered first, and the window does so
/// before it shows or reads the frame. Colour and the transform go into the vertices, so
/// they never break a batch. It draws into the context that is current; the window owns
/// it and releases its GL objects before the context goes. Once released it draws nothing.
class Renderer : public gfx::Backend {
public:
    /// Text is drawn with a 5 × 7 pixel font blown up by this factor.
    static constexpr float TEXT_SCALE = 2.0f;

    /// Sets up GL objects in the current context; false when the driver cannot.
    bool Init();
    /// Maps pixel coordinates of a window of `width` × `height` onto a framebuffer of
    /// `fbWidth` × `fbHeight` (they differ on high-density screens).
    void Resize(int width, int height, int fbWidth, int fbHeight);
    /// Draws the primitives gathered so far.
    void Flush();
    /// Called once per shown frame, after it was shown: lets go of textures no one else holds.
    void EndFrame();
    /// Frees the GL objects; needs the context to be current.
    void Shutdown();

    void Cls(const gfx::State& state) override;
    void DrawImage(const gfx::State& state, const Ref<TImage>& image, float x, float y) override;
    void DrawLine(const gfx::State& state, float x1, float y1, float x2, float y2, bool lastPixel) override;
    void DrawOval(const gfx::State& state, float x, float y, float width, float height) override;
    void DrawRect(const gfx::State& state, float x, float y, float width, float height) override;
    void DrawPoly(const gfx::State& state, const float* xy, int vertexCount) override;
    void DrawText(const gfx::State& state, const std::string& text, float x, float y) override;

private:
    /// Room for the `count` vertices of a primitive drawn with `key`, drawing what was
    /// gathered first when the primitive cannot join it.
    Vertex* Gather(const BatchKey& key, std::size_t count);
    /// Sets GL's blending, the program mode and the texture for a batch.
    void Apply(int blend, GLuint texture);
    /// Draws `count` vertices from `vertices` as `mode` primitives; fans and lines of a
    /// `batch` are drawn primitive by primitive, as it lists them.
    void DrawVertices(GLenum mode, const Vertex* vertices, std::size_t count, const VertexBatch* batch = nullptr);

    bool ready_ = false;
    bool hasStencil_ = false;
    TintProgram program_;
    TextureCache textures_;
    GLuint white_ = 0;  // 1 × 1 white texture: untextured primitives sample it
    GLuint buffer_ = 0;  // the vertex buffer each batch is copied into to be drawn
    std::size_t unflushed_ = 0;  // vertices drawn since GL was last told to start on them
    VertexBatch batch_;
    std::string textChars_;  // the text with undrawable characters replaced
    std::vector<char> textBuffer_;
    std::vector<Vertex> polygon_;  // a polygon's fan, then its cover quad
};

}  // namespace pliant::gl
