#include "server/names.hpp"

#include <cstdint>

#include "server/utf8.hpp"

namespace server {

namespace {

bool is_control(std::uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

struct Range {
    std::uint32_t first, last;
};

/// Characters that draw nothing or change how their neighbours draw: the format characters
/// (soft hyphen, zero-width space and joiners, bidi marks, embeddings, overrides and isolates,
/// word joiner, byte-order mark, tags, ...), the Hangul fillers, the braille blank, variation
/// selectors and the line and paragraph separators. Each could make two names look alike.
constexpr Range kInvisible[] = {
    {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},   {0x061C, 0x061C},
    {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x08E2, 0x08E2},   {0x115F, 0x1160},
    {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x206F},   {0x2800, 0x2800},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},
    {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
    {0xE0000, 0xE0FFF},
};

/// Space characters of every width; a name of these alone shows as nothing.
constexpr Range kSpaces[] = {{0x0020, 0x0020}, {0x00A0, 0x00A0}, {0x1680, 0x1680}, {0x2000, 0x200A},
                             {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000}};

template <std::size_t N>
bool in(const Range (&ranges)[N], std::uint32_t cp) {
    for (const auto& r : ranges)
        if (cp >= r.first && cp <= r.last) return true;
    return false;
}

/// Simple case folding of one code point, for the letters that have case in the scripts the
/// service's players write.
std::uint32_t fold(std::uint32_t cp) {
    auto pair_even = [&](std::uint32_t first, std::uint32_t last) {  // upper even, lower odd
        return cp >= first && cp <= last && cp % 2 == first % 2;
    };
    if ((cp >= 'A' && cp <= 'Z') || (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)) return cp + 0x20;
    if (cp == 0xB5) return 0x3BC;  // micro sign: Greek mu
    if (pair_even(0x100, 0x12F) || pair_even(0x132, 0x137) || pair_even(0x139, 0x148) ||
        pair_even(0x14A, 0x177) || pair_even(0x179, 0x17E))
        return cp + 1;
    if (cp == 0x178) return 0xFF;
    if (cp == 0x17F) return 's';
    // Greek
    if ((cp >= 0x391 && cp <= 0x3A1) || (cp >= 0x3A3 && cp <= 0x3AB)) return cp + 0x20;
    if (cp == 0x386) return 0x3AC;
    if (cp >= 0x388 && cp <= 0x38A) return cp + 0x25;
    if (cp == 0x38C) return 0x3CC;
    if (cp == 0x38E || cp == 0x38F) return cp + 0x3F;
    if (cp == 0x3C2) return 0x3C3;  // final sigma
    // Cyrillic
    if (cp >= 0x400 && cp <= 0x40F) return cp + 0x50;
    if (cp >= 0x410 && cp <= 0x42F) return cp + 0x20;
    if (pair_even(0x460, 0x481) || pair_even(0x48A, 0x4BF) || pair_even(0x4C1, 0x4CE) ||
        pair_even(0x4D0, 0x52F))
        return cp + 1;
    if (cp == 0x4C0) return 0x4CF;
    // Full-width Latin
    if (cp >= 0xFF21 && cp <= 0xFF3A) return cp + 0x20;
    return cp;
}

/// Counts code points and finds the first problem of the characters themselves.
NameProblem scan(std::string_view s, bool refuse_relay_separators, std::size_t& chars) {
    chars = 0;
    for (std::size_t i = 0; i < s.size();) {
        auto cp = protocol::next_code_point(s, i);
        if (!cp) return NameProblem::InvalidUtf8;
        if (is_control(*cp)) return NameProblem::ControlCharacter;
        if (refuse_relay_separators && (*cp == ':' || *cp == '^'))
            return NameProblem::ReservedCharacter;
        ++chars;
    }
    return NameProblem::Ok;
}

/// The problems only nicknames have: characters that show as nothing.
NameProblem scan_visible(std::string_view s) {
    bool only_spaces = true;
    for (std::size_t i = 0; i < s.size();) {
        std::uint32_t cp = *protocol::next_code_point(s, i);  // scan() found it well-formed
        if (in(kInvisible, cp)) return NameProblem::InvisibleCharacter;
        only_spaces = only_spaces && in(kSpaces, cp);
    }
    return only_spaces ? NameProblem::Blank : NameProblem::Ok;
}

}  // namespace

NameProblem check_nickname(std::string_view nickname) {
    if (nickname.empty()) return NameProblem::Empty;
    std::size_t chars = 0;
    if (auto p = scan(nickname, true, chars); p != NameProblem::Ok) return p;
    if (chars > kMaxNicknameChars) return NameProblem::TooLong;
    return scan_visible(nickname);
}

std::string fold_case(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        auto cp = protocol::next_code_point(name, i);
        if (!cp) {  // not a name the service accepts; kept byte for byte
            out.push_back(name[i++]);
            continue;
        }
        protocol::append_utf8(out, fold(*cp));
    }
    return out;
}

NameProblem check_login_id(std::string_view id) {
    if (id.empty()) return NameProblem::Empty;
    if (id.size() > kMaxLoginIdBytes) return NameProblem::TooLong;
    std::size_t chars = 0;
    return scan(id, false, chars);
}

std::string problem_error(std::string_view what, NameProblem p) {
    switch (p) {
        case NameProblem::Ok:
            return {};
        case NameProblem::Empty:
            return std::string(what) + "_empty";
        case NameProblem::TooLong:
            return std::string(what) + "_too_long";
        case NameProblem::ControlCharacter:
            return std::string(what) + "_control_character";
        case NameProblem::ReservedCharacter:
            return std::string(what) + "_reserved_character";
        case NameProblem::InvalidUtf8:
            return std::string(what) + "_invalid_utf8";
        case NameProblem::InvisibleCharacter:
            return std::string(what) + "_invisible_character";
        case NameProblem::Blank:
            return std::string(what) + "_blank";
    }
    return {};
}

std::string problem_message(std::string_view what, NameProblem p) {
    std::string w(what);
    switch (p) {
        case NameProblem::Ok:
            return {};
        case NameProblem::Empty:
            return "the " + w + " is empty";
        case NameProblem::TooLong:
            return w == "nickname" ? "the nickname is longer than 20 characters"
                                   : "the " + w + " is longer than 64 bytes";
        case NameProblem::ControlCharacter:
            return "the " + w + " contains a control character";
        case NameProblem::ReservedCharacter:
            return "the " + w + " contains \":\" or \"^\", which relay messages reserve";
        case NameProblem::InvalidUtf8:
            return "the " + w + " is not valid UTF-8";
        case NameProblem::InvisibleCharacter:
            return "the " + w +
                   " contains an invisible or formatting character (such as a zero-width space "
                   "or a direction mark)";
        case NameProblem::Blank:
            return "the " + w + " has nothing but spaces";
    }
    return {};
}

}  // namespace server
