// Arctic duck on one device: the floor and its neighbours, the push by the power bar with the
// floor's settling, sinking at once and at the next turn start, the red blocks, the camera's
// tilt limits, the duck's fall at y 0, whole games to the loser for two to four players and
// the texts in three languages.
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/physics/physics.hpp"
#include "engine/ui/scrollbar.hpp"
#include "games/cards/arctic_duck/iceblock_scene.hpp"
#include "tests/games/arctic_duck/arctic_fixture.hpp"

namespace arctic_testing {
namespace {

/// Whether a drop is one of the settling's steps: 0 or 0.05, and on one device for a
/// neighbour of the pushed block also 0.2 or 0.25.
bool one_of(float drop, std::initializer_list<float> steps) {
    return std::any_of(steps.begin(), steps.end(),
                       [drop](float s) { return std::abs(drop - s) < 1e-4f; });
}

TEST_F(ArcticDuckTest, TheFloorIsThirtySevenHexBlocksEachWithItsNeighbours) {
    start();
    ASSERT_EQ(blocks(), 37);
    const auto coords = games::arctic_duck::floor_coordinates();
    std::set<std::pair<int, int>> seen;
    int sides = 0;
    for (int i = 0; i < blocks(); ++i) {
        EXPECT_EQ(block(i).name(), "bx" + std::to_string(i));
        EXPECT_EQ(block(i).tag(), "selectable");
        EXPECT_EQ(each(i).x, coords[static_cast<std::size_t>(i)].x);
        seen.insert({each(i).x, each(i).y});
        for (const auto& side : each(i).g_sides)
            if (side) {
                auto* o = side->get_component<c_game_2_iceblock_each>();
                // A neighbour is one block's width away and has this block as its neighbour.
                const glm::vec3 d = side->transform().position() - block(i).transform().position();
                EXPECT_NEAR(glm::length(d), std::sqrt(3.0f) * 1.04f, 1e-3f);
                EXPECT_NE(std::find_if(o->g_sides.begin(), o->g_sides.end(),
                                       [&](const auto& s) { return s.get() == &block(i); }),
                          o->g_sides.end());
                ++sides;
            }
    }
    EXPECT_EQ(seen.size(), 37u);
    // The middle has six, and 6 * 3 * 3 + ... : every pair of touching blocks counted twice.
    EXPECT_EQ(std::count_if(each(0).g_sides.begin(), each(0).g_sides.end(),
                            [](const auto& s) { return bool(s); }),
              6);
    EXPECT_EQ(sides, 2 * 90);
    // The duck stands on the middle block, above y 0.
    EXPECT_GT(duck_y(), 0.5f);
    EXPECT_FALSE(game().g_duck->get_component<engine::Rigidbody>()->is_kinematic());
}

TEST_F(ArcticDuckTest, APushGoesDownByThePowerTheFloorSettlesAndTheTurnPasses) {
    start();
    const int b = free_block();
    ASSERT_GE(b, 0);
    const float was = height(b);
    EXPECT_EQ(game().phase, "select");
    using T = engine::InputEvent::Type;
    touch(T::TouchDown, block_at(b));
    EXPECT_EQ(game().phase, "selected");
    EXPECT_EQ(colour(b), glm::vec4(1, 1, 0.2f, 1)) << "the held block is yellow";
    step(20);
    const float p = power();
    EXPECT_NEAR(p, 20.0f / 60, 0.05f) << "the bar rises while the block is held";
    std::vector<float> before;
    for (int i = 0; i < blocks(); ++i)
        before.push_back(height(i));
    touch(T::TouchUp, block_at(b));
    EXPECT_EQ(game().phase, "shoot");
    EXPECT_EQ(power(), 0) << "the bar starts again from nothing";
    EXPECT_TRUE(one_of(was - height(b) - p, {0, 0.05f}));
    bool neighbour_fell = false;
    for (int i = 0; i < blocks(); ++i) {
        if (i == b) continue;
        const bool side = std::any_of(each(b).g_sides.begin(), each(b).g_sides.end(),
                                      [&](const auto& s) { return s.get() == &block(i); });
        const float drop = before[static_cast<std::size_t>(i)] - height(i);
        if (side) {
            EXPECT_TRUE(one_of(drop, {0, 0.05f, 0.2f, 0.25f})) << i << " fell " << drop;
            neighbour_fell |= drop > 0.1f;
        } else {
            EXPECT_TRUE(one_of(drop, {0, 0.05f})) << i << " fell " << drop;
        }
    }
    EXPECT_TRUE(neighbour_fell) << "on one device a neighbour may sink 0.2 (six tries at 1/2)";
    // The time bar runs about three seconds, then the next player's turn.
    EXPECT_EQ(game().turn, 0);
    step(150);
    EXPECT_EQ(game().phase, "shoot");
    ASSERT_TRUE(step_until([&] { return game().phase == "select"; }, 60));
    EXPECT_EQ(game().turn, 1);
    EXPECT_EQ(game().g_time->transform().local_scale().x, 1);
    EXPECT_EQ(info(), "2 Player\nTouch a Block and Add Power!");
}

TEST_F(ArcticDuckTest, ABlockPushedOrLeftBelowTheDepthSinksAwayAndStaysOutOfPlay) {
    start();
    const int b = free_block();
    ASSERT_GE(b, 0);
    press(block_at(b), kHard);
    // Pushed below -0.6: it sinks at once, down to -5, where it is hidden and out of play.
    EXPECT_TRUE(each(b).f_gone());
    EXPECT_FALSE(each(b).b_touchable);
    step(15);
    EXPECT_TRUE(each(b).f_sunk());
    EXPECT_EQ(height(b), -5);
    EXPECT_EQ(block(b).transform().local_scale(), glm::vec3(0));
    // A block the floor's settling left below the depth without sinking it: here one put
    // there by hand, as another device's heights may.
    const int c = free_block(b);
    ASSERT_GE(c, 0);
    glm::vec3 at = block(c).transform().local_position();
    at.y = -0.62f;
    block(c).transform().set_local_position(at);
    ASSERT_TRUE(step_until([&] { return game().phase == "select"; }));
    EXPECT_TRUE(each(c).f_gone()) << "sunk at the next turn start";
    // Turn after turn the sunk block stays out: no red, no touch selects it.
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(each(b).b_touchable);
        const int d = free_block();
        ASSERT_GE(d, 0);
        ASSERT_NO_FATAL_FAILURE(push(d, kGentle));
    }
    game().f_pan_start_act(block(b).name());
    EXPECT_EQ(game().phase, "select");
    EXPECT_FALSE(game().g_touched);
}

TEST_F(ArcticDuckTest, RedBlocksAreAThirdDrawnWithRepeatsAndNoneOnAFloorOfTwo) {
    start();
    std::set<int> counts;
    for (int k = 0; k < 6; ++k) {
        const int reds = red_count();
        EXPECT_GE(reds, 1);
        EXPECT_LE(reds, 37 / 3);
        counts.insert(reds);
        // A touch on a red block selects nothing, and its release pushes nothing.
        int r = -1;
        for (int i = blocks() - 1; i > 0 && r < 0; --i)
            if (red(i) && engine::Physics::pick(scene(), block_at(i)) == &block(i)) r = i;
        if (r >= 0) {
            const float h = height(r);
            press_for(block_at(r), 6);
            EXPECT_EQ(game().phase, "select");
            EXPECT_EQ(height(r), h);
            EXPECT_FALSE(each(r).b_touchable);
        }
        const int b = free_block();
        ASSERT_GE(b, 0);
        ASSERT_NO_FATAL_FAILURE(push(b, kGentle));
    }
    EXPECT_TRUE(*counts.begin() < 12) << "repeats leave fewer than a third red now and then";
    // A floor of two blocks has no red block at the next turn start.
    const int b = free_block();
    ASSERT_GE(b, 0);
    press(block_at(b), kGentle);
    ASSERT_EQ(game().phase, "shoot");
    game().l_ices.resize(2);
    ASSERT_TRUE(step_until([&] { return game().phase == "select"; }));
    EXPECT_EQ(red_count(), 0);
    EXPECT_TRUE(each(0).b_touchable && each(1).b_touchable);
}

TEST_F(ArcticDuckTest, ADragTurnsTheCameraAndTiltsItOnlyStrictlyBetweenZeroAndFifty) {
    start();
    struct Row {
        const char* what;
        float dx, dy;      // on screen, up positive
        float pitch, yaw;  // after the drag, from (30, 0)
    } rows[] = {
        {"right and up to 14.4", 256, 200, 30 - 200.0f / 1280 * 100, 20},
        {"down to 45.6", 0, -200, 30 + 200.0f / 1280 * 100, 0},
        {"up past 0 keeps the tilt, still turns", -128, 400, 30, -10},
        {"down past 50 keeps the tilt", 0, -260, 30, 0},
        {"far down keeps the tilt, still turns", 640, -600, 30, 50},
    };
    engine::Transform& pivot = game().g_pivot->transform();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        pivot.set_local_euler_angles({30, 0, 0});
        // On the sky above the floor: the drag selects nothing.
        drag({{640, 640}, {640 + r.dx, 640 + r.dy}});
        const glm::vec3 e = pivot.local_euler_angles();
        EXPECT_NEAR(e.x, r.pitch, 0.01f);
        EXPECT_NEAR(std::remainder(e.y - r.yaw, 360.0f), 0, 0.01f);
        EXPECT_EQ(game().phase, "select");
    }
    // While the zoom bar has just moved, a drag turns nothing; after its release it does.
    pivot.set_local_euler_angles({30, 0, 0});
    scene().find("s_zoom")->get_component<engine::ui::Scrollbar>()->set_value(0.8f);
    drag({{640, 640}, {768, 640}});
    EXPECT_NEAR(pivot.local_euler_angles().y, 0, 0.01f);
    drag({{640, 640}, {768, 640}});
    EXPECT_NEAR(pivot.local_euler_angles().y, 10, 0.01f);
}

