/*
 * Defines the deck and the bell test without touching scene or game state. Cards travel as names:
 * deck_names writes them through card_name and is_whole_deck parses them through read_card_name,
 * so both must keep one layout. kCopies gives 19 cards a kind, 76 over four kinds.
 */
#include "games/cards/bell/bell_rules.hpp"

#include <array>

namespace games::bell {

std::string card_name(int kind, int value_index) {
    return "card_" + std::to_string(kind) + "_" + std::to_string(value_index);
}

std::optional<std::pair<int, int>> read_card_name(const std::string& name) {
    // The length test comes first, so the fixed positions below exist; "card_2_4" gives kind 2,
    // index 4.
    if (name.size() != 8 || name.rfind("card_", 0) != 0 || name[6] != '_') return std::nullopt;
    const int kind = name[5] - '0', value = name[7] - '0';
    if (kind < 0 || kind >= kKinds || value < 0 || value >= kValues) return std::nullopt;
    return std::pair{kind, value};
}

std::vector<std::string> deck_names() {
    std::vector<std::string> names;
    for (int kind = 0; kind < kKinds; ++kind)
        for (int value = 0; value < kValues; ++value)
            for (int copy = 0; copy < kCopies[value]; ++copy)
                names.push_back(card_name(kind, value));
    return names;
}

bool is_whole_deck(const std::vector<std::string>& names) {
    if (names.size() != static_cast<std::size_t>(kDeckSize)) return false;
    std::array<std::array<int, kValues>, kKinds> seen{};
    for (const std::string& n : names) {
        auto card = read_card_name(n);
        if (!card) return false;
        auto [kind, value] = *card;
        if (++seen[static_cast<std::size_t>(kind)][static_cast<std::size_t>(value)] >
            kCopies[value])
            return false;
    }
    // 76 names, none over its copies: every value has exactly its copies.
    return true;
}

bool bell_is_right(const std::vector<std::optional<shown_card>>& visible, int die) {
    std::array<int, kKinds> sums{};
    std::array<bool, kKinds> present{};
    for (const auto& c : visible) {
        if (!c || c->kind < 0 || c->kind >= kKinds) continue;
        sums[static_cast<std::size_t>(c->kind)] += c->value;
        present[static_cast<std::size_t>(c->kind)] = true;
    }
    // Each kind is summed alone: for a die of 5, a 2 and a 3 match only within one kind. The
    // present flag keeps an absent kind's zero sum from matching a die of 0.
    for (int k = 0; k < kKinds; ++k)
        if (present[static_cast<std::size_t>(k)] && sums[static_cast<std::size_t>(k)] == die)
            return true;
    return false;
}

// Seats must be above zero, being the divisor. Leftover cards go to the lowest seats: three seats
// get 26, 25 and 25.
std::vector<int> dealt_sizes(int seats) {
    std::vector<int> sizes(static_cast<std::size_t>(seats), 0);
    for (int k = 0; k < kDeckSize; ++k)
        ++sizes[static_cast<std::size_t>(k % seats)];
    return sizes;
}

}  // namespace games::bell
