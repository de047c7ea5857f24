/*
 * Draws small RGBA pictures in memory: plain fills, rounded rectangles, circles, rings and lines
 * of text. The shapes work out each pixel's signed distance to an edge, turn it into a coverage
 * from 0 to 1 and blend the colour in by that amount, which smooths the edges. Text takes its
 * coverage from the font's glyph bitmaps and goes through the same blend. Rows run from the top
 * down, with four bytes to a pixel.
 */
#include "assets/images.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/font.hpp"
#include "engine/render/text_layout.hpp"

namespace assets {

namespace {
// Clamps before scaling, so 1.2 becomes 255 instead of wrapping round; 0.5 gives 127.5 and is
// rounded to 128.
std::uint8_t byte_of(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

engine::Image blank(glm::ivec2 size) {
    engine::Image img;
    img.width = std::max(size.x, 0);
    img.height = std::max(size.y, 0);
    // All bytes zero means clear pixels. The cast comes first so that the product is worked out in
    // std::size_t and not in int.
    img.rgba.assign(static_cast<std::size_t>(img.width) * img.height * 4, 0);
    return img;
}

/// Puts colour over a pixel with a coverage (source over).
void blend(engine::Image& img, int x, int y, glm::vec4 c, float coverage) {
    // Pixels outside the picture are dropped here, so callers may draw past its edges.
    if (x < 0 || y < 0 || x >= img.width || y >= img.height || coverage <= 0) return;
    auto* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
    float a = std::clamp(c.w * coverage, 0.0f, 1.0f);
    float under = p[3] / 255.0f;
    float out = a + under * (1 - a);
    for (int k = 0; k < 3; ++k) {
        float dst = p[k] / 255.0f;
        // Stored colours aren't multiplied by alpha, hence the division by the new alpha. White at
        // half coverage over a clear pixel gives (1 * 0.5 + 0) / 0.5 = 1: it stays white with
        // alpha 0.5 and doesn't turn gray. An alpha of 0 would divide by zero.
        float v = out > 0 ? (c[k] * a + dst * under * (1 - a)) / out : 0;
        p[k] = byte_of(v);
    }
    p[3] = byte_of(out);
}

/// Coverage of a pixel from its signed distance to an edge (negative inside).
float coverage(float distance) {
    // The edge is spread over one pixel: a centre half a pixel inside gives 1, one on the edge
    // 0.5, and one half a pixel outside 0.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

/// Signed distance from a point to a rounded rectangle centred at c with half size h.
float rounded_rect_distance(glm::vec2 p, glm::vec2 c, glm::vec2 h, float r) {
    // Measures to the rectangle shrunk by r, then takes r off again, which rounds the corners. For
    // a 64 by 64 shape with r = 16, the pixel centre (0.5, 0.5) gives q = (15.5, 15.5), a length
    // of about 21.9 and a distance of about 5.9, so the corner stays clear.
    glm::vec2 q = glm::abs(p - c) - (h - glm::vec2(r));
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
}  // namespace

engine::Image solid_image(glm::ivec2 size, glm::vec4 color) {
    engine::Image img = blank(size);
    for (std::size_t i = 0; i < img.rgba.size(); i += 4)
        for (int k = 0; k < 4; ++k)
            img.rgba[i + k] = byte_of(color[k]);
    return img;
}

engine::Image rounded_rect_image(glm::ivec2 size, float radius, glm::vec4 fill, float border,
                                 glm::vec4 border_color) {
    engine::Image img = blank(size);
    glm::vec2 h = glm::vec2(size) * 0.5f;
    // A larger radius would make the shrunk rectangle's half size negative; 50 on a 64 by 64
    // picture becomes 32, which is a circle.
    radius = std::clamp(radius, 0.0f, std::min(h.x, h.y));
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            glm::vec2 p{x + 0.5f, y + 0.5f};
            float d = rounded_rect_distance(p, h, h, radius);
            if (border > 0) {
                // The border is the whole shape in its own colour, with the fill laid over a shape
                // moved in by border. With a border of 2, a pixel at distance -1 keeps the border
                // colour and one at -3 takes the fill. A see-through fill lets the border colour
                // show beneath it.
                blend(img, x, y, border_color, coverage(d));
                blend(img, x, y, fill, coverage(d + border));
            } else {
                blend(img, x, y, fill, coverage(d));
            }
        }
    return img;
}

engine::Image circle_image(int diameter, glm::vec4 color, float ring_width) {
    engine::Image img = blank({diameter, diameter});
    float r = static_cast<float>(diameter) * 0.5f;
    for (int y = 0; y < diameter; ++y)
        for (int x = 0; x < diameter; ++x) {
            float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(r)) - r;
            float c = coverage(d);
            // Takes the inner disc out of the outer one. With a ring 4 wide, distance -2 stays
            // fully covered, while -10 falls to 0.
            if (ring_width > 0) c = std::min(c, 1 - coverage(d + ring_width));
            blend(img, x, y, color, c);
        }
    return img;
}

engine::Image text_label_image(const engine::Font& font, std::string_view utf8, float line_height,
                               glm::vec4 color, glm::vec4 background, int margin) {
    glm::vec2 size = engine::measure_text(font, utf8, line_height);
    glm::ivec2 px = glm::ivec2(glm::ceil(size)) + glm::ivec2(2 * margin);
    engine::Image img = solid_image(px, background);
    engine::TextStyle style;
    style.size = line_height;
    style.wrap = false;
    // The box is the measured size and wrapping is off, so rounding can't break a line that was
    // measured whole.
    engine::TextLayout layout = engine::layout_text(font, utf8, size, style);
    for (const auto& g : layout.glyphs) {
        engine::GlyphBitmap bmp = font.render(g.code, layout.raster);
        glm::vec2 cell = glm::vec2(bmp.width, bmp.height) * layout.scale;
        // The layout's y runs up from the box's bottom; the image's rows run down.
        int left = margin + static_cast<int>(std::lround(g.origin.x));
        // With a text height of 20, a glyph origin at 4 and a cell 10 high, the glyph's top row is
        // 6 below the margin.
        int top = margin + static_cast<int>(std::lround(size.y - g.origin.y - cell.y));
        for (int y = 0; y < static_cast<int>(std::ceil(cell.y)); ++y)
            for (int x = 0; x < static_cast<int>(std::ceil(cell.x)); ++x) {
                // Picks one bitmap pixel for each picture pixel: at scale 0.5 a glyph 10 wide
                // fills 5 columns from 0, 2, 4, 6 and 8. The limit keeps a rounded division inside
                // the bitmap, and an empty glyph never gets here because its cell has no pixels.
                int sx = std::min(bmp.width - 1, static_cast<int>(x / layout.scale));
                int sy = std::min(bmp.height - 1, static_cast<int>(y / layout.scale));
                float a = bmp.alpha[static_cast<std::size_t>(sy) * bmp.width + sx] / 255.0f;
                blend(img, left + x, top + y, color, a);
            }
    }
    return img;
}

std::shared_ptr<const engine::Sprite> make_sprite(std::string_view path, engine::Image image) {
    auto slash = path.rfind('/');
    // A path without a slash is used whole as the name.
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    return std::make_shared<const engine::Sprite>(
        engine::Sprite{std::move(name), std::make_shared<const engine::Image>(std::move(image))});
}

}  // namespace assets
