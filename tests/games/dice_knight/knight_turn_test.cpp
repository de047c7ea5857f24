// The board side played as players do: the die thrown on the pad and read, moves round the
// ring, the start's pay, tolls and ownership, the free pass, the cards, the portal, the
// rotate option, the dragon level field, the developer keys and whole games to the winner.
#include "tests/games/dice_knight/knight_fixture.hpp"

#include <algorithm>
#include <array>

#include "engine/ui/input_field.hpp"
#include "engine/ui/toggle.hpp"
#include "games/board/dice_knight/knight_rules.hpp"
#include "tests/support/die_odds.hpp"

namespace knight_testing {
namespace {

using DiceKnightTurn = KnightTest;

// Plays the board side through the prompts, the pad and the developer keys, then reads the phase,
// the turn, the gold and the squares to see what each step did. A number followed by d flies the
// current knight, a number followed by a plays that card, and s hands the turn on, which spares
// the tests long walks to a given situation. Tests that loop over cases call TearDown after each
// one, so the next start or open begins with a new game and no gold or turn carries over.
TEST_F(DiceKnightTurn, TheThrownDieIsReadAndWalked) {
    start();
    EXPECT_EQ(info_title(), "1Player");
    ok();
    throw_die();
    const int thrown = game().in_dice;
    ASSERT_GE(thrown, 1);
    ASSERT_LE(thrown, 6);
    EXPECT_EQ(info_body(), std::to_string(thrown));
    ok();
    step_while("MoveMal");
    // The walk begins on square 0, so the square reached equals the throw.
    EXPECT_EQ(knight(0).current_pan, thrown);
    EXPECT_FALSE(game().g_dice) << "the die is gone after the move";
}

TEST_F(DiceKnightTurn, EveryArrivalOnTheStartPays) {
    struct Case {
        int from, card, to, gain;
    };
    // One step forward or back onto the start pays; a flight pays only when it ends there.
    for (Case c : {Case{27, 17, 0, 100}, Case{1, 19, 0, 100}, Case{26, 1, 7, 0},
                   Case{26, 11, 0, 100}, Case{20, 15, 21, 0}}) {
        SCOPED_TRACE(c.card);
        start();
        fly_to(c.from);
        // Read after the flight to the first square, so only what the card brings is counted.
        const int before = knight(0).coin;
        type(std::to_string(c.card) + "a");
        // Stops in the very frame the knight's square changes, so the gain checked below must be
        // paid by then. After 600 frames without arrival the loop gives up and the square check
        // fails.
        for (int i = 0; i < 600 && knight(0).current_pan != c.to; ++i)
            step();
        EXPECT_EQ(knight(0).current_pan, c.to);
        EXPECT_EQ(knight(0).coin, before + c.gain);
        TearDown();
    }
}

TEST_F(DiceKnightTurn, TollsGoToALiveOwnerOrTheBank) {
    struct Case {
        int payer_gold;
        bool owner_live;
        bool payer_out;
    };
    // Square 1 at level 3 tolls 20 x 3 = 60.
    for (Case c : {Case{300, true, false}, Case{60, true, true}, Case{40, true, true},
                   Case{300, false, false}}) {
        SCOPED_TRACE(c.payer_gold);
        // With three knights the game goes on when the payer or the owner is out; with two it
        // would end there.
        start(3);
        square(1).owner = 1;
        square(1).set_level(3);
        // The square keeps its owner's claim here: the toll is still asked, but nobody receives
        // it.
        if (!c.owner_live) knight(1).F_die();
        // F_show_coin takes a change, not a total: from the opening 300, a target of 40 means
        // passing -260.
        knight(0).F_show_coin(c.payer_gold - knight(0).coin);
        const int owner_before = knight(1).coin;
        fly_to(1);
        ASSERT_EQ(phase(), "PayLand");
        EXPECT_EQ(info_body(), "60" + game().f_text("골드를 지불하세요."));
        ok();
        // The toll is taken in full even when the purse is short: 40 becomes -20, the live owner
        // still gains 60, and the payer is out. Exactly 60 leaves 0, which also puts the payer
        // out.
        EXPECT_EQ(knight(0).coin, c.payer_gold - 60);
        EXPECT_EQ(knight(1).coin, owner_before + (c.owner_live ? 60 : 0)) << "paid in full";
        EXPECT_EQ(!knight(0).bo_live, c.payer_out);
        if (c.payer_out) {
            EXPECT_EQ(phase(), "TurnChange") << "no fight is offered";
            // The turn has already moved past the knight who went out.
            EXPECT_NE(game().turn, 0);
        } else {
            EXPECT_EQ(phase(), "FightMonster?");
        }
        TearDown();
    }
}

TEST_F(DiceKnightTurn, TheFreePassSkipsTheTollOnce) {
    start();
    type("00a");  // card 0: the pass
    ASSERT_TRUE(knight(0).g_item->active_self());
    type("s");  // seat 1 plays
    type("s");
    type("00a");  // a second pass leaves one
    square(3).owner = 1;
    square(3).set_level(1);
    ok();
    fly_to(3);
    ASSERT_EQ(phase(), "PayLand");
    ASSERT_TRUE(knight(0).g_use_item->active_self());
    const int before = knight(0).coin;
    click_widget(knight(1).g_item.get() ? scene().find("Canvas/g_ui/01/g_1/g_item") : nullptr);
    EXPECT_EQ(phase(), "PayLand") << "another seat's pass does nothing";
    click_widget(knight(0).g_item.get());
    EXPECT_EQ(phase(), "FightMonster?");
    EXPECT_EQ(knight(0).coin, before);
    // Two passes were drawn but one use clears the mark, so passes do not add up.
    EXPECT_FALSE(knight(0).g_item->active_self());
}

TEST_F(DiceKnightTurn, CardsThatMoveGoldPickTheirKnights) {
    start(3);
    // Card 12 takes 100 from each live opponent only.
    knight(2).F_die();
    type("12a");
    // From 300 each, one live opponent pays 100, giving 400 and 200.
    EXPECT_EQ(knight(0).coin, 400);
    EXPECT_EQ(knight(1).coin, 200);
    EXPECT_EQ(knight(2).coin, 300) << "a knight who is out pays nothing";
    // Card 13 gives to the poorest: here seat 1; then a tie goes to the lower seat.
    step(200);
    // The turn had gone to seat 1, and s brings it back to seat 0 because seat 2 is out and
    // skipped.
    type("s");
    ASSERT_EQ(game().turn, 0);
    type("13a");
    // The giver drops from 400 to 300 and the poorest rises from 200 to 300.
    EXPECT_EQ(knight(0).coin, 300);
    EXPECT_EQ(knight(1).coin, 300);
    // Card 9 without land passes without a transfer.
    step(200);
    const int before = current().coin;
    type("09a");
    // Only seats 0 and 1 are left, so the opponent is 1 minus the turn. A total of 600 with the
    // opponent at 300 means the current knight also holds 300, whichever seat is on turn.
    EXPECT_EQ(knight(game().turn == 0 ? 1 : 0).coin + current().coin, 600);
    EXPECT_EQ(knight(1 - game().turn).coin, 300);
    (void)before;
}

TEST_F(DiceKnightTurn, TheDeckComesRoundInTheSameOrder) {
    start();
    // A copy taken before any draw, so a reshuffle during the test would show as a difference.
    const std::vector<int> deck = game().in_cards;
    std::vector<int> sorted = deck;
    std::sort(sorted.begin(), sorted.end());
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(sorted[static_cast<std::size_t>(k)], k);
    // One draw more than the deck holds: draw 20 wraps to index 0 and must give the first card
    // again.
    for (int draw = 0; draw < 21; ++draw) {
        game().phase = "TurnChange";
        game().start_routine(game().IE_card());
        // No frame passes after the routine starts, so in_card must already point at the drawn
        // card.
        EXPECT_EQ(game().in_cards[static_cast<std::size_t>(game().in_card)],
                  deck[static_cast<std::size_t>(draw % 20)]);
        game().F_press_change_phase("Card_No");
        step(2);
    }
}

TEST_F(DiceKnightTurn, SecondChanceGivesTheSameSeatANewTurn) {
    start();
    type("16a");
    EXPECT_EQ(game().turn, 0);
    EXPECT_EQ(phase(), "TurnChange");
    EXPECT_TRUE(find("g_info")->active_self());
}

TEST_F(DiceKnightTurn, ADrawnCardIsTurnedOverAndPlayed) {
    start();
    fly_to(4);
    ASSERT_EQ(phase(), "Card_Ready");
    click_widget(find("g_golden/im_golden"));
    step_until("Card_Ok");
    // The first draw of a new game is entry 0 of the deck, and the test holds for whichever card
    // that is.
    const int n = game().in_cards[0];
    EXPECT_EQ(find("g_golden/im_card/te_title")->get_component<engine::ui::Text>()->text,
              game().f_text("knigtcard_title" + std::to_string(n)));
    // Only cards 15 and 18 may be refused; the others show no such button.
    EXPECT_EQ(find("g_golden/im_card/bu_no")->active_self(), n == 15 || n == 18);
    click_widget(find("g_golden/im_card/bu_ok"));
    step(30);
    EXPECT_FALSE(find("g_golden")->active_self());
}

TEST_F(DiceKnightTurn, ThePortalFliesToTheTouchedSquare) {
    start();
    fly_to(7);
    ASSERT_EQ(phase(), "Portal");
    ok();
    step(120);
    ASSERT_TRUE(find("btn_portal")->active_self());
    click_widget(find("btn_portal"));
    EXPECT_EQ(phase(), "Portal_Touch") << "no square chosen yet";
    auto* cam = engine::Camera::main(scene());
    // Aims 8 units above the square's origin.
    const glm::vec2 at = glm::vec2(cam->world_to_screen_point(
        game().g_pans[10]->transform().position() + glm::vec3(0, 8, 0), device().screen_size()));
    device().input().click(at);
    step(3);
    ASSERT_EQ(game().g_selected_pan.get(), game().g_pans[10].get());
    EXPECT_TRUE(square(10).arrow->active_self());
    click_widget(find("btn_portal"));
    for (int i = 0; i < 600 && knight(0).current_pan != 10; ++i)
        step();
    EXPECT_EQ(knight(0).current_pan, 10);
}

TEST_F(DiceKnightTurn, TheRotateOptionTurnsTheSharedInterfaceForTheFarSeats) {
    open(3);
    auto* toggle = scene().find("Canvas/g_start_option/to_ui");
    click_widget(toggle);
    EXPECT_TRUE(game().bo_rotui);
    click_widget(scene().find("Canvas/g_start_option/bu_start"));
    click_widget(scene().find("Canvas/g_intro/Button"));
    click_widget(scene().find("Canvas/g_intro/Button"));
    // Passes the turn through the three seats and back to 0, so the interface must also turn back
    // after the far seat.
    for (int seat : {0, 1, 2, 0}) {
        ASSERT_EQ(game().turn, seat);
        // The absolute value accepts a half turn reported as either 180 or -180.
        EXPECT_NEAR(std::abs(game().g_rot->transform().local_euler_angles().z), seat >= 2 ? 180 : 0,
                    0.1f);
        type("s");
    }
    TearDown();
    open(2);
    // With two knights the option is scaled to nothing, so there is no toggle to press.
    EXPECT_EQ(scene().find("Canvas/g_start_option/to_ui")->transform().local_scale(), glm::vec3(0));
    EXPECT_FALSE(scene().find("Canvas/g_ui/23")) << "two knights have no top panels";
}

TEST_F(DiceKnightTurn, TheDragonLevelFieldTakesDigitsOnly) {
    struct Case {
        const char* typed;
        int level;
    };
    // The minus sign is dropped, 0 gives level 10, and a third digit is cut off, so 123 becomes
    // 12.
    for (Case c : {Case{"-19", 19}, Case{"5", 5}, Case{"0", 10}, Case{"123", 12}}) {
        SCOPED_TRACE(c.typed);
        open();
        engine::Object* field = scene().find("Canvas/g_start_option/g_dragonlevel/in_dragonlevel");
        click_widget(field);
        device().input().type_text(c.typed);
        step();
        EXPECT_EQ(square(21).level(), c.level);
        EXPECT_EQ(game().in_dice, 0) << "typing into the field is no developer key";
        TearDown();
    }
}

TEST_F(DiceKnightTurn, DeveloperKeysOnTheKnightWaitForTheFirstTurn) {
    open();
    type("adefgory");
    EXPECT_EQ(phase(), "gameplay");
    // No knight is current while the turn is -1, so the test must not call current() here: the
    // seat lookup would throw.
    EXPECT_EQ(game().turn, -1);
    click_widget(scene().find("Canvas/g_start_option/bu_start"));
    click_widget(scene().find("Canvas/g_intro/Button"));
    click_widget(scene().find("Canvas/g_intro/Button"));
    // Squares run from 0 to 27 and cards from 0 to 19, so both numbers are out of range and must
    // change nothing.
    type("99d");
    type("25a");
    step(30);
    EXPECT_EQ(knight(0).current_pan, 0) << "no square 99";
    EXPECT_EQ(phase(), "TurnChange") << "no card 25";
}

TEST_F(DiceKnightTurn, TheLastKnightLeftWins) {
    for (int players : {2, 3, 4}) {
        SCOPED_TRACE(players);
        start(players);
        // Every knight but the last loses its gold to a robbery on its turn.
        for (int seat = 0; seat < players - 1; ++seat) {
            ASSERT_EQ(game().turn, seat);
            type("r");
            type("05a");
            EXPECT_FALSE(knight(seat).bo_live);
            step(10);
        }
        step(200);
        EXPECT_EQ(game().winner, players - 1);
        EXPECT_EQ(phase(), "GameEnd");
        // Seats count from 0 but the title counts from 1: with three players, seat 2 wins as
        // 3Player.
        EXPECT_EQ(info_title(), std::to_string(players) + "Player Won !!");
        ok();
        EXPECT_TRUE(scene().find("Canvas_back/g_returnmenu/bu_returnmenu")->active_self());
        TearDown();
    }
}

}  // namespace
}  // namespace knight_testing

