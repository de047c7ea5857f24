/*
 * Answers questions about a game's number and description from constant tables, without keeping
 * state.
 */
#include "shell/menu/menu_games.hpp"

#include <algorithm>
#include <array>

namespace shell {

bool is_networked_game(int game) {
    static constexpr std::array<int, 10> networked = {0, 2, 3, 4, 5, 7, 8, 9, 14, 19};
    return std::find(networked.begin(), networked.end(), game) != networked.end();
}

// The spans point into static arrays and so outlive the call. Each list must be non-empty and
// ascending, because offered_player_count() relies on both.
std::span<const int> player_counts(int game) {
    static constexpr std::array<int, 3> usual = {2, 3, 4};
    static constexpr std::array<int, 2> two_or_four = {2, 4};
    static constexpr std::array<int, 1> two = {2};
    static constexpr std::array<int, 2> one_or_two = {1, 2};
    switch (game) {
        case 10:
            return two_or_four;
        case 12:
        case 15:
            return two;
        case 13:
            return one_or_two;
        default:
            return usual;
    }
}

// The last count not above the stored one wins: game 10 turns 3 into 2, while game 12 turns 1 into
// its smallest, 2.
int offered_player_count(int game, int stored) {
    auto counts = player_counts(game);
    int chosen = counts.front();
    for (int n : counts)
        if (n <= stored) chosen = n;
    return chosen;
}

// Without a line break the whole text is the line. At most one colon is removed.
std::string title_of(const std::string& description) {
    std::string line = description.substr(0, description.find('\n'));
    for (std::string_view colon : {":", "\xEF\xBC\x9A"})  // ASCII and full-width
        if (line.size() >= colon.size() && line.ends_with(colon))
            return line.substr(0, line.size() - colon.size());
    return line;
}

}  // namespace shell
