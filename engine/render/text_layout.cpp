#include "engine/render/text_layout.hpp"

#include <string_view>

#include "engine/render/font.hpp"
#include "engine/core/utf8.hpp"

namespace engine {

namespace {

// The width is the sum of the scaled advances of the codes, so whoever adds or removes codes must
// adjust it too.
struct Line {
    std::vector<char32_t> codes;
    float width = 0;
};

// Spaces may hang over the edge while breaking, are trimmed from line ends and get no glyph;
// 0x3000 is the full-width space of East Asian text.
bool is_space(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

/// Hangul: syllables and jamo.
bool is_hangul(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
           (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7FF) ||
           (c >= 0xFFA0 && c <= 0xFFDC);
}

/// Japanese and Chinese text may break between any two characters. Korean is set with spaces
/// between its words and breaks at them, as a Latin script does: its syllables are letters of
/// a word, and a word breaks inside only when it is wider than the line.
bool is_east_asian(char32_t c) {
    return ((c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
            (c >= 0xFF00 && c <= 0xFFEF)) &&
           !is_hangul(c);
}

/// Characters no line may start with, as Japanese and Korean readers expect: closing brackets
/// and quotes, commas, full stops and the like, small kana, the long-vowel mark and repeat
/// marks.
bool is_no_start(char32_t c) {
    static constexpr std::u32string_view kNoStart =
        U")]}\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u3019\u301F\uFF09\uFF3D\uFF5D"
        U"\uFF60\u2019\u201D\u00BB\u203A"
        U",.:;!?\u3001\u3002\uFF0C\uFF0E\uFF1A\uFF1B\uFF01\uFF1F\uFF61\uFF64"
        U"\u203C\u2047\u2048\u2049\u30FB\uFF65\u2026\u2025\u301C\uFF5E"
        U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096"
        U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6"
        U"\uFF67\uFF68\uFF69\uFF6A\uFF6B\uFF6C\uFF6D\uFF6E\uFF6F"
        U"\u30FC\uFF70\u309D\u309E\u30FD\u30FE\u3005\u303B\u309B\u309C";
    return kNoStart.find(c) != std::u32string_view::npos || (c >= 0x31F0 && c <= 0x31FF);
}

/// Characters no line may end with: opening brackets and quotes.
bool is_no_end(char32_t c) {
    static constexpr std::u32string_view kNoEnd =
        U"([{\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301D\uFF08\uFF3B"
        U"\uFF5B\uFF5F\u2018\u201C\u00AB\u2039";
    return kNoEnd.find(c) != std::u32string_view::npos;
}

/// Whether a line may break between a and b in Japanese or Chinese text.
bool may_break_between(char32_t a, char32_t b) {
    // One East Asian side is enough, so a Latin word next to a Chinese character can part from it
    // without a space.
    return (is_east_asian(a) || is_east_asian(b)) && !is_no_start(b) && !is_no_end(a);
}

// Breaks greedily: each line takes characters until the next one would pass the maximum width. It
// keeps a reference to the font, which must outlive it.
class LineBreaker {
  public:
    LineBreaker(const Font& font, int raster, float scale, float max_width)
        : font_(font), raster_(raster), scale_(scale), max_width_(max_width) {}

    // Returns at least one line, so an empty paragraph still takes up a row.
    std::vector<Line> paragraph(const std::vector<char32_t>& codes) {
        std::vector<Line> lines(1);
        std::size_t last_break = 0;  // index in the current line after which it may break
        for (char32_t c : codes) {
            Line& line = lines.back();
            float w = width_of(c);
            // A line with no characters never overflows, so a character wider than the box gets a
            // line to itself instead of being pushed on forever.
            bool overflow = max_width_ > 0 && line.width + w > max_width_ && !line.codes.empty();
            if (overflow && !is_space(c)) {
                // Everything after the last break moves down with c. When "hello wor" overflows at
                // "l", last_break is 6: "hello " stays, "wor" starts the next line and "l" joins
                // it.
                std::size_t cut = last_break > 0 ? last_break : forced_cut(line.codes, c);
                Line next;
                next.codes.assign(line.codes.begin() + static_cast<std::ptrdiff_t>(cut),
                                  line.codes.end());
                line.codes.resize(cut);
                // Both parts are measured afresh, because the running width covered the line
                // before the cut.
                line.width = measure(line.codes);
                next.width = measure(next.codes);
                lines.push_back(std::move(next));
                // The index counted characters of the old line and means nothing in the new one.
                last_break = 0;
            }
            // The last line is fetched again because push_back may have moved the lines, leaving
            // the earlier reference dangling.
            Line& cur = lines.back();
            // Checked before c is added, so the break falls in front of c; for a space, the break
            // set below falls after it.
            if (!cur.codes.empty() && may_break_between(cur.codes.back(), c))
                last_break = cur.codes.size();
            cur.codes.push_back(c);
            cur.width += w;
            if (is_space(c)) last_break = cur.codes.size();
        }
        // Trimming waits until all breaks are made, so that centred and right-aligned lines ignore
        // the spaces hanging at their ends.
        for (Line& l : lines)
            trim_trailing_spaces(l);
        return lines;
    }

  private:
    /// Where a line without a break opportunity is cut before c: at its end, or a character
    /// earlier when c may not start a line or the last character may not end one.
    static std::size_t forced_cut(const std::vector<char32_t>& codes, char32_t c) {
        std::size_t cut = codes.size();
        // With "ab(" before "d" the cut moves from 3 to 2 and the bracket goes along to the next
        // line. A single character stays, since a cut at 0 would leave an empty line.
        if (cut > 1 && (is_no_start(c) || is_no_end(codes.back()))) --cut;
        return cut;
    }
    float width_of(char32_t c) const {
        return static_cast<float>(font_.advance(c, raster_)) * scale_;
    }
    float measure(const std::vector<char32_t>& codes) const {
        float w = 0;
        for (char32_t c : codes)
            w += width_of(c);
        return w;
    }
    void trim_trailing_spaces(Line& l) const {
        while (!l.codes.empty() && is_space(l.codes.back())) {
            l.width -= width_of(l.codes.back());
            l.codes.pop_back();
        }
    }

    const Font& font_;
    int raster_;
    float scale_;
    float max_width_;
};

// Carriage returns are dropped, so "a\r\n\nb" gives "a", an empty paragraph and "b". Empty text
// gives one empty paragraph, never none.
std::vector<std::vector<char32_t>> paragraphs_of(std::string_view utf8) {
    std::vector<std::vector<char32_t>> out(1);
    for (char32_t c : decode_utf8(utf8)) {
        if (c == '\n')
            out.emplace_back();
        else if (c != '\r')
            out.back().push_back(c);
    }
    return out;
}

std::vector<Line> break_lines(const Font& font, std::string_view utf8, int raster, float scale,
                              float max_width) {
    LineBreaker breaker(font, raster, scale, max_width);
    std::vector<Line> lines;
    for (auto& p : paragraphs_of(utf8))
        for (Line& l : breaker.paragraph(p))
            lines.push_back(std::move(l));
    return lines;
}

float scale_for(const Font& font, int raster, float line_height) {
    int h = font.line_height(raster);
    return h > 0 ? line_height / static_cast<float>(h) : 1;
}

// Negative when a centred or right-aligned line is wider than the box, so the line runs out on the
// left.
float horizontal_start(TextAlign a, float box_width, float line_width) {
    switch (a) {
        case TextAlign::UpperCenter:
        case TextAlign::MiddleCenter:
        case TextAlign::LowerCenter:
            return (box_width - line_width) * 0.5f;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight:
            return box_width - line_width;
        default:
            return 0;
    }
}

/// The top of the first line, in box pixels from the bottom.
float block_top(TextAlign a, float box_height, float block_height) {
    switch (a) {
        case TextAlign::MiddleLeft:
        case TextAlign::MiddleCenter:
        case TextAlign::MiddleRight:
            // A block of 40 in a box of 100 has its top at 70, leaving 30 above and below.
            return (box_height + block_height) * 0.5f;
        case TextAlign::LowerLeft:
        case TextAlign::LowerCenter:
        case TextAlign::LowerRight:
            return block_height;
        default:
            return box_height;
    }
}

}  // namespace

TextLayout layout_text(const Font& font, std::string_view utf8, glm::vec2 box,
                       const TextStyle& style) {
    TextLayout out;
    if (style.size <= 0) return out;
    out.raster = Font::raster_for(style.size);
    out.scale = scale_for(font, out.raster, style.size);
    auto lines = break_lines(font, utf8, out.raster, out.scale, style.wrap ? box.x : 0);
    out.line_count = static_cast<int>(lines.size());
    float pitch = style.size * style.line_spacing;
    // The spacing applies between lines only: three lines of size 20 at spacing 1.5 take 2 * 30 +
    // 20 = 80. There is at least one line, so the unsigned subtraction cannot wrap round.
    float block = pitch * static_cast<float>(lines.size() - 1) + style.size;
    float top = block_top(style.align, box.y, block);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float x = horizontal_start(style.align, box.x, lines[i].width);
        // Rows go down from the top: with the top at 100, size 20 and pitch 30, the bottoms are
        // 80, 50 and 20.
        float bottom = top - pitch * static_cast<float>(i) - style.size;
        for (char32_t c : lines[i].codes) {
            // A space only moves x on.
            if (!is_space(c)) out.glyphs.push_back({c, {x, bottom}});
            x += static_cast<float>(font.advance(c, out.raster)) * out.scale;
        }
    }
    return out;
}

glm::vec2 measure_text(const Font& font, std::string_view utf8, float line_height) {
    if (line_height <= 0) return {0, 0};
    int raster = Font::raster_for(line_height);
    auto lines = break_lines(font, utf8, raster, scale_for(font, raster, line_height), 0);
    float widest = 0;
    for (auto& l : lines)
        widest = std::max(widest, l.width);
    return {widest, line_height * static_cast<float>(lines.size())};
}

}  // namespace engine