TEST_F(ArcticDuckTest, ThePlayerOnTurnWorksTheZoomBarOverTheFloorWithoutPushingABlock) {
    start(2, 2);
    ASSERT_TRUE(step_until([&] { return game().phase == "select"; }));
    using T = engine::InputEvent::Type;
    // Zoomed right in, the floor reaches under the bar at the right edge.
    drag({{1230, 360}, {1230, 420}, {1230, 480}, {1230, 560}});
    auto* cam = engine::Camera::main(scene());
    const float zoomed = cam->field_of_view;
    // The player takes the bar's handle, at its top now, over a block that may be chosen.
    const glm::vec2 handle{1230, 520};
    engine::Object* behind = engine::Physics::pick(scene(), handle);
    ASSERT_TRUE(game().f_block(behind) && game().f_block(behind)->b_touchable);
    const auto heights = game().f_heights();
    touch(T::TouchDown, handle);
    step(30);
    touch(T::TouchMove, handle - glm::vec2(0, 30));
    touch(T::TouchMove, handle - glm::vec2(0, 60));
    touch(T::TouchUp, handle - glm::vec2(0, 60));
    step(30);
    EXPECT_GT(cam->field_of_view, zoomed) << "the bar zoomed out";
    EXPECT_EQ(game().phase, "select");
    EXPECT_EQ(game().turn, 0);
    EXPECT_EQ(game().f_heights(), heights) << "no block was pushed";
    EXPECT_FALSE(game().g_touched) << "nothing was selected";
}

