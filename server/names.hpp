#pragma once
#include <string>
#include <string_view>

namespace server {

/// Why a nickname or login id is refused; Ok when it is acceptable.
enum class NameProblem {
    Ok,
    Empty,
    TooLong,
    ControlCharacter,
    ReservedCharacter,
    InvalidUtf8,
    InvisibleCharacter,  // format or invisible characters: zero-width space, bidi overrides, ...
    Blank,               // nothing but spaces
};

inline constexpr std::size_t kMaxNicknameChars = 20;
inline constexpr std::size_t kMaxLoginIdBytes = 64;
inline constexpr std::size_t kMaxPasswordBytes = 128;

/// Checks a nickname: 1 to 20 characters of UTF-8, no control, format or invisible characters,
/// not only spaces, and neither ":" nor "^", which split relay messages (nicknames travel
/// inside them).
NameProblem check_nickname(std::string_view nickname);
/// The form two nicknames share when they differ only in case: simple case folding of the
/// Latin, Greek, Cyrillic and full-width Latin letters (Hangul and kana have no case).
std::string fold_case(std::string_view name);
/// Checks a login id: 1 to 64 bytes of UTF-8 without control characters.
NameProblem check_login_id(std::string_view id);
/// The short error name sent for a problem ("nickname_too_long").
std::string problem_error(std::string_view what, NameProblem p);
/// A sentence saying what is wrong.
std::string problem_message(std::string_view what, NameProblem p);

}  // namespace server
