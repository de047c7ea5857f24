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
/// The forms by which people would read two nicknames as one name; two names are one when
/// either form is the same. Both come from NFKC with case folding ("José" composed or
/// decomposed, "ǅ" and "ǆ", the Kelvin sign and "k", full-width and ordinary letters) and the
/// skeleton of Unicode's confusables (UTS #39, look-alike letters of other scripts: "Niсk"
/// with a Cyrillic "с"), in either order: `folded` folds first, so that case never parts two
/// names ("NickI" and "nicki"); `shape` takes the skeleton of the letters as written, so that
/// capitals that look alike are alike ("HOPE" in Greek capitals, "NickI" and "Nickl").
struct NicknameKeys {
    std::string folded;
    std::string shape;
};
NicknameKeys nickname_keys(std::string_view name);
/// Checks a login id: 1 to 64 bytes of UTF-8 without control characters.
NameProblem check_login_id(std::string_view id);
/// The short error name sent for a problem ("nickname_too_long").
std::string problem_error(std::string_view what, NameProblem p);
/// A sentence saying what is wrong.
std::string problem_message(std::string_view what, NameProblem p);

}  // namespace server
