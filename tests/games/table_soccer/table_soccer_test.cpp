#include <algorithm>
#include <cmath>
#include <string>

#include "tests/games/table_soccer/table_soccer_fixture.hpp"
#include "tests/support/widget_click.hpp"

namespace table_soccer_testing {

namespace {

/// An Euler angle's distance from another, modulo a whole turn.
float turn_gap(float a, float b) {
    return std::abs(std::remainder(a - b, 360.0f));
}

}  // namespace

// ---- rods ---------------------------------------------------------------------------------

TEST_F(TableSoccerTest, StartsWithEachPlayerToldWhatToDoAndTheBallAtRestInTheMiddle) {
    for (const char* side : {"0", "1"}) {
        EXPECT_EQ(text(std::string(side) + "/text_help"), "Touch a handle and drag");
        EXPECT_EQ(text(std::string(side) + "/text_score"), "0 : 0");
    }
    EXPECT_EQ(text("0/text_player"), "1 PLAYER");
    EXPECT_EQ(text("1/text_player"), "2 PLAYER");
    EXPECT_FALSE(shown("g_result"));
    step(kSecond);
    EXPECT_LT(glm::length(body().velocity()), 1);
    EXPECT_LT(std::abs(ball_at().x) + std::abs(ball_at().z), 1);
}

TEST_F(TableSoccerTest, TwoFingersDragTwoRodsAtOnceEachOnlyItsOwn) {
    const glm::vec2 a = handle("stick0_02"), b = handle("stick1_03");
    finger_down(0, a);
    finger_down(1, b);
    step();
    // A third finger on the felt of side 0's half holds nothing and moves nothing.
    finger_down(2, {640, 300});
    step();
    finger_move(0, a + glm::vec2(10, 20));
    finger_move(1, b + glm::vec2(-15, -30));
    finger_move(2, {700, 200});
    step();
    EXPECT_NEAR(slide("stick0_02").z, 20 * k(), 1e-4f);
    EXPECT_NEAR(slide("stick1_03").z, -30 * k(), 1e-4f);
    // Both feet swing the way their finger went across the screen: side 0's turn is
    // +10 x k x 100 about its rod, side 1's (turned round) the negated -15 x k x 100.
    EXPECT_NEAR(turn_gap(roll("stick0_02").z, 10 * k() * 100), 0, 0.01f);
    EXPECT_NEAR(glm::length(rod("stick0_02").transform().local_rotation() * glm::vec3(0, -1, 0) -
                            glm::vec3(std::sin(glm::radians(10 * k() * 100)),
                                      -std::cos(glm::radians(10 * k() * 100)), 0)),
                0, 1e-3f);
    const glm::vec3 foot1 = rod("stick1_03").transform().local_rotation() * glm::vec3(0, -1, 0);
    EXPECT_LT(foot1.x, -0.1f);
    // The other side's finger crossing into this half drives only its own rod.
    finger_move(1, {a.x, 300});
    step();
    EXPECT_NEAR(slide("stick0_02").z, 20 * k(), 1e-4f);
    for (const char* other : {"stick0_01", "stick0_03", "stick1_01", "stick1_02"}) {
        EXPECT_EQ(slide(other).z, 0) << other;
        EXPECT_NEAR(turn_gap(roll(other).z, 0), 0, 1e-3f) << other;
    }
    // Let go: the rod stays where it was left, and a later drag of that finger moves nothing.
    finger_up(0, a + glm::vec2(10, 20));
    step();
    EXPECT_FALSE(game().t_stick[0]);
    finger_down(0, {900, 100});
    step();
    finger_move(0, {900, 160});
    step();
    EXPECT_NEAR(slide("stick0_02").z, 20 * k(), 1e-4f);
    EXPECT_TRUE(game().t_stick[1]);
}

TEST_F(TableSoccerTest, ASlideStopsAtItsEndWhileTheTurnStillFollows) {
    struct Case {
        const char* what;
        const char* rod;
        bool mouse;
        glm::vec2 drag;
        float stop;
    };
    for (Case c : {Case{"side 0 up, mouse", "stick0_01", true, {40, 200}, 0.45f},
                   Case{"side 0 down, finger", "stick0_03", false, {-40, -150}, -0.45f},
                   Case{"side 1 up, finger", "stick1_02", false, {30, 120}, 0.45f},
                   Case{"side 1 down, mouse", "stick1_01", true, {-30, -300}, -0.45f}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        const glm::vec2 at = handle(c.rod);
        const glm::vec3 base = roll(c.rod);
        c.mouse ? mouse_down(at) : finger_down(0, at);
        step();
        // Well past the stop, then a little sideways more: the turn keeps following.
        c.mouse ? mouse_move(at + c.drag) : finger_move(0, at + c.drag);
        step();
        EXPECT_FLOAT_EQ(slide(c.rod).z, c.stop);
        const glm::vec2 further = at + c.drag + glm::vec2(c.drag.x, 0);
        c.mouse ? mouse_move(further) : finger_move(0, further);
        step();
        EXPECT_FLOAT_EQ(slide(c.rod).z, c.stop);
        const float side = c.rod[5] == '0' ? 1.0f : -1.0f;
        const float turned = side * 2 * c.drag.x * k() * 100;
        const glm::quat expect = engine::euler_to_quat(base + glm::vec3(0, 0, turned));
        EXPECT_NEAR(std::abs(glm::dot(rod(c.rod).transform().local_rotation(), expect)), 1, 1e-4f);
        c.mouse ? mouse_up(further) : finger_up(0, further);
        step();
    }
}

// ---- goals and serves ---------------------------------------------------------------------

TEST_F(TableSoccerTest, AGoalCountsResetsEveryRollKeepsTheSlidesAndServes) {
    // Side 0 slides and turns its three-figure rod, side 1 its keeper.
    const glm::vec2 a = handle("stick0_03"), b = handle("stick1_01");
    finger_down(0, a);
    finger_down(1, b);
    step();
    finger_move(0, a + glm::vec2(30, 25));
    finger_move(1, b + glm::vec2(-20, -10));
    step();
    const float slid0 = slide("stick0_03").z, slid1 = slide("stick1_01").z;
    ASSERT_NE(slid0, 0);
    put_ball({147, 6, 0});
    step();
    EXPECT_EQ(game().scores[0], 1);
    EXPECT_EQ(game().scores[1], 0);
    EXPECT_EQ(text("0/text_score"), "1 : 0");
    EXPECT_EQ(text("1/text_score"), "0 : 1");
    EXPECT_EQ(sound_before(0), "match");
    EXPECT_EQ(sound_before(1), "s_wow_suprise_0");
    EXPECT_TRUE(just_served());
    // The scorer's score pops: a copy of it beside the text itself.
    EXPECT_EQ(popped("Canvas/0"), 1);
    EXPECT_EQ(popped("Canvas/1"), 0);
    for (const char* r : {"stick0_01", "stick0_02", "stick0_03"})
        EXPECT_NEAR(glm::length(roll(r)), 0, 1e-3f) << r;
    for (const char* r : {"stick1_01", "stick1_02", "stick1_03"}) {
        const glm::quat q = rod(r).transform().local_rotation();
        EXPECT_NEAR(std::abs(glm::dot(q, engine::euler_to_quat({0, -180, 0}))), 1, 1e-4f) << r;
    }
    EXPECT_EQ(slide("stick0_03").z, slid0);
    EXPECT_EQ(slide("stick1_01").z, slid1);
    // Still held, they turn on from upright and slide on from where they are.
    finger_move(0, a + glm::vec2(35, 25));
    finger_move(1, b + glm::vec2(-20, -14));
    step();
    EXPECT_NEAR(turn_gap(roll("stick0_03").z, 5 * k() * 100), 0, 0.01f);
    EXPECT_NEAR(slide("stick0_03").z, slid0, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(rod("stick1_01").transform().local_rotation(),
                                  engine::euler_to_quat({0, -180, 0}))),
                1, 1e-4f);
    EXPECT_NEAR(slide("stick1_01").z, slid1 - 4 * k(), 1e-5f);
    step(kSecond);
    EXPECT_EQ(popped("Canvas/0"), 0);
    // The other way: side 1 scores past x -145.
    put_ball({-146, 6, 10});
    step();
    EXPECT_EQ(game().scores[1], 1);
    EXPECT_EQ(text("0/text_score"), "1 : 1");
    EXPECT_TRUE(just_served());
}

TEST_F(TableSoccerTest, ABallOffTheTableIsServedAgainWithoutAScore) {
    put_ball({20, -101, 0}, {0, -50, 0});
    step();
    EXPECT_TRUE(just_served());
    EXPECT_EQ(game().scores[0], 0);
    EXPECT_EQ(game().scores[1], 0);
    EXPECT_EQ(text("0/text_score"), "0 : 0");
}

TEST_F(TableSoccerTest, TheServeLeavesThePivotAtAReadableSpeedAndLandsOnTheFelt) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        open_game("12", 2, seed);
        put_ball({0, -120, 0});
        step(2);
        const float speed = glm::length(body().velocity());
        RecordProperty("serve_speed_" + std::to_string(seed), std::to_string(speed));
        EXPECT_GT(speed, 80);
        EXPECT_LT(speed, 200);
        // Down within a second, still on the table.
        EXPECT_TRUE(until([&] { return ball_at().y < 8; }, kSecond));
        EXPECT_LT(std::abs(ball_at().z), 90);
    }
}

