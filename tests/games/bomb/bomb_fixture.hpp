#pragma once
// The password bomb on the app's own headless device, played through the pads' buttons.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/device.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/bomb/c_game_7_bomb.hpp"
#include "network/game/end_display.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "tests/support/game_scene.hpp"
#include "tests/support/widget_click.hpp"

namespace bomb_testing {

using games::bomb::c_game_7_bomb;
using games::bomb::c_game_7_bomb_g;

/// What a player sees of the pads on one device, and their hands there.
class Pads {
  public:
    virtual ~Pads() = default;
    virtual engine::Device& device() = 0;
    virtual void step(int n = 1) = 0;

    engine::Scene& scene() { return device().scene(); }
    c_game_7_bomb& game() { return *scene().find("Canvas")->get_component<c_game_7_bomb>(); }
    /// The pad of a seat, or nullptr once its bomb went off.
    c_game_7_bomb_g* pad(int seat) {
        auto& pads = game().c_gs;
        return seat >= 0 && seat < static_cast<int>(pads.size())
                   ? pads[static_cast<std::size_t>(seat)].get()
                   : nullptr;
    }
    int slot(int seat) { return pad(seat)->in_current_slot; }
    /// The digit the seat must find next.
    int code(int seat) { return pad(seat)->in_codes.at(static_cast<std::size_t>(slot(seat))); }
    /// What a slot shows ("?" or a value).
    std::string shown(int seat, int k) { return pad(seat)->f_num(k)->text; }
    std::string shown(int seat) { return shown(seat, slot(seat)); }
    bool black(int seat, int k) { return c_game_7_bomb::f_black(*pad(seat)->f_num(k)); }
    /// The hint texts shown.
    int hints_shown() {
        int n = 0;
        for (auto& t : game().g_hints)
            if (t && t->object().active_self()) ++n;
        return n;
    }
    bool dealt() { return game().f_dealt(); }
    /// The end's banner line while it shows, else empty.
    std::string banner() {
        auto* end = scene().find_object_of_type<network::c_game_end>();
        return end ? end->f_shown() : std::string();
    }
    bool return_shown() {
        engine::Object* b = scene().find("bu_returnmenu");
        return b && b->active_in_hierarchy();
    }

    // Hands: each queues a press for the next frame and steps it through.
    void press(engine::Object* o) {
        testing_support::click_uncovered(device(), o);
        step(2);
    }
    void up(int seat) { press(pad(seat)->f_button(slot(seat), true)); }
    void down(int seat) { press(pad(seat)->f_button(slot(seat), false)); }
    void ok(int seat) { press(pad(seat)->object().find_child("bu_ok")); }
    /// Dials the seat's current slot to a value the shortest way, as a player would.
    void dial(int seat, int value) {
        if (shown(seat) == "?") up(seat);
        for (int guard = 0; guard < 13 && shown(seat) != std::to_string(value); ++guard) {
            const int now = std::stoi(shown(seat));
            const int ups = ((value - now) % 13 + 13) % 13;
            if (ups <= 6) {
                up(seat);
            } else {
                down(seat);
            }
            if (::testing::Test::HasFatalFailure()) return;
        }
        ASSERT_EQ(shown(seat), std::to_string(value));
    }
    /// The seat on turn finds its next digit.
    void find_digit() {
        const int seat = game().turn;
        dial(seat, code(seat));
        ok(seat);
    }
    /// The seat on turn confirms a wrong digit.
    void miss() {
        const int seat = game().turn;
        dial(seat, (code(seat) + 1) % 13);
        ok(seat);
    }

    bool step_until(const std::function<bool()>& done, int frames = 1200) {
        for (int i = 0; i < frames && !done(); ++i)
            step();
        return done();
    }
};

/// One device playing a local game.
class BombTest : public testing_support::GameSceneTest, public Pads {
  protected:
    /// Opens the scene and waits for the deal.
    void start(int players = 2, std::uint64_t seed = 1) {
        open_game("7", players, seed);
        ASSERT_TRUE(step_until([&] { return dealt(); })) << "no deal";
    }
    engine::Device& device() override { return GameSceneTest::device(); }
    engine::Scene& scene() { return GameSceneTest::scene(); }
    void step(int n = 1) override { GameSceneTest::step(n); }
};

}  // namespace bomb_testing
