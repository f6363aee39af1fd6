/*
 * Logs drawing calls instead of drawing them. Each drawing method has Add append a record with the
 * kind and a copy of the state, then fills in the fields that its primitive uses; the others keep
 * their defaults. The log grows until its owner clears it.
 */
#include <pliant/platform/recording_backend.hpp>

namespace pliant::gfx {

Ref<RecordingBackend> RecordingBackend::New() { return Ref<RecordingBackend>(new RecordingBackend); }

// The reference is good only until the next record is added, because the vector may then move its
// elements.
DrawRecord& RecordingBackend::Add(DrawRecord::Kind kind, const State& state) {
    DrawRecord& r = records.emplace_back();
    r.kind = kind;
    r.state = state;
    return r;
}

void RecordingBackend::Cls(const State& state) { Add(DrawRecord::Kind::Cls, state); }

void RecordingBackend::DrawImage(const State& state, const Ref<TImage>& image, float x, float y) {
    DrawRecord& r = Add(DrawRecord::Kind::Image, state);
    // The record holds the image alive, and changes made to it later show in the log.
    r.image = image;
    r.x = x;
    r.y = y;
}

void RecordingBackend::DrawLine(const State& state, float x1, float y1, float x2, float y2, bool lastPixel) {
    DrawRecord& r = Add(DrawRecord::Kind::Line, state);
    r.x = x1;
    r.y = y1;
    r.x2 = x2;
    r.y2 = y2;
    r.lastPixel = lastPixel;
}

void RecordingBackend::DrawOval(const State& state, float x, float y, float width, float height) {
    DrawRecord& r = Add(DrawRecord::Kind::Oval, state);
    r.x = x;
    r.y = y;
    r.width = width;
    r.height = height;
}

void RecordingBackend::DrawRect(const State& state, float x, float y, float width, float height) {
    DrawRecord& r = Add(DrawRecord::Kind::Rect, state);
    r.x = x;
    r.y = y;
    r.width = width;
    r.height = height;
}

void RecordingBackend::DrawPoly(const State& state, const float* xy, int vertexCount) {
    DrawRecord& r = Add(DrawRecord::Kind::Poly, state);
    // Copied, so the caller's array may go away; 3 vertices give 6 floats.
    r.points.assign(xy, xy + 2 * vertexCount);
}

void RecordingBackend::DrawText(const State& state, const std::string& text, float x, float y) {
    DrawRecord& r = Add(DrawRecord::Kind::Text, state);
    r.text = text;
    r.x = x;
    r.y = y;
}

}  // namespace pliant::gfx
