// Pitch and swing as players make them on their halves of the screen, bat contact, the
// computer's pitcher and batter, and the settings and language read at start.
#include <cmath>
#include <string>

#include "engine/physics/collider.hpp"
#include "games/puzzle/table_baseball/zone01.hpp"
#include "tests/games/table_baseball/table_baseball_fixture.hpp"

namespace table_baseball_testing {

namespace {

using engine::InputEvent;

/// The ball's speed right after a pitch of force f (mass 1, one step of 1/60 s).
float pitch_speed(float f) {
    return f / 60;
}

/// Points of each half next to the middle of the screen, where a pull has room.
constexpr glm::vec2 kUpperMiddle{1000, 380}, kLowerMiddle{1000, 340};

/// Whether a batter figure stands turned (-90, 0, yaw), read as a rotation: at -90 degrees
/// about x the angles read back are not the ones set.
bool turned(const engine::Object& figure, float yaw) {
    const glm::quat want = engine::euler_to_quat({-90, 0, yaw});
    return std::abs(glm::dot(figure.transform().local_rotation(), want)) > 0.9999f;
}

}  // namespace

TEST_F(TableBaseballTest, APitchIsPulledBackAndLetGoWithAForceFromItsPull) {
    struct Case {
        const char* what;
        bool p1_bats;
        float pull, side;
        float z_pulled, force;
    };
    // 720 pixels tall: a pull of d pixels draws the ball back d / 1.44 / 5, at most 35.
    for (Case c :
         {Case{"a bare release", true, 0, 0, 0, 2600}, Case{"a short pull", true, 72, 0, 10, 2880},
          Case{"a long pull, let go to the left", true, 300, -100, 35, 8000},
          Case{"player 1 pitching, let go to the left", false, 120, -100, 120 / 7.2f, 4800}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (!c.p1_bats) type("q");
        step(kSecond);
        // The pitching half, near the middle: the upper one while player 1 bats.
        const glm::vec2 from = c.p1_bats ? kUpperMiddle : kLowerMiddle;
        const glm::vec2 to = from + glm::vec2(c.side, c.p1_bats ? c.pull : -c.pull);
        touch_down(0, from);
        step();
        touch_move(0, to);
        step();
        EXPECT_NEAR(ball_at().z, c.z_pulled, 1e-3);
        EXPECT_FALSE(game().deffentouch);
        touch_up(0, to);
        step(2);
        EXPECT_TRUE(game().deffentouch);
        const glm::vec3 v = ball_body().velocity();
        EXPECT_NEAR(-v.z, pitch_speed(c.force), pitch_speed(c.force) * 0.02f);
        // A release left of the press pushes along the ball's right, the other way while
        // player 2 bats: (100 x force / 1600) x 1280 / 1000.
        const float side = -c.side * c.force / 1600 * 1.28f / 60;
        EXPECT_NEAR(v.x, c.p1_bats ? -side : side, 0.05f + std::abs(side) * 0.02f);
        // A second pull in the same pitch does nothing.
        pull(0, from, to);
        EXPECT_NEAR(-ball_body().velocity().z, pitch_speed(c.force), pitch_speed(c.force) * 0.1f);
    }
}

TEST_F(TableBaseballTest, ATouchActsOnlyOnTheHalfItBeganOnInThisPitch) {
    struct Case {
        const char* what;
        std::function<void()> play;
        bool pitched, swung;
    };
    const glm::vec2 up_far = kUpper + glm::vec2(0, 100), low_far = kLower - glm::vec2(0, 100);
    const Case cases[] = {
        {"begun to pitch, let go on the batting half", [&] { pull(0, kUpper, low_far); }, false,
         false},
        {"begun to swing, let go on the pitching half", [&] { pull(0, kLower, up_far); }, false,
         false},
        {"begun to pitch, over the other half and back",
         [&] {
             touch_down(0, kUpper);
             step();
             touch_move(0, low_far);
             step();
             touch_move(0, up_far);
             step();
             touch_up(0, up_far);
             step();
         },
         true, false},
        {"another finger let go on the pitching half",
         [&] {
             touch_down(0, kUpper);
             touch_down(1, kLower);
             step();
             touch_move(1, up_far);
             step();
             touch_up(1, up_far);
             step();
         },
         false, false},
        {"held from the last pitch",
         [&] {
             touch_down(0, kUpper);
             step();
             into("strike");
             touch_move(0, up_far);
             step();
             touch_up(0, up_far);
             step();
         },
         false, false},
        {"a swing on the batting half", [&] { pull(0, kLower, low_far); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        step(kSecond);
        c.play();
        EXPECT_EQ(game().deffentouch, c.pitched);
        EXPECT_EQ(game().batswing, c.swung);
    }
}

TEST_F(TableBaseballTest, ThreeFingersAtOnceAreIgnored) {
    step(kSecond);
    touch_down(0, kUpper);
    touch_down(1, kUpper + glm::vec2(-300, 0));
    touch_down(2, kLower);
    step();
    for (int id : {0, 1, 2})
        touch_up(id, kUpper + glm::vec2(0, 150));
    step(2);
    EXPECT_FALSE(game().deffentouch);
    EXPECT_FALSE(game().batswing);
    EXPECT_EQ(ball_at().z, 0);
}

TEST_F(TableBaseballTest, TheMousePitchesAndSwingsLikeAFinger) {
    step(kSecond);
    mouse(InputEvent::Type::MouseDown, kUpper);
    step();
    mouse(InputEvent::Type::MouseMove, kUpper + glm::vec2(0, 100));
    step();
    EXPECT_NEAR(ball_at().z, 100 / 7.2f, 1e-3);
    mouse(InputEvent::Type::MouseUp, kUpper + glm::vec2(0, 100));
    step(2);
    EXPECT_TRUE(game().deffentouch);
    EXPECT_NEAR(-ball_body().velocity().z, pitch_speed(4000), 1);
    mouse(InputEvent::Type::MouseDown, kLower);
    step();
    mouse(InputEvent::Type::MouseMove, kLower - glm::vec2(0, 80));
    step();
    mouse(InputEvent::Type::MouseUp, kLower - glm::vec2(0, 80));
    step(2);
    EXPECT_TRUE(game().batswing);
    EXPECT_FLOAT_EQ(game().swingpower, 800);
}

TEST_F(TableBaseballTest, ASwingWindsTheBatterUpAndTurnsTheRigHisWay) {
    struct Case {
        int batter;  // team 0: the first bats right-handed, the second left-handed
        bool right;
        float rest, wound;
    };
    for (Case c : {Case{1, true, 260, 300}, Case{2, false, 300, 240}}) {
        SCOPED_TRACE(c.right ? "right-handed" : "left-handed");
        SetUp();
        game().batternumber1p = c.batter;
        game().f_reset();
        step(kSecond);
        ASSERT_EQ(game().batterright, c.right);
        engine::Object& rig = *game().batterroot;
        EXPECT_TRUE(turned(*game().batter, c.rest));
        // A left-handed batter stands on the other side of the plate.
        EXPECT_EQ(rig.transform().position().x > 0, !c.right);
        touch_down(0, kLower);
        step();
        touch_move(0, kLower - glm::vec2(0, 60));
        step();
        EXPECT_TRUE(turned(*game().batter, c.wound));
        touch_up(0, kLower - glm::vec2(0, 60));
        step(3);
        EXPECT_TRUE(game().batswing);
        EXPECT_FLOAT_EQ(game().swingpower, c.right ? 600 : -600);
        auto* body = rig.get_component<engine::Rigidbody>();
        const float spin = body->angular_velocity().y;
        EXPECT_GT(std::abs(spin), 1);
        EXPECT_EQ(spin < 0, c.right);
        // A new touch on the batting half stops the swing and starts it again.
        touch_down(0, kLower);
        step();
        EXPECT_EQ(body->angular_velocity(), glm::vec3(0));
        EXPECT_NEAR(std::abs(glm::dot(rig.transform().rotation(), glm::quat(1, 0, 0, 0))), 1, 1e-4);
        touch_up(0, kLower);
        step();
    }
}

TEST_F(TableBaseballTest, ABallThatMeetsAnUnswungBatIsBunted) {
    step(kSecond);
    // The batter holds the bat over the plate: wound round to (-90, 0, 310 + 240), not let go.
    touch_down(0, kLowerMiddle);
    step();
    touch_move(0, kLowerMiddle - glm::vec2(0, 310));
    step();
    ASSERT_FALSE(game().batswing);
    const glm::vec3 at = game().bat_coll->transform().position();
    ball().transform().set_position({at.x, 0, at.z});
    step(2);
    EXPECT_TRUE(game().bathit);
    EXPECT_GE(game().swingpower, 300);
    EXPECT_LT(game().swingpower, 400);
    EXPECT_TRUE(game().a_hit->is_playing());
    EXPECT_GT(glm::length(ball_body().velocity()), 300 / 60.0f);
}

TEST_F(TableBaseballTest, AWellTimedSwingSendsAPitchIntoTheField) {
    // The same straight pitch each time; the batter lets go of his pull a frame later each time.
    int hits = 0;
    for (int wait = 0; wait < 40 && hits == 0; wait += 2) {
        SetUp();
        step(kSecond);
        touch_down(0, kUpper);
        touch_down(1, kLower);
        step();
        touch_move(0, kUpper + glm::vec2(0, 120));
        touch_move(1, kLower - glm::vec2(0, 150));
        step();
        touch_up(0, kUpper + glm::vec2(0, 120));
        step(wait + 1);
        touch_up(1, kLower - glm::vec2(0, 150));
        ASSERT_TRUE(until_next_ball(3 * kSecond));
        if (game().c_strike == 0) ++hits;
    }
    EXPECT_GT(hits, 0) << "no timing of the swing met the pitch";
}

TEST_F(TableBaseballTest, TheComputerWindsUpThenSwingsAtABallOverThePlate) {
    open(1);
    type("q");  // the computer bats
    struct Case {
        int batter;
        bool right;
        int frames;
    };
    for (Case c : {Case{1, true, 20}, Case{2, false, 11}}) {
        SCOPED_TRACE(c.right ? "right-handed" : "left-handed");
        game().batternumber2p = c.batter;
        game().f_reset();
        int frames = 0;
        while (!game().ai_batter_ready && frames < 100) {
            step();
            ++frames;
        }
        RecordProperty(c.right ? "wind_up_right" : "wind_up_left", frames);
        EXPECT_EQ(frames, c.frames);
        EXPECT_FALSE(game().batswing);
        // A ball short of its reach is let go by.
        ball().transform().set_position({0, 0, -20});
        ball_body().set_velocity(glm::vec3(0));
        step(10);
        EXPECT_FALSE(game().batswing);
        ball().transform().set_position({0, 0, -35});
        ASSERT_TRUE(until([&] { return game().batswing; }, 30));
        step(2);
        const float spin =
            game().batterroot->get_component<engine::Rigidbody>()->angular_velocity().y;
        EXPECT_EQ(spin < 0, c.right);
        EXPECT_GE(std::abs(game().swingpower), 500);
        EXPECT_LT(std::abs(game().swingpower), 4000);
    }
}

TEST_F(TableBaseballTest, TheComputerPitchesOnceItHasDrawnTheBallBack) {
    open(1);
    int frames = 0;
    while (!game().deffentouch && frames < 100) {
        step();
        ++frames;
    }
    // Drawn back a unit a frame to 20, then let go.
    EXPECT_EQ(frames, 20);
    step();
    const float speed = -ball_body().velocity().z;
    EXPECT_GE(speed, 5000 / 60.0f * 0.98f);
    EXPECT_LT(speed, 9000 / 60.0f);
    // The upper half is nobody's in the computer game.
    pull(0, kUpper, kUpper - glm::vec2(0, 150));
    EXPECT_FALSE(game().batswing);
}

TEST_F(TableBaseballTest, ThePlayerCountMakesTheMode) {
    struct Case {
        int players, gametype;
        bool upper_pitches;
    };
    // The menu keeps 3 or 4 from another game: two players then.
    for (Case c : {Case{1, 1, false}, Case{2, 2, true}, Case{3, 2, true}, Case{4, 2, true}}) {
        SCOPED_TRACE(c.players);
        open(c.players);
        EXPECT_EQ(game().gametype, c.gametype);
        EXPECT_EQ(game().t_1pscore->object().active_in_hierarchy(), c.gametype == 1);
        step(kSecond);
        if (c.gametype == 1) continue;  // the computer pitches by itself
        pull(0, kUpper, kUpper + glm::vec2(0, 100));
        EXPECT_EQ(game().deffentouch, c.upper_pitches);
    }
}

TEST_F(TableBaseballTest, MessagesFollowTheDevicesLanguageNotTheStoredOne) {
    struct Case {
        const char* device;
        const char* lang;
        const char* strike;
        const char* top;
    };
    for (Case c : {Case{"Korean", "English", "스트라이크!", "1회초"},
                   Case{"English", "Korean", "STRIKE!", "1TOP"},
                   Case{"Japanese", "Japanese", "STRIKE!", "1TOP"}}) {
        SCOPED_TRACE(c.device);
        open(2, 1, c.device, c.lang);
        EXPECT_EQ(game().t_turn1->text, c.top);
        into("strike");
        EXPECT_EQ(line(1), c.strike);
        into("out_left_center", true);
        // The batter label stays English.
        EXPECT_EQ(batter_line(1), "2 Batter");
    }
}

TEST_F(TableBaseballTest, TheStoredStadiumAndTeamsAreReadAtStart) {
    struct Case {
        int stadium;
        bool first_shown;
        int team;
        int read_as;
    };
    for (Case c : {Case{0, false, 2, 2}, Case{1, true, 7, 0}, Case{2, false, -1, 0}}) {
        SCOPED_TRACE(c.stadium);
        settings().set_int("stadium", c.stadium);
        settings().set_int("team1", c.team);
        device().open_scene("13");
        step();
        EXPECT_EQ(scene().find("stadium1") != nullptr, c.first_shown);
        EXPECT_EQ(scene().find("stadium2") != nullptr, !c.first_shown);
        EXPECT_EQ(game().team1, c.read_as);
        EXPECT_EQ(game().team2, 0);
    }
}

TEST_F(TableBaseballTest, TheDeveloperKeys) {
    type("w");
    EXPECT_FALSE(scene().find_all_named_containing("p_particle2").empty());
    type("e");
    EXPECT_FALSE(scene().find_all_named_containing("p_flower").empty());
    type("q");
    EXPECT_FALSE(game().p1turn);
    EXPECT_EQ(game().t_turn1->text, "1BOTTOM");
}

// --- Faults of the watch on the ball.

TEST_F(TableBaseballTest, ABallPastTheFenceAndFallenCountsOnceAsAHomeRun) {
    step(kSecond);
    game().bathit = true;
    ball().transform().set_position({0, -20, 70});
    step();
    EXPECT_EQ(game().score1p, 1);
    EXPECT_EQ(game().c_strike, 0);
    EXPECT_EQ(game().c_ball, 0);
    // The new ball lies where a new ball starts.
    EXPECT_EQ(ball_at().x, 0);
    EXPECT_EQ(ball_at().z, 0);
}

TEST_F(TableBaseballTest, AReplacedBallEntersNoMoreZones) {
    // Two zones in one place: the ball enters both in the same step.
    for (const char* name : {"strike_here", "ball_here"}) {
        engine::Object& z = scene().create(name);
        z.transform().set_position({0, 4, 20});
        auto& box = z.add_component<engine::BoxCollider>();
        box.size = {10, 20, 10};
        box.is_trigger = true;
        z.add_component<games::table_baseball::zone01>();
    }
    step();
    into("strike_here");
    EXPECT_EQ(game().c_strike + game().c_ball, 1);
}

}  // namespace table_baseball_testing
