#pragma once
// A city-trading game on the app's own headless device, played through clicks on the
// options, the dialogs, the card and the panels, throws on the dice area, and walks set by
// the typed developer digits once a throw has been read.
#include <map>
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
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "games/board/city/c_game_8_city.hpp"
#include "games/board/city/c_game_8_city_g.hpp"
#include "games/board/city/c_game_8_city_pan.hpp"
#include "tests/support/game_scene.hpp"
#include "tests/support/widget_click.hpp"

namespace city_testing {

using games::city::c_game_8_city;
using games::city::c_game_8_city_g;
using games::city::c_game_8_city_pan;
using games::city::money;

class CityTest : public testing_support::GameSceneTest {
  protected:
    /// Opens scene "8" for a number of players, with stored options ("city0" .. "city4").
    void start(int players = 2, std::uint64_t seed = 1, std::map<std::string, int> stored = {}) {
        open_game("8", players, seed);
        if (stored.empty()) return;
        for (auto& [key, value] : stored)
            device().settings().set_int(key, value);
        device().open_scene("8");
        step();
    }
    /// Starts the game from the options and waits for the first throw.
    void begin() {
        click_widget(scene().find("Canvas/g_option/bu_s_start"));
        wait_for("dice", 400);
    }
    c_game_8_city& game() { return *scene().find("Canvas")->get_component<c_game_8_city>(); }
    const std::string& phase() { return game().phase; }
    c_game_8_city_g& panel(int seat) { return *game().panel(seat); }
    c_game_8_city_pan& square(int i) { return *game().square(i); }
    money cash(int seat) { return panel(seat).in_money; }
    int turn() { return game().turn; }

    void click_widget(engine::Object* o) {
        testing_support::click_uncovered(device(), o);
        step(3);
    }
    void click_at(glm::vec2 at) {
        device().input().click(at);
        step(3);
    }
    engine::Object* message(const std::string& child) {
        return scene().find("Canvas/g_info/g_info0/" + child);
    }
    engine::Object* city(const std::string& child) {
        return scene().find("Canvas/g_info/g_info1/" + child);
    }
    std::string text(engine::Object* o) {
        if (!o) return "(hidden)";
        engine::Object* inner = o ? o->find_child("Text") : nullptr;
        return (inner ? inner : o)->get_component<engine::ui::Text>()->text;
    }
    std::string info() { return text(message("te_info")); }
    std::string title() { return text(message("te_title")); }
    void ok() { click_widget(message("bu_ok")); }
    void no() { click_widget(message("bu_no")); }
    /// A level button of the city dialog, and its OK (buy, pass or pay).
    void level(int k) { click_widget(city("bu_" + std::to_string(k))); }
    void city_ok() { click_widget(city("bu_ok")); }
    bool level_selected(int k) {
        return city("im_" + std::to_string(k))->get_component<engine::ui::Image>()->color.w == 1;
    }
    void type(const std::string& keys) {
        for (char k : keys) {
            device().input().type_text(std::string(1, k));
            step();
        }
    }
    /// Steps until the phase is reached, at most the frames given.
    void wait_for(const std::string& ph, int frames = 1200) {
        for (int i = 0; i < frames && phase() != ph; ++i)
            step();
        ASSERT_EQ(phase(), ph);
    }
    /// Steps while the phase lasts, at most the frames given.
    void wait_out(const std::string& ph, int frames = 1200) {
        for (int i = 0; i < frames && phase() == ph; ++i)
            step();
        ASSERT_NE(phase(), ph) << "stuck in " << ph;
    }
    glm::vec2 centre() {
        const glm::ivec2 s = device().screen_size();
        return {s.x / 2.0f, s.y / 2.0f};
    }
    /// Presses the dice area for some frames, lets go and waits until the dice rest.
    void throw_dice(int hold = 20) {
        engine::Input& in = device().input();
        in.push({engine::InputEvent::Type::MouseDown, engine::Key::None, 0, 0, centre(), ""});
        step(hold);
        in.push({engine::InputEvent::Type::MouseUp, engine::Key::None, 0, 0, centre(), ""});
        step(2);
        const std::string thrown = phase();
        wait_out(thrown, 1200);
    }
    /// A throw, then a walk of n squares forced with the digits, up to where it stops. A
    /// double thrown here is dropped: the forced walks play the turns in seat order.
    void walk(int n) {
        ASSERT_EQ(phase(), "dice");
        throw_dice();
        ASSERT_EQ(phase(), "show_dice");
        game().bo_double = false;
        type(std::to_string(n));
        ok();
        wait_out("move_mal");
    }
    /// Walks the player on turn to a square, from where it stands.
    void walk_to(int square_number) {
        const int at = game().in_location[static_cast<std::size_t>(turn())];
        walk((square_number - at + 28) % 28);
    }
    /// The screen point of a square.
    glm::vec2 square_point(int i) {
        // On the name near the board's edge, where no piece stands.
        const engine::Transform& t = game().g_pans[static_cast<std::size_t>(i)]->transform();
        return game().f_screen_of(t.transform_point({0, 0, 0.28f}));
    }
    /// Passes turns (without moving) until the seat is on turn.
    void pass_to(int seat) {
        for (int i = 0; i < 4 && turn() != seat; ++i) {
            game().f_press_cheat0();
            step();
        }
        ASSERT_EQ(turn(), seat);
    }
};

}  // namespace city_testing
