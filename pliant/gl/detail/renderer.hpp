#pragma once

#include <string>
#include <vector>

#include <pliant/gl/detail/texture_cache.hpp>
#include <pliant/gl/detail/tint_program.hpp>
#include <pliant/platform/gfx.hpp>

namespace pliant::gl {

/// The drawing layer's backend on OpenGL (compatibility profile, immediate mode). It
/// draws into the context that is current; the window owns it and releases its GL
/// objects before the context goes. Once released it draws nothing.
class Renderer : public gfx::Backend {
public:
    /// Text is drawn with a 5 × 7 pixel font blown up by this factor.
    static constexpr float TEXT_SCALE = 2.0f;

    /// Sets up GL objects in the current context; false when the driver cannot.
    bool Init();
    /// Maps pixel coordinates of a window of `width` × `height` onto a framebuffer of
    /// `fbWidth` × `fbHeight` (they differ on high-density screens).
    void Resize(int width, int height, int fbWidth, int fbHeight);
    /// Called once per shown frame: lets go of textures no one else holds.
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
    /// Sets blending and the program mode for `state` and the vertex colour to draw with.
    void Prepare(const gfx::State& state, GLuint texture);
    void Bind(GLuint texture);

    bool ready_ = false;
    bool hasStencil_ = false;
    TintProgram program_;
    TextureCache textures_;
    GLuint white_ = 0;       // 1 × 1 white texture: untextured primitives sample it
    GLuint bound_ = 0;
    int activeBlend_ = -1;   // blend mode GL is set up for, -1 for unknown
    std::string textChars_;  // the text with undrawable characters replaced
    std::vector<char> textBuffer_;
    std::vector<float> scratch_;  // transformed polygon and oval vertices
};

}  // namespace pliant::gl
