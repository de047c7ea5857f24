#pragma once
#include <span>
#include <string_view>

namespace shell {

/// One row of the text table: a key and its text in each of the three languages (UTF-8).
struct TextRow {
    std::string_view key;       ///< Matched exactly: byte for byte, case and spaces included.
    std::string_view korean;    ///< The Korean text.
    std::string_view english;   ///< The English text.
    std::string_view japanese;  ///< The Japanese text.
};

/// The rows of each family; every family lives in its own data file.
std::span<const TextRow> menu_text_rows();         ///< Empty key, game rules, menu words.
std::span<const TextRow> phrase_text_rows();       ///< Prompts keyed by their Korean phrase.
std::span<const TextRow> chat_text_rows();         ///< The sample chat lines.
std::span<const TextRow> city_text_rows();         ///< The city-trading game.
std::span<const TextRow> dice_knight_text_rows();  ///< The dice-knight game.
std::span<const TextRow> life_text_rows();         ///< The life game's squares.

}  // namespace shell
