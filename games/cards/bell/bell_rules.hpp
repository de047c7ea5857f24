#pragma once
#include <optional>
#include <string>
#include <vector>

namespace games::bell {

/// Kinds of cards and values within a kind.
inline constexpr int kKinds = 4;
inline constexpr int kValues = 5;
/// Copies of each value (1 to 5) within a kind.
inline constexpr int kCopies[kValues] = {6, 4, 4, 3, 2};
/// Cards in the whole deck.
inline constexpr int kDeckSize = 76;

/// A card's name: "card_" + kind + "_" + value index.
std::string card_name(int kind, int value_index);
/// Kind and value index read from a card's name (characters 5 and 7), or nothing when the
/// name is not a card's.
std::optional<std::pair<int, int>> read_card_name(const std::string& name);
/// The 76 names kind by kind, value by value, before shuffling.
std::vector<std::string> deck_names();
/// Whether the names make exactly one deck: 76 card names with each value's copies.
bool is_whole_deck(const std::vector<std::string>& names);

/// A visible top card: its kind and its value (1 to 5).
struct shown_card {
    int kind = 0;
    int value = 0;
};
/// The bell test: right when, for one kind among the visible cards, their values add up to
/// the die. No visible card makes every ring wrong.
bool bell_is_right(const std::vector<std::optional<shown_card>>& visible, int die);

/// How many cards each seat holds after the deal of 76 cards dealt in turn.
std::vector<int> dealt_sizes(int seats);

}  // namespace games::bell
