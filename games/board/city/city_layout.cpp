#include "games/board/city/city_layout.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/utf8.hpp"
#include "engine/render/text_mesh.hpp"

namespace games::city {

namespace {

/// The usual size of a name, in world units of line height.
constexpr float kLargestLetters = 0.15f;

bool is_wide(char32_t c) {
    return c >= 0x1100;
}

/// Where a line of East Asian text may not begin: the long-vowel mark, small kana, the middle
/// dot and closing punctuation.
bool no_line_start(char32_t c) {
    static constexpr std::u32string_view kNoStart =
        U"\u30FC\u30FB\u3001\u3002\u3063\u3083\u3085\u3087\u30A1\u30A3\u30A5\u30A7\u30A9"
        U"\u30C3\u30E3\u30E5\u30E7\u3041\u3043\u3045\u3047\u3049)\uFF09";
    return kNoStart.find(c) != std::u32string_view::npos;
}

std::string encode(const std::vector<char32_t>& codes, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t k = from; k < to; ++k)
        out += engine::encode_utf8(codes[k]);
    return out;
}

/// The ways to set a name: as it stands, and broken once into two lines.
std::vector<std::string> layouts(const std::string& name) {
    std::vector<std::string> out{name};
    const std::vector<char32_t> codes = engine::decode_utf8(name);
    const std::size_t n = codes.size();
    const bool blank = std::find(codes.begin(), codes.end(), U' ') != codes.end();
    for (std::size_t k = 1; k + 1 < n; ++k) {
        if (codes[k] == U' ') {
            out.push_back(encode(codes, 0, k) + "\n" + encode(codes, k + 1, n));
        } else if (!blank && is_wide(codes[k - 1]) && is_wide(codes[k]) &&
                   !no_line_start(codes[k])) {
            out.push_back(encode(codes, 0, k) + "\n" + encode(codes, k, n));
        }
    }
    return out;
}

/// The largest line height, up to the usual one, at which the text fits the name band.
float fitting_size(const std::string& text) {
    float widest = 0;
    int lines = 0;
    std::size_t from = 0;
    while (from <= text.size()) {
        const auto end = std::min(text.find('\n', from), text.size());
        widest =
            std::max(widest, estimated_line_width(std::string_view(text).substr(from, end - from)));
        ++lines;
        from = end + 1;
    }
    float size = std::min(kLargestLetters, kNameRoom.y / static_cast<float>(lines));
    if (widest > 0) size = std::min(size, kNameRoom.x / widest);
    return size;
}

}  // namespace

float estimated_line_width(std::string_view line) {
    // The board's font (Noto Sans CJK) gives East Asian characters 0.63 to 0.69 of a line
    // height and Latin letters 0.19 to 0.61; each class is counted at its widest.
    float w = 0;
    for (char32_t c : engine::decode_utf8(line)) {
        if (is_wide(c)) {
            w += 0.69f;
        } else if (c == U' ') {
            w += 0.16f;
        } else if (c == U'm' || c == U'w' || c == U'M' || c == U'W' || c == U'%' || c == U'@') {
            w += 0.66f;
        } else if ((c >= U'a' && c <= U'z')) {
            w += 0.43f;
        } else if ((c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c > 0x7F) {
            w += 0.52f;
        } else {
            w += 0.33f;
        }
    }
    return w;
}

void fit_square_name(engine::TextMesh& label, const std::string& name) {
    std::string best = name;
    float best_size = fitting_size(name);
    for (const std::string& text : layouts(name)) {
        const float size = fitting_size(text);
        // Two lines only where they give clearly larger letters.
        if (size > best_size * 1.05f) {
            best = text;
            best_size = size;
        }
    }
    label.text = best;
    label.character_size = best_size;
}

}  // namespace games::city
