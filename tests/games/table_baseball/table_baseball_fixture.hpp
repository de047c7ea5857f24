#pragma once
// Table baseball on the app's own headless device, played through touches and the mouse on the
// two halves of the screen; rule cases drop the live ball into a named zone of the field.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/input.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/time.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/puzzle/table_baseball/play2_play.hpp"
#include "games/puzzle/table_baseball/text_print.hpp"
#include "tests/support/game_scene.hpp"

namespace table_baseball_testing {

using games::table_baseball::play2_play;
using games::table_baseball::text_print;

inline constexpr int kSecond = 60;
/// Points on each half of the 1280 x 720 screen, beside the field.
inline constexpr glm::vec2 kLower{1000, 200}, kUpper{1000, 560};

class TableBaseballTest : public testing_support::GameSceneTest {
  protected:
    void SetUp() override { open(2); }
    void open(int players, std::uint64_t seed = 1, const std::string& device = "English",
              const std::string& lang = "English") {
        device_language_ = device;
        open_game("13", players, seed, lang);
    }

    engine::Settings& settings() { return device().settings(); }
    std::string settings_string(const std::string& key) { return settings().get_string(key); }
    engine::Clock& time() { return device().time(); }

    play2_play& game() { return *scene().find("Main Camera")->get_component<play2_play>(); }
    engine::Object& ball() { return *game().ball; }
    engine::Rigidbody& ball_body() { return *ball().get_component<engine::Rigidbody>(); }
    glm::vec3 ball_at() { return ball().transform().position(); }

    /// The live ball dropped into a zone (its name or a path), as if it had rolled there;
    /// with hit set the bat has touched it first.
    void into(const std::string& zone, bool hit = false) {
        engine::Object* z = scene().find(zone);
        ASSERT_NE(z, nullptr) << zone;
        if (hit) game().bathit = true;
        engine::Object* b = game().ball.get();
        ASSERT_NE(b, nullptr);
        b->transform().set_position(z->transform().position());
        ball_body().set_velocity(glm::vec3(0));
        step(2);
    }
    /// A swing and a miss: the batter has swung at the pitch.
    void swung() { game().batswing = true; }
    /// Three strikes, as a strike-out of the batter at the plate.
    void strike_out() {
        for (int i = 0; i < 3; ++i)
            into("strike");
    }
    /// Three outs of the batting side.
    void three_outs() {
        for (int i = 0; i < 3; ++i)
            into("out_left_center", true);
    }

    // Pointers: touches by id, and the mouse.
    void touch(engine::InputEvent::Type type, int id, glm::vec2 at) {
        device().input().push({type, engine::Key::None, 0, id, at, {}});
    }
    void touch_down(int id, glm::vec2 at) { touch(engine::InputEvent::Type::TouchDown, id, at); }
    void touch_move(int id, glm::vec2 at) { touch(engine::InputEvent::Type::TouchMove, id, at); }
    void touch_up(int id, glm::vec2 at) { touch(engine::InputEvent::Type::TouchUp, id, at); }
    /// A finger pressed at from, drawn to to in a few frames and lifted there.
    void pull(int id, glm::vec2 from, glm::vec2 to) {
        touch_down(id, from);
        step();
        for (int k = 1; k <= 4; ++k) {
            touch_move(id, from + (to - from) * (static_cast<float>(k) / 4));
            step();
        }
        touch_up(id, to);
        step();
    }
    void mouse(engine::InputEvent::Type type, glm::vec2 at) {
        device().input().push({type, engine::Key::None, 0, 0, at, {}});
    }
    void type(const std::string& text) {
        device().input().type_text(text);
        step();
    }

    bool until(const std::function<bool()>& done, int frames = 5 * kSecond) {
        for (int i = 0; i < frames && !done(); ++i)
            step();
        return done();
    }
    /// Steps until the ball of this pitch has been replaced by the next one.
    bool until_next_ball(int frames = 12 * kSecond) {
        const engine::Object* now = game().ball.get();
        return until([&] { return game().ball.get() != now; }, frames);
    }

    std::string line(int player) {
        auto& t = player == 1 ? game().c_text->text_1p : game().c_text->text_2p;
        return t->text;
    }
    std::string batter_line(int player) {
        auto& t = player == 1 ? game().c_batter_text->text_1p : game().c_batter_text->text_2p;
        return t->text;
    }
    glm::vec4 line_colour(int player) {
        auto& t = player == 1 ? game().c_text->text_1p : game().c_text->text_2p;
        return t->color;
    }
    bool lamp_on(const play2_play::ImageRef& lamp) { return lamp->color.x > 0.8f; }
    /// How many lamps of a row show on each half, checking both halves agree.
    int lit(const char* row) {
        int counts[2] = {0, 0};
        const play2_play::Lamps* halves[2] = {&game().r1, &game().r2};
        for (int k = 0; k < 2; ++k) {
            const auto& l = *halves[k];
            const std::string r = row;
            if (r == "strike")
                for (auto& x : l.strike)
                    counts[k] += lamp_on(x);
            if (r == "ball")
                for (auto& x : l.ball)
                    counts[k] += lamp_on(x);
            if (r == "out")
                for (auto& x : l.out)
                    counts[k] += lamp_on(x);
        }
        EXPECT_EQ(counts[0], counts[1]) << row;
        return counts[0];
    }
    std::array<int, 3> bases() { return {game().runner[0], game().runner[1], game().runner[2]}; }
    void set_bases(std::array<int, 3> b) {
        for (int i = 0; i < 3; ++i)
            game().runner[static_cast<std::size_t>(i)] = b[static_cast<std::size_t>(i)];
        game().showrunner();
    }
    bool return_shown() {
        engine::Object* b = scene().find("bu_returnmenu");
        return b && b->active_in_hierarchy();
    }
};

}  // namespace table_baseball_testing
