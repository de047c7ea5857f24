#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/render/gl_objects.hpp"
#include "engine/ui/painter.hpp"

namespace engine {

/// GL textures of the images drawn, made on first use. An image is known by its address and a
/// fingerprint of its pixels, so an image changed in place or a new one at a freed address is
/// uploaded again. Textures unused for a while are dropped.
class TextureCache {
  public:
    /// The texture of an image (uploaded now if new or changed); 0 for an empty image.
    GLuint get(const Image& image);
    /// Ends a frame: drops textures not used for kKeepFrames frames.
    void end_frame();
    std::size_t size() const { return entries_.size(); }

    static constexpr int kKeepFrames = 120;

  private:
    struct Entry {
        gl::Texture texture;
        std::uint64_t fingerprint = 0;
        std::int64_t last_used = 0;
    };
    std::unordered_map<const Image*, Entry> entries_;
    std::int64_t frame_ = 0;
};

/// A fingerprint of an image's size and pixels.
std::uint64_t fingerprint(const Image& image);

}  // namespace engine