TEST_F(ArcticDuckTest, TheDuckAtHeightZeroPlaysOnAndBelowItTheTurnsPlayerLoses) {
    start(3);
    ASSERT_NO_FATAL_FAILURE(push(free_block(), kGentle));
    auto* body = game().g_duck->get_component<engine::Rigidbody>();
    body->set_kinematic(true);
    game().g_duck->transform().set_position({0, 0, 0});
    step(5);
    EXPECT_FALSE(game().bo_end);
    EXPECT_EQ(game().phase, "select");
    game().g_duck->transform().set_position({0, -0.001f, 0});
    step();
    EXPECT_TRUE(game().bo_end);
    EXPECT_EQ(game().phase, "death");
    EXPECT_EQ(info(), "2 Player\nDefeat");
    EXPECT_TRUE(return_shown());
}

TEST_F(ArcticDuckTest, LocalGamesEndWithThePlayerWhoseTurnTheDuckFell) {
    struct Row {
        int players;
        int loser;  // pushes the middle block away from under the duck
        const char* info;
        const char* banner;
    } rows[] = {
        {2, 1, "2 Player\nDefeat", "1 PLAYER wins!"},
        {3, 2, "3 Player\nDefeat", ""},
        {4, 3, "4 Player\nDefeat", ""},
        {4, 0, "1 Player\nDefeat", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.players) + " players, seat " + std::to_string(r.loser));
        start(r.players, static_cast<std::uint64_t>(r.players * 10 + r.loser));
        // A round of gentle pushes by everyone, then the loser's turn comes round again.
        for (int k = 0; k < r.players + r.loser; ++k)
            ASSERT_NO_FATAL_FAILURE(push(free_block(), kGentle));
        ASSERT_EQ(game().turn, r.loser);
        // The middle block may be red this turn: the players go on until it is not.
        while (!each(0).b_touchable)
            for (int k = 0; k < r.players; ++k)
                ASSERT_NO_FATAL_FAILURE(push(free_block(), kGentle));
        ASSERT_FALSE(game().bo_end);
        ASSERT_EQ(engine::Physics::pick(scene(), block_at(0)), &block(0));
        press(block_at(0), kHard);
        ASSERT_TRUE(step_until([&] { return game().bo_end; }, 120)) << "the duck fell";
        EXPECT_LT(duck_y(), 0);
        EXPECT_EQ(info(), r.info);
        EXPECT_EQ(banner(), r.banner);
        EXPECT_TRUE(return_shown());
        // Nothing more moves: no turn, no fade.
        const int turn = game().turn;
        step(300);
        EXPECT_EQ(game().turn, turn);
        EXPECT_EQ(game().te_info->color.w, 1);
    }
}

TEST_F(ArcticDuckTest, TheBarsAndTheMessageReadInEachLanguage) {
    struct Row {
        const char* lang;
        const char* time;
        const char* power;
        const char* info;
    } rows[] = {
        {"English", "Time", "Power", "1 Player\nTouch a Block and Add Power!"},
        {"Korean", "시간", "파워", "1 플레이어\n블럭을 터치하여 힘을 주세요!"},
        {"Japanese", "時間", "パワー", "1 プレイヤー\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.lang);
        start(2, 1, r.lang);
        EXPECT_EQ(scene().find("te_time")->get_component<engine::ui::Text>()->text, r.time);
        EXPECT_EQ(scene().find("te_power")->get_component<engine::ui::Text>()->text, r.power);
        EXPECT_EQ(info().rfind(r.info, 0), 0u) << info();
        EXPECT_EQ(info().find("COMING SOON"), std::string::npos);
    }
}

}  // namespace
}  // namespace arctic_testing
