#include "server/names.hpp"

#include <cstdint>

#include "server/utf8.hpp"

namespace server {

namespace {

bool is_control(std::uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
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

}  // namespace

NameProblem check_nickname(std::string_view nickname) {
    if (nickname.empty()) return NameProblem::Empty;
    std::size_t chars = 0;
    if (auto p = scan(nickname, true, chars); p != NameProblem::Ok) return p;
    return chars > kMaxNicknameChars ? NameProblem::TooLong : NameProblem::Ok;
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
    }
    return {};
}

}  // namespace server
