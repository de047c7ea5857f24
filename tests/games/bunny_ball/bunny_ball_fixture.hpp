#pragma once
// Bunny ball on the app's own headless device, played through taps on the balls and rabbits,
// clicks on the players' buttons and typed keys.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/input.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/text.hpp"
#include "games/puzzle/bunny_ball/c_game_15_rabbitball.hpp"
#include "games/puzzle/bunny_ball/c_game_15_rabbitball_coll.hpp"
#include "tests/support/game_scene.hpp"
#include "tests/support/widget_click.hpp"

namespace bunny_ball_testing {

using games::bunny_ball::c_game_15_rabbitball;
using games::bunny_ball::c_game_15_rabbitball_coll;

/// Frames of one second.
inline constexpr int kSecond = 60;

class BunnyBallTest : public testing_support::GameSceneTest {
  protected:
    void SetUp() override { open_game("15", 2); }

    c_game_15_rabbitball& game() {
        return *scene().find("Canvas")->get_component<c_game_15_rabbitball>();
    }
    engine::Object& rabbit(int p) { return *scene().find("rabbit" + std::to_string(p)); }
    c_game_15_rabbitball_coll& coll(int p) {
        return *rabbit(p).get_component<c_game_15_rabbitball_coll>();
    }
    engine::Object& ball(int k) { return *scene().find("g_balls/ball" + std::to_string(k)); }
    engine::Rigidbody& body(int k) { return *ball(k).get_component<engine::Rigidbody>(); }
    glm::vec3 at(engine::Object& o) { return o.transform().position(); }
    float rabbit_x(int p) { return at(rabbit(p)).x; }
    /// Stands a rabbit at x, as if it had walked there.
    void place_rabbit(int p, float x) {
        glm::vec3 r = rabbit(p).transform().local_position();
        rabbit(p).transform().set_local_position({x, r.y, r.z});
    }
    /// Lays a ball at rest on the table at (x, z).
    void place_ball(int k, float x, float z) {
        ball(k).transform().set_position({x, 7, z});
        body(k).set_velocity(glm::vec3(0));
        step();
    }

    glm::vec2 screen_of(glm::vec3 world) {
        auto* cam = engine::Camera::main(scene());
        return glm::vec2(cam->world_to_screen_point(world, device().screen_size()));
    }
    /// A finger's tap on a point of the table (press, release).
    void tap_at(glm::vec3 world, int finger = 0) {
        device().input().tap(screen_of(world), finger);
        step(2);
    }
    void tap_ball(int k) { tap_at(at(ball(k)) + glm::vec3(0, 7, 0)); }
    void tap_rabbit(int p) { tap_at(at(rabbit(p)) + glm::vec3(0, 30, 0)); }
    /// A click on one of the players' buttons.
    void press(const std::string& button) {
        testing_support::click_uncovered(device(), scene().find(button));
        step(2);
    }
    void type(const std::string& text) {
        device().input().type_text(text);
        step();
    }
    bool until(const std::function<bool()>& done, int frames = 3 * kSecond) {
        for (int i = 0; i < frames && !done(); ++i)
            step();
        return done();
    }
    bool thrown(int k) { return std::abs(body(k).velocity().z) > 100; }
    /// Taps a ball resting on its own back line as a player does: toward it until the rabbit
    /// stands in line, then once more to throw.
    void throw_by_taps(int k) {
        for (int i = 0; i < 80 && !thrown(k); ++i) {
            tap_ball(k);
            step();
        }
        ASSERT_TRUE(thrown(k)) << "ball" << k;
    }
    /// Stands the rabbit where a thrown ball will pass it.
    void stand_in_the_way(int p, int k) {
        const glm::vec3 b = at(ball(k)), v = body(k).velocity();
        const float z = at(rabbit(p)).z;
        place_rabbit(p, b.x + v.x / v.z * (z - b.z));
    }
    /// Steps until a thrown ball rests on a back line.
    void until_rest(int k) {
        ASSERT_TRUE(until([&] {
            return body(k).constraints() == engine::FreezePositionZ && body(k).velocity().z == 0;
        })) << "ball"
            << k;
    }

    std::string info(const std::string& path) {
        return scene().find("Canvas/" + path)->get_component<engine::ui::Text>()->text;
    }
    /// The clip the game's three sources played last.
    std::string last_sound() {
        const std::string name = "as" + std::to_string((game().in_wave + 2) % 3);
        auto* source = scene().find(name)->get_component<engine::AudioSource>();
        return source->clip ? source->clip->name : "";
    }
    bool return_shown() {
        engine::Object* b = scene().find("bu_returnmenu");
        return b && b->active_in_hierarchy();
    }
};

}  // namespace bunny_ball_testing
