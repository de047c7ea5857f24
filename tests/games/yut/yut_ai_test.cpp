// A game against the computer on one device, and the checks on received relay messages.
#include "engine/core/log.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "tests/games/yut/yut_fixture.hpp"
#include "tests/games/yut/yut_relay_fields.hpp"

namespace yut_testing {
namespace {

// Puts a game into computer or network mode by writing its flags directly, so the tests go through
// no match and no handshake. Both helpers open the scene first, because cn() reaches through the
// running game. A network test then plays the relay itself by handing messages to F_recieve_data.
class YutModes : public YutTest {
  protected:
    network::c_game_networkplay& cn() { return *game().cn; }
    /// The flags of a game against the computer as the quick-match fallback leaves them, the
    /// players as the start handshake names them, and the first turn.
    void computer_game(int aiturn) {
        start(2);
        cn().object().set_active(true);
        cn().bo_ai = true;
        cn().bo_network = false;
        cn().bo_1device = false;
        cn().bo_match_ok = true;
        cn().fl_gage_speed = 0.3f;
        cn().nickname = "me";
        // The position in st_nicks is the seat, so the computer's name goes at index aiturn: with
        // aiturn 1 the list is me, Nick3a5b9c, and a win by seat 1 is announced under the second
        // name.
        cn().st_nicks = aiturn == 1 ? std::vector<std::string>{"me", "Nick3a5b9c"}
                                    : std::vector<std::string>{"Nick3a5b9c", "me"};
        cn().aiturn = aiturn;
        // F_next_turn(1) counts on from the present turn, so -1 makes seat 0 the first: -1 + 1 =
        // 0. Names, flags and aiturn are set before it, so the first turn already opens as a
        // computer game.
        game().turn = -1;
        game().F_next_turn(1);
    }
    /// A network game seen from the device of "me" on seat 0.
    void network_game() {
        start(2);
        cn().bo_network = true;
        cn().bo_1device = false;
        cn().nickname = "me";
        cn().st_nicks = {"me", "you"};
    }
};

using yut_testing_fields::twelve_angles;

TEST_F(YutModes, TheComputerThrowsMovesAndWins) {
    computer_game(1);
    int computer_results = 0;
    for (int i = 0; i < 60000 && phase() != "info_victory"; ++i) {
        if (game().turn == 0) {
            // The human only ever throws a lone back-do, which passes the turn.
            if (phase() == "info_next" || phase() == "-1") ok();
            if (phase() == "throw") force(-1);
        }
        // Counts loop passes seen during a computer walk, not separate results, so one walk can
        // add many. The number shows just that the computer spent something, hence the check
        // against 0.
        if (game().turn == 1 && phase() == "move_mal" && game().in_move_mal_score != 0)
            ++computer_results;
        step();
    }
    ASSERT_EQ(phase(), "info_victory");
    EXPECT_EQ(game().turn, 1);
    EXPECT_EQ(info_text(), "Nick3a5b9c PLAYER WIN!");
    EXPECT_EQ(game().yut_players[1].markers_shown(), 4);
    EXPECT_GT(computer_results, 0);
    EXPECT_TRUE(device().log().contains("lo[n1][2] : "));
    EXPECT_TRUE(device().log().contains("IE_info_ok Phase_ai : "));
}

TEST_F(YutModes, TheHumanCannotTouchForTheComputer) {
    computer_game(0);
    ASSERT_EQ(game().turn, 0);
    EXPECT_EQ(phase(), "info_next");
    // The human's OK on the computer's message does nothing; the computer closes it itself.
    game().F_info_hide();
    EXPECT_EQ(phase(), "info_next");
    // No input is given from here on, so the throw has to come from the computer's own routine,
    // which gets 300 frames to close its message and start.
    for (int i = 0; i < 300 && phase() != "throwing"; ++i)
        step();
    EXPECT_EQ(phase(), "throwing") << "the computer threw";
}

TEST_F(YutModes, ReceivedMessagesActOnlyFromThePlayerOnTurnWithGoodFields) {
    network_game();
    game().phase = "throw";
    struct Row {
        const char* sender;
        std::string text;
    };
    // The rows run one after another on the same game, and none may add a result or leave the
    // throw phase. The first is well formed but comes from seat 1 while seat 0 is on turn; others
    // carry a result out of range, one field too many, a value that is not a number, or an action
    // that does not fit a throw still due.
    const Row ignored[] = {
        {"you", "F_check_yut_act:3^" + twelve_angles()},
        {"", "F_check_yut_act:3^" + twelve_angles()},  // only a computer game loops back
        {"me", "F_check_yut_act:7^" + twelve_angles()},
        {"me", "F_check_yut_act:3^" + twelve_angles() + "^1"},
        {"me", "F_check_yut_act:3^nan^0^0^0^0^0^0^0^0^0^0^0"},
        {"me", "F_check_yut_act:x^" + twelve_angles()},
        {"me", "F_press_score_act:7"},
        {"me", "F_press_score_act:-1"},
        {"me", "F_up_arrow_act:2"},
        {"me", "F_select_mal:1^0"},
        {"me", "F_select_mal:0^9"},
        {"me", "F_up_mal_act:g_0"},
        {"me", "F_pan_end_act:1^2^3"},
        {"me", "end:"},
        {"me", "F_check_yut_act"},
    };
    for (const Row& r : ignored) {
        SCOPED_TRACE(r.text);
        game().F_recieve_data(r.sender, r.text);
        EXPECT_TRUE(game().scores.empty());
        EXPECT_EQ(phase(), "throw");
    }
    // The same text as the first ignored row, now from the player on turn, so the sender alone
    // made the difference there. The messages after it are each sent in the phase that expects
    // them: info_mal, then select_mal.
    game().F_recieve_data("me", "F_check_yut_act:3^" + twelve_angles());
    EXPECT_EQ(game().scores, (std::vector<int>{3}));
    EXPECT_EQ(phase(), "info_mal");
    game().F_recieve_data("me", "F_info_hide_act:");
    EXPECT_EQ(phase(), "select_mal");
    game().F_recieve_data("me", "F_up_mal_act:mal2");
    EXPECT_EQ(phase(), "select_score");
    EXPECT_EQ(game().in_selected_mal_index, 2);
}

TEST_F(YutModes, InNetworkPlayTheLastPieceHomeWaitsForEnd) {
    network_game();
    game().phase = "throw";
    // Three lit markers stand for three pieces home, so one more decides the game. The pieces
    // themselves are still in the panel, and mal0 has to walk onto the board first because place()
    // refuses a panel piece.
    for (int k = 0; k < 3; ++k)
        game().yut_players[0].scores[static_cast<std::size_t>(k)]->set_active(true);
    game().F_recieve_data("me", "F_check_yut_act:3^" + twelve_angles());
    game().F_recieve_data("me", "F_info_hide_act:");
    game().F_recieve_data("me", "F_up_mal_act:mal0");
    game().F_recieve_data("me", "F_press_score_act:0");
    ASSERT_EQ(phase(), "move_mal");
    finish_walk();
    // Back to seat 0 with its piece one step before home.
    game().turn = 0;
    // Index 20 is the last of this course, so the result 1 leads to 21, past its end, which is
    // home. Results, chosen piece and phase are written by hand to stand right before the slot is
    // pressed.
    place(0, 0, game().in_cource0, 20);
    game().scores = {1};
    game().in_selected_mal_index = 0;
    game().phase = "select_score";
    game().F_recieve_data("me", "F_press_score_act:0");
    for (int i = 0; i < 120 && phase() == "move_mal"; ++i)
        step();
    EXPECT_EQ(phase(), "wait_end");
    EXPECT_EQ(game().turn, 0) << "the turn does not change before end arrives";
    game().F_recieve_data("you", "end:");
    EXPECT_EQ(phase(), "wait_end") << "only from the player on turn";
    game().F_recieve_data("me", "end:");
    EXPECT_EQ(phase(), "info_victory");
    EXPECT_EQ(info_text(), "me PLAYER WIN!");
}

}  // namespace
}  // namespace yut_testing

