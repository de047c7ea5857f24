// Whole laboratory games for two, three and four players, from the ready marks through ten
// rounds to the end text and back to the menu: each round a search finds the pours and turns
// that bring one panel to the target its sample pictures show, and that panel plays them.
#include <algorithm>

#include "engine/core/scene.hpp"
#include "tests/games/laboratory/lab_fixture.hpp"

namespace {

using namespace lab_testing;

TEST_F(LaboratoryTest, WholeGamesRunTenRoundsToTheEndText) {
    struct Case {
        int players;
        std::uint64_t seed;
        /// A round nobody plays, to let the time run out (0: none).
        int idle_round;
    };
    for (const Case& c : std::vector<Case>{{2, 7, 4}, {3, 8, 0}, {4, 9, 0}}) {
        SCOPED_TRACE(c.players);
        start(c.players, c.seed);
        until_play();
        std::vector<int> won(static_cast<std::size_t>(c.players), 0);
        bool by_turn = false, by_pour = false;
        for (int round = 1; round <= 10; ++round) {
            SCOPED_TRACE(round);
            ASSERT_EQ(game().in_sample, round);
            ASSERT_EQ(game().phase, "play");
            if (round == c.idle_round) {
                ASSERT_TRUE(until([&] { return game().in_sample != round; }, 2500));
                for (int p = 0; p < c.players; ++p)
                    EXPECT_EQ(mark(p), "x");
                continue;
            }
            const int winner = (round - 1) % c.players;
            settle(winner);
            const std::vector<Move> moves = plan(board(winner), shown_target(winner));
            ASSERT_FALSE(moves.empty()) << "no way to the target";
            (moves.back().turn ? by_turn : by_pour) = true;
            play(winner, moves);
            ++won[static_cast<std::size_t>(winner)];
            for (int p = 0; p < c.players; ++p) {
                ASSERT_EQ(panel(p).in_score, won[static_cast<std::size_t>(p)]) << p;
                EXPECT_EQ(mark(p), p == winner ? "o" : "x");
            }
        }
        EXPECT_EQ(game().phase, "end");
        EXPECT_TRUE(by_turn && by_pour) << "rounds won both ways";
        const int best = *std::max_element(won.begin(), won.end());
        std::string names;
        for (int p = 0; p < c.players; ++p)
            if (won[static_cast<std::size_t>(p)] == best)
                names += (names.empty() ? "" : ",") + std::to_string(p + 1);
        EXPECT_EQ(end_text(), names + "PLAYER WIN!");
        click(*scene().find("Canvas/g_end/g_end_button"));
        step(2);
        EXPECT_EQ(scene().name(), "main");
    }
}

}  // namespace
