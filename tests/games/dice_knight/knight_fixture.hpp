#pragma once
// A dice knight game on the app's own headless device, played through the start options, the
// intro, the info box, the die pad, the card, the fight buttons, the result and the shop, with
// the game's developer keys where a test needs a square, a card or a knight's state.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/input.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "games/board/dice_knight/c_game_18_diceknight.hpp"
#include "games/board/dice_knight/c_game_18_pan.hpp"
#include "games/board/dice_knight/c_game_18_player.hpp"
#include "tests/support/game_scene.hpp"
#include "tests/support/widget_click.hpp"

namespace knight_testing {

using games::dice_knight::c_game_18_diceknight;
using games::dice_knight::c_game_18_pan;
using games::dice_knight::c_game_18_player;

class KnightTest : public testing_support::GameSceneTest {
  protected:
    /// Opens scene "18" and leaves it at the start options.
    void open(int players = 2, std::uint64_t seed = 1) { open_game("18", players, seed); }
    /// Opens the scene, starts, skips the intro: the first turn's prompt is up.
    void start(int players = 2, std::uint64_t seed = 1) {
        open(players, seed);
        click_widget(scene().find("Canvas/g_start_option/bu_start"));
        click_widget(scene().find("Canvas/g_intro/Button"));
        click_widget(scene().find("Canvas/g_intro/Button"));
        ASSERT_EQ(phase(), "TurnChange");
    }
    c_game_18_diceknight& game() {
        return *scene().find("Canvas")->get_component<c_game_18_diceknight>();
    }
    const std::string& phase() { return game().phase; }
    c_game_18_player& knight(int seat) {
        return *game().players.at(static_cast<std::size_t>(seat));
    }
    c_game_18_player& current() { return knight(game().turn); }
    c_game_18_pan& square(int k) { return game().pan_at(k); }

    void click_widget(engine::Object* o) {
        testing_support::click_uncovered(device(), o);
        step(3);
    }
    engine::Object* find(const std::string& path) {
        return game().object().find_child("g_rot/" + path);
    }
    void ok() { click_widget(find("g_info/bu_ok")); }
    void no() { click_widget(find("g_info/bu_no")); }
    std::string info_title() { return game().g_info_title->text; }
    std::string info_body() { return game().g_info_te->text; }
    void type(const std::string& keys) {
        for (char k : keys) {
            device().input().type_text(std::string(1, k));
            step();
        }
    }
    /// Steps until the phase differs from the one given (at most 30 s of frames).
    void step_while(const std::string& ph) {
        for (int i = 0; i < 1800 && phase() == ph; ++i)
            step();
        ASSERT_NE(phase(), ph) << "stuck in " << ph;
    }
    void step_until(const std::string& ph, int frames = 1800) {
        for (int i = 0; i < frames && phase() != ph; ++i)
            step();
        ASSERT_EQ(phase(), ph);
    }
    /// Holds the die pad for some frames and lets go; the die is read once it rests.
    void throw_die(int held_frames = 30) {
        ASSERT_EQ(phase(), "RollingDice");
        engine::Object* pad = find("g_touch");
        ASSERT_TRUE(pad->active_in_hierarchy());
        const glm::vec2 at =
            pad->get_component<engine::ui::RectTransform>()->screen_position() - glm::vec2(0, 200);
        engine::InputEvent down;
        down.type = engine::InputEvent::Type::MouseDown;
        down.position = at;
        device().input().push(down);
        step(held_frames);
        engine::InputEvent up;
        up.type = engine::InputEvent::Type::MouseUp;
        up.position = at;
        device().input().push(up);
        step(2);
        step_until("CheckDice");
    }
    /// Flies the current knight to a square with the developer keys and waits for the landing.
    void fly_to(int k) {
        type((k < 10 ? "0" : "") + std::to_string(k) + "d");
        for (int i = 0; i < 600 && current().current_pan != k; ++i)
            step();
        ASSERT_EQ(current().current_pan, k);
        step(60);
    }
    /// The fight buttons: presses the one whose ring is lit until the fight has ended.
    void fight_with_rings(int most_frames = 6000) {
        for (int i = 0; i < most_frames && phase() != "FightEnd" && phase() != "GameEnd" &&
                        phase() != "PressFightResult";
             ++i) {
            if (phase() == "0" || phase().size() == 2) {
                for (int n = 0; n < 3; ++n) {
                    engine::Object* b = find("g_fight_button/" + std::to_string(n));
                    engine::Object* ring = b ? b->find_child("ring") : nullptr;
                    if (b && b->active_in_hierarchy() && ring && ring->active_self()) {
                        click_widget(b);
                        break;
                    }
                }
            }
            step(4);
        }
    }
    /// Confirms the fight result once it is shown, and waits for the next turn.
    void take_result() {
        engine::Object* result = find("g_fight_result");
        for (int i = 0; i < 600 && !result->active_self(); ++i)
            step();
        ASSERT_TRUE(result->active_self());
        step(40);
        click_widget(find("g_fight_result/bu_ok"));
        step_until("TurnChange", 3000);
    }
};

}  // namespace knight_testing
