#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/painter.hpp"

namespace engine {

class Font;

/// A glyph placed in a text box: its cell's bottom-left corner in box pixels (origin at the
/// box's bottom left, y up). The cell is the glyph's raster bitmap scaled by the layout's scale.
struct PlacedGlyph {
    char32_t code = 0;
    glm::vec2 origin{0};
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    int raster = 0;   // the font's raster size the glyphs come from
    float scale = 1;  // box pixels per raster pixel
    int line_count = 0;
};

/// Lays UTF-8 text out in a box of the given size: lines broken at "\n" and, when wrapping,
/// at spaces or between Japanese and Chinese characters (Korean breaks at the spaces between
/// its words; a word wider than the box breaks anywhere), placed by the style's alignment. As
/// Japanese and Korean readers expect, no line starts with closing punctuation, a comma or full
/// stop, a small kana or the long-vowel mark, and none ends with opening punctuation: such a
/// character takes its neighbour along to the next line. Text may run out of the box; nothing is
/// clipped.
TextLayout layout_text(const Font& font, std::string_view utf8, glm::vec2 box,
                       const TextStyle& style);

/// The unwrapped size of the text at a line height: the widest line by the lines' height.
glm::vec2 measure_text(const Font& font, std::string_view utf8, float line_height);

}  // namespace engine