TEST_F(TableSoccerTest, FiveGoalsWinOnBothResultTextsAndNothingCountsAfter) {
    struct Case {
        const char* lang;
        const char* win;
    };
    for (Case c : {Case{"English", "2PLAYER WIN!"}, Case{"Korean", "2플레이어 승리!"},
                   Case{"Japanese", "2プレイヤーの勝利！"}}) {
        SCOPED_TRACE(c.lang);
        open_game("12", 2, 1, c.lang);
        for (int goal = 0; goal < 5; ++goal) {
            put_ball({-147, 6, -20});
            step();
        }
        EXPECT_EQ(game().scores[1], 5);
        EXPECT_EQ(text("1/text_score"), "5 : 0");
        EXPECT_EQ(text("g_result/result_text0"), c.win);
        EXPECT_EQ(text("g_result/result_text1"), c.win);
        EXPECT_EQ(sound_before(0), "s_wow_02");
        EXPECT_TRUE(shown("bu_returnmenu"));
        // The winning goal serves no ball, and later goals or falls count nothing.
        EXPECT_LT(ball_at().x, -145);
        for (glm::vec3 p : {glm::vec3(-147, 6, 0), glm::vec3(147, 6, 0), glm::vec3(0, -120, 0)}) {
            put_ball(p);
            step();
            EXPECT_FALSE(just_served());
        }
        EXPECT_EQ(game().scores[0], 0);
        EXPECT_EQ(game().scores[1], 5);
    }
    testing_support::click_uncovered(device(), scene().find("bu_returnmenu"));
    step(3);
    EXPECT_EQ(scene().name(), "main");
}