namespace yut_testing {
namespace {

TEST_F(YutModes, TheComputerSpendsItsChoiceOutsideThePanelsWindow) {
    computer_game(1);
    ok();
    force(-1);
    ok();
    ASSERT_EQ(game().turn, 1);
    // Eight results, the largest first: the panel shows positions 1 .. 7 only.
    game().stop_all_routines();
    game().scores = {5, 1, 1, 1, 1, 1, 1, 1};
    game().F_show_score(0, false);
    ASSERT_EQ(game().in_score_ini, 1);
    game().phase = "select_mal";
    game().phase_ai = "말을움직이세요";
    game().start_routine(game().IE_ai());
    for (int i = 0; i < 400 && phase() != "move_mal"; ++i)
        step();
    ASSERT_EQ(phase(), "move_mal");
    // The 5 at position 0 has no slot in the window, yet it is the one spent: it leaves the list
    // for in_move_mal_score, and the seven ones stay.
    EXPECT_EQ(game().scores, (std::vector<int>(7, 1)));
    EXPECT_EQ(game().in_move_mal_score, 5);
}

TEST_F(YutModes, TheEndKeyEndsAComputerGameOnlyWithFourMarkersLit) {
    computer_game(1);
    device().input().type_text("y");
    step();
    EXPECT_NE(phase(), "info_victory");
    // The markers are lit directly and no piece moves, so the key's condition is the markers: the
    // same y that did nothing before now ends the game for seat 0, which is on turn.
    for (auto& marker : game().yut_players[0].scores)
        marker->set_active(true);
    device().input().type_text("y");
    step();
    EXPECT_EQ(phase(), "info_victory");
    EXPECT_EQ(info_text(), "me PLAYER WIN!");
}

}  // namespace
}  // namespace yut_testing
