#pragma once
// City trading over the network on the two-device table: a city player's hands (the dialogs'
// buttons, the card, the held cards, the squares, the dice area and the typed keys) and the
// board both devices must agree on.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/input.hpp"
#include "engine/ui/image.hpp"
#include "games/board/city/c_game_8_city.hpp"
#include "games/board/city/c_game_8_city_data.hpp"
#include "games/board/city/c_game_8_city_g.hpp"
#include "games/board/city/c_game_8_city_pan.hpp"
#include "games/board/city/city_rules.hpp"
#include "tests/support/network_game_fixture.hpp"

namespace city_net_testing {

using games::city::c_game_8_city;
using games::city::c_game_8_city_data;
using games::city::c_game_8_city_pan;
using games::city::money;
using net_testing::in_process_service;
using net_testing::kHearts;
using net_testing::partyd_service;
using net_testing::Service;

/// What both devices must agree on between two moves.
struct Board {
    std::string phase, st_pantype;
    int turn = -1, in_x = 0, in_golden = -1, in_dice = 0, chosen = -1;
    money in_price = 0;
    std::vector<int> owners, levels, booms, at, deck, held;
    std::vector<money> cash;
    std::vector<bool> live;
    bool dice = false, dialog = false;
    friend bool operator==(const Board&, const Board&) = default;
};

/// One city player's device in network mode for two players.
class Player : public net_testing::Player {
  public:
    Player(const Service& service, std::uint64_t seed) : net_testing::Player(service, seed, "8") {}

    c_game_8_city& game() { return game_as<c_game_8_city>(); }
    c_game_8_city_data& data() {
        return *scene().find("Canvas")->get_component<c_game_8_city_data>();
    }
    const std::string& phase() { return game().phase; }
    const std::vector<std::string>& st_winnners() { return game().st_winnners; }
    /// The result dialog names the winner.
    bool shows_winner(const std::string& name) {
        engine::Object* info = game().g_info0.get();
        engine::Object* line = info ? info->find_child("te_info") : nullptr;
        return info && info->active_in_hierarchy() && line &&
               line->get_component<engine::ui::Text>()->text == name + " Player wins !!";
    }
    c_game_8_city_pan& square(int i) { return *game().square(i); }
    int seat() { return game().f_own_seat(); }
    money cash(int seat) { return game().panel(seat)->in_money; }
    int location(int seat) { return game().in_location.at(static_cast<std::size_t>(seat)); }

    Board board() {
        c_game_8_city& g = game();
        Board b;
        b.phase = g.phase;
        b.st_pantype = g.st_pantype;
        b.turn = g.turn;
        b.in_x = g.in_x;
        b.in_golden = g.in_golden;
        b.in_dice = g.in_dice;
        b.in_price = g.in_price;
        engine::Object* chosen = g.g_ufo ? g.g_ufo.get() : g.g_boom.get();
        if (auto* pan = chosen ? chosen->get_component<c_game_8_city_pan>() : nullptr)
            b.chosen = pan->in_idx;
        for (int i = 0; i < games::city::kSquares; ++i) {
            c_game_8_city_pan& p = square(i);
            b.owners.push_back(p.in_owner);
            int built = 0;
            for (int k = 0; k < 4; ++k)
                built |= p.bo_building[static_cast<std::size_t>(k)] ? 1 << k : 0;
            b.levels.push_back(built);
            b.booms.push_back(p.in_boom);
        }
        for (int s = 0; s < g.entry; ++s) {
            b.cash.push_back(g.panel(s)->in_money);
            b.live.push_back(g.panel(s)->bo_live);
            b.at.push_back(location(s));
            for (int card : g.panel(s)->in_goldens)
                b.held.push_back(card);
        }
        b.deck = data().inds;
        b.dice = static_cast<bool>(g.g_dices[0]);
        b.dialog = g.g_info && g.g_info->active_self() && g.g_info0->active_self() &&
                   message("bu_ok")->transform().local_scale().x != 0;
        return b;
    }
    /// Nothing is left to settle: no walk, no card opening, no countdown, no rolling dice.
    static bool at_rest(const Board& b) {
        static const std::vector<std::string> settling = {
            "all_ready",  "start", "show_money", "move_mal",          "golden_show",
            "move_paper", "next",  "ufo_ready",  "desert_dice_check", "lotto_dice_check"};
        if (std::find(settling.begin(), settling.end(), b.phase) != settling.end()) return false;
        return !(b.dice && games::city::is_dice_phase(b.phase));
    }

