// Pirate roulette on one device: the drum's drag and taps, taken holes, the losing hole with
// and without the fear clip, whole games to the loser for two to four players, 23 safe shots
// and the developer keys.
#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/physics/physics.hpp"
#include "tests/games/roulette/roulette_fixture.hpp"

namespace roulette_testing {
namespace {

/// A hole facing the players, or -1; from the top ring, clear of the return button, if asked.
int facing_hole(Hands& h, bool top = false) {
    for (int i = top ? 16 : 0; i < kHoles; ++i)
        if (std::abs(wrapped(h.hole_heading(i) - 180)) < 25) return i;
    return -1;
}

TEST_F(RouletteTest, ASlowDragEndsAsATapAndAFullWidthDragTurnsTheDrumAHundredDegrees) {
    start();
    const int n = facing_hole(*this);
    ASSERT_GE(n, 0);
    EXPECT_FALSE(ok_shown());
    // One pixel a frame is far below a degree: the drum follows, and the release is a tap.
    const float before = game().f_drum_angle();
    std::vector<glm::vec2> slow;
    for (int i = 0; i <= 8; ++i)
        slow.push_back(hole_at(n) + glm::vec2(static_cast<float>(i), 0));
    drag(slow);
    EXPECT_NEAR(wrapped(game().f_drum_angle() - before), -8.0f / 1280 * 100, 0.01f);
    EXPECT_EQ(game().in_selectedhole, n);
    EXPECT_TRUE(ok_shown());
    ASSERT_TRUE(game().g_knife);
    EXPECT_EQ(game().g_knife->parent(), game().g_roulette.get());
    // A quick drag to the right over the whole width lowers the angle by 100 and chooses
    // nothing, though it starts on another hole.
    const int m = facing_hole(*this) == n ? (n + 8) % kHoles : facing_hole(*this);
    const float angle = game().f_drum_angle();
    drag({{hole_at(m).x - 640, 300}, {hole_at(m).x + 640, 300}});
    EXPECT_NEAR(wrapped(game().f_drum_angle() - angle), -100, 0.01f);
    EXPECT_EQ(game().in_selectedhole, n);
    drag({{1200, 300}, {80, 300}});
    EXPECT_NEAR(wrapped(game().f_drum_angle() - angle), -100 + 1120.0f / 1280 * 100, 0.01f);
}

TEST_F(RouletteTest, ATakenHoleOnlyHidesOkAndATapOnTheBarrelChoosesNothing) {
    start();
    const int taken = safe_hole();
    ASSERT_NO_FATAL_FAILURE(shoot(taken));
    EXPECT_EQ(game().turn, 1);
    int other = -1;
    for (int i = 0; i < kHoles && other < 0; ++i)
        if (i != taken && i != game().in_theone) other = i;
    bring_to_front(other);
    tap_hole(other);
    ASSERT_TRUE(ok_shown());
    bring_to_front(taken);
    tap_hole(taken);
    EXPECT_FALSE(ok_shown());
    EXPECT_EQ(game().in_selectedhole, other);
    EXPECT_EQ(free_holes(), kHoles - 1);
    // Between the rings the finger lands on the barrel, which is no hole.
    const glm::vec2 barrel = on_screen({0, -42, -150});
    engine::Object* hit = engine::Physics::pick(scene(), barrel);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->name(), "barrel");
    tap_hole(other);
    drag({barrel});
    EXPECT_EQ(game().in_selectedhole, other);
    EXPECT_TRUE(ok_shown());
    EXPECT_EQ(game().phase, "selecthole");
}

TEST_F(RouletteTest, TheLosingHoleEndsAtOnceOrAfterAFearClipThenShowsTheWayBack) {
    bool seen[2] = {false, false};  // at once, after a fear clip
    for (std::uint64_t seed = 1; seed < 24 && !(seen[0] && seen[1]); ++seed) {
        start(2, seed);
        const int loser = game().in_theone;
        bring_to_front(loser);
        tap_hole(loser);
        press_ok();
        bool feared = false;
        ASSERT_TRUE(step_until([&] {
            feared = feared || game().phase == "fear";
            return game().phase == "death";
        }));
        if (seen[feared]) continue;
        seen[feared] = true;
        SCOPED_TRACE(feared ? "after a fear clip" : "at once");
        EXPECT_EQ(game().turn, 0);
        EXPECT_NE(info().find("You defeat!"), std::string::npos);
        EXPECT_FALSE(return_shown());
        ASSERT_TRUE(step_until([&] { return game().phase == "end"; }, 90));
        EXPECT_TRUE(return_shown());
        EXPECT_NE(banner().find("2"), std::string::npos) << banner();
        auto* pirate = game().g_roulette_pirate->get_component<engine::Animation>();
        EXPECT_TRUE(pirate->is_playing("end"));
        // Nothing more is chosen or shot.
        const int after = facing_hole(*this, true);
        ASSERT_GE(after, 0);
        tap_hole(after);
        EXPECT_FALSE(ok_shown());
        EXPECT_EQ(game().in_selectedhole, loser);
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

struct local_game {
    int players;
    int safe_shots;
};

TEST_F(RouletteTest, LocalGamesPassTheTurnRoundToTheLoser) {
    for (const local_game& g : {local_game{2, 5}, local_game{3, 4}, local_game{4, 7}}) {
        SCOPED_TRACE(std::to_string(g.players) + " players");
        start(g.players, 5);
        auto* pirate = game().g_roulette_pirate->get_component<engine::Animation>();
        for (int k = 0; k < g.safe_shots; ++k) {
            EXPECT_EQ(game().turn, k % g.players);
            EXPECT_EQ(info(),
                      std::to_string(k % g.players + 1) + " Player\nNext player. Select a hole!");
            ASSERT_NO_FATAL_FAILURE(shoot(safe_hole()));
            EXPECT_NEAR(pirate->clip_speed("idle"), 1 + 0.2f * static_cast<float>(k + 1), 1e-4f);
            EXPECT_TRUE(pirate->is_playing("idle")) << "shot " << k << " phase " << game().phase;
        }
        const int loser = g.safe_shots % g.players;
        ASSERT_NO_FATAL_FAILURE(shoot(game().in_theone));
        EXPECT_EQ(game().phase, "end");
        EXPECT_EQ(game().turn, loser);
        EXPECT_TRUE(return_shown());
        if (g.players == 2) {
            EXPECT_NE(banner().find(std::to_string(2 - loser)), std::string::npos) << banner();
        } else {
            engine::ui::Text* result = game().te_result.get();
            ASSERT_TRUE(result && result->object().active_self());
            EXPECT_EQ(result->text, std::to_string(loser + 1) + " PLAYER You defeat!");
        }
    }
}

TEST_F(RouletteTest, AfterTwentyThreeSafeShotsOnlyTheLosingHoleIsFree) {
    start(2, 9);
    for (int k = 0; k < kHoles - 1; ++k)
        ASSERT_NO_FATAL_FAILURE(shoot(safe_hole())) << "shot " << k;
    EXPECT_EQ(free_holes(), 1);
    EXPECT_FALSE(game().bo_holes[static_cast<std::size_t>(game().in_theone)]);
    EXPECT_EQ(game().phase, "selecthole");
    ASSERT_NO_FATAL_FAILURE(shoot(game().in_theone));
    EXPECT_EQ(game().phase, "end");
}

TEST_F(RouletteTest, TheDeveloperKeysPassTheTurnAndLogTheLosingHole) {
    start(3);
    device().input().type_text("q");
    step();
    EXPECT_EQ(game().turn, 1);
    device().input().type_text("e");
    step();
    const auto& lines = device().log().recent();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find("the one : " + std::to_string(game().in_theone)) != std::string::npos;
    }));
}

}  // namespace
}  // namespace roulette_testing
