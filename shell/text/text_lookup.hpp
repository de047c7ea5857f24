#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace shell {

/// The text shown for a missing key or language, the same in every language.
inline constexpr std::string_view kComingSoon = "COMING SOON";

/// A column of the text table.
enum class Language { Korean, English, Japanese };

/// The language a stored "lang" value names: exactly "Korean", "English" or "Japanese".
std::optional<Language> language_named(std::string_view lang);

/// The text of a key in the language named by lang; "COMING SOON" for an unknown language or
/// a key the table does not hold. Usable anywhere, without a scene.
std::string text_for(std::string_view key, std::string_view lang);

/// As above; a null key gives "COMING SOON".
std::string text_for(const char* key, std::string_view lang);

}  // namespace shell
