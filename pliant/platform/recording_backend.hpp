#pragma once

#include <string>
#include <vector>

#include <pliant/platform/gfx.hpp>

namespace pliant::gfx {

/// One primitive as it reached the backend, with the state it was drawn in.
struct DrawRecord {
    enum class Kind { Cls, Image, Line, Oval, Rect, Poly, Text };

    Kind kind = Kind::Cls;
    State state;
    float x = 0.0f;               // image and text position, line start, rectangle corner
    float y = 0.0f;
    float x2 = 0.0f;              // line end
    float y2 = 0.0f;
    float width = 0.0f;           // oval and rectangle size
    float height = 0.0f;
    bool lastPixel = false;       // line only
    std::vector<float> points;    // polygon vertices x0, y0, x1, y1, ...
    Ref<TImage> image;            // image only
    std::string text;             // text only
};

/// A backend that draws nothing and logs every primitive, so tests can check what other
/// parts of the library draw and in which state.
class RecordingBackend : public Backend {
public:
    /// Every primitive received so far, oldest first.
    std::vector<DrawRecord> records;

    static Ref<RecordingBackend> New();

    void Cls(const State& state) override;
    void DrawImage(const State& state, const Ref<TImage>& image, float x, float y) override;
    void DrawLine(const State& state, float x1, float y1, float x2, float y2, bool lastPixel) override;
    void DrawOval(const State& state, float x, float y, float width, float height) override;
    void DrawRect(const State& state, float x, float y, float width, float height) override;
    void DrawPoly(const State& state, const float* xy, int vertexCount) override;
    void DrawText(const State& state, const std::string& text, float x, float y) override;

private:
    DrawRecord& Add(DrawRecord::Kind kind, const State& state);
};

}  // namespace pliant::gfx
