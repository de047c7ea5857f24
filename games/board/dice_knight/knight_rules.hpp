#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace games::dice_knight {

/// The ring of squares.
inline constexpr int kSquares = 28;
/// Seat index of the bank in a gold transfer.
inline constexpr int kBank = 4;
/// The corners the cards rely on.
inline constexpr int kStartSquare = 0;
inline constexpr int kPortalSquare = 7;
inline constexpr int kShopSquare = 14;
inline constexpr int kDragonSquare = 21;
/// The dragon's level when the start options leave it alone.
inline constexpr int kDefaultDragonLevel = 10;
/// The gold a knight gets on every arrival on the start square.
inline constexpr int kStartPay = 100;

/// The next square one step forward (step 1) or back (step -1) round the ring.
int ring_step(int square, int step);

/// Full health, experience to the next level and a monster's attack, by level.
constexpr int health_full_of(int level) {
    return 5 * level + 95;
}
constexpr int exp_next_of(int level) {
    return 300 * level;
}

/// Hit quality by the distance between the knight and the monster: 1 at 160, 0 at 400, above
/// 1 closer; below 0.2 it counts as 0.
float hit_quality(float distance);
/// A hit this good is critical.
inline constexpr float kCriticalQuality = 0.95f;

/// A fight phase that is a chain code: b the button that opened it (1..3), s the step (0..4).
struct Chain {
    int button = 0;
    int step = 0;
};
std::optional<Chain> chain_of(std::string_view phase);
/// "0" (no chain open) or a chain code: the phases in which presses and ring expiry count.
bool takes_presses(std::string_view phase);

/// The dragon level typed into the start options: digits only, 1..99; anything else (empty,
/// 0, a sign, more than two digits) is no level.
std::optional<int> dragon_level_of(std::string_view text);

/// What a defeated knight pays to rise again.
constexpr int defeat_penalty(int coin) {
    return coin / 2 + 100;
}

/// The health bar's colour for a health ratio: green, yellow below 0.8, red below 0.4.
enum class HealthColour { Green, Yellow, Red };
HealthColour health_colour(float ratio);
glm::vec4 health_rgba(HealthColour c);

/// The seat of the live knight with the least value (a later seat replaces the choice only with
/// strictly less), or -1 when none is live.
int least_seat(const std::vector<bool>& live, const std::vector<int>& values);

/// A shop item named by its sprite: slot digit 1..4, one character not read, two digits of
/// value ("1_05" is a weapon of value 5).
struct Item {
    int slot = 0;
    int value = 0;
    int base_price() const { return value * 100; }
};
std::optional<Item> item_of(std::string_view sprite_name);
std::string item_name(int slot, int value);

/// The whole digits of a price text, or nothing.
std::optional<int> integer_of(std::string_view text);

}  // namespace games::dice_knight
