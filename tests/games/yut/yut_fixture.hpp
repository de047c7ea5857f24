#pragma once
// A yut game on the app's own headless device, played through clicks on the info box, the
// panels, the result slots and the board pieces, with results forced by the developer keys.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/input.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "games/board/yut/c_game_9_yut.hpp"
#include "tests/support/game_scene.hpp"
#include "tests/support/widget_click.hpp"

namespace yut_testing {

using games::yut::c_game_9_yut;
using games::yut::yut_mal;

class YutTest : public testing_support::GameSceneTest {
  protected:
    /// Opens scene "9" for a number of players.
    void start(int players = 2, std::uint64_t seed = 1) { open_game("9", players, seed); }
    c_game_9_yut& game() { return *scene().find("Canvas")->get_component<c_game_9_yut>(); }
    const std::string& phase() { return game().phase; }
    yut_mal& mal(int seat, int k) {
        return game()
            .yut_players.at(static_cast<std::size_t>(seat))
            .mals.at(static_cast<std::size_t>(k));
    }

    /// Clicks a screen point and lets the press and the release be handled.
    void click_at(glm::vec2 at) {
        device().input().click(at);
        step(3);
    }
    /// Clicks a widget in the middle, checking that nothing covers it there.
    void click_widget(engine::Object* o) {
        testing_support::click_uncovered(device(), o);
        step(3);
    }
    /// The info box's OK.
    void ok() { click_widget(scene().find("Canvas/im_info/Button")); }
    std::string info_text() {
        return scene().find("Canvas/im_info/Text")->get_component<engine::ui::Text>()->text;
    }
    /// Forces the next result as the developer keys do ("6" is back-do).
    void force(int result) {
        device().input().type_text(result == -1 ? "6" : std::to_string(result));
        step();
    }
    /// The screen point of a world point seen by the main camera.
    glm::vec2 screen_of(glm::vec3 world) {
        auto* cam = engine::Camera::main(scene());
        return glm::vec2(cam->world_to_screen_point(world, device().screen_size()));
    }
    /// Touches a piece: its panel object while in the panel, else its board piece.
    void touch_piece(int seat, int k) {
        yut_mal& m = mal(seat, k);
        ASSERT_TRUE(m.root) << "piece " << k << " of seat " << seat << " is home";
        if (m.ui) {
            click_widget(m.g_ui.get());
        } else {
            click_at(screen_of(m.root->transform().position()));
        }
    }
    engine::Object* result_panel(int seat) {
        return scene().find("Canvas/score_pan" + std::to_string(seat < 2 ? 0 : 1));
    }
    void touch_slot(int slot) {
        click_widget(result_panel(game().turn)->find_child(std::to_string(slot)));
    }
    std::string slot_sprite(int slot) {
        return result_panel(game().turn)
            ->find_child(std::to_string(slot))
            ->get_component<engine::ui::Image>()
            ->sprite_name();
    }
    /// Steps until the walk has ended (at most 20 s).
    void finish_walk() {
        for (int i = 0; i < 1200 && phase() == "move_mal"; ++i)
            step();
        ASSERT_NE(phase(), "move_mal") << "the walk does not end";
    }
    /// One result thrown (forced) and spent on a piece, from "throw" to the end of the walk.
    void play(int result, int k) {
        ASSERT_EQ(phase(), "throw");
        force(result);
        ASSERT_EQ(phase(), "info_mal");
        ok();
        move(k, 0);
    }
    /// Chooses piece k and spends the result in a slot, then walks.
    void move(int k, int slot) {
        ASSERT_TRUE(phase() == "select_mal" || phase() == "select_score") << phase();
        touch_piece(game().turn, k);
        ASSERT_EQ(phase(), "select_score");
        touch_slot(slot);
        finish_walk();
    }
    /// Passes the turn message (and any message) until a throw is due.
    void to_throw() {
        for (int i = 0; i < 4 && phase() != "throw"; ++i)
            ok();
        ASSERT_EQ(phase(), "throw");
    }
    int station(int seat, int k) { return mal(seat, k).station(); }
    /// Passes turns with the developer key until the seat is on turn, then takes its message.
    void turn_to(int seat) {
        for (int i = 0; i < 4 && game().turn != seat; ++i) {
            device().input().type_text("e");
            step();
        }
        ASSERT_EQ(game().turn, seat);
        to_throw();
    }
    /// Enters piece k of the seat with a result, then gives the turn back to seat `next`.
    void enter(int seat, int k, int result, int next) {
        turn_to(seat);
        play(result, k);
        turn_to(next);
    }
    /// Puts a piece that is on the board at an index of a course, on its station.
    void place(int seat, int k, const games::yut::Course& c, int index) {
        yut_mal& m = mal(seat, k);
        ASSERT_FALSE(m.ui);
        m.course = c;
        m.in_course_current = index;
        m.root->transform().set_position(
            game().station_position(c->at(static_cast<std::size_t>(index))));
    }

    /// Plays on until a winner: each seat throws its own fixed result and moves its first
    /// piece that is neither home nor carried.
    void play_to_the_end(const std::vector<int>& result_by_seat) {
        for (int i = 0; i < 3000 && phase() != "info_victory"; ++i) {
            const std::string ph = phase();
            if (ph.rfind("info", 0) == 0 || ph == "-1") {
                ok();
            } else if (ph == "throw") {
                force(result_by_seat.at(static_cast<std::size_t>(game().turn)));
            } else if (ph == "select_mal") {
                int k = 0;
                while (k < 4 && (mal(game().turn, k).home() || mal(game().turn, k).parent))
                    ++k;
                ASSERT_LT(k, 4) << "nothing to move";
                move(k, 0);
            } else {
                FAIL() << "stuck in phase " << ph;
            }
        }
    }
};

}  // namespace yut_testing
