// The rules that need no scene: ring steps, hit quality and chains, the dragon level field,
// the least knight, the shop's item names, the penalty and the health colours.
#include <gtest/gtest.h>

#include "games/board/dice_knight/knight_layout.hpp"
#include "games/board/dice_knight/knight_rules.hpp"

namespace games::dice_knight {
namespace {

// The ring has 28 squares, 0 to 27. The loop crosses the seam in mid-walk: 26, 27, 0, 1.
TEST(DiceKnightRules, RingStepsWrapBothWays) {
    EXPECT_EQ(ring_step(27, 1), 0);
    EXPECT_EQ(ring_step(0, -1), 27);
    EXPECT_EQ(ring_step(5, 1), 6);
    int p = 26;
    for (int k = 0; k < 3; ++k)
        p = ring_step(p, 1);
    EXPECT_EQ(p, 1);
}

// Down to the cut-off the quality is (400 - distance) / 240: 175 gives 225 / 240 = 0.9375, and 100
// gives 1.25, so it is not capped at 1. At 360 the formula would still give 0.1667, but the
// expected 0 shows that the cut-off lies between 350 and 360.
TEST(DiceKnightRules, HitQualityByDistance) {
    struct Case {
        float distance, quality;
    };
    for (auto c : {Case{160, 1}, Case{400, 0}, Case{175, 0.9375f}, Case{360, 0}, Case{350, 0.2083f},
                   Case{100, 1.25f}})
        EXPECT_NEAR(hit_quality(c.distance), c.quality, 1e-4f) << c.distance;
    EXPECT_GT(hit_quality(160), kCriticalQuality);
    EXPECT_LT(hit_quality(175), kCriticalQuality);
}

// A chain code is exactly two digits, button then step. "40" fails on the button and "15" on the
// step, while "34" is still valid.
TEST(DiceKnightRules, OnlyChainCodesCarryAChain) {
    EXPECT_EQ(chain_of("10")->button, 1);
    EXPECT_EQ(chain_of("34")->step, 4);
    for (const char* bad : {"0", "", "FightEnd", "40", "15", "1", "GameEnd", "100"})
        EXPECT_FALSE(chain_of(bad)) << bad;
    // "0" carries no chain yet takes presses, as it is the phase in which a chain begins.
    EXPECT_TRUE(takes_presses("0"));
    EXPECT_TRUE(takes_presses("23"));
    for (const char* closed : {"FightEnd", "GameEnd", "Fighting", "PressFightResult"})
        EXPECT_FALSE(takes_presses(closed)) << closed;
}

// Signs, a leading space and trailing letters are refused, although std::stoi would accept them,
// and zero is refused in either spelling.
TEST(DiceKnightRules, DragonLevelTakesOneOrTwoDigits) {
    EXPECT_EQ(dragon_level_of("10"), 10);
    EXPECT_EQ(dragon_level_of("1"), 1);
    EXPECT_EQ(dragon_level_of("99"), 99);
    for (const char* bad : {"", "0", "00", "-19", "-1", "100", "1a", " 5", "+5"})
        EXPECT_FALSE(dragon_level_of(bad)) << bad;
}

// A seat marked false is passed over even when it holds the least, as with 100 in the second case;
// with no seat left the answer is -1.
TEST(DiceKnightRules, LeastSeatKeepsTheLowerSeatOnTies) {
    EXPECT_EQ(least_seat({true, true, true}, {300, 200, 200}), 1);
    EXPECT_EQ(least_seat({false, true, true}, {100, 200, 300}), 1);
    EXPECT_EQ(least_seat({true, true}, {300, 300}), 0);
    EXPECT_EQ(least_seat({false, false}, {1, 2}), -1);
}

// The digit before the underscore is the slot plus one, and the value is padded to two digits, so
// slot 0 with value 1 becomes "1_01".
TEST(DiceKnightRules, ItemsAreNamedBySlotAndValue) {
    const auto sword = item_of("1_05");
    ASSERT_TRUE(sword);
    EXPECT_EQ(sword->slot, 0);
    EXPECT_EQ(sword->value, 5);
    EXPECT_EQ(sword->base_price(), 500);
    EXPECT_EQ(item_of("4_20")->slot, 3);
    EXPECT_EQ(item_name(3, 20), "4_20");
    EXPECT_EQ(item_name(0, 1), "1_01");
    for (const char* bad : {"", "5_01", "0_01", "1_x1", "1_"})
        EXPECT_FALSE(item_of(bad)) << bad;
}

// The penalty is half the coins plus 100: 150 gives 75 + 100 = 175, more than the knight holds.
// The colour bounds 0.4 and 0.8 belong to the better colour.
TEST(DiceKnightRules, PenaltyAndHealthColours) {
    EXPECT_EQ(defeat_penalty(1000), 600);
    EXPECT_EQ(defeat_penalty(150), 175);
    EXPECT_EQ(health_colour(0.4f), HealthColour::Yellow);
    EXPECT_EQ(health_colour(0.39f), HealthColour::Red);
    EXPECT_EQ(health_colour(0.8f), HealthColour::Green);
    EXPECT_EQ(health_colour(0.79f), HealthColour::Yellow);
    EXPECT_EQ(health_full_of(1), 100);
    EXPECT_EQ(exp_next_of(2), 600);
}

TEST(DiceKnightRules, TheRingHasItsCornersCardsAndRisingMonsters) {
    EXPECT_EQ(square_kind(0), "start");
    EXPECT_EQ(square_kind(7), "portal");
    EXPECT_EQ(square_kind(14), "item");
    EXPECT_EQ(square_kind(21), "monster");
    int monsters = 0, last_level = 0, last_price = 0;
    for (int k = 0; k < kSquares; ++k) {
        if (k == 4 || k == 11 || k == 18 || k == 25) {
            EXPECT_EQ(square_kind(k), "card");
        }
        // The dragon's square is also of kind "monster", so it is left out by number. That leaves
        // 28 - 4 corners - 4 cards = 20.
        if (square_kind(k) != "monster" || k == kDragonSquare) continue;
        ++monsters;
        // Equal neighbours are allowed; levels and prices just may not fall along the ring, which
        // makes the last ones seen the highest.
        EXPECT_GE(start_level_of(k), last_level);
        EXPECT_GE(price_of(k), last_price);
        last_level = start_level_of(k), last_price = price_of(k);
    }
    EXPECT_EQ(monsters, 20);
    EXPECT_EQ(start_level_of(1), 1);
    EXPECT_EQ(last_level, 6);
    EXPECT_EQ(price_of(1), 20);
    EXPECT_EQ(last_price, 70);
}

}  // namespace
}  // namespace games::dice_knight