    // A player's hands: each queues input for the next frame and does not step.
    engine::Object* message(const std::string& child) {
        return scene().find("Canvas/g_info/g_info0/" + child);
    }
    engine::Object* city(const std::string& child) {
        return scene().find("Canvas/g_info/g_info1/" + child);
    }
    void ok() { click_widget(message("bu_ok")); }
    void no() { click_widget(message("bu_no")); }
    void level(int k) { click_widget(city("bu_" + std::to_string(k))); }
    void city_ok() { click_widget(city("bu_ok")); }
    void card() { click_widget(scene().find("Canvas/g_golden/im_golden")); }
    void card_ok() { click_widget(scene().find("Canvas/g_golden/bu_ok")); }
    void held_card(int seat, int slot) {
        click_widget(
            scene().find("Canvas/g_" + std::to_string(seat) + "/im_golden" + std::to_string(slot)));
    }
    void tap_square(int i) { device().input().click(square_point(i)); }
    /// The screen point of a square: on its name near the board's edge, where no piece stands.
    glm::vec2 square_point(int i) {
        const engine::Transform& t = game().g_pans[static_cast<std::size_t>(i)]->transform();
        return game().f_screen_of(t.transform_point({0, 0, 0.28f}));
    }
    void press_dice_area() { pointer(engine::InputEvent::Type::MouseDown); }
    void release_dice_area() { pointer(engine::InputEvent::Type::MouseUp); }
    void type(char key) { device().input().type_text(std::string(1, key)); }
    void send(const std::string& text) { cn().F_press_send_data(text); }
    /// Whether the seat holds the card in a slot; the slot, or -1.
    int slot_of(int seat, int card) {
        const auto& held = game().panel(seat)->in_goldens;
        for (int k = 0; k < 3; ++k)
            if (held[static_cast<std::size_t>(k)] == card) return k;
        return -1;
    }

    /// How many messages with the key this device has received (they are all logged).
    int received(const std::string& key) {
        int n = 0;
        for (const auto& line : device().log().recent())
            if (line.find("이 보낸 " + key + ":") != std::string::npos) ++n;
        return n;
    }

  private:
    void pointer(engine::InputEvent::Type type) {
        device().input().push({type, engine::Key::None, 0, 0, game().f_screen_centre(), {}});
    }
};

/// Two city players on one service, and what a player does in each phase.
class Table : public net_testing::Table<Player> {
  public:
    using net_testing::Table<Player>::Table;

    /// Both devices open the game; the host's deck is stacked before play begins (the host
    /// sends it at the start); then both are at rest at the first throw.
    void start_with_deck(const std::vector<int>& deck) {
        a().open();
        b().open();
        step(2);
        for (Player* p : {&a(), &b()})
            p->data().inds = deck;
        ASSERT_TRUE(step_until([&] { return a().playing() && b().playing(); }, 6000))
            << "A: " << a().waiting_text() << " / B: " << b().waiting_text();
        ASSERT_TRUE(step_until([&] { return settled(); })) << warnings();
    }
    /// The device of a seat.
    Player& seat(int s) { return a().seat() == s ? a() : b(); }

