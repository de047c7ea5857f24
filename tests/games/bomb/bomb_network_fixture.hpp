#pragma once
// The password bomb between two devices over the network and against the computer: a player's
// device with the pads' buttons as its hands and the board both devices must agree on.
#include <string>
#include <vector>

#include "engine/core/input.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/games/bomb/bomb_fixture.hpp"
#include "tests/support/network_game_fixture.hpp"

namespace bomb_testing {

class BombPlayer : public net_testing::Player, public Pads {
  public:
    BombPlayer(const net_testing::Service& service, std::uint64_t seed)
        : Player(service, seed, "7") {}

    engine::Device& device() override { return Player::device(); }
    void step(int n = 1) override { Player::step(n); }
    engine::Scene& scene() { return Player::scene(); }

    /// What both devices must agree on between two moves.
    struct Board {
        bool dealt = false;
        bool ended = false;
        int turn = 0;
        int hints = 0;
        std::vector<int> slots;            // -1 for a pad gone
        std::vector<std::string> dialled;  // what each current slot shows
        std::vector<std::vector<int>> codes;
        friend bool operator==(const Board&, const Board&) = default;
    };
    Board board() {
        Board b;
        c_game_7_bomb& g = game();
        b.dealt = g.f_dealt();
        b.ended = g.f_ended();
        b.turn = g.turn;
        b.hints = g.in_current_hint;
        for (int seat = 0; seat < 2; ++seat) {
            c_game_7_bomb_g* p = pad(seat);
            b.slots.push_back(p ? p->in_current_slot : -1);
            engine::ui::Text* te = p ? p->f_num(p->in_current_slot) : nullptr;
            b.dialled.push_back(te ? te->text : "");
            b.codes.push_back(p ? p->in_codes : std::vector<int>{});
        }
        return b;
    }
    /// Nothing moves on its own between two presses.
    static bool at_rest(const Board&) { return true; }
    /// The frame's reading of the game for the shared leave and time-out checks: the password
    /// bomb has no phase of its own, a decided game reads "end".
    std::string phase() { return game().f_decided() ? "end" : ""; }
    const std::vector<std::string>& st_winnners() { return game().st_winnners; }

    // Hands: each queues a press for the next frame and does not step.
    void press_up() { click_widget(button(true)); }
    void press_down() { click_widget(button(false)); }
    void press_ok() { click_widget(own_pad()->object().find_child("bu_ok")); }
    /// Two fingers in one frame, on two widgets (or one twice), before any message comes back.
    void two_fingers(engine::Object* first, engine::Object* second) {
        using engine::InputEvent;
        for (auto type : {InputEvent::Type::TouchDown, InputEvent::Type::TouchUp}) {
            int finger = 0;
            for (engine::Object* o : {first, second}) {
                const glm::vec2 at =
                    o->get_component<engine::ui::RectTransform>()->screen_position();
                device().input().push({type, engine::Key::None, 0, finger++, at, {}});
            }
        }
    }
    c_game_7_bomb_g* own_pad() { return pad(game().playerindex); }
    engine::Object* button(bool up) {
        c_game_7_bomb_g* p = own_pad();
        return p->f_button(p->in_current_slot, up);
    }
    engine::Object* ok_button() { return own_pad()->object().find_child("bu_ok"); }
};

using BombTable = net_testing::Table<BombPlayer>;

/// The player on turn dials the value on the own pad, one press a move.
inline void dial(BombTable& t, int value) {
    BombPlayer& p = t.on_turn();
    const int seat = p.game().turn;
    for (int guard = 0; guard < 14 && p.shown(seat) != std::to_string(value); ++guard) {
        const std::string now = p.shown(seat);
        const bool up = now == "?" || ((value - std::stoi(now)) % 13 + 13) % 13 <= 6;
        t.act([up](BombPlayer& q) { up ? q.press_up() : q.press_down(); });
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_EQ(p.shown(seat), std::to_string(value));
}

/// The player on turn finds the next digit; or misses it.
inline void find_digit(BombTable& t) {
    BombPlayer& p = t.on_turn();
    dial(t, p.code(p.game().turn));
    if (::testing::Test::HasFatalFailure()) return;
    t.act([](BombPlayer& q) { q.press_ok(); });
}
inline void miss(BombTable& t) {
    BombPlayer& p = t.on_turn();
    dial(t, (p.code(p.game().turn) + 1) % 13);
    if (::testing::Test::HasFatalFailure()) return;
    t.act([](BombPlayer& q) { q.press_ok(); });
}

/// Both devices through the network start until the deal lies on both.
inline void start_to_the_deal(BombTable& t) {
    t.start();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(t.step_until([&] { return t.a().dealt() && t.b().dealt() && t.settled(); }))
        << t.warnings();
}

}  // namespace bomb_testing
