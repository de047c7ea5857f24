// The rules of yut played through the panels, the result slots and the board pieces.
#include <algorithm>

#include "engine/core/log.hpp"
#include "tests/games/yut/yut_fixture.hpp"

namespace yut_testing {
namespace {

TEST_F(YutTest, BoardReadsAsARealYutBoard) {
    start();
    // Station 0 is the bottom right corner; the ring goes up the right side first.
    glm::vec2 s0 = screen_of(game().station_position(0));
    glm::vec2 s5 = screen_of(game().station_position(5));
    glm::vec2 s10 = screen_of(game().station_position(10));
    glm::vec2 s15 = screen_of(game().station_position(15));
    glm::vec2 centre = screen_of(game().station_position(52));
    // Screen y grows upwards, so the bottom corner has the smaller y. The centre at 640, 360 is
    // the middle of a 1280 by 720 screen.
    EXPECT_GT(s0.x, centre.x);
    EXPECT_LT(s0.y, centre.y);
    EXPECT_NEAR(s5.x, s0.x, 1);
    EXPECT_GT(s5.y, centre.y);
    EXPECT_LT(s10.x, centre.x);
    EXPECT_NEAR(s15.x, s10.x, 1);
    EXPECT_NEAR(centre.x, 640, 1);
    EXPECT_NEAR(centre.y, 360, 1);
    for (int st : {1, 2, 3, 4, 6, 9, 11, 14, 16, 19, 50, 51, 53, 54, 100, 101, 102, 103})
        EXPECT_NE(scene().find("yut_pan/" + std::to_string(st)), nullptr) << st;
    // Twenty stations form the ring, 0 to 19, and the diagonals add 50 to 54 and 100 to 103. The
    // centre, 52, lies on both diagonals but is one object, which gives 20 + 5 + 4 = 29.
    EXPECT_EQ(scene().find("yut_pan")->child_count(), 29u);
}

TEST_F(YutTest, StartsWithSeatZeroOnTurnAndTheSecondPanelsHidden) {
    start(2);
    EXPECT_EQ(game().turn, 0);
    EXPECT_EQ(phase(), "info_next");
    EXPECT_EQ(info_text(), "1 Player, touch the screen to throw the sticks");
    // A lookup gives null for a hidden object, so null stands for hidden here and in the checks
    // below. The seat on turn shows "blink", the waiting seat "black".
    EXPECT_EQ(scene().find("g_2"), nullptr);
    EXPECT_EQ(scene().find("g_3"), nullptr);
    EXPECT_EQ(scene().find("score_pan1"), nullptr);
    EXPECT_NE(scene().find("Canvas/g_0/blink"), nullptr);
    EXPECT_EQ(scene().find("Canvas/g_0/black"), nullptr);
    EXPECT_NE(scene().find("Canvas/g_1/black"), nullptr);
    ok();
    EXPECT_EQ(phase(), "throw");
}

TEST_F(YutTest, EnteringWithAResultPutsThePieceOnThatStationOfTheRing) {
    start();
    to_throw();
    // This throws a 3 and spends it on piece 0. A 3 gives no further throw and nothing was
    // captured, so the turn has passed by the time of the last checks.
    play(3, 0);
    EXPECT_EQ(station(0, 0), 3);
    EXPECT_EQ(mal(0, 0).course, game().in_cource0);
    EXPECT_FALSE(mal(0, 0).ui);
    EXPECT_EQ(mal(0, 0).root->tag(), "0");
    EXPECT_EQ(mal(0, 0).root->name(), "0");
    EXPECT_EQ(scene().find("Canvas/g_0/mal0"), nullptr) << "the panel object is hidden";
    EXPECT_EQ(game().turn, 1);
    EXPECT_EQ(phase(), "info_next");
}

}  // namespace
}  // namespace yut_testing

