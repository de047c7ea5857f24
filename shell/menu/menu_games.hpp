#pragma once
#include <span>
#include <string>

namespace shell {

/// Games are numbered 0 to kGameCount - 1; the number names the game's scene.
inline constexpr int kGameCount = 20;

/// Whether game n can also be played over the network (its menu button wears "Image_network").
bool is_networked_game(int game);

/// The player counts game n offers on its detail panel, in order.
std::span<const int> player_counts(int game);

/// The player count a start of game n uses for a stored count: the stored one when the game
/// offers it, else the largest offered count below it, else the game's smallest (a count chosen
/// on another game's panel, or an old setting, never reaches a game that does not offer it).
int offered_player_count(int game, int stored);

/// The title line of a game description ("Dice Bell:\n...") without its closing colon.
std::string title_of(const std::string& description);

}  // namespace shell
