/*
 * Keeps one GL texture per image address and uploads the pixels again only when their fingerprint
 * changes. Each lookup stamps the entry with the current frame, and ending a frame drops entries
 * whose stamp is too old, so end_frame must run once per frame for the ages to count frames.
 */
#include "engine/render/texture_cache.hpp"

#include <cstring>

namespace engine {

std::uint64_t fingerprint(const Image& image) {
    // FNV-1a over 8-byte words: cheap enough to run on every draw of an interface image.
    std::uint64_t h = 1469598103934665603ull ^ (static_cast<std::uint64_t>(image.width) << 32) ^
                      static_cast<std::uint64_t>(image.height);
    const std::size_t n = image.rgba.size();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        // Copied because the bytes need not be aligned for a 64-bit read.
        std::memcpy(&w, image.rgba.data() + i, 8);
        h = (h ^ w) * 1099511628211ull;
    }
    for (; i < n; ++i)
        h = (h ^ image.rgba[i]) * 1099511628211ull;
    return h;
}

GLuint TextureCache::get(const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4)
        return 0;
    std::uint64_t f = fingerprint(image);
    Entry& e = entries_[&image];
    if (!e.texture || e.fingerprint != f) {
        // Changed pixels go into the existing texture, so its GL name stays the same.
        if (!e.texture) e.texture = gl::make_texture();
        gl::upload_rgba(e.texture.get(), image.width, image.height, image.rgba.data());
        e.fingerprint = f;
    }
    e.last_used = frame_;
    return e.texture.get();
}

void TextureCache::end_frame() {
    ++frame_;
    // An image last used in frame 0 goes when the counter reaches 121.
    std::erase_if(entries_,
                  [this](const auto& kv) { return frame_ - kv.second.last_used > kKeepFrames; });
}

}  // namespace engine
