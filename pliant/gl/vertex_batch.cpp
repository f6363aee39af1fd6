/*
 * Collects vertices in one growing array; callers ask Accepts first, because Extend checks neither
 * key nor room.
 */
#include <pliant/gl/detail/vertex_batch.hpp>

namespace pliant::gl {

bool VertexBatch::Accepts(const BatchKey& key, std::size_t count) const {
    return Empty() || (key == key_ && vertices_.size() + count <= CAPACITY);
}

Vertex* VertexBatch::Extend(const BatchKey& key, std::size_t count) {
    if (Empty()) key_ = key;
    const std::size_t start = vertices_.size();
    vertices_.resize(start + count);
    if (DrawnByPrimitive(key.mode)) {
        // Two 4-vertex rectangles give starts 0, 4 and sizes 4, 4.
        starts_.push_back(static_cast<GLint>(start));
        sizes_.push_back(static_cast<GLsizei>(count));
    }
    // Valid until the next Extend, which may move the storage.
    return vertices_.data() + start;
}

void VertexBatch::Clear() {
    vertices_.clear();
    starts_.clear();
    sizes_.clear();
}

}  // namespace pliant::gl