    /// The player on turn types keys, one a frame, both devices stepping.
    void type(const std::string& keys) {
        for (char k : keys) {
            on_turn().type(k);
            step(1);
        }
    }
    /// The player on turn presses the dice area until the force circle has grown a while and
    /// lets go; then, with a walk given, forces it with the digits and "e" while the dice roll.
    void throw_dice(int walk = -1) {
        act([&](Player& p) {
            p.press_dice_area();
            ASSERT_TRUE(step_until([&] { return static_cast<bool>(p.game().g_circle); }))
                << "no force circle" << warnings();
            step(12);
            p.release_dice_area();
            if (walk < 0) return;
            ASSERT_TRUE(step_until([&] { return static_cast<bool>(p.game().g_dices[0]); }))
                << "no dice" << warnings();
            char digits[3];
            std::snprintf(digits, sizeof digits, "%02d", walk);
            type(std::string(digits) + "e");
        });
    }
    /// The player on turn throws, walks the squares to the target (a whole lap for its own
    /// square) and answers the result.
    void walk_to(int target) {
        Player& p = on_turn();
        const int from = p.location(p.game().turn);
        const int n = (target - from + 28) % 28;
        throw_dice(n == 0 ? 28 : n);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_EQ(a().phase(), "show_dice");
        act([](Player& q) { q.ok(); });
    }
    /// Buys every level of the city the player on turn stands on that it can pay for.
    void buy_all() {
        Player& p = on_turn();
        c_game_8_city& g = p.game();
        c_game_8_city_pan* pan = g.c_pan.get();
        ASSERT_TRUE(pan);
        for (int k = 1; k <= 3; ++k) {
            const money more = games::city::level_price(pan->pro, k) +
                               (g.in_price == 0 ? games::city::level_price(pan->pro, 0) : 0);
            if (pan->bo_building[static_cast<std::size_t>(k)] ||
                !games::city::can_afford(g.panel(g.turn)->in_money, g.in_price + more))
                continue;
            act([k](Player& q) { q.level(k); });
            if (::testing::Test::HasFatalFailure()) return;
        }
        if (g.in_price > 0 && !games::city::can_afford(g.panel(g.turn)->in_money, g.in_price))
            act([](Player& q) { q.level(0); });
        if (::testing::Test::HasFatalFailure()) return;
        act([](Player& q) { q.city_ok(); });
    }
    /// Passes on the city the player on turn stands on: the land offered is let go.
    void pass() {
        if (on_turn().game().in_price != 0) act([](Player& q) { q.level(0); });
        if (::testing::Test::HasFatalFailure()) return;
        act([](Player& q) { q.city_ok(); });
    }
    /// The toll, with the free pass when the player on turn holds one.
    void pay_toll() {
        Player& p = on_turn();
        const int seat = p.game().turn;
        if (const int slot = p.slot_of(seat, 0); slot >= 0) {
            act([&](Player& q) { q.held_card(seat, slot); });
            if (::testing::Test::HasFatalFailure()) return;
            ASSERT_EQ(a().phase(), "use_dc_ready_0");
            act([](Player& q) { q.ok(); });
            if (::testing::Test::HasFatalFailure()) return;
            ASSERT_EQ(a().phase(), "use_dc_ok");
        }
        act([](Player& q) { q.city_ok(); });
    }
    /// Chooses a square when asked (an event's host, a UFO's destination) and confirms it.
    void choose_square(int i) {
        act([i](Player& q) { q.tap_square(i); });
        if (::testing::Test::HasFatalFailure()) return;
        act([](Player& q) { q.ok(); });
    }

    /// One decision of the player on turn in the phase both devices show, the walks and the
    /// cities left to the callbacks; false when the phase asks for none.
    struct Policy {
        std::function<int()> walk_to;  // the square to walk to in "dice"
        std::function<void()> city;    // on a free or own city in "check_pan"
        std::function<int()> square;   // an event's host or a UFO's destination
    };
    bool play_one(const Policy& policy) {
        const Board b = a().board();
        const std::string& ph = b.phase;
        if (ph == "dice") {
            walk_to(policy.walk_to());
        } else if (ph == "dice_bonus" || ph == "lotto_dice" || ph == "desert_dice") {
            throw_dice();
        } else if (ph == "check_pan" && b.st_pantype == "buy") {
            policy.city();
        } else if (ph == "toll_ready" || ph == "use_dc_ok") {
            pay_toll();
        } else if (ph == "golden_hiden") {
            act([](Player& q) { q.card(); });
        } else if (ph == "golden_text") {
            act([](Player& q) { q.card_ok(); });
        } else if ((ph == "select_boom" || ph == "ufo_select") && b.chosen < 0) {
            choose_square(policy.square());
        } else if (ph == "lotto") {
            act([](Player& q) { q.no(); });  // takes the prize
        } else if (b.dialog) {
            act([](Player& q) { q.ok(); });
        } else {
            return false;
        }
        return true;
    }
};

}  // namespace city_net_testing