TEST_F(TableSoccerTest, TheDeveloperKeyQEndsTheMatchForPlayerOne) {
    type("x");
    EXPECT_FALSE(shown("g_result"));
    type("q");
    EXPECT_TRUE(shown("g_result"));
    EXPECT_EQ(text("g_result/result_text0"), "1PLAYER WIN!");
    EXPECT_EQ(text("g_result/result_text1"), "1PLAYER WIN!");
    EXPECT_TRUE(shown("bu_returnmenu"));
    put_ball({147, 6, 0});
    step();
    EXPECT_EQ(game().scores[0], 0);
}

// ---- the ball -------------------------------------------------------------------------------

TEST_F(TableSoccerTest, ABallOffAStillFigureLeavesFasterThanItCame) {
    // Side 0's keeper stands at x -125 with its figure at z 0; the ball runs at it along x.
    put_ball({-90, 6, 0}, {-60, 0, 0});
    ASSERT_TRUE(until([&] { return body().velocity().x > 0; }, kSecond));
    step(2);
    EXPECT_EQ(sound_before(0), "tick1");
    const float out = glm::length(body().velocity());
    RecordProperty("bounce_out_of_60", std::to_string(out));
    EXPECT_GT(body().velocity().x, 60);
    // Without the figure's push it leaves slower than it came.
    SetUp();
    game().t_ball->get_component<c_game_12_soccer_ball>()->force = 0;
    put_ball({-90, 6, 0}, {-60, 0, 0});
    ASSERT_TRUE(until([&] { return body().velocity().x > 0; }, kSecond));
    step(2);
    EXPECT_LT(body().velocity().x, 45);
}

