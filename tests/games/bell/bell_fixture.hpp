#pragma once
// A dice bell game on the app's own headless device, played through clicks on the seats' decks
// and bells as the players at the table make them.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/catalog.hpp"
#include "app/runtime.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/input.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/bell/bell_rules.hpp"
#include "games/cards/bell/c_game_3_bell.hpp"
#include "network/game/end_display.hpp"
#include "tests/support/temp_dir.hpp"

namespace bell_testing {

using games::bell::c_game_3_bell;
using games::bell::c_game_3_bell_card;

/// Frames that let any ring, flight, layout and roll settle.
inline constexpr int kSettleFrames = 600;

class BellTest : public ::testing::Test {
  protected:
    /// Opens scene "3" for a number of players and waits for the first turn.
    void start(int players = 2, std::uint64_t seed = 1) {
        app::RuntimeOptions o;
        o.data_dir = dir_.path();
        o.echo_log = false;
        o.seed = seed;
        device_ = app::make_device(o, app::game_catalog());
        device_->settings().set_string("lang", "English");
        device_->settings().set_int("player", players);
        device_->open_scene("3");
        settle();
    }
    void TearDown() override { device_.reset(); }

    engine::Device& device() { return *device_; }
    engine::Scene& scene() { return device_->scene(); }
    void step(int n = 1) { device_->run_frames(n); }
    c_game_3_bell& game() { return *scene().find("Main Camera")->get_component<c_game_3_bell>(); }
    const std::string& phase() { return game().phase; }
    bool on_turn() { return phase().rfind("player", 0) == 0; }

    /// Steps until a seat is on turn or the game has ended.
    void settle() {
        for (int i = 0; i < kSettleFrames && !on_turn() && phase() != "end"; ++i)
            step();
        ASSERT_TRUE(on_turn() || phase() == "end") << "stuck in phase " << phase();
    }
    /// Clicks the screen point where the scene object shows.
    void tap(const std::string& name) {
        engine::Object* o = scene().find(name);
        ASSERT_NE(o, nullptr) << name;
        auto* cam = engine::Camera::main(scene());
        glm::vec2 at(cam->world_to_screen_point(o->transform().position(), device().screen_size()));
        device().input().click(at);
        step(3);
    }
    /// The line of the frame's end banner while it shows.
    std::string end_banner() {
        auto* end = scene().find_object_of_type<network::c_game_end>();
        return end ? end->f_shown() : std::string();
    }
    /// The seat on turn turns its card.
    void turn_card() { tap("p_deck_player" + std::to_string(game().turn)); }
    void ring(int seat) { tap("bell_player" + std::to_string(seat)); }

    /// The top card of a seat's deck becomes one of the kind and value (swapped with a card
    /// of that name further down), so that a test knows what the next turn shows.
    void put_on_top(int seat, int kind, int value) {
        auto& deck = game().g_decks.at(static_cast<std::size_t>(seat));
        const std::string name = games::bell::card_name(kind, value - 1);
        for (auto& c : game().g_decks)
            for (auto& card : c)
                if (card->name() == name) {
                    std::swap(card, deck.back());
                    return;
                }
        FAIL() << "no card " << name;
    }
    /// Leaves a seat n cards (the others are taken off the table).
    void keep_cards(int seat, int n) {
        auto& deck = game().g_decks.at(static_cast<std::size_t>(seat));
        while (static_cast<int>(deck.size()) > n) {
            scene().destroy(*deck.front());
            deck.erase(deck.begin());
        }
    }
    /// Sets the die (what the roll would have shown).
    void set_die(int face) { game().F_set_dice(face - 1); }
    std::string label(int seat) { return game().te_exs.at(static_cast<std::size_t>(seat))->text; }

    /// Plays on until a winner: the seat on turn rings its own bell when the table is right,
    /// else turns its card.
    void play_to_the_end() {
        for (int i = 0; i < 2000 && phase() != "end"; ++i) {
            ASSERT_TRUE(on_turn()) << phase();
            const int seat = game().turn;
            if (game().F_check_card()) {
                ring(seat);
            } else {
                turn_card();
            }
            settle();
        }
        ASSERT_EQ(phase(), "end");
    }

    testing_support::TempDir dir_;
    std::unique_ptr<engine::Device> device_;
};

}  // namespace bell_testing
