// The golden keys: the deck, the card on the table and its effects, and the held cards.
#include "games/board/city/c_game_8_city_data.hpp"
#include "tests/games/city/city_fixture.hpp"

namespace city_testing {
namespace {

// Checks the golden keys from the draw to the effect. Most tests go through draw(), which walks
// the player on turn to a key square, opens the card, swaps in the wanted one and confirms it,
// after which money, position, phase or held cards are compared. A card usually ends the turn, so
// tests that draw again wait for "dice" and call pass_to() first. Successive draws by one seat use
// the key squares 4, 11, 18 and 25 in order, which keeps it on one lap and free of the start's
// salary.
class CityGoldenTest : public CityTest {
  protected:
    games::city::c_game_8_city_data& data() {
        return *scene().find("Canvas")->get_component<games::city::c_game_8_city_data>();
    }
    /// Walks the player on turn to the golden key at `square_number`, opens the card, puts
    /// card n on the table with the developer call and presses its OK.
    void draw(int card, int square_number = 4) {
        // The click draws a card from the shuffled deck, and f_cheat_golden then replaces it on
        // the table, so the outcome does not depend on the shuffle.
        walk_to(square_number);
        ASSERT_EQ(phase(), "golden_hiden");
        EXPECT_EQ(text(scene().find("Canvas/g_golden/te_title")), "TOUCH");
        click_widget(scene().find("Canvas/g_golden/im_golden"));
        wait_for("golden_text", 30);
        game().f_cheat_golden(card);
        click_widget(scene().find("Canvas/g_golden/bu_ok"));
    }
};

TEST_F(CityGoldenTest, TheDeckIsWalkedInACircleFromItsSecondCard) {
    start(2);
    const std::vector<int> inds = data().inds;
    // A sorted copy must read 0 to 19, which proves that the deck holds each card once; inds
    // itself keeps the shuffled order for the checks below.
    std::vector<int> sorted = inds;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
    begin();
    walk(4);
    click_widget(scene().find("Canvas/g_golden/im_golden"));
    wait_for("golden_text", 30);
    EXPECT_EQ(game().in_golden, inds[1]) << "the first card is the deck's second";
    // The opened card was draw 1 and this loop makes draws 2 to 19. Draw n reads inds[n % 20], so
    // the 20th gives inds[0] and the 21st is back at inds[1].
    for (int drawn = 2; drawn <= 19; ++drawn)
        data().f_golden_key();
    EXPECT_EQ(data().f_golden_key()[0], std::to_string(inds[0])) << "the 20th";
    EXPECT_EQ(data().f_golden_key()[0], std::to_string(inds[1])) << "the 21st";
}

TEST_F(CityGoldenTest, MovingCardsLandWithoutPassingTheStart) {
    struct Row {
        int card;
        int square;
        std::string phase;
    };
    // The phase is the one the target square starts on landing, so a moving card must play that
    // square out in the same turn instead of passing it.
    const Row rows[] = {{3, 7, "ufo_location"}, {5, 21, "check_pan"}, {6, 14, "lotto"}};
    for (const Row& r : rows) {
        start(2);
        begin();
        // From the last golden key every one of these squares lies past the start.
        draw(r.card, 25);
        EXPECT_EQ(game().in_location[0], r.square) << r.card;
        EXPECT_EQ(phase(), r.phase) << r.card;
        EXPECT_EQ(cash(0), 3000000) << "no salary on the way";
        EXPECT_EQ(turn(), 0);
    }
}

TEST_F(CityGoldenTest, MoneyCardsAtZeroAndTheTax) {
    struct Row {
        int card;
        money start;
        money after;
    };
    // Cards 15 to 17 change nothing here because the player owns no levels. Card 18 takes a fifth:
    // 3000000 loses 600000, while a fifth of 4 rounds down to 0 and leaves 4.
    const Row rows[] = {
        {4, 3000000, 3500000},  {11, 3000000, 4000000},
        {14, 3000000, 2700000}, {15, 3000000, 3000000},
        {16, 3000000, 3000000}, {17, 3000000, 3000000},
        {18, 3000000, 2400000}, {18, 4, 4},
        {19, 3000000, 3500000},
    };
    for (const Row& r : rows) {
        start(2);
        begin();
        panel(0).in_money = r.start;
        draw(r.card);
        EXPECT_EQ(cash(0), r.after) << "card " << r.card;
        wait_for("dice", 60);
        EXPECT_EQ(turn(), 1) << "card " << r.card;
    }
}

TEST_F(CityGoldenTest, PropertyCardsCountEachBoughtLevelOnce) {
    // The stored option puts the upper levels on sale from the first visit, so the hotel can be
    // bought together with the land in one dialog.
    start(2, 1, {{"city3", 1}});
    begin();
    walk(1);
    level(3);
    city_ok();  // land and hotel: two levels
    wait_for("dice", 60);
    pass_to(0);
    // All three expected sums build on this amount: card 17 adds 100000 for two levels, card 15
    // takes 20000 and card 16 adds 100000, a net gain of 180000.
    const money before = cash(0);
    draw(17, 4);
    EXPECT_EQ(cash(0), before + 2 * 50000);
    wait_for("dice", 60);
    pass_to(0);
    draw(15, 11);
    EXPECT_EQ(cash(0), before + 2 * 50000 - 2 * 10000);
    wait_for("dice", 60);
    pass_to(0);
    draw(16, 18);
    EXPECT_EQ(cash(0), before + 2 * 50000 - 2 * 10000 + 100000);
}

TEST_F(CityGoldenTest, AlienInvasionEndsTheTurnOnceWithOrWithoutBuildings) {
    start(3);
    begin();
    // No square has a building yet, so this draw covers the case where the card finds nothing to
    // destroy and must still pass the turn.
    draw(10);
    wait_for("dice", 60);
    EXPECT_EQ(turn(), 1) << "the turn passed once";
    square(2).in_owner = 2;
    square(2).bo_building = {true, true, true, true};
    // The flags were written directly, so the levels are shown by hand to keep the board in step
    // with them.
    for (int k = 0; k < 4; ++k)
        square(2).f_show_level(k, true);
    draw(10);
    wait_for("dice", 60);
    EXPECT_EQ(turn(), 2);
    int left = 0;
    for (int k = 1; k <= 3; ++k)
        left += square(2).bo_building[static_cast<std::size_t>(k)] ? 1 : 0;
    EXPECT_EQ(left, 2) << "one level of 1..3 is gone";
    EXPECT_TRUE(square(2).bo_building[0]) << "the land stays";
    EXPECT_EQ(square(2).in_owner, 2);
}

TEST_F(CityGoldenTest, ADonationGoesToThePoorestOtherEvenAsPoorAsThePayer) {
    start(3);
    begin();
    // All three hold the same amount, so a search that accepted only players poorer than the payer
    // would find nobody. The 500000 goes to seat 1, the lower of the tied seats.
    panel(1).in_money = 2000000;
    panel(2).in_money = 2000000;
    panel(0).in_money = 2000000;
    draw(12);
    EXPECT_EQ(cash(0), 1500000);
    EXPECT_EQ(cash(1), 2500000) << "the first of the tied";
    EXPECT_EQ(cash(2), 2000000);
}

TEST_F(CityGoldenTest, TheLuckyDiceArePaidOnceAndGiveNoExtraThrow) {
    start(2);
    begin();
    const money before = cash(0);
    draw(13);
    ASSERT_EQ(phase(), "dice_bonus");
    throw_dice();
    ASSERT_EQ(phase(), "next");
    // The payment is 100000 for each pip of both dice, so a 3 and a 4 bring 700000.
    const int sum = game().f_check_dice(0) + game().f_check_dice(1);
    EXPECT_EQ(cash(0), before + sum * 100000);
    // Were this second result accepted, its twelve pips would add another 1200000.
    game().F_check_dice_bonus_act(6, 6);
    EXPECT_EQ(cash(0), before + sum * 100000) << "a second result is ignored";
    EXPECT_EQ(game().in_location[0], 4) << "no move";
    wait_for("dice", 150);
    EXPECT_EQ(turn(), 1);
}

TEST_F(CityGoldenTest, HeldCardsFillThreeSlotsAndAFourthIsLost) {
    start(2);
    begin();
    for (int card : {0, 1, 2}) {
        // Cards 0, 1 and 2 are drawn on squares 4, 11 and 18, which leaves 25 for the fourth draw.
        draw(card, 4 + 7 * card);
        wait_for("dice", 60);
        pass_to(0);
    }
    EXPECT_EQ(panel(0).in_goldens, (std::array<int, 3>{0, 1, 2}));
    // With no slot empty, the new card 0 is dropped and the three held cards keep their places.
    draw(0, 25);
    EXPECT_EQ(panel(0).in_goldens, (std::array<int, 3>{0, 1, 2}));
    EXPECT_EQ(text(scene().find("Canvas/g_0/im_golden1/te_title")), "Discount ticket");
    click_widget(scene().find("Canvas/g_0/im_golden2"));
    EXPECT_EQ(text(scene().find("Canvas/g_0/te_golden_info")), "Desert Island Escape Coupon");
    EXPECT_EQ(phase(), "dice") << "shown, not offered, off its use";
}

TEST_F(CityGoldenTest, TollCardsMakeTheTollFreeOrHalf) {
    struct Row {
        int card;
        money paid;
    };
    // The land's full toll is 100000, so card 0 brings the price to 0 and card 1 to 50000.
    for (const Row& r : {Row{0, 0}, Row{1, 50000}}) {
        start(2);
        begin();
        // Seat 0 buys the land on square 1, so that seat 1 owes it a toll after the same walk.
        walk(1);
        city_ok();
        wait_for("dice", 60);
        panel(1).f_get_golden(r.card);
        const money before = cash(1);
        const money owner = cash(0);
        walk(1);
        ASSERT_EQ(phase(), "toll_ready");
        click_widget(scene().find("Canvas/g_1/im_golden0"));
        ASSERT_EQ(phase(), "use_dc_ready_" + std::to_string(r.card));
        // Refusing must not use up the card, because the same slot is clicked again right after.
        no();
        EXPECT_EQ(phase(), "toll_ready") << "back to the toll";
        click_widget(scene().find("Canvas/g_1/im_golden0"));
        ok();
        EXPECT_EQ(phase(), "use_dc_ok");
        EXPECT_EQ(game().in_price, r.paid);
        EXPECT_EQ(panel(1).in_goldens[0], -1);
        city_ok();
        EXPECT_EQ(cash(1), before - r.paid);
        EXPECT_EQ(cash(0), owner + r.paid);
    }
}

TEST_F(CityGoldenTest, AnEventCanOnlyBeHostedByACityAndStacksUpToEight) {
    start(2);
    begin();
    draw(7);
    ASSERT_EQ(phase(), "select_boom");
    click_at(square_point(11));
    EXPECT_EQ(phase(), "select_boom") << "a golden key hosts nothing";
    // g_boom follows the last square clicked even when it cannot host, so the phase, not g_boom,
    // shows that nothing was placed.
    EXPECT_EQ(game().g_boom, game().g_pans[11]);
    click_at(game().f_screen_of(game().g_mals[1]->transform().position()));
    EXPECT_EQ(game().g_boom, game().g_pans[11]) << "a piece is no city";
    click_at(square_point(9));
    EXPECT_EQ(title(), "Okinawa");
    ok();
    EXPECT_EQ(square(9).in_boom, 2);
    wait_for("dice", 60);
    pass_to(0);
    draw(7, 11);
    click_at(square_point(9));
    ok();
    EXPECT_EQ(square(9).in_boom, 2) << "the same event again changes nothing";
    // Each different event doubles the factor: card 7 made it 2, card 8 makes it 4 and card 9
    // makes it 8.
    for (int card : {8, 9}) {
        wait_for("dice", 60);
        pass_to(0);
        draw(card, card == 8 ? 18 : 25);
        click_at(square_point(9));
        ok();
    }
    EXPECT_EQ(square(9).in_boom, 8);
    EXPECT_TRUE(scene().find("g_pans/pan9/im_x2"));
}

}  // namespace
}  // namespace city_testing
