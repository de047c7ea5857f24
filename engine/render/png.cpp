/*
 * Checks an image's size against its pixels, then has stb encode it.
 */
#include "engine/render/png.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace engine {

bool write_png(const std::filesystem::path& file, const Image& image) {
    // A 2 x 2 image needs 16 bytes; with fewer, stb would read past the end.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4)
        return false;
    return stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(),
                          image.width * 4) != 0;
}

}  // namespace engine
