/*
 * Splits UTF-8 text into code points, and counts or removes them by that same split. All three
 * therefore agree on where a character starts, malformed bytes included.
 */
#include "engine/ui/utf8.hpp"

namespace engine::ui {

namespace {

/// The length of the sequence that starts at i, or 1 for a byte that starts none.
std::size_t sequence_length(std::string_view s, std::size_t i) {
    auto lead = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length: 0xE2 >> 4 is 0xE, so 3 bytes.
    std::size_t n = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 1;
    // A sequence cut off by the end counts as one byte; the check also keeps the loop below inside
    // the text.
    if (i + n > s.size()) return 1;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

}  // namespace

// The views point into the caller's text, so they last only as long as its bytes stay put.
std::vector<std::string_view> code_points(std::string_view utf8) {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = sequence_length(utf8, i);
        out.push_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

std::size_t code_point_count(std::string_view utf8) {
    return code_points(utf8).size();
}

void pop_code_point(std::string& utf8) {
    auto points = code_points(utf8);
    if (!points.empty()) utf8.resize(utf8.size() - points.back().size());
}

}  // namespace engine::ui
