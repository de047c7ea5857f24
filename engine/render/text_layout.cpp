#include "engine/render/text_layout.hpp"

#include "engine/render/font.hpp"
#include "engine/core/utf8.hpp"

namespace engine {

namespace {

struct Line {
    std::vector<char32_t> codes;
    float width = 0;
};

bool is_space(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

/// Korean, Japanese and Chinese text may break between any two characters.
bool is_east_asian(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

class LineBreaker {
  public:
    LineBreaker(const Font& font, int raster, float scale, float max_width)
        : font_(font), raster_(raster), scale_(scale), max_width_(max_width) {}

    std::vector<Line> paragraph(const std::vector<char32_t>& codes) {
        std::vector<Line> lines(1);
        std::size_t last_break = 0;  // index in the current line after which it may break
        for (char32_t c : codes) {
            Line& line = lines.back();
            float w = width_of(c);
            bool overflow = max_width_ > 0 && line.width + w > max_width_ && !line.codes.empty();
            if (overflow && !is_space(c)) {
                std::size_t cut = last_break > 0 ? last_break : line.codes.size();
                Line next;
                next.codes.assign(line.codes.begin() + static_cast<std::ptrdiff_t>(cut),
                                  line.codes.end());
                line.codes.resize(cut);
                line.width = measure(line.codes);
                next.width = measure(next.codes);
                lines.push_back(std::move(next));
                last_break = 0;
            }
            Line& cur = lines.back();
            if (!cur.codes.empty() && (is_east_asian(c) || is_east_asian(cur.codes.back())))
                last_break = cur.codes.size();
            cur.codes.push_back(c);
            cur.width += w;
            if (is_space(c)) last_break = cur.codes.size();
        }
        for (Line& l : lines)
            trim_trailing_spaces(l);
        return lines;
    }

  private:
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
    float block = pitch * static_cast<float>(lines.size() - 1) + style.size;
    float top = block_top(style.align, box.y, block);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float x = horizontal_start(style.align, box.x, lines[i].width);
        float bottom = top - pitch * static_cast<float>(i) - style.size;
        for (char32_t c : lines[i].codes) {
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
