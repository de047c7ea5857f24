/*
 * Resolves a language name to a table column, then a key to its row, and copies out that cell. A
 * miss at either step gives the placeholder, so callers get displayable text instead of an error.
 */
#include "shell/text/text_lookup.hpp"

#include "shell/text/text_table.hpp"

namespace shell {

namespace {

std::string_view column(const TextRow& row, Language language) {
    switch (language) {
        case Language::Korean:
            return row.korean;
        case Language::English:
            return row.english;
        case Language::Japanese:
            return row.japanese;
    }
    return kComingSoon;
}

}  // namespace

std::optional<Language> language_named(std::string_view lang) {
    if (lang == "Korean") return Language::Korean;
    if (lang == "English") return Language::English;
    if (lang == "Japanese") return Language::Japanese;
    return std::nullopt;
}

std::string text_for(std::string_view key, std::string_view lang) {
    auto language = language_named(lang);
    if (!language) return std::string(kComingSoon);
    const TextRow* row = find_text_row(key);
    if (!row) return std::string(kComingSoon);
    return std::string(column(*row, *language));
}

std::string text_for(const char* key, std::string_view lang) {
    if (!key) return std::string(kComingSoon);
    // The explicit string_view selects the other overload; passing key unchanged would call this
    // function again without end.
    return text_for(std::string_view(key), lang);
}

}  // namespace shell
