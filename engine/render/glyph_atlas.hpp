#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl_objects.hpp"

namespace engine {

class Font;

/// Where a glyph lies in the atlas: its page's texture, its texture rectangle and its size
/// in raster pixels.
struct AtlasGlyph {
    GLuint texture = 0;
    glm::vec2 uv_min{0}, uv_max{0};  // uv_min at the cell's bottom left
    glm::vec2 size{0};
};

/// The glyph cache: glyphs rendered once by the font and kept in single-channel GL texture
/// pages, packed in rows; a full page opens another.
class GlyphAtlas {
  public:
    explicit GlyphAtlas(const Font& font) : font_(font) {}
    const AtlasGlyph& glyph(char32_t code, int raster);
    std::size_t page_count() const { return pages_.size(); }
    std::size_t glyph_count() const { return glyphs_.size(); }

    static constexpr int kPageSize = 1024;

  private:
    struct Page {
        gl::Texture texture;
        int x = 0, y = 0, row_height = 0;
    };
    Page& page_with_room(int w, int h);

    const Font& font_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::map<std::pair<int, char32_t>, AtlasGlyph> glyphs_;
};

}  // namespace engine
