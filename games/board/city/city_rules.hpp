#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace games::city {

/// Money in plain currency units. Tolls at the top of the board and a long lotto streak pass
/// what 32 bits hold, so every amount is 64-bit.
using money = std::int64_t;

/// The square table holds its values in units of this.
inline constexpr money kTableUnit = 10000;
inline constexpr int kSquares = 28;
inline constexpr int kCities = 20;
/// The highest toll factor of the toll rise.
inline constexpr int kMaxTollFactor = 5;

/// The squares that cannot host an event: the start, the four golden keys, the UFO, the lotto
/// and the desert island.
bool is_special_square(int i);
/// The four corners 0, 7, 14 and 21.
bool is_corner_square(int i);
/// The golden-key squares 4, 11, 18 and 25.
bool is_golden_square(int i);

/// The number of a square's object name "pan0" .. "pan27", or -1 for any other name.
int square_number(std::string_view name);

/// The table row of square i: [i, land, villa, building, hotel, toll 0 .. toll 3] in units of
/// 10,000; the special squares have zeros, a number beyond the board the row [i] alone.
std::vector<int> f_make_pan(int i);

/// The price of level k (0 land .. 3 hotel) of a row, in currency units.
money level_price(const std::vector<int>& pro, int k);
/// The toll level k adds to a row once built, in currency units.
money level_toll(const std::vector<int>& pro, int k);

/// The toll of a city: the tolls of its built levels, times its event multiplier and the toll
/// factor.
money city_toll(const std::vector<int>& pro, const std::array<bool, 4>& built, int in_boom,
                int in_x);

/// A purchase needs at least one unit left after it.
inline bool can_afford(money have, money price) {
    return have - price >= 1;
}

/// The seat after `turn` among the live seats, in seat order with wrap-around; the seat on
/// turn counts as live for finding its place.
int next_live_seat(int turn, const std::vector<bool>& alive);

/// Counts one turn toward the toll rise and says whether the rise comes now: at factor 1 when
/// every city is sold, at 2 .. 4 at every `every`-th count, never past 5. A rise restarts the
/// count.
bool count_toll_rise(int in_x, int& turn_x, bool all_cities_sold, int every);

/// The payee of a donation: the first other live seat, in seat order, with the lowest money;
/// -1 when nobody else is left.
int poorest_other(int turn, const std::vector<money>& moneys, const std::vector<bool>& alive);

}  // namespace games::city
