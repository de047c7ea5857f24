// The physical throw: the force circle, the sticks' flight, the rest test and the reading.
#include <cstdlib>
#include <iostream>
#include <map>

#include "engine/physics/rigidbody.hpp"
#include "tests/games/yut/yut_fixture.hpp"
#include "tests/support/throw_times.hpp"

namespace yut_testing {
namespace {

class YutThrow : public YutTest {
  protected:
    void press(glm::vec2 at) {
        device().input().push(
            {engine::InputEvent::Type::MouseDown, engine::Key::None, 0, 0, at, {}});
        step();
    }
    void release(glm::vec2 at) {
        device().input().push({engine::InputEvent::Type::MouseUp, engine::Key::None, 0, 0, at, {}});
        step();
    }
    /// Counts the results of a number of throws, each held a little longer than the last, and
    /// times each from its release to its reading.
    std::map<int, int> odds(int throws, testing_support::ThrowTimes* times = nullptr) {
        std::map<int, int> seen{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {-1, 0}};
        for (int i = 0; i < throws; ++i) {
            game().phase = "throw";
            game().scores.clear();
            const double seconds = throw_sticks(10 + (i * 7) % 50);
            // The game reads the sticks as they lie once ten seconds have gone by.
            if (times) times->add(seconds, seconds >= 9.9);
            EXPECT_EQ(game().scores.size(), 1u) << "throw " << i << " in " << phase();
            if (game().scores.size() == 1) ++seen[game().scores[0]];
        }
        return seen;
    }
    /// Presses the screen, holds it for some frames and lets go; then waits for the reading.
    /// The seconds from the release to the reading.
    double throw_sticks(int hold_frames) {
        glm::vec2 at(640, 300);
        press(at);
        step(hold_frames);
        release(at);
        int frames = 0;
        for (; frames < 900 && phase() == "throwing"; ++frames)
            step();
        for (int i = 0; i < 900 && phase() == "check_yut"; ++i)
            step();
        return frames / 60.0;
    }
};

TEST_F(YutThrow, AHeldPressThrowsTheSticksAndTheirRestingSidesGiveTheResult) {
    start();
    to_throw();
    press({640, 300});
    ASSERT_TRUE(game().g_circle);
    EXPECT_EQ(game().g_circle->tag(), "monster");
    step(30);
    const float power = game().g_circle->transform().local_scale().x;
    EXPECT_GT(power, 1.0f);
    release({640, 300});
    EXPECT_EQ(phase(), "throwing");
    EXPECT_FALSE(game().g_circle);
    for (int i = 0; i < 900 && phase() == "throwing"; ++i)
        step();
    ASSERT_NE(phase(), "throwing");
    ASSERT_EQ(game().scores.size(), 1u);
    EXPECT_EQ(game().scores[0], games::yut::read_sticks(game().t_yuts));
    for (auto& s : game().t_yuts) {
        glm::vec3 p = s->transform().position();
        EXPECT_LT(std::abs(p.x), 235.0f) << "on the mat";
        EXPECT_LT(std::abs(p.z), 230.0f) << "on the mat";
        EXPECT_GT(p.y, -2.0f);
        EXPECT_TRUE(s->get_component<engine::Rigidbody>()->is_kinematic()) << "frozen once read";
    }
}

TEST_F(YutThrow, AReleaseWithoutAnAimedPressThrowsNothing) {
    start();
    to_throw();
    game().F_pan_end({640, 300});
    EXPECT_EQ(phase(), "throw");
}

TEST_F(YutThrow, ThrowsGiveEveryResult) {
    start(2, 7);
    const auto seen = odds(60);
    for (int r : {1, 2, 3, 4, 5, -1})
        EXPECT_GT(seen.at(r), 0) << r;
}

// The odds over many seeded throws, for tuning the sticks (slow: run it by name, in release).
TEST_F(YutThrow, DISABLED_OddsOverTenThousandThrows) {
    start(2, 11);
    const int throws = testing_support::throw_count(10000);
    testing_support::ThrowTimes times;
    const auto seen = odds(throws, &times);
    times.print("yut");
    for (int r : {1, 2, 3, 4, 5, -1}) {
        const double share = static_cast<double>(seen.at(r)) / throws;
        std::cout << "result " << r << ": " << share * 100 << " %\n";
        EXPECT_GT(share, 0.02) << r;
        EXPECT_LT(share, 0.45) << r;
    }
}

}  // namespace
}  // namespace yut_testing
