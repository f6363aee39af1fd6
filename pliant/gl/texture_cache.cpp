/*
 * Keeps one GL texture per image, keyed by the image's address. Find only looks, while Get adds or
 * refreshes an entry through Upload, which records the very fields that Current compares on later
 * draws. Each entry holds a reference to its image, and Sweep relies on that to spot images nobody
 * else uses.
 */
#include <pliant/gl/detail/texture_cache.hpp>

namespace pliant::gl {

bool TextureCache::Current(const Entry& e, const TImage& image) {
    return e.width == image.width && e.height == image.height && e.flags == image.flags &&
           e.data == image.pixels.data() && e.size == image.pixels.size();
}

// A stale entry gives 0 just as a missing one does, so the renderer can draw its gathered batch
// before Get replaces the pixels.
GLuint TextureCache::Find(const Ref<TImage>& image) const {
    const auto it = entries_.find(image.get());
    return it != entries_.end() && Current(it->second, *image) ? it->second.texture : 0;
}

GLuint TextureCache::Get(const Ref<TImage>& image) {
    auto [it, added] = entries_.try_emplace(image.get());
    Entry& e = it->second;
    if (added) e.image = image;
    // A new entry's zeroed fields could match an empty image, so it must go through Upload first.
    if (!added && Current(e, *image)) return e.texture;
    if (!Upload(e)) {
        // An entry that was valid earlier still owns a texture, and erasing the entry alone would
        // leak it.
        if (e.texture) glDeleteTextures(1, &e.texture);
        entries_.erase(it);
        return 0;
    }
    return e.texture;
}

bool TextureCache::Upload(Entry& e) {
    const TImage& img = *e.image;
    // Widened before multiplying so large sizes do not overflow int; a 3 × 2 image needs 24 bytes.
    const std::size_t needed = static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4;
    if (img.width <= 0 || img.height <= 0 || img.pixels.size() < needed) return false;

    if (!e.texture) glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    // Rows are packed without padding; with an alignment of 8 left set, a 12-byte row would be
    // read as 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());

    const bool filtered = (img.flags & TImage::FLAG_FILTERED) != 0;
    const bool mipmapped = (img.flags & TImage::FLAG_MIPMAPPED) != 0;
    // Without mipmaps the filter must be a plain one: GL's default expects a full mipmap chain and
    // would treat the texture as incomplete.
    GLint minFilter = filtered ? GL_LINEAR : GL_NEAREST;
    if (mipmapped) {
        glGenerateMipmap(GL_TEXTURE_2D);
        minFilter = filtered ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    e.width = img.width;
    e.height = img.height;
    e.flags = img.flags;
    e.data = img.pixels.data();
    e.size = img.pixels.size();
    return true;
}

void TextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A count of 1 is the entry's own reference.
        if (it->second.image->RefCount() == 1) {
            glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::DeleteAll() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.texture);
    entries_.clear();
}

}  // namespace pliant::gl