namespace yut_testing {
namespace {

TEST_F(YutTest, SticksReadFromTheSideTheyShow) {
    start();
    struct Row {
        std::array<bool, 4> flat_up;
        int result;
    };
    // The result is the number of flat sides up, with two exceptions: none up counts 5, and the
    // last stick alone counts -1. Together with another stick the last one is ordinary, so first
    // and last up make 2.
    const Row rows[] = {
        {{false, false, false, false}, 5}, {{true, false, false, false}, 1},
        {{false, true, false, false}, 1},  {{false, false, false, true}, -1},
        {{true, false, false, true}, 2},   {{true, true, false, false}, 2},
        {{true, true, true, false}, 3},    {{false, true, true, true}, 3},
        {{true, true, true, true}, 4},
    };
    for (const Row& r : rows) {
        // The third angle decides the side: 180 turns the flat side up, 0 turns it down.
        for (std::size_t i = 0; i < 4; ++i)
            game().t_yuts[i]->transform().set_euler_angles({0, 90, r.flat_up[i] ? 180.0f : 0});
        EXPECT_EQ(games::yut::read_sticks(game().t_yuts), r.result)
            << r.flat_up[0] << r.flat_up[1] << r.flat_up[2] << r.flat_up[3];
    }
}

TEST_F(YutTest, FourAndFiveGiveAnotherThrowAndResultsQueueUp) {
    start();
    to_throw();
    force(4);
    EXPECT_EQ(phase(), "info_again");
    EXPECT_EQ(info_text(), "You threw a Yut! Throw the sticks once more.");
    ok();
    EXPECT_EQ(phase(), "throw");
    force(5);
    EXPECT_EQ(phase(), "info_again");
    ok();
    // A 2 ends the throwing, so the phase moves on to choosing a piece. All three results wait in
    // the order thrown, and a slot without a result shows "alpha".
    force(2);
    EXPECT_EQ(phase(), "info_mal");
    EXPECT_EQ(game().scores, (std::vector<int>{4, 5, 2}));
    EXPECT_EQ(slot_sprite(0), "4");
    EXPECT_EQ(slot_sprite(1), "5");
    EXPECT_EQ(slot_sprite(2), "2");
    EXPECT_EQ(slot_sprite(3), "alpha");
    ok();
    EXPECT_EQ(phase(), "select_mal");
    EXPECT_NE(scene().find("Canvas/g_0/touch"), nullptr) << "pieces may come out of the panel";
}

TEST_F(YutTest, FromTheEighthResultThePanelShowsTheNewestSevenWithArrows) {
    start();
    to_throw();
    // The throws alternate 4, 5, 4, 5, 4, 5, 4, and both values give another throw, so the same
    // seat collects seven results. Seven still fit the panel, hence no arrows yet.
    for (int i = 0; i < 7; ++i) {
        force(i % 2 == 0 ? 4 : 5);
        ok();
    }
    EXPECT_EQ(scene().find("Canvas/score_pan0/pre"), nullptr);
    force(1);
    ASSERT_EQ(game().scores.size(), 8u);
    EXPECT_NE(scene().find("Canvas/score_pan0/pre"), nullptr);
    EXPECT_NE(scene().find("Canvas/score_pan0/next"), nullptr);
    // Eight results less seven slots put the first visible one at index 1. The slots then show 5,
    // 4, 5, 4, 5, 4, 1, and the oldest 4 is out of view.
    EXPECT_EQ(game().in_score_ini, 1);
    EXPECT_EQ(slot_sprite(0), "5");
    EXPECT_EQ(slot_sprite(6), "1");
    ok();
    click_widget(scene().find("Canvas/score_pan0/pre"));
    EXPECT_EQ(game().in_score_ini, 0);
    EXPECT_EQ(slot_sprite(0), "4");
    EXPECT_EQ(slot_sprite(6), "4");
    // The window stops at both ends: one more "pre" stays at 0, and the second "next" below stays
    // at 1.
    click_widget(scene().find("Canvas/score_pan0/pre"));
    EXPECT_EQ(game().in_score_ini, 0);
    click_widget(scene().find("Canvas/score_pan0/next"));
    click_widget(scene().find("Canvas/score_pan0/next"));
    EXPECT_EQ(game().in_score_ini, 1);
    // The seventh slot now holds the newest result, the 1: spending it enters the piece at 1.
    move(0, 6);
    EXPECT_EQ(station(0, 0), 1);
    EXPECT_EQ(game().scores.size(), 7u);
    EXPECT_EQ(phase(), "select_mal");
}

TEST_F(YutTest, StoppingOnCornerFiveTakesDiagonalOnePassingItKeepsTheRing) {
    start();
    to_throw();
    force(5);
    ok();
    force(1);
    ok();
    move(0, 0);
    EXPECT_EQ(station(0, 0), 5);
    EXPECT_EQ(mal(0, 0).course, game().in_cource1);
    EXPECT_EQ(phase(), "select_mal");
    // The spent 5 has left the queue, so slot 0 now holds the 1. One step from corner 5 on the
    // diagonal is station 50, where the ring would have given 6.
    move(0, 0);
    EXPECT_EQ(station(0, 0), 50);
    enter(1, 0, 3, 1);
    // Seat 1's piece goes from 3 over 4 and 5 to 6; touching the corner on the way does not change
    // its course.
    play(3, 0);
    EXPECT_EQ(station(1, 0), 6) << "passing corner 5 stays on the ring";
    EXPECT_EQ(mal(1, 0).course, game().in_cource0);
}

TEST_F(YutTest, TheCentreFromCornerFiveLeadsHomeAndPassingItLeadsOnToFifteen) {
    start();
    to_throw();
    force(5);
    ok();
    force(3);
    ok();
    move(0, 0);
    move(0, 0);
    EXPECT_EQ(station(0, 0), 52);
    // Stopping on the centre switches the piece from the first diagonal to the short way home. It
    // keeps index 8, and three more steps give index 11, which is station 0 but not yet home.
    EXPECT_EQ(mal(0, 0).course, game().in_cource3);
    turn_to(0);
    play(3, 0);
    EXPECT_EQ(station(0, 0), 0);
    EXPECT_EQ(mal(0, 0).in_course_current, 11) << "102, 103, then station 0";

    turn_to(1);
    force(5);
    ok();
    force(4);
    ok();
    // The 5 and the 4 both ask for another throw, so a third result is needed before pieces can
    // move. The 1 is left unspent; the 4 carries the piece over 50, 51 and 52 to 53.
    force(1);
    ok();
    move(0, 0);
    move(0, 0);
    EXPECT_EQ(station(1, 0), 53);
    EXPECT_EQ(mal(1, 0).course, game().in_cource1);
}

TEST_F(YutTest, StoppingOnCornerTenTakesDiagonalTwoThroughTheCentre) {
    start();
    enter(0, 0, 3, 0);
    // The piece has to enter first, so that it is a board piece, and is then put at index 7. On
    // the ring index and station agree, so a 3 stops exactly on corner 10.
    place(0, 0, game().in_cource0, 7);
    play(3, 0);
    EXPECT_EQ(station(0, 0), 10);
    EXPECT_EQ(mal(0, 0).course, game().in_cource2);
    turn_to(0);
    play(3, 0);
    EXPECT_EQ(station(0, 0), 52);
    EXPECT_EQ(mal(0, 0).course, game().in_cource2) << "the centre keeps diagonal two";
    turn_to(0);
    play(2, 0);
    EXPECT_EQ(station(0, 0), 103);
}

// One position before a back-do and the one expected after it. Courses are given as numbers
// because the parameter values are built before any game exists whose courses they could refer to.
struct BackDoCase {
    // Besides describing the case, this text becomes the test's name, so it has to differ between
    // cases.
    const char* from;
    int course;  // 0 .. 3
    int index;
    int station_after;
    int course_after;  // 0 .. 4
};

class BackDo : public YutTest, public ::testing::WithParamInterface<BackDoCase> {
  protected:
    const games::yut::Course& course_no(int n) {
        const games::yut::Course* all[] = {&game().in_cource0, &game().in_cource1,
                                           &game().in_cource2, &game().in_cource3,
                                           &game().in_cource4};
        return *all[n];
    }
};

TEST_P(BackDo, StepsOneStationBack) {
    const BackDoCase& c = GetParam();
    start();
    enter(0, 0, 1, 0);
    place(0, 0, course_no(c.course), c.index);
    play(-1, 0);
    EXPECT_EQ(station(0, 0), c.station_after);
    EXPECT_EQ(mal(0, 0).course, course_no(c.course_after));
    EXPECT_EQ(game().turn, 1);
}

// The course can change with the step: corner 5 at index 5 of diagonal one goes back to 4 on the
// ring, and the centre at index 8 of the course home goes back to 51 on diagonal one. Station 0 at
// the end of the ring goes to 1 on a course of its own, not to 19.
INSTANTIATE_TEST_SUITE_P(
    Yut, BackDo,
    ::testing::Values(BackDoCase{"station 1", 0, 1, 0, 0},
                      BackDoCase{"station 0 ending the ring", 0, 20, 1, 4},
                      BackDoCase{"station 0 ending diagonal one", 1, 16, 19, 1},
                      BackDoCase{"station 0 ending diagonal two", 2, 16, 103, 2},
                      BackDoCase{"station 0 ending the centre course", 3, 11, 103, 3},
                      BackDoCase{"corner 5", 1, 5, 4, 0}, BackDoCase{"corner 10", 2, 10, 9, 0},
                      BackDoCase{"the centre after corner 5", 3, 8, 51, 1}),
    [](const auto& info) {
        std::string n = info.param.from;
        // Test names may hold letters, digits and underscores, so "corner 5" becomes "corner_5".
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST_F(YutTest, BackDoFromOneEndsOneStepBeforeHome) {
    start();
    enter(0, 0, 1, 0);
    play(-1, 0);
    // Station 0 is reached at the end of the ring, index 20, and not at its start. The piece
    // therefore counts as having gone round, and a single further step takes it home.
    EXPECT_EQ(mal(0, 0).in_course_current, 20);
    turn_to(0);
    play(1, 0);
    EXPECT_TRUE(mal(0, 0).home());
    EXPECT_NE(scene().find("Canvas/g_0/score0"), nullptr);
}

TEST_F(YutTest, BackDoOutOfStationZeroContinuesOnTheRingFromOne) {
    start();
    enter(0, 0, 1, 0);
    place(0, 0, game().in_cource0, 20);
    play(-1, 0);
    ASSERT_EQ(station(0, 0), 1);
    turn_to(0);
    // The course the piece got by stepping back serves for that stop alone: two steps from 1 lead
    // to 3, and the piece is on the ordinary ring again.
    play(2, 0);
    EXPECT_EQ(station(0, 0), 3);
    EXPECT_EQ(mal(0, 0).course, game().in_cource0);
}

TEST_F(YutTest, SurplusStepsPastHomeAreLost) {
    start();
    enter(0, 0, 1, 0);
    // Index 10 is station 103, so station 0 is one step away and home two. The 5 uses two steps
    // and the other three are dropped, not added to the waiting 2.
    place(0, 0, game().in_cource3, 10);
    force(5);
    ok();
    force(2);
    ok();
    move(0, 0);
    EXPECT_TRUE(mal(0, 0).home());
    EXPECT_EQ(game().in_move_mal_score, 0);
    EXPECT_EQ(game().scores, (std::vector<int>{2})) << "the 2 is still to spend";
    EXPECT_EQ(phase(), "select_mal");
    EXPECT_NE(scene().find("Canvas/g_0/score0"), nullptr);
    EXPECT_EQ(scene().find("Canvas/g_0/score1"), nullptr);
}

}  // namespace
}  // namespace yut_testing

namespace yut_testing {
namespace {

TEST_F(YutTest, DeveloperKeys) {
    start();
    device().input().type_text("t");
    step();
    EXPECT_TRUE(device().log().contains("0"));
    device().input().type_text("q");
    step();
    EXPECT_EQ(phase(), "throw");
    EXPECT_TRUE(device().log().contains("phase = throw"));
    device().input().type_text("w");
    step();
    EXPECT_TRUE(device().log().contains("particle"));
    EXPECT_FALSE(scene().find_all_named_containing("p_flower").empty());
    // No piece is on the board to step back, so the game goes to the phase "-1" with the result
    // still listed, instead of asking for a piece.
    force(-1);
    EXPECT_EQ(game().scores, (std::vector<int>{-1}));
    EXPECT_EQ(phase(), "-1");
    device().input().type_text("e");
    step();
    EXPECT_EQ(game().turn, 1);
    EXPECT_EQ(phase(), "info_next");
    EXPECT_TRUE(device().log().contains("next turn"));
}

TEST_F(YutTest, HoldingAPanelPieceBlocksBoardTouchesUntilReleased) {
    start();
    enter(0, 0, 3, 0);
    force(2);
    ok();
    ASSERT_EQ(phase(), "select_mal");
    engine::Object* panel_piece = scene().find("Canvas/g_0/mal1");
    glm::vec2 at = panel_piece->get_component<engine::ui::RectTransform>()->screen_position();
    // The press is sent without its release, which keeps the panel piece held while the board
    // piece is tapped.
    device().input().push({engine::InputEvent::Type::MouseDown, engine::Key::None, 0, 0, at, {}});
    step();
    EXPECT_TRUE(game().bo_button_touch);
    device().input().tap(screen_of(mal(0, 0).root->transform().position()));
    step(3);
    EXPECT_EQ(phase(), "select_mal") << "the board piece was not chosen";
    // The release is what chooses the piece: letting go over the panel picks number 1, although
    // number 0 was tapped in between.
    device().input().push({engine::InputEvent::Type::MouseUp, engine::Key::None, 0, 0, at, {}});
    step();
    EXPECT_FALSE(game().bo_button_touch);
    EXPECT_EQ(phase(), "select_score");
    EXPECT_EQ(game().in_selected_mal_index, 1);
}

TEST_F(YutTest, AnotherPlayersPanelDoesNotHandOutPieces) {
    start();
    to_throw();
    force(3);
    ok();
    engine::Object& other = *scene().find("Canvas/g_1/mal2");
    // The handler is called directly with a piece of seat 1 while seat 0 is on turn, so the
    // refusal must come from the handler and not from the panel's state on screen.
    game().F_up_mal(other);
    EXPECT_EQ(phase(), "select_mal");
    EXPECT_FALSE(game().bo_button_touch);
}

}  // namespace
}  // namespace yut_testing
