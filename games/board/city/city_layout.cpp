#include "games/board/city/city_layout.hpp"

#include <algorithm>

#include "engine/core/utf8.hpp"
#include "engine/render/text_mesh.hpp"

namespace games::city {

namespace {

/// The width of the name area of a square, in world units.
constexpr float kNameWidth = kSquareSize * 0.9f;
constexpr float kLargestLetters = 0.15f;

/// A line's width in letter heights: wide scripts (Hangul, kana, kanji) are about square,
/// Latin letters about half as wide.
float line_width(std::string_view line) {
    float w = 0;
    for (char32_t c : engine::decode_utf8(line))
        w += c >= 0x1100 ? 1.0f : 0.56f;
    return w;
}

}  // namespace

void fit_square_name(engine::TextMesh& label, const std::string& name) {
    std::string text = name;
    const auto blank = text.find(' ');
    if (blank != std::string::npos && line_width(text) * kLargestLetters > kNameWidth)
        text[blank] = '\n';
    float widest = 0;
    std::size_t from = 0;
    while (from <= text.size()) {
        const auto end = std::min(text.find('\n', from), text.size());
        widest = std::max(widest, line_width(std::string_view(text).substr(from, end - from)));
        from = end + 1;
    }
    label.text = text;
    label.character_size =
        widest > 0 ? std::min(kLargestLetters, kNameWidth / widest) : kLargestLetters;
}

}  // namespace games::city
