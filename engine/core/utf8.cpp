/*
 * Converts text between UTF-8 bytes and code points. decode_one does all the reading: decode_utf8
 * keeps the values it returns, while code_points keeps only the lengths and cuts the text into
 * views, on which code_point_count and pop_code_point rest. Because both walks advance by the same
 * length, which is at least 1, they agree on where code points begin and always reach the end.
 */
#include "engine/core/utf8.hpp"

namespace engine {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool is_continuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

/// Decodes the sequence at i; sets length to the bytes it took (1 for a bad sequence).
char32_t decode_one(std::string_view s, std::size_t i, std::size_t& length) {
    auto b0 = static_cast<unsigned char>(s[i]);
    length = 1;
    if (b0 < 0x80) return b0;
    std::size_t need;
    // min is the smallest value that needs this many bytes. The pair C0 80 decodes to 0, below the
    // two-byte minimum 0x80, and is refused as overlong.
    char32_t c, min;
    if ((b0 & 0xE0) == 0xC0)
        need = 1, c = b0 & 0x1F, min = 0x80;
    else if ((b0 & 0xF0) == 0xE0)
        need = 2, c = b0 & 0x0F, min = 0x800;
    else if ((b0 & 0xF8) == 0xF0)
        need = 3, c = b0 & 0x07, min = 0x10000;
    else
        return kReplacement;
    // i + need is the index of the last byte, so it must lie inside the text. A failure from here
    // on leaves length at 1.
    if (i + need >= s.size()) return kReplacement;
    for (std::size_t k = 1; k <= need; ++k) {
        auto b = static_cast<unsigned char>(s[i + k]);
        if (!is_continuation(b)) return kReplacement;
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
    length = need + 1;
    return c;
}
}  // namespace

std::vector<char32_t> decode_utf8(std::string_view text) {
    std::vector<char32_t> out;
    // A code point takes at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        out.push_back(decode_one(text, i, length));
        i += length;
    }
    return out;
}

std::string encode_utf8(char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// The views point into the caller's text and are valid only as long as its bytes are.
std::vector<std::string_view> code_points(std::string_view utf8) {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t length = 1;
        decode_one(utf8, i, length);
        out.push_back(utf8.substr(i, length));
        i += length;
    }
    return out;
}

std::size_t code_point_count(std::string_view utf8) {
    return code_points(utf8).size();
}

// Cuts by the byte length of the last piece, so a malformed last byte goes alone and empty text
// stays empty.
void pop_code_point(std::string& utf8) {
    auto points = code_points(utf8);
    if (!points.empty()) utf8.resize(utf8.size() - points.back().size());
}

}  // namespace engine
