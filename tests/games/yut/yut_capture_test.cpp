// Capture, stacking, going home, lone back-do and whole games, played through touches.
#include "engine/core/log.hpp"
#include "tests/games/yut/yut_fixture.hpp"

namespace yut_testing {
namespace {

/// Board pieces of a seat still in the scene (ignoring those already due for removal).
int board_pieces(engine::Scene& s, int seat) {
    int n = 0;
    for (engine::Object* o : s.find_all_with_tag(std::to_string(seat)))
        if (!o->destroy_pending()) ++n;
    return n;
}

TEST_F(YutTest, EndingOnAStackOfThreeSendsAllThreeBackAndThrowsAgain) {
    start();
    // The turn returns to seat 1 after each entry, so the three pieces land on station 3 one after
    // another. The first becomes the carrier with two children, and the later ones get a parent.
    for (int k = 0; k < 3; ++k)
        enter(1, k, 3, 1);
    ASSERT_TRUE(mal(1, 1).parent);
    ASSERT_TRUE(mal(1, 2).parent);
    ASSERT_EQ(mal(1, 0).in_children, 2);
    ASSERT_EQ(mal(1, 1).in_course_current, 0);
    turn_to(0);
    force(4);
    // A 4 earns another throw, so this OK leads back to the throw phase and the 3 queues behind
    // it, giving scores {4, 3}.
    ok();
    force(3);
    ok();
    // Slot 1 holds the 3, which takes piece 0 from the panel to station 3, right onto the stack,
    // and leaves the 4 unspent.
    move(0, 1);
    EXPECT_EQ(phase(), "info_again");
    EXPECT_EQ(info_text(), "You caught an opponent's piece. Throw the sticks once more.");
    EXPECT_EQ(game().scores, (std::vector<int>{4})) << "the queued results stay";
    EXPECT_EQ(game().turn, 0);
    // The carried pieces must be reset just like the carrier: each is a panel piece again, at
    // index 0 of the entry course, with no parent or children left from the stack.
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const yut_mal& m = mal(1, k);
        EXPECT_TRUE(m.ui);
        EXPECT_FALSE(m.parent);
        EXPECT_EQ(m.root, m.g_ui) << "no handle to the destroyed board piece";
        EXPECT_EQ(m.touch, nullptr);
        EXPECT_EQ(m.in_course_current, 0);
        EXPECT_EQ(m.in_children, 0);
        EXPECT_EQ(m.course, game().in_cource0);
        EXPECT_NE(scene().find("Canvas/g_1/mal" + std::to_string(k)), nullptr);
    }
    EXPECT_EQ(scene().find_all_named_containing("yut_mal_exp").size(), 3u);
    step();
    EXPECT_EQ(board_pieces(scene(), 1), 0);
    ok();
    EXPECT_EQ(phase(), "throw");

