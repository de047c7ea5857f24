// The rules city trading plays by, without a scene: the square table, tolls, the turn order,
// the toll rise and the payee of a donation.
#include <gtest/gtest.h>

#include "games/board/city/city_rules.hpp"

namespace games::city {
namespace {

// A row holds the square's number, then eight values, with the tolls of the four levels at 5 to 8.
// The first toll fixes 3, 4, 6, 7 and 8; values 1 and 2 are free, as Seoul's 55 and 32 show.
TEST(CityRules, EveryCityRowFollowsItsFirstToll) {
    int cities = 0;
    for (int i = 0; i < kSquares; ++i) {
        const auto row = f_make_pan(i);
        ASSERT_EQ(row.size(), 9u) << i;
        EXPECT_EQ(row[0], i);
        // A special square keeps the full nine entries, all zero after its number, so a caller may
        // index any row on the board.
        if (is_special_square(i)) {
            for (std::size_t k = 1; k < 9; ++k)
                EXPECT_EQ(row[k], 0) << i;
            continue;
        }
        ++cities;
        const int t = row[5];
        EXPECT_EQ(row[3], t + 10) << i;
        EXPECT_EQ(row[6], t + 10) << i;
        EXPECT_EQ(row[4], t + 20) << i;
        EXPECT_EQ(row[7], t + 20) << i;
        EXPECT_EQ(row[8], t + 30) << i;
    }
    EXPECT_EQ(cities, kCities);
    EXPECT_EQ(f_make_pan(1), (std::vector<int>{1, 15, 10, 20, 30, 10, 20, 30, 40}));
    EXPECT_EQ(f_make_pan(27), (std::vector<int>{27, 55, 32, 41, 51, 31, 41, 51, 61}));
    // Square 28 is off the board, and its row is the number alone, without the eight values.
    EXPECT_EQ(f_make_pan(28), (std::vector<int>{28}));
}

// The toll is the sum of the built levels' tolls, times the event factor, times the rise, times
// 10,000. Square 1 with its first and third levels asks (10 + 30) x 10,000 = 400,000, and one
// event doubles that to 800,000.
TEST(CityRules, TollsAddTheBuiltLevelsTimesEventsAndTheRise) {
    struct Row {
        int square;
        std::array<bool, 4> built;
        int boom;
        int x;
        money toll;
    };
    const Row rows[] = {
        {1, {true, false, false, false}, 1, 1, 100000},
        {1, {true, false, true, false}, 1, 1, (10 + 30) * 10000},
        {1, {true, false, true, false}, 2, 1, 800000},
        {1, {true, false, true, false}, 4, 1, 1600000},
        {1, {true, false, true, false}, 8, 1, 3200000},
        {13, {true, true, true, true}, 1, 3, (21 + 31 + 41 + 51) * 10000 * 3},
        // The highest toll the board asks: Seoul with every level, three events, x5.
        {27, {true, true, true, true}, 8, 5, money{184} * 8 * 5 * 10000},
        {27, {false, false, false, false}, 8, 5, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(city_toll(f_make_pan(r.square), r.built, r.boom, r.x), r.toll)
            << "square " << r.square << " x" << r.boom << " rise " << r.x;
}

// The comparison is strict: cash equal to the price is refused, and so an empty purse cannot take
// even a price of 0.
TEST(CityRules, ABuyerKeepsAtLeastOneUnit) {
    EXPECT_FALSE(can_afford(150000, 150000));
    EXPECT_TRUE(can_afford(150001, 150000));
    EXPECT_FALSE(can_afford(0, 0));
}

TEST(CityRules, TheTurnPassesToTheNextLiveSeat) {
    struct Row {
        int turn;
        std::vector<bool> alive;
        int next;
    };
    // The search starts after the seat on turn and wraps around. From seat 3 in the fourth row it
    // passes seat 0, which is out, and stops at 1.
    const Row rows[] = {
        {0, {true, true}, 1},
        {1, {true, true}, 0},
        {0, {true, false, true, true}, 2},
        {3, {false, true, false, true}, 1},
        // The seat on turn may have just gone out; it still finds its place.
        {1, {true, false, false, true}, 3},
        {3, {true, false, true, false}, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(next_live_seat(r.turn, r.alive), r.next) << "from " << r.turn;
}

TEST(CityRules, TheTollRiseWaitsForEveryCityThenComesEveryTenthTurnUpToFive) {
    int turn_x = 0;
    EXPECT_FALSE(count_toll_rise(1, turn_x, false, 10));
    EXPECT_EQ(turn_x, 0) << "nothing counts while cities are free";
    // Once all cities are sold the first rise, from 1 to 2, comes on the next count without a
    // ten-turn wait.
    EXPECT_TRUE(count_toll_rise(1, turn_x, true, 10));
    // From 2 to 4, nine counts return false and the tenth returns true and sets the counter back
    // to 0 for the next rise.
    for (int x = 2; x <= 4; ++x) {
        for (int k = 1; k < 10; ++k)
            EXPECT_FALSE(count_toll_rise(x, turn_x, true, 10)) << x << " turn " << k;
        EXPECT_TRUE(count_toll_rise(x, turn_x, true, 10)) << x;
        EXPECT_EQ(turn_x, 0);
    }
    // At 5 the rise is capped; 30 counts span three full waits and none may report a rise.
    for (int k = 0; k < 30; ++k)
        EXPECT_FALSE(count_toll_rise(5, turn_x, true, 10));
}

TEST(CityRules, ADonationGoesToThePoorestOtherLivePlayerFirstInSeatOrder) {
    // The payer is the poorest here with 100 but is left out, so 300 beats 500 and seat 2 is paid.
    EXPECT_EQ(poorest_other(0, {100, 500, 300}, {true, true, true}), 2);
    EXPECT_EQ(poorest_other(0, {100, 300, 300}, {true, true, true}), 1) << "a tie: first seat";
    EXPECT_EQ(poorest_other(2, {900, 100, 50}, {true, false, true}), 0) << "the out are skipped";
    EXPECT_EQ(poorest_other(1, {100, 100}, {true, true}), 0) << "as poor as the payer";
    // With no other live player there is no payee, which callers see as -1.
    EXPECT_EQ(poorest_other(0, {100, 100}, {true, false}), -1);
}

}  // namespace
}  // namespace games::city
