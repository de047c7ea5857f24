#pragma once
// Memory cards between two devices over the network and against the computer: a player's
// device with the game's hands (taps on the banner's overlay and on the cards) and the board
// both devices must agree on.
#include <string>
#include <vector>

#include "tests/games/memory/memory_fixture.hpp"
#include "tests/support/network_game_fixture.hpp"

namespace memory_testing {

class MemoryPlayer : public net_testing::Player, public Cards {
  public:
    MemoryPlayer(const net_testing::Service& service, std::uint64_t seed)
        : Player(service, seed, "19") {}

    engine::Device& device() override { return Player::device(); }
    void step(int n = 1) override { Player::step(n); }
    engine::Scene& scene() { return Player::scene(); }
    using Cards::tap;
    using Player::tap;
    const std::string& phase() { return game().phase; }
    const std::vector<std::string>& st_winnners() { return game().st_winnners; }
    /// The game's own result panel names the winner.
    bool shows_winner(const std::string& name) {
        return result_shown() && result_line().find(name) != std::string::npos;
    }

    /// What both devices must agree on between two moves.
    struct Board {
        int turn = -1;
        int in_touchcard = 0;
        bool banner = false;
        bool result = false;
        bool turning = false;
        std::vector<int> cards;  // 0 face down, 1 up, 2 removed
        std::vector<int> scores;
        friend bool operator==(const Board&, const Board&) = default;
    };
    Board board() {
        Board b;
        c_game_19_memory& g = game();
        b.turn = g.turn;
        b.in_touchcard = g.in_touchcard;
        b.banner = banner_shown();
        b.result = result_shown();
        for (int i = 0; i < kCards; ++i) {
            c_game_19_memory_card& c = card(i);
            b.turning = b.turning || c.bo_flipping;
            b.cards.push_back(c.f_removed() ? 2 : c.f_face_down() ? 0 : 1);
        }
        for (auto& p : g.cmps)
            b.scores.push_back(p ? p->in_score : -1);
        return b;
    }
    /// Nothing turns and no try waits to be settled.
    static bool at_rest(const Board& b) { return !b.turning && b.in_touchcard != 2; }

    // Hands: each queues a tap for the next frame and does not step.
    void press_card(int i) { click_widget(scene().find(card_path(i))); }
    void press_banner() { click_widget(game().g_touch.get()); }
    /// The relay lines this device received with the text in them.
    int received(const std::string& part) {
        int n = 0;
        for (const auto& line : Player::device().log().recent())
            if (line.find("이 보낸 " + part) != std::string::npos) ++n;
        return n;
    }
};

using MemoryTable = net_testing::Table<MemoryPlayer>;

/// Plays on until the game is decided: the player on turn takes a pair while its score is not
/// ahead of the other's, else misses; so both score.
inline void play_to_the_end(MemoryTable& t) {
    MemoryPlayer& a = t.a();
    for (int i = 0; i < 400 && !a.game().f_decided(); ++i) {
        if (a.banner_shown()) {
            t.act([](MemoryPlayer& p) { p.press_banner(); });
        } else {
            MemoryPlayer& p = t.on_turn();
            const int seat = p.game().turn;
            const bool ahead = p.score(seat) > p.score(1 - seat);
            const int first = p.first_on_table();
            const int second = ahead ? p.a_miss().second : p.partner(first);
            const int lead = ahead ? p.a_miss().first : first;
            t.act([lead](MemoryPlayer& q) { q.press_card(lead); });
            t.act([second](MemoryPlayer& q) { q.press_card(second); });
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_TRUE(t.step_until([&] { return t.a().game().f_decided() && t.b().game().f_decided(); }))
        << t.warnings();
}

}  // namespace memory_testing
