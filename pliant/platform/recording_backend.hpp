#pragma once

#include <string>
#include <vector>

#include <pliant/platform/gfx.hpp>

namespace pliant::gfx {

/// One primitive as it reached the backend, with the state it was drawn in.
struct DrawRecord {
    /// Which primitive: one per drawing function of the layer.
    enum class Kind { Cls, Image, Line, Oval, Rect, Poly, Text };

    /// The primitive drawn.
    Kind kind = Kind::Cls;
    /// The drawing state it was drawn in.
    State state;
    /// Image and text position, line start, oval and rectangle corner.
    float x = 0.0f;               // image and text position, line start, rectangle corner
    /// Image and text position, line start, oval and rectangle corner.
    float y = 0.0f;
    /// Line end.
    float x2 = 0.0f;              // line end
    /// Line end.
    float y2 = 0.0f;
    /// Oval and rectangle width.
    float width = 0.0f;           // oval and rectangle size
    /// Oval and rectangle height.
    float height = 0.0f;
    /// Line only: whether the end pixel is drawn.
    bool lastPixel = false;       // line only
    /// Polygon vertices x0, y0, x1, y1, ...
    std::vector<float> points;    // polygon vertices x0, y0, x1, y1, ...
    /// Image only: the image drawn (shared, not copied).
    Ref<TImage> image;            // image only
    /// Text only: the text drawn.
    std::string text;             // text only
};

/// A backend that draws nothing and logs every primitive, so tests can check what other
/// parts of the library draw and in which state.
class RecordingBackend : public Backend {
public:
    /// Every primitive received so far, oldest first.
    std::vector<DrawRecord> records;

    /// An empty log; set it with `SetBackend` to record.
    static Ref<RecordingBackend> New();

    void Cls(const State& state) override;
    void DrawImage(const State& state, const Ref<TImage>& image, float x, float y) override;
    /// Logs a Line record.
    void DrawLine(const State& state, float x1, float y1, float x2, float y2, bool lastPixel) override;
    /// Logs an Oval record.
    void DrawOval(const State& state, float x, float y, float width, float height) override;
    /// Logs a Rect record.
    void DrawRect(const State& state, float x, float y, float width, float height) override;
    void DrawPoly(const State& state, const float* xy, int vertexCount) override;
    /// Logs a Text record.
    void DrawText(const State& state, const std::string& text, float x, float y) override;

private:
    DrawRecord& Add(DrawRecord::Kind kind, const State& state);
};

}  // namespace pliant::gfx
