// The rules as the zones raise them: counts and lamps, walks, hits and home runs with their
// runners, half innings, extra innings, the walk-off and the end.
#include <array>
#include <cmath>
#include <string>

#include "engine/core/settings.hpp"
#include "engine/core/time.hpp"
#include "tests/games/table_baseball/table_baseball_fixture.hpp"

namespace table_baseball_testing {

namespace {

using Bases = std::array<int, 3>;

}  // namespace

TEST_F(TableBaseballTest, StartsAtTheFirstTopWithPlayerOneAtBat) {
    EXPECT_TRUE(game().p1turn);
    EXPECT_EQ(game().t_turn1->text, "1TOP");
    EXPECT_EQ(game().t_turn2->text, "1TOP");
    EXPECT_EQ(line(1), "");
    EXPECT_EQ(game().batternumber, 1);
    EXPECT_EQ(settings_string("nametogo"), "selectTeam");
    // This label belongs to the one-player mode, so finding it hidden also shows that the game
    // started with two players.
    EXPECT_FALSE(game().t_1pscore->object().active_in_hierarchy());
    // The half's name comes up as a message a moment later.
    step(80);
    EXPECT_EQ(line(1), "1TOP");
    EXPECT_EQ(line(2), "1TOP");
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1. Above 0.9999 means the camera is within about 1.6 degrees of the wanted turn.
    EXPECT_GT(std::abs(glm::dot(game().maincam->transform().local_rotation(),
                                engine::euler_to_quat({90, 0, 0}))),
              0.9999f);
}

TEST_F(TableBaseballTest, StrikesAndBallsLightTheirLampsAndTheFourthBallWalks) {
    into("strike");
    EXPECT_EQ(line(1), "STRIKE!");
    EXPECT_EQ(line_colour(1), games::table_baseball::kBlack);
    EXPECT_EQ(lit("strike"), 1);
    into("strike");
    EXPECT_EQ(lit("strike"), 2);
    // The count climbs to three balls while both strike lamps stay lit: one count must not clear
    // the other before the turn at bat is over.
    for (int b = 1; b <= 3; ++b) {
        into("ball_left");
        EXPECT_EQ(line(2), "BALL");
        EXPECT_EQ(lit("ball"), b);
    }
    EXPECT_EQ(lit("strike"), 2);
    into("ball_back");
    EXPECT_EQ(line(1), "4BALL");
    EXPECT_EQ(line_colour(1), games::table_baseball::kBlue);
    // The walk ends the turn at bat, so both counts go dark, although two strikes were still
    // standing.
    EXPECT_EQ(lit("ball"), 0);
    EXPECT_EQ(lit("strike"), 0);
    EXPECT_EQ(bases(), (Bases{1, 0, 0}));
    EXPECT_EQ(game().batternumber, 2);
    // The runner stands on first.
    ASSERT_EQ(game().l_runner.size(), 1u);
    EXPECT_EQ(game().l_runner[0]->transform().position(),
              scene().find("p_runner0")->transform().position());
}

// Fouls raise the count from 0 to 2 and then leave it there. The loop tries three more pitches at
// two strikes, where a strike too many would show as an out.
TEST_F(TableBaseballTest, AFoulCountsAsAStrikeButNeverTheThird) {
    into("foul_left", true);
    EXPECT_EQ(line(1), "FOUL");
    EXPECT_EQ(game().c_strike, 1);
    into("ball_right", true);  // behind the plate after contact: a foul too
    EXPECT_EQ(game().c_strike, 2);
    EXPECT_EQ(lit("strike"), 2);
    for (const char* zone : {"foul_side_right", "out_left_center", "ball_back"}) {
        SCOPED_TRACE(zone);
        // An out pocket without contact: a ball run wide, judged as a foul without contact.
        const bool hit = std::string(zone) != "out_left_center";
        into(zone, hit);
        EXPECT_EQ(game().c_strike, 2);
        EXPECT_EQ(game().c_out, 0);
        if (hit) EXPECT_EQ(line(1), "FOUL");
    }
    // Of the three pitches in the loop, the one without contact adds this ball. The two fouls
    // leave the count of balls alone.
    EXPECT_EQ(game().c_ball, 1);
}

// The swing outranks the zone: ball_left would be a ball for a batter who stood still, and
// foul_right gives the message of a strike, not of a foul.
TEST_F(TableBaseballTest, ASwingThatMissesIsAStrikeWhereverTheBallEnds) {
    swung();
    into("ball_left");
    EXPECT_EQ(game().c_strike, 1);
    EXPECT_EQ(game().c_ball, 0);
    swung();
    into("foul_right");
    EXPECT_EQ(game().c_strike, 2);
    EXPECT_EQ(line(1), "STRIKE!");
}

// When the clock runs out, contact and swing decide the pitch: neither gives a ball, a swing
// without contact a strike, and contact an out because the hit ball came to rest in no zone.
TEST_F(TableBaseballTest, ThePitchClockEndsAPitchNoZoneDecides) {
    struct Case {
        const char* what;
        bool swung, hit;
        int strikes, balls, outs;
    };
    for (Case c : {Case{"taken", false, false, 0, 1, 0}, Case{"swung at", true, false, 1, 0, 0},
                   Case{"hit and stopped", false, true, 0, 0, 1}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        step(kSecond);  // the ball lies on the mound
        // The flags are set by hand in place of a real pitch, so the ball stays where it lies and
        // the clock alone can end the pitch.
        game().deffentouch = true;
        game().batswing = c.swung;
        game().bathit = c.hit;
        // The clock starts from 10. After five seconds and five frames about 4.9 are left, which
        // the label shows as 4; the extra frames carry it clear of the change from 5 to 4.
        step(5 * kSecond + 5);
        EXPECT_EQ(game().t_time->text, "4");
        ASSERT_TRUE(until_next_ball(6 * kSecond));
        EXPECT_EQ(game().c_strike, c.strikes);
        EXPECT_EQ(game().c_ball, c.balls);
        EXPECT_EQ(game().c_out, c.outs);
        // The next ball must find the clock back at 10, its label empty and the pitch not yet
        // made, or the new pitch would inherit the old one's state.
        EXPECT_EQ(game().t_time->text, "");
        EXPECT_FALSE(game().deffentouch);
        EXPECT_FLOAT_EQ(game().time_n, 10);
    }
}

// Runners move only when forced. With a runner on second the batter takes first and nobody else
// moves; with first and third taken, the runner on first is pushed to second and third stays.
TEST_F(TableBaseballTest, AWalkFillsTheFirstEmptyBaseAndScoresOnlyWithTheBasesFull) {
    struct Case {
        Bases before, after;
        int runs;
    };
    for (Case c : {Case{{0, 0, 0}, {1, 0, 0}, 0}, Case{{0, 1, 0}, {1, 1, 0}, 0},
                   Case{{1, 0, 1}, {1, 1, 1}, 0}, Case{{1, 1, 1}, {1, 1, 1}, 1}}) {
        SCOPED_TRACE(testing::PrintToString(c.before));
        // A fresh game for each case keeps runs, runners and counts of the case before out of this
        // one.
        SetUp();
        set_bases(c.before);
        for (int b = 0; b < 4; ++b)
            into("ball_back");
        EXPECT_EQ(bases(), c.after);
        EXPECT_EQ(game().score1p, c.runs);
        // There must be one runner figure for each taken base. With the bases full the run brings
        // one figure home and the batter adds one, so three remain.
        EXPECT_EQ(game().l_runner.size(),
                  static_cast<std::size_t>(c.after[0] + c.after[1] + c.after[2]));
        if (c.runs) EXPECT_EQ(game().t_score1->text, "1P 1 : 0 2P");
    }
}

// Unlike a walk, a hit moves runners who are not forced. For the double with first and third
// taken, the runner on third scores, the one on first reaches third and the batter stands on
// second: {0, 1, 1} and one run.
TEST_F(TableBaseballTest, HitsMoveEveryRunnerAndTheBatterByTheirBases) {
    struct Case {
        const char* zone;
        Bases before, after;
        int runs;
        const char* message;
    };
    for (Case c : {Case{"1run_left_infield", {0, 0, 0}, {1, 0, 0}, 0, "1BH!!"},
                   Case{"2run_right_gap", {1, 0, 1}, {0, 1, 1}, 1, "2BH!!"},
                   Case{"3run_left", {1, 1, 1}, {0, 0, 1}, 3, "3BH!!"},
                   Case{"1run_center", {1, 1, 1}, {1, 1, 1}, 1, "1BH!!"}}) {
        SCOPED_TRACE(c.zone);
        SetUp();
        // A strike is put on the count first, so that the zero checked below shows the hit
        // clearing it.
        into("strike");
        set_bases(c.before);
        into(c.zone, true);
        EXPECT_EQ(bases(), c.after);
        EXPECT_EQ(game().score1p, c.runs);
        EXPECT_EQ(game().c_strike, 0);
        EXPECT_EQ(game().batternumber, 2);
        // The hit's message, or the score line of its last run.
        EXPECT_EQ(line(1), c.runs ? "1P " + std::to_string(c.runs) + " : 0 2P" : c.message);
        EXPECT_EQ(line_colour(1), games::table_baseball::kBlue);
    }
}

TEST_F(TableBaseballTest, AHomeRunWithTheBasesFullScoresFourAndOnlyTheBatterShowsIt) {
    step(80);  // past the first half's name
    set_bases({1, 1, 1});
    into("homerun", true);
    // Three runners and the batter come home, which makes four runs and leaves no runner figure
    // behind.
    EXPECT_EQ(game().score1p, 4);
    EXPECT_EQ(bases(), (Bases{0, 0, 0}));
    EXPECT_TRUE(game().l_runner.empty());
    // Here the hit's message stays up first and the score line follows it, whereas after other
    // scoring hits the score line is already showing. Another 80 steps later the line is empty
    // again.
    EXPECT_EQ(line(1), "HOMERUN!!!");
    EXPECT_TRUE(game().a_wow->is_playing());
    step(80);
    EXPECT_EQ(line(1), "1P 4 : 0 2P");
    EXPECT_EQ(game().t_score2->text, "1P 4 : 0 2P");
    step(80);
    EXPECT_EQ(line(1), "");
}

TEST_F(TableBaseballTest, TheThirdOutChangesSidesAndEachSideKeepsItsBattingOrder) {
    into("out_left", true);
    EXPECT_EQ(line(1), "OUT!");
    EXPECT_EQ(line_colour(1), games::table_baseball::kRed);
    EXPECT_EQ(lit("out"), 1);
    // The coming batter is named on the batting side's half.
    EXPECT_EQ(batter_line(1), "2 Batter");
    EXPECT_EQ(batter_line(2), "");
    strike_out();
    EXPECT_EQ(line(1), "3Strike OUT!!");
    EXPECT_TRUE(game().a_oh->is_playing());
    EXPECT_EQ(lit("out"), 2);
    // Runners are put on before the third out to show that the change of sides clears them.
    set_bases({1, 0, 1});
    strike_out();
    // The third out is a strikeout too, but the change of sides takes the place of the strikeout
    // message, in blue rather than the red of a plain out.
    EXPECT_EQ(line(1), "3OUT Change!!");
    EXPECT_EQ(line_colour(1), games::table_baseball::kBlue);
    EXPECT_FALSE(game().p1turn);
    EXPECT_GT(std::abs(glm::dot(game().maincam->transform().local_rotation(),
                                engine::euler_to_quat({90, 0, 180}))),
              0.9999f);
    EXPECT_EQ(lit("out"), 0);
    EXPECT_EQ(bases(), (Bases{0, 0, 0}));
    EXPECT_EQ(game().t_turn1->text, "1BOTTOM");
    // Player 2's side starts its own order at 1; it does not carry on from player 1's third
    // batter.
    EXPECT_EQ(game().batternumber, 1);
    three_outs();
    EXPECT_EQ(game().t_turn2->text, "2TOP");
    // Player 1's first three batters were out in the first inning, so his side resumes with the
    // fourth. Player 2's side also used three, and its place is kept in batternumber2p.
    EXPECT_EQ(game().batternumber, 4);
    EXPECT_EQ(game().batternumber2p, 4);
}

// Nine walks of four balls each: the first three fill the bases and the other six each force in a
// run, giving 6 runs without an out.
TEST_F(TableBaseballTest, TheOrderWrapsFromTheNinthBatterToTheFirst) {
    for (int i = 0; i < 9; ++i) {
        into("ball_back");
        for (int b = 0; b < 3; ++b)
            into("ball_back");
    }
    EXPECT_EQ(game().batternumber, 1);
    EXPECT_EQ(game().score1p, 6);
}

/// Plays halves by dropping the ball: each half gets its runs from home runs, then three outs.
class TableBaseballInnings : public TableBaseballTest {
  protected:
    // Expects empty bases at the start, so that each home run is worth exactly one run. A run may
    // itself end the game, and then no outs are played.
    void half(int runs) {
        for (int r = 0; r < runs; ++r)
            into("homerun", true);
        if (!game().gameend) three_outs();
    }
};

TEST_F(TableBaseballInnings, PlayerTwoLeadingAfterTheLastTopWinsWithoutBatting) {
    // The runs are listed in playing order, top then bottom of each inning: player 2 scores in the
    // second bottom and leads 0 : 1.
    for (int runs : {0, 0, 0, 1})
        half(runs);
    half(0);  // 3TOP
    EXPECT_TRUE(game().gameend);
    EXPECT_EQ(game().game_win, 2);
    // Both halves give the score with player 1's runs first, whoever won.
    EXPECT_EQ(line(1), "YOU LOSE. 0 : 1");
    EXPECT_EQ(line(2), "YOU WIN!! 0 : 1");
    EXPECT_EQ(game().image1p->sprite_name(), "lose");
    EXPECT_EQ(game().image2p->sprite_name(), "win");
    EXPECT_TRUE(return_shown());
}

TEST_F(TableBaseballInnings, ATieAfterTheLastInningGoesOnUntilAnInningEndsWithALead) {
    for (int runs : {1, 0, 0, 0, 0, 1})  // 1 : 1 after 3BOTTOM
        half(runs);
    EXPECT_FALSE(game().gameend);
    EXPECT_EQ(game().t_turn1->text, "4TOP");
    half(0);
    half(0);
    EXPECT_EQ(game().t_turn1->text, "5TOP");
    // Player 1 goes ahead 3 : 1 in the top, yet the game goes on, because player 2 still has his
    // half. His one run makes it 3 : 2 and the inning ends with a lead.
    half(2);
    half(1);
    EXPECT_TRUE(game().gameend);
    EXPECT_EQ(game().game_win, 1);
    EXPECT_EQ(line(1), "YOU WIN!! 3 : 2");
    // The labels keep the last half played.
    EXPECT_EQ(game().t_turn1->text, "5BOTTOM");
}

TEST_F(TableBaseballInnings, AWalkOffEndsAtTheLeadingRunAndNothingCountsAfterIt) {
    for (int runs : {1, 0, 0, 0, 0})
        half(runs);
    ASSERT_EQ(game().t_turn1->text, "3BOTTOM");
    set_bases({1, 1, 1});
    // A triple: the runner from third ties, the one from second wins; the third run is not
    // scored, and the game is decided once.
    into("3run_right", true);
    EXPECT_TRUE(game().gameend);
    EXPECT_EQ(game().score2p, 2);
    EXPECT_EQ(game().t_score1->text, "1P 1 : 2 2P");
    EXPECT_EQ(line(2), "YOU WIN!! 1 : 2");
    EXPECT_EQ(scene().find_all_named_containing("p_flower").size(), 1u);
    // The play of the frames before the freeze changes nothing.
    const int before = game().c_strike;
    // Each of these zones would change something in a running game: a strike, a run and an out.
    into("strike");
    into("homerun", true);
    into("out_left_center", true);
    EXPECT_EQ(game().c_strike, before);
    EXPECT_EQ(game().score2p, 2);
    EXPECT_EQ(game().c_out, 0);
    EXPECT_EQ(line(2), "YOU WIN!! 1 : 2");
    EXPECT_EQ(scene().find_all_named_containing("p_flower").size(), 1u);
}

TEST_F(TableBaseballInnings, TheGameFreezesAHundredFramesAfterTheDecision) {
    for (int runs : {0, 0, 0, 1, 0})
        half(runs);
    ASSERT_TRUE(game().gameend);
    EXPECT_FLOAT_EQ(time().time_scale(), 1);
    // The wait is taken from the game's own field and checked one frame short and then on the
    // frame itself, so a countdown one frame off either way fails.
    step(game().gameendtime - 1);
    EXPECT_FALSE(game().lastbutton);
    step();
    EXPECT_TRUE(game().lastbutton);
    // The freeze slows game time to a fifth; it does not stop it.
    EXPECT_FLOAT_EQ(time().time_scale(), 0.2f);
    // Two players: no bonus score is stored.
    EXPECT_EQ(settings().get_int("score"), 0);
    EXPECT_EQ(line(1), "YOU LOSE. 0 : 1");
    EXPECT_TRUE(return_shown());
}

}  // namespace table_baseball_testing