TEST_F(TableSoccerTest, AKickFromBetweenTwoRodsSendsTheBallOffFasterThanTheFootSwings) {
    // The ball lies on the middle spot as the scene places it, halfway between side 0's
    // two-figure rod (x -25) and side 1's. Side 0 slides a figure in line with it, 40 up from
    // z -40, and flicks the foot toward +x.
    const glm::vec2 a = handle("stick0_02");
    finger_down(0, a);
    step();
    finger_move(0, a + glm::vec2(0, 40 / (100 * k())));
    step();
    const glm::vec3 figure = rod("stick0_02").find_child("figure0")->transform().position();
    ASSERT_NEAR(figure.z, 0, 0.01f);
    step(10);
    ASSERT_LT(glm::length(body().velocity()), 1);
    // 8 degrees a frame: the foot, 28 below the rod, moves at about 230 units a second.
    const float per_frame = 8 / (k() * 100);
    float fastest = 0;
    for (int i = 1; i <= 12; ++i) {
        finger_move(0, a + glm::vec2(per_frame * static_cast<float>(i), 40 / (100 * k())));
        step();
        fastest = std::max(fastest, body().velocity().x);
    }
    const float foot_speed = glm::radians(8.0f) * 60 * 28;
    RecordProperty("kick_speed", std::to_string(fastest));
    EXPECT_GT(fastest, foot_speed);
    EXPECT_EQ(sound_before(0), "tick1");
}

TEST_F(TableSoccerTest, AForwardsKickPastTheKeeperScoresAndTheBallComesBackIntoPlay) {
    // Side 0's forwards (x 75) slide 15 down, so that their top figure stands at z 25, beside
    // the keeper's reach, with the ball resting in front of it.
    const glm::vec2 a = handle("stick0_03");
    finger_down(0, a);
    step();
    const float down = -15 / (100 * k());
    finger_move(0, a + glm::vec2(0, down));
    step();
    const glm::vec3 figure = rod("stick0_03").find_child("figure2")->transform().position();
    ASSERT_NEAR(figure.z, 25, 0.01f);
    put_ball({figure.x + 12, 6, figure.z});
    step(5);
    const float per_frame = 8 / (k() * 100);
    for (int i = 1; i <= 12 && game().scores[0] == 0; ++i) {
        finger_move(0, a + glm::vec2(per_frame * static_cast<float>(i), down));
        step();
    }
    finger_up(0, a);
    EXPECT_TRUE(until([&] { return game().scores[0] == 1; }, kSecond));
    EXPECT_EQ(text("0/text_score"), "1 : 0");
    // Served from above the middle, it lands back on the felt.
    EXPECT_TRUE(until([&] { return ball_at().y < 8; }, kSecond));
    EXPECT_LT(std::abs(ball_at().x), 145);
}

TEST_F(TableSoccerTest, HardShotsStayInsideTheTableAndPassAGoalLineOnlyThroughAMouth) {
    struct Case {
        const char* what;
        glm::vec3 from, velocity;
        int scorer;  // -1: none expected within the first half second
    };
    for (Case c : {
             Case{"along the side wall", {0, 6, 80}, {0, 0, 900}, -1},
             Case{"into a corner block", {80, 6, 75}, {700, 0, 300}, -1},
             Case{"up at the lid", {0, 6, 0}, {100, 900, 50}, -1},
             Case{"beside the mouth", {100, 6, 50}, {900, 0, 0}, -1},
             Case{"at the crossbar", {100, 40, 20}, {900, 0, 0}, -1},
             Case{"through +x's mouth", {100, 6, 25}, {600, 0, 0}, 0},
             Case{"through -x's mouth", {-100, 6, -25}, {-600, 0, 0}, 1},
         }) {
        SCOPED_TRACE(c.what);
        SetUp();
        put_ball(c.from, c.velocity);
        for (int i = 0; i < kSecond; ++i) {
            const int goals = game().scores[0] + game().scores[1];
            const glm::vec3 p = ball_at();
            step();
            if (game().scores[0] + game().scores[1] > goals) {
                // The goal was counted on the frame it passed the line: it was in a mouth.
                EXPECT_LT(std::abs(ball().transform().position().z), 90);
                EXPECT_LT(std::abs(p.z), 40) << "frame " << i;
                continue;
            }
            const glm::vec3 q = ball_at();
            // A fast ball may sink into a wall for a step, never beyond it.
            ASSERT_LT(std::abs(q.z), 96) << "frame " << i;
            ASSERT_LT(q.y, 60) << "frame " << i;
            ASSERT_GT(q.y, -10) << "frame " << i;
            ASSERT_LT(std::abs(q.x), 182) << "frame " << i;
            if (i == kSecond / 2 && c.scorer < 0) EXPECT_EQ(goals, 0);
        }
        if (c.scorer >= 0) EXPECT_GE(game().scores[static_cast<std::size_t>(c.scorer)], 1);
    }
}

}  // namespace table_soccer_testing
