// What the players see, drawn offscreen: the field, both halves' panels, a play in progress and
// the end with each half's result picture. PARTYGAMES_SHOTS=DIR writes the frames to look at.
#include <string>

#include "tests/games/table_baseball/table_baseball_fixture.hpp"
#include "tests/support/screenshot.hpp"

namespace table_baseball_testing {

namespace {

/// How far two frames differ inside a screen rectangle (pixels, origin bottom left).
int changed_in(const engine::Image& a, const engine::Image& b, glm::ivec2 min, glm::ivec2 max) {
    int changed = 0;
    for (int y = min.y; y < max.y; ++y)
        for (int x = min.x; x < max.x; ++x) {
            const glm::ivec4 p = testing_support::pixel(a, x, y),
                             q = testing_support::pixel(b, x, y);
            if (glm::any(glm::greaterThan(glm::abs(p - q), glm::ivec4(24)))) ++changed;
        }
    return changed;
}

}  // namespace

class TableBaseballLooks : public TableBaseballTest {
  protected:
    void SetUp() override { offscreen_ = true; }
};

TEST_F(TableBaseballLooks, EachHalfShowsItsCountAndTheEndShowsWhoWon) {
    struct Case {
        const char* device;
        int players;
    };
    for (Case c : {Case{"English", 2}, Case{"Korean", 1}, Case{"Japanese", 2}}) {
        const std::string name =
            std::string("table_baseball_") + c.device + "_" + std::to_string(c.players) + "p";
        SCOPED_TRACE(name);
        open(c.players, 3, c.device, c.device);
        step(90);
        const engine::Image start = capture(name + "_start");
        // A count of two balls and a strike, runners on first and third.
        into("ball_left");
        into("ball_right");
        into("strike");
        set_bases({1, 0, 1});
        step(10);
        const engine::Image counting = capture(name + "_count");
        // Player 1's lamps: the lower left of the screen; player 2's mirror them above.
        EXPECT_GT(changed_in(start, counting, {130, 160}, {250, 240}), 200);
        EXPECT_GT(changed_in(start, counting, {1030, 480}, {1150, 560}), 200);
        // Player 2 bats: the field turns round.
        type("q");
        step(30);
        capture(name + "_bottom");
        game().game_finish(2);
        step(40);
        const engine::Image end = capture(name + "_end");
        // The two result pictures differ: a cup above, a cloud below.
        EXPECT_GT(changed_in(counting, end, {530, 60}, {750, 280}), 2000);
        EXPECT_GT(changed_in(counting, end, {530, 440}, {750, 660}), 2000);
    }
}

}  // namespace table_baseball_testing
