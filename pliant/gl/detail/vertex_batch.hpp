#pragma once

#include <cstddef>
#include <vector>

#include <pliant/gl/detail/gl_headers.hpp>

namespace pliant::gl {

/// One vertex as GL reads it from the batch: position in window pixels, texture
/// coordinate, and colour (red, green, blue, alpha, 0..1).
struct Vertex {
    float x, y, u, v, r, g, b, a;
};

/// What every primitive of one batch shares: the GL primitive mode, the texture and the
/// blend mode. A primitive with another key starts a new batch.
struct BatchKey {
    GLenum mode = GL_QUADS;
    GLuint texture = 0;
    int blend = 0;

    /// Every field equal.
    bool operator==(const BatchKey&) const = default;
};

/// The vertices of consecutive primitives that share a key, waiting to be drawn with one
/// call. Fans and lines are drawn primitive by primitive in that call (glMultiDrawArrays),
/// so the batch keeps where each begins. Its storage is kept from frame to frame, so a
/// steady frame allocates nothing.
class VertexBatch {
public:
    /// A batch this full (64 KiB) is drawn before it grows further; a single primitive
    /// larger than this still goes in whole.
    static constexpr std::size_t CAPACITY = std::size_t{1} << 11;

    /// True when a primitive of `count` vertices drawn with `key` can join: the batch is
    /// empty, or shares the key and has room.
    bool Accepts(const BatchKey& key, std::size_t count) const;
    /// Room for `count` more vertices, for the caller to fill; an empty batch takes `key`.
    Vertex* Extend(const BatchKey& key, std::size_t count);
    /// True when nothing is waiting.
    bool Empty() const { return vertices_.empty(); }
    /// The key of the vertices waiting.
    const BatchKey& Key() const { return key_; }
    /// The vertices waiting, in the order they were added.
    const std::vector<Vertex>& Vertices() const { return vertices_; }
    /// True for the modes whose primitives are drawn one by one: fans and lines.
    static bool DrawnByPrimitive(GLenum mode) { return mode == GL_TRIANGLE_FAN || mode == GL_LINES; }
    /// Where each primitive begins in Vertices(), for a mode drawn by primitive.
    const std::vector<GLint>& Starts() const { return starts_; }
    /// How many vertices each primitive has, for a mode drawn by primitive.
    const std::vector<GLsizei>& Sizes() const { return sizes_; }
    /// Forgets the vertices, keeping the storage.
    void Clear();

private:
    BatchKey key_;
    std::vector<Vertex> vertices_;
    std::vector<GLint> starts_;
    std::vector<GLsizei> sizes_;
};

}  // namespace pliant::gl
