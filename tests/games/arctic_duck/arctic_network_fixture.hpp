#pragma once
// Arctic duck between two devices over the network and against the computer: a player's
// device with a finger on its floor, and the floor both devices must agree on.
#include <cmath>
#include <string>
#include <vector>

#include "tests/games/arctic_duck/arctic_fixture.hpp"
#include "tests/support/network_game_fixture.hpp"

namespace arctic_testing {

class ArcticPlayer : public net_testing::Player, public Hands {
  public:
    ArcticPlayer(const net_testing::Service& service, std::uint64_t seed)
        : Player(service, seed, "2") {}

    engine::Device& device() override { return Player::device(); }
    void step(int n = 1) override { Player::step(n); }
    engine::Scene& scene() { return Player::scene(); }

    /// What both devices must agree on between two pushes: every block's height to the last
    /// digit, which are out of play or red, and the duck to a thousandth.
    struct Board {
        int turn = 0;
        std::string phase;
        std::vector<float> heights;
        std::vector<bool> touchable;
        glm::vec3 duck{0};
        bool decided = false;
        friend bool operator==(const Board& x, const Board& y) {
            return x.turn == y.turn && x.phase == y.phase && x.heights == y.heights &&
                   x.touchable == y.touchable && x.decided == y.decided &&
                   glm::length(x.duck - y.duck) < 1e-3f;
        }
    };
    Board board() {
        c_game_2_iceblock& g = game();
        Board b{g.turn, g.phase, g.f_heights(), {}, g.f_duck_pose().position, g.f_decided()};
        for (int i = 0; i < blocks(); ++i)
            b.touchable.push_back(each(i).b_touchable);
        return b;
    }
    /// Nothing sinks or settles: the turn waits for a touch, or the game is over.
    static bool at_rest(const Board& b) {
        const bool sinking = std::any_of(b.heights.begin(), b.heights.end(),
                                         [](float h) { return h < -0.6f && h > -5; });
        return !sinking && (b.phase == "select" || b.phase == "death");
    }
    /// The frame's reading of the game for the shared leave and time-out checks: the game
    /// keeps its phase at a leave, and is over once decided.
    std::string phase() { return game().f_decided() ? "end" : game().phase; }
    const std::vector<std::string>& st_winnners() { return game().st_winnners; }
};

using ArcticTable = net_testing::Table<ArcticPlayer>;

/// The player on turn pushes a block (a free one unless told) to the power; both devices
/// settle on the same floor after it. Answers the block.
inline int push_on_both(ArcticTable& t, float to, int block = -1) {
    int b = block;
    t.act([&](ArcticPlayer& p) {
        if (b < 0) b = p.free_block();
        ASSERT_GE(b, 0);
        p.press(p.block_at(b), to);
    });
    return b;
}

/// Both devices through the network start until both play and the host's red blocks are in.
inline void start_to_play(ArcticTable& t) {
    t.start();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(t.step_until([&] { return t.settled() && t.a().red_count() > 0; })) << t.warnings();
}

}  // namespace arctic_testing