    // A captured piece enters again like a fresh one.
    turn_to(1);
    // Seat 0's unspent 4 does not carry over to this turn: slot 0 holds seat 1's own 2, and entry
    // counts from 0, so the piece stands on station 2.
    play(2, 1);
    EXPECT_EQ(station(1, 1), 2);
    EXPECT_EQ(mal(1, 1).course, game().in_cource0);
}

TEST_F(YutTest, AStackGoingHomeLightsAMarkerForEachPiece) {
    start();
    enter(0, 0, 3, 0);
    play(3, 1);
    ASSERT_TRUE(mal(0, 1).parent);
    turn_to(0);
    // This moves the carrier alone; piece 1 goes along through its parent link. From 19 a 2 leads
    // to 21, past the last index 20, so the stack goes home.
    place(0, 0, game().in_cource0, 19);
    play(2, 0);
    EXPECT_TRUE(mal(0, 0).home());
    EXPECT_TRUE(mal(0, 1).home());
    EXPECT_EQ(mal(0, 1).root, nullptr) << "the carried piece keeps no handle to the board";
    EXPECT_FALSE(mal(0, 1).parent);
    EXPECT_EQ(game().yut_players[0].markers_shown(), 2);
    EXPECT_EQ(game().turn, 1);
    step();
    EXPECT_EQ(board_pieces(scene(), 0), 0);
}

TEST_F(YutTest, APieceOnStationOneOfTheBackDoCourseCanBeCaughtAndJoined) {
    start();
    enter(0, 0, 1, 0);
    place(0, 0, game().in_cource0, 20);
    // From index 20 a back-do changes the piece to in_cource4 at index 0, the station where a
    // piece entering with a 1 lands.
    play(-1, 0);
    ASSERT_EQ(mal(0, 0).course, game().in_cource4);
    ASSERT_EQ(mal(0, 0).in_course_current, 0);
    ASSERT_EQ(game().turn, 1);
    // The own piece joins it there...
    turn_to(0);
    // Index 0 is also what a piece in the panel reads, so a piece here has to be recognised by its
    // station and not by an index above 0.
    play(1, 1);
    EXPECT_TRUE(mal(0, 1).parent);
    EXPECT_EQ(mal(0, 0).in_children, 1);
    // ...and the opponent catches both.
    turn_to(1);
    play(1, 0);
    EXPECT_EQ(phase(), "info_again");
    EXPECT_TRUE(mal(0, 0).ui);
    EXPECT_TRUE(mal(0, 1).ui);
}

TEST_F(YutTest, ALoneBackDoWithEveryPieceInThePanelPassesTheTurn) {
    start();
    to_throw();
    // With no piece on the board and no other result queued, a back-do gets the phase "-1" in
    // place of info_mal, and no piece is asked for.
    force(-1);
    EXPECT_EQ(phase(), "-1");
    EXPECT_EQ(info_text(), "No piece can move, so the turn passes.");
    ok();
    EXPECT_EQ(game().turn, 1);
    EXPECT_EQ(phase(), "info_next");
    EXPECT_TRUE(game().scores.empty());
}

TEST_F(YutTest, ABackDoWithOtherResultsWaitsForAPieceOnTheBoard) {
    start();
    to_throw();
    force(4);
    ok();
    // The queued 4 can still bring a piece in, so the back-do joins the queue and does not pass
    // the turn.
    force(-1);
    EXPECT_EQ(phase(), "info_mal");
    ok();
    touch_piece(0, 0);
    // Slot 1 is the back-do. The refused touch keeps both results and the choice of piece 0, so
    // slot 0 can be touched next without choosing again.
    touch_slot(1);
    EXPECT_EQ(phase(), "select_score") << "a piece in the panel cannot step back";
    EXPECT_EQ(game().scores.size(), 2u);
    touch_slot(0);
    finish_walk();
    EXPECT_EQ(station(0, 0), 4);
    // With the 4 spent, the back-do has moved up to slot 0 and takes the piece from 4 to 3. That
    // empties the queue, so the turn passes.
    move(0, 0);
    EXPECT_EQ(station(0, 0), 3);
    EXPECT_EQ(game().turn, 1);
}

TEST_F(YutTest, ALoneBackDoWithSomePiecesHomeAndTheRestInThePanelPassesTheTurn) {
    start();
    enter(0, 0, 1, 0);
    // Index 11 is the last of in_cource3: 11 + 1 = 12 is past its end, so the next 1 brings the
    // piece home.
    place(0, 0, game().in_cource3, 11);
    play(1, 0);
    ASSERT_TRUE(mal(0, 0).home());
    turn_to(0);
    force(-1);
    // One piece is home, so not all four are in the panel and the throw is not cut short as "-1".
    // The pass comes when the back-do is spent on a panel piece with no other result left.
    ASSERT_EQ(phase(), "info_mal");
    ok();
    touch_piece(0, 1);
    touch_slot(0);
    EXPECT_EQ(game().turn, 1);
    EXPECT_EQ(phase(), "info_next");
    EXPECT_TRUE(device().log().contains("Unable Back Do"));
}

TEST_F(YutTest, ATwoPlayerGameIsPlayedToItsWinner) {
    start(2);
    play_to_the_end({3, 2});
    ASSERT_EQ(phase(), "info_victory");
    // The turn stays with the winner at the victory, so it gives the winning seat. The text counts
    // seats from 1, and the loser is 1 - winner.
    const int winner = game().turn;
    EXPECT_EQ(info_text(), std::to_string(winner + 1) + " PLAYER WIN!");
    EXPECT_EQ(game().yut_players[static_cast<std::size_t>(winner)].markers_shown(), 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(mal(winner, k).home());
    EXPECT_LT(game().yut_players[static_cast<std::size_t>(1 - winner)].markers_shown(), 4);
    ok();
    EXPECT_EQ(phase(), "end");
    force(3);
    EXPECT_EQ(phase(), "end") << "nothing more happens after the game";
}

}  // namespace
}  // namespace yut_testing

