/*
 * Builds one bubble line and fits it to a width counted in half-width units. The whole line is
 * measured first, and only one that is too wide is rebuilt, character by character.
 */
#include "network/chat/chat_line.hpp"

#include <vector>

#include "engine/core/utf8.hpp"

namespace network {

namespace {

constexpr std::string_view kEllipsis = "...";

/// Two units for the wide scripts (Hangul, kana, CJK, full-width forms), one for the rest.
int width_of(std::string_view code_point) {
    const auto cps = engine::decode_utf8(code_point);
    const char32_t c = cps.empty() ? U'?' : cps.front();
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                      (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                      (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                      (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x1F000;
    return wide ? 2 : 1;
}

}  // namespace

std::string chat_line(std::string_view nickname, std::string_view text, int width) {
    std::string whole(nickname);
    whole += ": ";
    whole += text;
    const std::vector<std::string_view> cps = engine::code_points(whole);
    int used = 0;
    for (std::string_view cp : cps)
        used += width_of(cp);
    if (used <= width) return whole;
    std::string cut;
    // The dots' three units are reserved up front, leaving 47 of 50 for text. After 46 units a
    // wide character would make 51, so the cut comes before it. A width below three still yields
    // the bare dots.
    used = static_cast<int>(kEllipsis.size());
    for (std::string_view cp : cps) {
        if (used + width_of(cp) > width) break;
        used += width_of(cp);
        cut += cp;
    }
    return cut + std::string(kEllipsis);
}

}  // namespace network
