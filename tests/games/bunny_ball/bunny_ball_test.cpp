/*
 * Plays bunny ball from the opening labels to the final score through simulated taps, clicks,
 * button presses and typed keys, and reads the outcome from ball velocities, rabbit positions,
 * label texts and the last sound played. Situations are set up by placing rabbits and balls
 * directly; the input is then sent and frames are stepped so that it takes effect. Loops over a
 * table of cases call SetUp again for each row, so that no row inherits moved rabbits or thrown
 * balls from the one before. A ball counts as thrown only while its speed along z is above 100, so
 * one that has come to rest no longer does.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animator.hpp"
#include "tests/games/bunny_ball/bunny_ball_fixture.hpp"

namespace bunny_ball_testing {

namespace {

/// The balls as the scene lays them out: 0..6 on player 1's back line, 7..12 on player 2's.
constexpr int kNearBalls = 7;
// Seven balls on the near line and six on the far one, so the last index is 12.
constexpr int kBalls = 13;

}  // namespace

// ---- taps -------------------------------------------------------------------------------

TEST_F(BunnyBallTest, StartsWithBothPlayersToldWhatToDo) {
    for (const char* copy : {"g_info0", "g_info1"}) {
        EXPECT_EQ(info(std::string("g_info/") + copy), "START");
        EXPECT_EQ(info(std::string("g_info2/") + copy), "Touch a ball to throw it!");
    }
    EXPECT_TRUE(game().bo_play);
    EXPECT_FALSE(rabbit(0).find_child("touch")->active_self());
    EXPECT_FALSE(rabbit(1).find_child("touch")->active_self());
}

TEST_F(BunnyBallTest, ATapOnAnOwnBallThrowsItOnlyFromTheBackLineAndInLine) {
    // The rows pin the reach at just under 15 units: a rabbit 14 from the ball is in line and
    // stays put, one 15 away is not and walks 4 units toward it, from -15 to -11. Being in line is
    // not enough to throw, because the ball must also lie on the back line at z -190.
    struct Case {
        const char* what;
        float rabbit_x, ball_z;
        bool throws;
        float rabbit_after;
    };
    // Ball 3 lies at x 0.
    for (Case c : {Case{"on the back line, in line", 10, -190, true, 10},
                   Case{"on the back line, out of line", 30, -190, false, 26},
                   Case{"short of the back line, in line", -14, -150, false, -14},
                   Case{"short of the back line, out of line", -15, -150, false, -11}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        place_rabbit(0, c.rabbit_x);
        place_ball(3, 0, c.ball_z);
        // A finger resting on the felt does not keep the tap from counting.
        device().input().push({engine::InputEvent::Type::TouchDown,
                               engine::Key::None,
                               0,
                               7,
                               screen_of({-60, 0, -60}),
                               {}});
        step();
        tap_at(at(ball(3)) + glm::vec3(0, 7, 0), 1);
        step(2);
        EXPECT_EQ(thrown(3), c.throws);
        // Rows that are already in line repeat the starting x here, so this also proves that a tap
        // in line never makes the rabbit walk.
        EXPECT_FLOAT_EQ(rabbit_x(0), c.rabbit_after);
        if (c.rabbit_after != c.rabbit_x) EXPECT_EQ(last_sound(), "book");
    }
}

TEST_F(BunnyBallTest, AClickThrowsAndTheThrowCrossesTheTableInAboutOneAndAHalfSeconds) {
    // The balls of the far line start at x -75 and lie 30 apart, so ball 10 is at -75 + 3 * 30 =
    // 15, straight in front of the rabbit. The single click can therefore throw at once.
    place_rabbit(1, 15);
    device().input().click(screen_of(at(ball(kNearBalls + 3)) + glm::vec3(0, 7, 0)));
    step(2);
    ASSERT_TRUE(thrown(kNearBalls + 3));
    EXPECT_EQ(last_sound(), "card");
    int frames = 0;
    // The flight is over when the ball's constraints become FreezePositionZ. The limit of 180
    // frames ends the loop if that never happens, and the 3.0 seconds it would then give fail the
    // check below.
    while (frames < 3 * kSecond && body(kNearBalls + 3).constraints() != engine::FreezePositionZ) {
        step();
        ++frames;
    }
    RecordProperty("crossing_frames", frames);
    EXPECT_NEAR(frames / double(kSecond), 1.5, 0.1);
}

TEST_F(BunnyBallTest, AThrownBallStopsExactlyOnTheOtherBackLine) {
    for (int k : {0, kNearBalls}) {
        SCOPED_TRACE("ball" + std::to_string(k));
        const int p = k < kNearBalls ? 0 : 1;
        // The rabbit starts at x 0 and ball 0 lies at -90, so at 4 units a tap it takes 19 taps to
        // come within 14 units, and the next one throws. The helper's limit of 80 taps leaves
        // ample room.
        throw_by_taps(k);
        until_rest(k);
        // The comparison is exact on purpose: a ball that stops even slightly short of the line or
        // beyond it fails.
        EXPECT_EQ(at(ball(k)).z, p == 0 ? 190.0f : -190.0f);
        // It stays there.
        step(kSecond);
        EXPECT_EQ(at(ball(k)).z, p == 0 ? 190.0f : -190.0f);
    }
}

// ---- buttons ----------------------------------------------------------------------------

TEST_F(BunnyBallTest, EachPlayersArrowsWalkTheRabbitWithinTheTable) {
    struct Case {
        const char* button;
        int player;
        float one_step, far_end;
    };
    // Player 2 sits across the table: their left is +x.
    for (Case c : {Case{"bu_left0", 0, -5, -110}, Case{"bu_right0", 0, 5, 110},
                   Case{"bu_left1", 1, 5, 110}, Case{"bu_right1", 1, -5, -110}}) {
        SCOPED_TRACE(c.button);
        SetUp();
        // Starting at 2 keeps the steps of 5 from landing on the edge by themselves: to the right
        // they reach 107 and would go on to 112, to the left -108 and then -113. Ending at exactly
        // 110 or -110 thus shows that the last step is cut short at the limit.
        place_rabbit(c.player, 2);
        press(c.button);
        EXPECT_FLOAT_EQ(rabbit_x(c.player), 2 + c.one_step);
        for (int i = 0; i < 30; ++i)
            press(c.button);
        EXPECT_FLOAT_EQ(rabbit_x(c.player), c.far_end);
        EXPECT_FLOAT_EQ(rabbit_x(1 - c.player), 0);
    }
}

TEST_F(BunnyBallTest, TheFireButtonThrowsTheFirstBallInFrontOfTheRabbit) {
    // Reach is again less than 15 units. At -75 the rabbit is exactly 15 from both ball 0 and ball
    // 1, so nothing is thrown, while -65 is 5 from ball 1. For player 2, -61 is 14 from ball 7 and
    // throws it, and -60 is 15 away and does not.
    struct Case {
        int player;
        float rabbit_x;
        int thrown;  // -1: none
    };
    // Balls lie 30 apart: ball 0 at x -90, ball 1 at -60; ball 7 at -75 on the far line.
    for (Case c : {Case{0, -90, 0}, Case{0, -80, 0}, Case{0, -75, -1}, Case{0, -65, 1},
                   Case{1, -75, 7}, Case{1, -61, 7}, Case{1, -60, -1}}) {
        SCOPED_TRACE(std::to_string(c.player) + " at " + std::to_string(c.rabbit_x));
        SetUp();
        place_rabbit(c.player, c.rabbit_x);
        press("bu_fire" + std::to_string(c.player));
        step();
        // Every ball is checked, not just the expected one, so a press that throws a second ball
        // fails too. With -1 no index matches and all must stay at rest.
        for (int k = 0; k < kBalls; ++k)
            EXPECT_EQ(thrown(k), k == c.thrown) << "ball" << k;
    }
}

TEST_F(BunnyBallTest, TwoBallsInReachGiveTheFirstOfTheScene) {
    // Ball 0 lies at -90 and ball 1 is moved to -76, so the rabbit at -83 is 7 units from each.
    // Distance cannot decide, which leaves the order of the balls in the scene.
    place_ball(1, -76, -190);
    place_rabbit(0, -83);
    press("bu_fire0");
    step();
    EXPECT_TRUE(thrown(0));
    EXPECT_FALSE(thrown(1));
}

// ---- stuns ------------------------------------------------------------------------------

TEST_F(BunnyBallTest, AThrowStunsTheRabbitItFliesTowardAndNeverItsOwn) {
    // Player 1 throws ball 3 (x 0) through its own rabbit's reach, at the other rabbit or by it.
    for (bool in_the_way : {true, false}) {
        SCOPED_TRACE(in_the_way ? "at the other rabbit" : "by the other rabbit");
        SetUp();
        place_rabbit(0, 0);
        press("bu_fire0");
        // The throw must be under way before the other rabbit is placed, because its x is worked
        // out from the ball's velocity and divides by the speed along z.
        ASSERT_TRUE(thrown(3));
        stand_in_the_way(1, 3);
        // Moves the rabbit 40 units out of the ball's path, toward the middle of the table, so
        // that it stays within the walking limits of 110 on either side.
        if (!in_the_way) place_rabbit(1, rabbit_x(1) + (rabbit_x(1) > 0 ? -40.0f : 40.0f));
        until_rest(3);
        EXPECT_EQ(coll(0).damage, 0) << "its own throw stunned the thrower";
        EXPECT_EQ(coll(1).damage, in_the_way ? 10 : 0);
        EXPECT_EQ(rabbit(1).find_child("touch")->active_self(), in_the_way);
        EXPECT_EQ(bool(coll(1).g_sweat), in_the_way);
        if (in_the_way) EXPECT_EQ(last_sound(), "s_breath");
    }
}

TEST_F(BunnyBallTest, AStunnedRabbitNeitherWalksNorThrowsUntilTenTaps) {
    place_rabbit(0, 0);
    press("bu_fire0");
    stand_in_the_way(1, 3);
    until_rest(3);
    ASSERT_EQ(coll(1).damage, 10);
    const float stunned_at = rabbit_x(1);
    // Ball 3 now rests on player 2's line, beside the stunned rabbit.
    const auto still = [&] {
        press("bu_left1");
        press("bu_fire1");
        tap_ball(3);
        tap_ball(kNearBalls);
        step();
        EXPECT_FLOAT_EQ(rabbit_x(1), stunned_at);
        EXPECT_FALSE(thrown(3));
        EXPECT_FALSE(thrown(kNearBalls));
    };
    still();
    for (int tap = 1; tap <= 9; ++tap) {
        tap_rabbit(1);
        EXPECT_EQ(coll(1).damage, 10 - tap);
        // The animation gets faster with each tap, by half its normal speed: after three taps it
        // runs at 2.5.
        EXPECT_FLOAT_EQ(rabbit(1).get_component<engine::Animator>()->speed, 1 + 0.5f * tap);
    }
    still();
    tap_rabbit(1);
    EXPECT_EQ(coll(1).damage, 0);
    EXPECT_EQ(last_sound(), "btn_down_page");
    EXPECT_FALSE(rabbit(1).find_child("touch")->active_self());
    EXPECT_FALSE(rabbit(1).get_component<engine::Animator>()->enabled());
    EXPECT_EQ(rabbit(1).transform().local_scale(), glm::vec3(1));
    EXPECT_FALSE(coll(1).g_sweat);
    // A tap on a free rabbit does nothing; it walks and throws again.
    tap_rabbit(1);
    EXPECT_EQ(coll(1).damage, 0);
    press("bu_left1");
    // Player 2's left is +x, so the step adds 5, unless the rabbit was stunned so near the edge
    // that the limit of 110 cuts it short.
    EXPECT_FLOAT_EQ(rabbit_x(1), std::min(stunned_at + 5, 110.0f));
    throw_by_taps(3);
}

// ---- the end ----------------------------------------------------------------------------

TEST_F(BunnyBallTest, AllThirteenBallsAcrossWinTheMomentTheLastOneEnters) {
    struct Case {
        int player;
        const char* winner;
        const char* score;
    };
    // Each player's number in the score counts the balls on the opponent's side, so clearing one's
    // own line of all its balls gives 13:0.
    for (Case c : {Case{0, "1PLAYER WIN!", "1Player 13:0 2Player"},
                   Case{1, "2PLAYER WIN!", "1Player 0:13 2Player"}}) {
        SCOPED_TRACE(c.winner);
        SetUp();
        const int first = c.player == 0 ? 0 : kNearBalls;
        const int last = c.player == 0 ? kNearBalls - 1 : kBalls - 1;
        // All but the last ball are thrown and left to rest first. With twelve on the other side
        // the game must still be running, which shows that the thirteenth decides it.
        for (int k = first; k < last; ++k)
            throw_by_taps(k);
        for (int k = first; k < last; ++k)
            until_rest(k);
        EXPECT_FALSE(game().bo_end);
        throw_by_taps(last);
        const float sign = c.player == 0 ? 1.0f : -1.0f;
        ASSERT_TRUE(until([&] { return game().bo_end; }, 2 * kSecond));
        // Decided as the ball crosses the middle, not when it rests or the time runs out.
        EXPECT_LT(std::abs(at(ball(last)).z), 15.0f);
        // Still moving at throwing speed, so the result came in mid-flight. The sign only makes
        // the position in the failure message read the same way for both players.
        EXPECT_TRUE(thrown(last)) << at(ball(last)).z * sign;
        EXPECT_FALSE(game().bo_play);
        for (const char* copy : {"g_info0", "g_info1"}) {
            EXPECT_EQ(info(std::string("g_info/") + copy), c.winner);
            EXPECT_EQ(info(std::string("g_info2/") + copy), c.score);
        }
        EXPECT_TRUE(return_shown());
        // The timer has stopped: its bar stays.
        const float bar = scene().find("g_time")->transform().local_scale().y;
        step(kSecond);
        EXPECT_EQ(scene().find("g_time")->transform().local_scale().y, bar);
    }
}

TEST_F(BunnyBallTest, WhenTheTimeRunsOutFewerBallsOnTheOwnSideWin) {
    struct Case {
        int throws;  // balls player 1 throws first
        const char* winner;
        const char* score;
    };
    // The opening layout has seven balls on player 1's side and six on player 2's, so player 1
    // loses 6:7 without a throw. One ball across turns that into 7:6.
    for (Case c : {Case{0, "2PLAYER WIN!", "1Player 6:7 2Player"},
                   Case{1, "1PLAYER WIN!", "1Player 7:6 2Player"}}) {
        SCOPED_TRACE(c.score);
        SetUp();
        for (int k = 0; k < c.throws; ++k) {
            throw_by_taps(k);
            until_rest(k);
        }
        // Typing q sets both labels to "test", and the w after it brings the end within a second,
        // so the test need not sit through the whole playing time.
        type("q");
        EXPECT_EQ(info("g_info/g_info0"), "test");
        EXPECT_EQ(info("g_info/g_info1"), "test");
        type("w");
        ASSERT_TRUE(until([&] { return game().bo_end; }, kSecond));
        EXPECT_FALSE(scene().find("Canvas")->find_child("g_time")->active_self());
        EXPECT_EQ(info("g_info/g_info0"), c.winner);
        EXPECT_EQ(info("g_info2/g_info1"), c.score);
        EXPECT_TRUE(return_shown());
        // Nothing is thrown once decided, by tap or button.
        place_rabbit(0, -60);
        tap_ball(1);
        press("bu_fire0");
        step();
        EXPECT_FALSE(thrown(1));
    }
}

}  // namespace bunny_ball_testing
