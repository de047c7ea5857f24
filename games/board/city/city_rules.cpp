/*
 * Computes the board's numbers from a fixed table of cities: prices and tolls, the seat that plays
 * next, when the toll factor rises and who receives a donation. These are free functions that keep
 * no state between calls; the caller passes in money, built levels and the turn count. f_make_pan
 * lays out a row that level_price, level_toll and city_toll read by index, so its column order
 * binds them together.
 */
#include "games/board/city/city_rules.hpp"

#include <algorithm>

namespace games::city {

namespace {

/// Land, villa and toll 0 of each city; the building, hotel and higher tolls follow from
/// toll 0.
struct CityRow {
    int square;
    int land;
    int villa;
    int toll0;
};

// One row for each square that is not special. A row left out would be filled with zeros and match
// square 0, giving the start tolls.
constexpr CityRow kCityRows[kCities] = {
    {1, 15, 10, 10},  {2, 18, 10, 11},  {3, 20, 12, 12},  {5, 22, 12, 14},  {6, 24, 13, 15},
    {8, 26, 15, 17},  {9, 28, 16, 18},  {10, 30, 17, 19}, {12, 33, 20, 20}, {13, 35, 21, 21},
    {15, 38, 23, 22}, {16, 40, 24, 23}, {17, 42, 25, 24}, {19, 44, 26, 25}, {20, 45, 27, 26},
    {22, 46, 28, 27}, {23, 47, 29, 28}, {24, 48, 30, 29}, {26, 50, 31, 30}, {27, 55, 32, 31},
};

}  // namespace

bool is_special_square(int i) {
    return i == 0 || i == 4 || i == 7 || i == 11 || i == 14 || i == 18 || i == 21 || i == 25;
}

bool is_corner_square(int i) {
    return i == 0 || i == 7 || i == 14 || i == 21;
}

bool is_golden_square(int i) {
    return i == 4 || i == 11 || i == 18 || i == 25;
}

int square_number(std::string_view name) {
    constexpr std::string_view kPrefix = "pan";
    if (name.size() < 4 || name.size() > 5 || name.substr(0, 3) != kPrefix) return -1;
    const std::string_view digits = name.substr(3);
    // One way to write each number: no sign, no leading zero.
    if (digits.size() == 2 && digits[0] == '0') return -1;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n < kSquares ? n : -1;
}

std::vector<int> f_make_pan(int i) {
    if (i < 0 || i >= kSquares) return {i};
    for (const CityRow& r : kCityRows)
        if (r.square == i) {
            const int t = r.toll0;
            // Level k has its price at index k + 1 and its toll at k + 5. Square 1 gives {1, 15,
            // 10, 20, 30, 10, 20, 30, 40}: its hotel costs 300,000 and all four levels together
            // charge 1,000,000.
            return {i, r.land, r.villa, t + 10, t + 20, t, t + 10, t + 20, t + 30};
        }
    return {i, 0, 0, 0, 0, 0, 0, 0, 0};
}

money level_price(const std::vector<int>& pro, int k) {
    const auto at = static_cast<std::size_t>(k + 1);
    return at < pro.size() ? pro[at] * kTableUnit : 0;
}

money level_toll(const std::vector<int>& pro, int k) {
    const auto at = static_cast<std::size_t>(k + 5);
    return at < pro.size() ? pro[at] * kTableUnit : 0;
}

money city_toll(const std::vector<int>& pro, const std::array<bool, 4>& built, int in_boom,
                int in_x) {
    money sum = 0;
    for (int k = 0; k < 4; ++k)
        if (built[static_cast<std::size_t>(k)]) sum += level_toll(pro, k);
    return sum * in_boom * in_x;
}

int next_live_seat(int turn, const std::vector<bool>& alive) {
    std::vector<int> seats;
    // The seat on turn stays listed even when out: with turn 1 out and seats 0 and 2 live, the
    // answer is 2.
    for (int s = 0; s < static_cast<int>(alive.size()); ++s)
        if (alive[static_cast<std::size_t>(s)] || s == turn) seats.push_back(s);
    const std::size_t n = seats.size();
    for (std::size_t i = 0; i < n; ++i)
        if (seats[i] == turn) return seats[(i + 1) % n];
    return seats.empty() ? turn : seats.front();
}

bool count_toll_rise(int in_x, int& turn_x, bool all_cities_sold, int every) {
    if (in_x >= kMaxTollFactor) return false;
    // Factor 1 leaves turn_x uncounted. Above it, with every = 4, three calls return false and the
    // fourth rises. The caller raises in_x.
    if (in_x == 1) {
        if (!all_cities_sold) return false;
    } else if (++turn_x != every) {
        return false;
    }
    turn_x = 0;
    return true;
}

int poorest_other(int turn, const std::vector<money>& moneys, const std::vector<bool>& alive) {
    int payee = -1;
    for (int s = 0; s < static_cast<int>(moneys.size()); ++s) {
        const auto i = static_cast<std::size_t>(s);
        if (s == turn || i >= alive.size() || !alive[i]) continue;
        // The strict comparison leaves a tie with the lower seat.
        if (payee < 0 || moneys[i] < moneys[static_cast<std::size_t>(payee)]) payee = s;
    }
    return payee;
}

}  // namespace games::city