namespace knight_testing {
namespace {

// Over thousands of seeded throws each face of the thrown die comes up about as often: the
// game's own throw from its launcher onto its board, settled in physics alone and read as the
// turn reads it. Slow: run it by name with --gtest_also_run_disabled_tests.
TEST_F(DiceKnightTurn, DISABLED_EachFaceOfTheThrownDieComesUpAlike) {
    const int throws = testing_support::throw_count(6000);
    testing_support::FaceCounts faces{};
    testing_support::ThrowTimes times;
    start(2, 7);
    ok();
    for (int k = 0; k < throws; ++k) {
        // The circle's powers from a quick tap to a hold of a second and more.
        game().F_dice_roll(0.4f + 1.6f * static_cast<float>(k % 50) / 49);
        engine::Object* die = game().g_dice.get();
        ASSERT_TRUE(die);
        ++faces[static_cast<std::size_t>(
            testing_support::settle_and_read_die(scene(), *die, &times))];
        // The settled die is removed and the game's handle cleared before the next roll, so no
        // earlier die lies in the way of the new one.
        scene().destroy(*die);
        game().g_dice = nullptr;
        step();
    }
    times.print("dice knight");
    // The faces are judged once over all the throws, since a single power could favour some of
    // them.
    testing_support::expect_faces_alike(faces);
}

}  // namespace
}  // namespace knight_testing
