/*
 * Renders a glyph the first time it is asked for, copies it into a texture page and answers later
 * requests from a map. Glyphs fill a page row by row from the cursor kept in it; only the newest
 * page is tried, so gaps in older ones stay empty.
 */
#include "engine/render/glyph_atlas.hpp"

#include <algorithm>
#include <vector>

#include "engine/render/font.hpp"

namespace engine {

namespace {
constexpr int kPadding = 1;  // keeps linear filtering from bleeding between neighbours

gl::Texture make_page_texture(int size) {
    gl::Texture t = gl::make_texture();
    std::vector<std::uint8_t> zero(static_cast<std::size_t>(size) * size, 0);
    glBindTexture(GL_TEXTURE_2D, t.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}
}  // namespace

GlyphAtlas::Page& GlyphAtlas::page_with_room(int w, int h) {
    if (!pages_.empty()) {
        Page& p = *pages_.back();
        // At x = 1000 a glyph 30 wide would pass 1024, so a new row starts below the tallest glyph
        // of this one.
        if (p.x + w > kPageSize) p.x = 0, p.y += p.row_height + kPadding, p.row_height = 0;
        if (p.y + h <= kPageSize) return p;
    }
    auto page = std::make_unique<Page>();
    page->texture = make_page_texture(kPageSize);
    pages_.push_back(std::move(page));
    return *pages_.back();
}

const AtlasGlyph& GlyphAtlas::glyph(char32_t code, int raster) {
    auto key = std::make_pair(raster, code);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    GlyphBitmap bmp = font_.render(code, raster);
    AtlasGlyph g;
    // An empty or oversized glyph keeps texture 0 and is cached as well, so the font is not asked
    // again.
    if (bmp.width > 0 && bmp.height > 0 && bmp.width <= kPageSize && bmp.height <= kPageSize) {
        Page& p = page_with_room(bmp.width, bmp.height);
        auto flipped =
            gl::flip_rows(bmp.alpha.data(), static_cast<std::size_t>(bmp.width), bmp.height);
        glBindTexture(GL_TEXTURE_2D, p.texture.get());
        // Rows are packed bytes: with GL's default alignment of 4, a glyph 13 wide would be read
        // as rows of 16.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, p.x, p.y, bmp.width, bmp.height, GL_RED, GL_UNSIGNED_BYTE,
                        flipped.data());
        const float s = static_cast<float>(kPageSize);
        g.texture = p.texture.get();
        g.uv_min = {static_cast<float>(p.x) / s, static_cast<float>(p.y) / s};
        g.uv_max = {static_cast<float>(p.x + bmp.width) / s,
                    static_cast<float>(p.y + bmp.height) / s};
        g.size = {bmp.width, bmp.height};
        p.x += bmp.width + kPadding;
        p.row_height = std::max(p.row_height, bmp.height);
    }
    // References into a std::map stay valid as it grows, so later glyphs do not disturb this one.
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
