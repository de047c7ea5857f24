#pragma once
// Pirate roulette between two devices over the network and against the computer: a player's
// device with a finger on its drum, and the board both devices must agree on.
#include <cmath>
#include <string>
#include <vector>

#include "tests/games/roulette/roulette_fixture.hpp"
#include "tests/support/network_game_fixture.hpp"

namespace roulette_testing {

class RoulettePlayer : public net_testing::Player, public Hands {
  public:
    RoulettePlayer(const net_testing::Service& service, std::uint64_t seed)
        : Player(service, seed, "0") {}

    engine::Device& device() override { return Player::device(); }
    void step(int n = 1) override { Player::step(n); }
    engine::Scene& scene() { return Player::scene(); }

    /// What both devices must agree on between two moves: the drum to a hundredth of a
    /// degree.
    struct Board {
        int turn = 0;
        std::string phase;
        std::vector<bool> holes;
        int theone = 0;
        int selected = -1;
        bool knife = false;
        float drum = 0;
        bool decided = false;
        friend bool operator==(const Board& x, const Board& y) {
            return x.turn == y.turn && x.phase == y.phase && x.holes == y.holes &&
                   x.theone == y.theone && x.selected == y.selected && x.knife == y.knife &&
                   x.decided == y.decided && std::abs(wrapped(x.drum - y.drum)) < 0.01f;
        }
        static bool rest(const Board& b) { return b.phase == "selecthole" || b.phase == "end"; }
    };
    Board board() {
        c_game_0_roulette& g = game();
        return {g.turn,          g.phase,          g.bo_holes,   g.in_theone, g.in_selectedhole,
                bool(g.g_knife), g.f_drum_angle(), g.f_decided()};
    }
    static bool at_rest(const Board& b) { return Board::rest(b); }
    /// The frame's reading of the game for the shared leave and time-out checks.
    std::string phase() { return game().phase; }
    const std::vector<std::string>& st_winnners() { return game().st_winnners; }
};

using RouletteTable = net_testing::Table<RoulettePlayer>;

/// The player on turn turns hole n to the front, chooses it and drives the knife in; both
/// devices settle on the same board after each move.
inline void shot(RouletteTable& t, int n) {
    RoulettePlayer& p = t.on_turn();
    p.bring_to_front(n);
    ASSERT_TRUE(t.step_until([&] { return t.settled(); })) << "the drums differ" << t.warnings();
    t.act([n](RoulettePlayer& q) { q.tap_hole(n); });
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(p.ok_shown());
    t.act([](RoulettePlayer& q) { q.press_ok(); });
}

/// Both devices through the network start until both play and know the host's losing hole.
inline void start_to_play(RouletteTable& t) {
    t.start();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(t.step_until([&] { return t.settled(); })) << t.warnings();
}

}  // namespace roulette_testing
