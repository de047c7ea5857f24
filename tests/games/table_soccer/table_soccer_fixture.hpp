/*
 * Opens game 12 for two players before each test, then lets tests act on the rods and the ball and
 * read the outcome back. Objects are looked up by name on each call, so a test may call SetUp
 * again halfway and go on with the new scene. The pointer helpers only queue an event at a screen
 * point, so a test calls step() before it looks at the effect, while type() steps by itself.
 */
#pragma once
// Table soccer on the app's own headless device, played through fingers and the mouse on the
// rods' handles and typed keys.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/input.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/text.hpp"
#include "games/puzzle/table_soccer/c_game_12_soccer.hpp"
#include "games/puzzle/table_soccer/c_game_12_soccer_ball.hpp"
#include "tests/support/game_scene.hpp"

namespace table_soccer_testing {

using games::table_soccer::c_game_12_soccer;
using games::table_soccer::c_game_12_soccer_ball;
using Type = engine::InputEvent::Type;

/// Frames of one second.
inline constexpr int kSecond = 60;

class TableSoccerTest : public testing_support::GameSceneTest {
  protected:
    void SetUp() override { open_game("12", 2); }

    c_game_12_soccer& game() { return *scene().find("Canvas")->get_component<c_game_12_soccer>(); }
    engine::Object& rod(const std::string& name) {
        return *scene().find("soccer_pan")->find_child(name);
    }
    // Travel along the rod shows in z: a drag of 20 pixels up gives 20 * k(), about 0.174.
    glm::vec3 slide(const std::string& name) { return rod(name).transform().local_position(); }
    // Side 1's rods rest turned by -180 about y and angles may wrap, so compare them modulo a
    // whole turn or as quaternions.
    glm::vec3 roll(const std::string& name) { return rod(name).transform().local_euler_angles(); }
    engine::Object& ball() { return *scene().find("ball"); }
    engine::Rigidbody& body() { return *ball().get_component<engine::Rigidbody>(); }
    glm::vec3 ball_at() { return ball().transform().position(); }
    /// Puts the ball at p moving at v, as if it had run there.
    void put_ball(glm::vec3 p, glm::vec3 v = glm::vec3(0)) {
        ball().transform().set_position(p);
        body().set_velocity(v);
        // Spin left from an earlier run would otherwise bend the new path.
        body().set_angular_velocity(glm::vec3(0));
    }

    glm::vec2 screen_of(glm::vec3 world) {
        auto* cam = engine::Camera::main(scene());
        return glm::vec2(cam->world_to_screen_point(world, device().screen_size()));
    }
    // Follows the rod, so take the point before a drag and offset from that.
    glm::vec2 handle(const std::string& name) {
        return screen_of(rod(name).find_child("handle")->transform().position());
    }

    void send(Type type, glm::vec2 at, int finger = 0, int button = 0) {
        engine::InputEvent e;
        e.type = type;
        e.touch_id = finger;
        e.button = button;
        e.position = at;
        device().input().push(e);
    }
    void finger_down(int finger, glm::vec2 at) { send(Type::TouchDown, at, finger); }
    void finger_move(int finger, glm::vec2 at) { send(Type::TouchMove, at, finger); }
    void finger_up(int finger, glm::vec2 at) { send(Type::TouchUp, at, finger); }
    void mouse_down(glm::vec2 at) { send(Type::MouseDown, at); }
    void mouse_move(glm::vec2 at) { send(Type::MouseMove, at); }
    void mouse_up(glm::vec2 at) { send(Type::MouseUp, at); }

    /// The drag factor for 1280 x 720.
    static float k() { return 8000.0f / (1280.0f * 720.0f); }

    void type(const std::string& text) {
        device().input().type_text(text);
        step();
    }
    bool until(const std::function<bool()>& done, int frames = 3 * kSecond) {
        // The condition is checked before each step and again on return, so it must have no side
        // effects; if it already holds, no frame runs.
        for (int i = 0; i < frames && !done(); ++i)
            step();
        return done();
    }

    std::string text(const std::string& path) {
        return scene().find("Canvas/" + path)->get_component<engine::ui::Text>()->text;
    }
    /// The clips the game's sources played, the last one first.
    std::string sound_before(int back) {
        const auto n = static_cast<int>(game().aus.size());
        // The sources form a ring with in_wave one past the latest. The remainder of a negative
        // number stays negative, hence the added n: with n 4, in_wave 0 and back 0, -1 becomes 3.
        const int i = ((game().in_wave - 1 - back) % n + n) % n;
        auto* source = game().aus[static_cast<std::size_t>(i)].get();
        return source && source->clip ? source->clip->name : "";
    }
    /// Copies of the score text popping over it.
    int popped(const std::string& group) {
        int n = 0;
        for (engine::Object* o : scene().find(group)->children())
            n += o->name() != "text_score" && o->name().starts_with("text_score");
        return n;
    }
    bool shown(const std::string& name) {
        engine::Object* o = scene().find(name);
        // A missing object counts as not shown, like an inactive one.
        return o && o->active_in_hierarchy();
    }
    /// The ball has just been served: it stands at the pivot and moves.
    bool just_served() {
        const glm::vec3 pivot = scene().find("g_pivot")->transform().position();
        // Ask within a frame of the serve: at 200 units a second the ball covers 3.3 in one frame
        // but 6.7 in two.
        return glm::distance(ball_at(), pivot) < 5 && glm::length(body().velocity()) > 50;
    }
};

}  // namespace table_soccer_testing