namespace yut_testing {
namespace {

TEST_F(YutTest, FourPlayersChooseTheFaceToFaceLayoutAndPlayToTheWinner) {
    start(4);
    // With four players the game waits in this phase until bu_start settles the layout; the first
    // turn message comes after that.
    EXPECT_EQ(phase(), "start");
    engine::Object* toggle = scene().find("Canvas/g_start_option/to_ui");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->find_child("Label")->get_component<engine::ui::Text>()->text,
              "Turn players 3 and 4 to face across");
    click_widget(toggle);
    EXPECT_TRUE(game().bo_toui);
    EXPECT_EQ(device().settings().get_int("toui_yut"), 1);
    for (const char* seat : {"Canvas/g_2", "Canvas/g_3"})
        EXPECT_NEAR(scene().find(seat)->transform().local_euler_angles().z, 180, 0.01) << seat;
    EXPECT_NEAR(scene().find("Canvas/g_1")->transform().local_euler_angles().z, 0, 0.01);
    click_widget(scene().find("Canvas/g_start_option/bu_start"));
    EXPECT_EQ(scene().find("Canvas/g_start_option"), nullptr);
    EXPECT_EQ(phase(), "info_next");
    EXPECT_EQ(game().turn, 0);
    // Reads the angle anew at each call, since the box turns towards the seat it addresses: 0 for
    // seat 0 and 180 for seat 3 in this layout.
    auto info_turn = [this] {
        return scene().find("Canvas/im_info")->transform().local_euler_angles().z;
    };
    EXPECT_NEAR(info_turn(), 0, 0.01);
    turn_to(2);
    play(3, 0);
    EXPECT_EQ(game().turn, 3);
    EXPECT_NEAR(info_turn(), 180, 0.01) << "the message faces seat 3";
    EXPECT_EQ(result_panel(3)->name(), "score_pan1");

    // Results are listed in seat order. Play goes on from seat 3's turn message, with seat 2
    // already holding a piece on station 3.
    play_to_the_end({3, 2, 1, 3});
    ASSERT_EQ(phase(), "info_victory");
    EXPECT_EQ(game().yut_players[static_cast<std::size_t>(game().turn)].markers_shown(), 4);
}

TEST_F(YutTest, TheLayoutChoiceIsRemembered) {
    start(3);
    click_widget(scene().find("Canvas/g_start_option/to_ui"));
    // Dropping the device leaves the stored setting as the way for the choice to reach the second
    // game. The start button was not pressed, so the toggle itself has to store it.
    device_.reset();
    start(3);
    EXPECT_TRUE(game().bo_toui);
    EXPECT_NEAR(scene().find("Canvas/g_2")->transform().local_euler_angles().z, 180, 0.01);
    EXPECT_EQ(scene().find("Canvas/g_3"), nullptr) << "three players";
}

}  // namespace
}  // namespace yut_testing
