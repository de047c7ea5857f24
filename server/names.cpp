/*
 * Decides whether nicknames and login ids are acceptable, and derives the keys by which nicknames
 * are compared. Both checks share one scan over code points; nicknames then get a second pass for
 * characters that show as nothing. A check stops at the first problem it meets, and two further
 * functions turn that problem into a short error name and a sentence.
 */
#include "server/names.hpp"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

#include <cstdint>

#include "server/utf8.hpp"

namespace server {

namespace {

// Covers the C0 controls, DEL and the C1 controls.
bool is_control(std::uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

// Both ends belong to the range, so a single character has first equal to last.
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

/// Counts code points and finds the first problem of the characters themselves.
NameProblem scan(std::string_view s, bool refuse_relay_separators, std::size_t& chars) {
    // The count is complete only when the result is Ok; an early return leaves the characters
    // counted so far. The loop has no step of its own because next_code_point moves i forward.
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
        // Stays true only while each character so far is a space. An empty string would come out
        // as Blank, but check_nickname has already returned Empty for it.
        only_spaces = only_spaces && in(kSpaces, cp);
    }
    return only_spaces ? NameProblem::Blank : NameProblem::Ok;
}

}  // namespace

// The order matters: scan must pass before scan_visible, which reads code points without checking
// them. Length is counted in code points, not bytes, so 20 Hangul syllables pass although they
// take 60 bytes. A nickname that is both too long and holds a control character is reported for
// the character.
NameProblem check_nickname(std::string_view nickname) {
    if (nickname.empty()) return NameProblem::Empty;
    std::size_t chars = 0;
    if (auto p = scan(nickname, true, chars); p != NameProblem::Ok) return p;
    if (chars > kMaxNicknameChars) return NameProblem::TooLong;
    return scan_visible(nickname);
}

NicknameKeys nickname_keys(std::string_view name) {
    // One status runs through all the ICU calls. They do nothing once it holds a failure, so a
    // check after each group of calls is enough.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
    // The pointer closes the checker on every return. The two normalizers above belong to ICU and
    // must not be deleted.
    icu::LocalUSpoofCheckerPointer spoof(uspoof_open(&status));
    // With the name itself as both keys, only identical names compare as equal.
    if (U_FAILURE(status)) return {std::string(name), std::string(name)};  // no ICU data
    auto text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(name.data(), static_cast<std::int32_t>(name.size())));
    auto skeleton = [&](const icu::UnicodeString& s) {
        icu::UnicodeString out;
        uspoof_getSkeletonUnicodeString(spoof.getAlias(), 0, s, out, &status);
        return out;
    };
    // Folded again after the skeleton: some look-alikes' prototypes are capitals.
    icu::UnicodeString folded = fold->normalize(skeleton(fold->normalize(text, status)), status);
    // NFKC alone keeps the case, so the skeleton sees the capitals. "NickI" gets the shape
    // "nickl", as "Nickl" does, while its folded key is "nicki", as for "nicki". Likeness
    // therefore does not carry over: "nicki" and "Nickl" each match "NickI" but not each other.
    icu::UnicodeString shape = fold->normalize(skeleton(nfkc->normalize(text, status)), status);
    if (U_FAILURE(status)) return {std::string(name), std::string(name)};
    NicknameKeys keys;
    folded.toUTF8String(keys.folded);
    shape.toUTF8String(keys.shape);
    return keys;
}

// The limit is in bytes and is tested first, so scan never walks more than 64 of them. The false
// lets ":" and "^" through, and the character count is not used.
NameProblem check_login_id(std::string_view id) {
    if (id.empty()) return NameProblem::Empty;
    if (id.size() > kMaxLoginIdBytes) return NameProblem::TooLong;
    std::size_t chars = 0;
    return scan(id, false, chars);
}

// The caller's word becomes the prefix, and Ok gives an empty string. With no default case, a
// compiler can warn when a new enumerator has no text here; the last return serves values outside
// the enum.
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
            // The numbers are written out, so they must change together with kMaxNicknameChars and
            // kMaxLoginIdBytes. Any word other than "nickname" gets the sentence about bytes.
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
