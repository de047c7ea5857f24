// The turn flow: dice and doubles, the walk and the salary, the UFO, the lotto and the
// desert island.
#include "engine/core/object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "games/board/city/c_game_8_city_data.hpp"
#include "tests/games/city/city_fixture.hpp"

namespace city_testing {
namespace {

TEST_F(CityTest, AThrowShowsTheSumOfTheFacesAndADoubleThrowsAgain) {
    start(2, 3);
    begin();
    bool doubled = false;
    // The dice are really thrown, so when a double comes is up to the seed. The loop stops at the
    // first one and has by then checked the plain throws before it.
    for (int t = 0; t < 80 && !doubled; ++t) {
        const int seat = turn();
        throw_dice();
        ASSERT_EQ(phase(), "show_dice");
        const int sum = game().in_dice;
        EXPECT_GE(sum, 2);
        EXPECT_LE(sum, 12);
        EXPECT_NE(info().find("=" + std::to_string(sum)), std::string::npos) << info();
        // Read before the OK, because the flag belongs to this throw and the turn moves on
        // afterwards.
        doubled = game().bo_double;
        type("0");  // stay on the start: the salary again, and the turn ends
        ok();
        wait_for("dice", 300);
        // One comparison covers both cases: the seat stays the same after a double and must change
        // after any other throw.
        EXPECT_EQ(turn() == seat, doubled) << "a double keeps the turn";
        if (doubled) {
            EXPECT_EQ(title(), "Double Dice");
        }
    }
    EXPECT_TRUE(doubled) << "no double in 80 throws";
}

TEST_F(CityTest, ThePressDecidesTheForceAndATouchOffTheDiceAreaThrowsNothing) {
    start(2);
    begin();
    click_at(square_point(3));
    EXPECT_EQ(phase(), "dice");
    EXPECT_EQ(game().g_dices[0], nullptr);
    engine::Input& in = device().input();
    // The press is sent without its release, so the test decides how many frames the circle is
    // held.
    in.push({engine::InputEvent::Type::MouseDown, engine::Key::None, 0, 0, centre(), ""});
    step(3);
    ASSERT_TRUE(game().g_circle);
    const float early = game().g_circle->transform().local_scale().x;
    step(40);
    EXPECT_GT(game().g_circle->transform().local_scale().x, early) << "the circle grows";
    in.push({engine::InputEvent::Type::MouseUp, engine::Key::None, 0, 0, centre(), ""});
    step(2);
    EXPECT_TRUE(game().g_dices[0]);
    // The release does both at once: the dice appear and the circle goes away.
    EXPECT_FALSE(game().g_circle);
    wait_for("show_dice", 900);
}

TEST_F(CityTest, ADieComingToRestOnAPieceIsReadWithoutWaitingOutTheThrow) {
    start(2);
    begin();
    engine::Input& in = device().input();
    in.push({engine::InputEvent::Type::MouseDown, engine::Key::None, 0, 0, centre(), ""});
    step(10);
    in.push({engine::InputEvent::Type::MouseUp, engine::Key::None, 0, 0, centre(), ""});
    step(2);
    ASSERT_TRUE(game().g_dices[1]);
    // The second die is dropped flat onto the first player's piece on the start.
    engine::Object& die = *game().g_dices[1];
    const glm::vec3 piece = game().g_mals[0]->transform().position();
    // Dropped from 0.6 above the piece, unturned and with no speed of its own, so that it lands
    // flat and has no reason to roll off.
    die.transform().set_position(piece + glm::vec3(0, 0.6f, 0));
    die.transform().set_rotation(glm::quat(1, 0, 0, 0));
    auto* body = die.get_component<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    body->set_velocity({0, 0, 0});
    body->set_angular_velocity({0, 0, 0});
    int frames = 0;
    for (; frames < 900 && phase() == "dice"; ++frames)
        step();
    ASSERT_EQ(phase(), "show_dice");
    // Without this check a die that slid down to the board would pass the test without ever
    // resting on a piece.
    ASSERT_GT(die.transform().position().y, piece.y + 0.3f) << "the die stayed on the piece";
    EXPECT_LT(frames, 300) << "read once it lay still, not at the throw's time limit";
}

TEST_F(CityTest, PassingTheStartPaysTheSalaryAndLandingOnItEndsTheTurn) {
    start(2);
    begin();
    // Both players go to square 27, one short of a full lap, so that their next walks reach the
    // start: one passes over it, the other stops on it.
    walk(27);
    ASSERT_EQ(phase(), "check_pan");
    city_ok();  // buys Seoul
    wait_for("dice", 60);
    walk(27);
    city_ok();
    wait_for("dice", 60);
    // Taken after both landings on Seoul, so the salary is the only change in the cash during the
    // next walk.
    const money before = cash(0);
    walk(2);  // over the start onto Manila
    // Checked before the OK, which would take Manila's price from the same cash. 27 + 2 wraps to
    // square 1.
    EXPECT_EQ(cash(0), before + 500000);
    EXPECT_EQ(phase(), "check_pan");
    city_ok();
    wait_for("dice", 60);
    const money second = cash(1);
    walk(1);  // onto the start
    EXPECT_EQ(cash(1), second + 500000) << "paid once";
    // The start asks nothing, so the phase goes on to the next player's dice without an OK.
    EXPECT_EQ(phase(), "dice");
    EXPECT_EQ(turn(), 0);
}

TEST_F(CityTest, TheUfoFliesAtTheNextTurnToTheChosenSquare) {
    start(2);
    begin();
    walk(7);
    ASSERT_EQ(phase(), "ufo_location");
    EXPECT_EQ(info(), "On your next turn, the UFO will fly you to any square you choose.");
    ok();
    wait_for("dice", 60);
    // The ride is due at seat 0's next turn, so seat 1 first has to play a turn of its own.
    walk(21);  // seat 1 onto the island
    ok();
    wait_for("ufo_ready", 60);
    wait_for("ufo_select", 200);
    // A piece is no square: the tap is ignored.
    click_at(game().f_screen_of(game().g_mals[1]->transform().position()));
    EXPECT_EQ(game().g_ufo, nullptr);
    click_at(square_point(12));
    EXPECT_EQ(title(), "Bali");
    // Refusing a square returns to the choice, so a mistaken tap does not use up the ride.
    no();
    EXPECT_EQ(phase(), "ufo_select");
    const money before = cash(0);
    click_at(square_point(0));
    ok();
    wait_out("move_mal", 30);
    EXPECT_EQ(game().in_location[0], 0);
    EXPECT_EQ(cash(0), before + 500000) << "the start pays";
    // The flight is the whole turn: no throw follows it.
    EXPECT_EQ(turn(), 1);
}

TEST_F(CityTest, AUfoRideToTheUfoGivesAnotherRide) {
    start(2);
    begin();
    walk(7);
    ok();
    wait_for("dice", 60);
    walk(3);
    city_ok();
    wait_for("ufo_select", 300);
    // The UFO's own square is a valid choice, and landing there by air counts like walking there.
    click_at(square_point(7));
    ok();
    wait_for("ufo_location", 30);
    ok();
    EXPECT_TRUE(panel(0).bo_ufo);
}

TEST_F(CityTest, TheLottoDoublesOnEveryRightGuessAndAWrongOneLosesIt) {
    start(2, 5);
    begin();
    walk(14);
    ASSERT_EQ(phase(), "lotto");
    EXPECT_EQ(title(), "100,000");
    money prize = 100000;
    bool failed = false;
    for (int round = 0; round < 40 && !failed; ++round) {
        ok();  // challenge
        ASSERT_EQ(phase(), "lotto_ready");
        EXPECT_EQ(text(message("bu_ok")), "Even");
        // The guess alternates by round, so both buttons are used: OK means even, No means odd.
        const bool even = round % 2 == 0;
        even ? ok() : no();
        throw_dice();
        ASSERT_EQ(phase(), "lotto_dice_check");
        // The faces are read while the check phase still lasts, since the outcome is judged from
        // these same dice.
        const int sum = game().f_check_dice(0) + game().f_check_dice(1);
        wait_out("lotto_dice_check", 120);
        // A guess is right when the sum's parity agrees with it. A sum of 7 in round 1, where the
        // guess is odd, doubles the prize; in round 0 it loses.
        if ((sum % 2 == 0) == even) {
            prize *= 2;
            ASSERT_EQ(phase(), "lotto");
            EXPECT_EQ(game().in_lotto, prize);
            continue;
        }
        failed = true;
        EXPECT_EQ(phase(), "lotto_failure");
        // A loss already puts the prize back to 100,000, which is what the next landing offers.
        EXPECT_EQ(game().in_lotto, 100000);
    }
    ASSERT_TRUE(failed);
    const money before = cash(0);
    ok();
    EXPECT_EQ(cash(0), before) << "a wrong guess pays nothing";
    wait_for("dice", 60);
    walk(14);
    EXPECT_EQ(title(), "100,000") << "the next landing starts again";
    // Declining the challenge takes the prize as it stands, here the opening 100,000 on top of
    // seat 1's 3,000,000.
    no();
    EXPECT_EQ(cash(1), 3000000 + 100000);
}

TEST_F(CityTest, FifteenRightLottoGuessesPassWhatThirtyTwoBitsHold) {
    start(2);
    begin();
    walk(14);
    for (int round = 0; round < 15; ++round) {
        ASSERT_EQ(phase(), "lotto");
        // The first OK accepts the challenge, the second picks even.
        ok();
        ok();  // even
        // Handing in the faces skips the physical throw, so all 15 guesses are sure to be right: 3
        // + 3 = 6 is even.
        ASSERT_EQ(phase(), "lotto_dice");
        // A read throw of 3 and 3, as the relay hands it on.
        game().f_check_dice_lotto_act(3, 3);
    }
    // The constant is made money before the shift, since 100,000 x 32,768 = 3,276,800,000 is more
    // than a signed 32-bit integer holds.
    const money prize = money{100000} << 15;
    EXPECT_EQ(game().in_lotto, prize);
    EXPECT_EQ(title(), "3,276,800,000");
    no();
    EXPECT_EQ(cash(0), 3000000 + prize);
    // The panel's text is read only after these frames, which give the shown amount time to reach
    // the cash.
    step(200);
    EXPECT_EQ(text(panel(0).te_money.get()), "3,279,800,000");
}

TEST_F(CityTest, TheIslandHoldsForTwoTriesAndTheThirdTurnIsFree) {
    // With city2 at 0 the island asks for a double; the next test sets 1 and gets the odd or even
    // guess.
    start(2, 1, {{"city2", 0}});
    begin();
    walk(21);
    EXPECT_EQ(title(), "Desert island");
    ok();
    // The count covers the two turns with a throw and the third turn, which is free.
    EXPECT_EQ(panel(0).in_desert, 3);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        wait_for("dice", 60);
        pass_to(0);
        ASSERT_EQ(phase(), "desert_dice_ready") << attempt;
        EXPECT_EQ(info(), "Throw a double to escape the island.");
        EXPECT_EQ(message("bu_no")->transform().local_scale().x, 0) << "a double needs no guess";
        ok();
        ASSERT_EQ(phase(), "desert_dice");
        throw_dice();
        ASSERT_EQ(phase(), "desert_dice_check");
        // Read during the check phase, before the outcome moves the game on.
        const bool doubled = game().f_check_dice(0) == game().f_check_dice(1);
        wait_out("desert_dice_check", 120);
        // The dice are real, so either attempt may succeed. An escape is checked in full and ends
        // the test early; otherwise the loop runs on to the free third turn.
        if (doubled) {
            // An escape throws again at once.
            ASSERT_EQ(phase(), "desert_success");
            EXPECT_EQ(title(), "Success");
            ok();
            EXPECT_EQ(phase(), "dice");
            EXPECT_EQ(turn(), 0);
            EXPECT_EQ(panel(0).in_desert, 0);
            return;
        }
        ASSERT_EQ(phase(), "desert_failure");
        ok();
        EXPECT_EQ(turn(), 1);
    }
    pass_to(0);
    // The third turn opens in the success phase with no throw asked for, and the player then makes
    // a normal throw from square 21.
    EXPECT_EQ(phase(), "desert_success");
    EXPECT_EQ(info(), "You are free to leave the desert island! Roll the dice.");
    ok();
    EXPECT_EQ(phase(), "dice");
    EXPECT_EQ(turn(), 0);
    walk(1);
    EXPECT_EQ(game().in_location[0], 22) << "free to walk on";
}

TEST_F(CityTest, AnOddOrEvenGuessAndAnEscapeCardLeaveTheIsland) {
    start(2, 1, {{"city2", 1}});
    begin();
    walk(21);
    ok();
    // The card is given directly instead of drawn, and it takes the empty first slot, which is the
    // one clicked below.
    panel(0).f_get_golden(2);
    pass_to(0);
    ASSERT_EQ(phase(), "desert_dice_ready");
    EXPECT_EQ(text(message("bu_ok")), "Even");
    EXPECT_EQ(text(message("bu_no")), "Odd");
    no();
    // Odd is stored as 1, and the guess alone does not throw: the dice phase still waits for the
    // player.
    EXPECT_EQ(game().in_desert_select, 1);
    ASSERT_EQ(phase(), "desert_dice");
    // Before throwing, the held escape card is offered and taken.
    click_widget(scene().find("Canvas/g_0/im_golden0"));
    ASSERT_EQ(phase(), "use_desert_esc_ready");
    EXPECT_EQ(info(), "Do you want to use it?");
    ok();
    // Using the card clears both the island count and the slot, where -1 means empty, and the same
    // player goes on to an ordinary throw.
    EXPECT_EQ(panel(0).in_desert, 0);
    EXPECT_EQ(panel(0).in_goldens[0], -1);
    EXPECT_EQ(phase(), "dice");
    EXPECT_EQ(turn(), 0);
}

}  // namespace
}  // namespace city_testing
