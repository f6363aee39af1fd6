#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include <pliant/gl/detail/gl_headers.hpp>
#include <pliant/platform/image.hpp>

namespace pliant::gl {

/// OpenGL textures for the images drawn so far. An image's pixels are uploaded the first
/// time it is drawn and again when its size, flags or pixel buffer change; editing the
/// bytes of a buffer in place is not noticed.
class TextureCache {
public:
    /// The texture for `image` when it is cached and up to date, else 0; changes nothing.
    GLuint Find(const Ref<TImage>& image) const;
    /// The texture for `image`, uploading as needed; 0 when its pixel buffer is shorter
    /// than width × height × 4.
    GLuint Get(const Ref<TImage>& image);
    /// Drops textures of images that only the cache still holds.
    void Sweep();
    /// Deletes every texture; needs the context to be current.
    void DeleteAll();

private:
    struct Entry {
        Ref<TImage> image;  // held so the address cannot be reused while cached
        GLuint texture = 0;
        int width = 0;
        int height = 0;
        int flags = 0;
        const std::uint8_t* data = nullptr;
        std::size_t size = 0;
    };

    static bool Current(const Entry& e, const TImage& image);
    static bool Upload(Entry& e);

    std::unordered_map<const TImage*, Entry> entries_;
};

}  // namespace pliant::gl
