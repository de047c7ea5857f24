/*
 * Converts between UTF-8 bytes and code points. next_code_point is the strict decoder that
 * valid_utf8 steps through a text with; append_utf8 goes the other way and does not check its
 * input.
 */
#include "server/utf8.hpp"

namespace protocol {

// Needs i < s.size(), as the first byte is read unchecked. On failure i stays where it was. The
// bytes E2 82 AC give 0x2, then 0x82, then 0x20AC.
std::optional<std::uint32_t> next_code_point(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    int extra = b0 < 0x80           ? 0
                : (b0 >> 5) == 0x6  ? 1
                : (b0 >> 4) == 0xE  ? 2
                : (b0 >> 3) == 0x1E ? 3
                                    : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) return std::nullopt;
    // Keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three following
    // bytes.
    std::uint32_t cp = extra == 0 ? b0 : b0 & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(i + static_cast<std::size_t>(k));
        if ((b >> 6) != 0x2) return std::nullopt;
        cp = (cp << 6) | (b & 0x3Fu);
    }
    // Smallest value that needs each length; C0 80 decodes to 0, below 0x80, and is refused as
    // overlong.
    static constexpr std::uint32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

bool valid_utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;  // most text of the wire is ASCII
            continue;
        }
        if (!next_code_point(s, i)) return false;
    }
    return true;
}

void append_utf8(std::string& out, std::uint32_t cp) {
    auto put = [&](std::uint32_t v) { out.push_back(static_cast<char>(v)); };
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
}

}  // namespace protocol
