#pragma once
// Pirate roulette on the app's own headless device, played with a finger on the drum and OK.
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/animation.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/input.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/roulette/c_game_0_roulette.hpp"
#include "network/game/end_display.hpp"
#include "tests/support/game_scene.hpp"
#include "tests/support/widget_click.hpp"

namespace roulette_testing {

using games::roulette::c_game_0_roulette;
using games::roulette::kHoles;

/// Degrees wrapped to (-180, 180].
inline float wrapped(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

/// What a player sees of the drum on one device, and a finger on it.
class Hands {
  public:
    virtual ~Hands() = default;
    virtual engine::Device& device() = 0;
    virtual void step(int n = 1) = 0;

    engine::Scene& scene() { return device().scene(); }
    c_game_0_roulette& game() {
        return *scene().find("Main Camera")->get_component<c_game_0_roulette>();
    }
    engine::Object& hole(int n) { return *game().t_holes.at(static_cast<std::size_t>(n)); }
    glm::vec2 on_screen(glm::vec3 world) {
        auto* cam = engine::Camera::main(scene());
        return glm::vec2(cam->world_to_screen_point(world, device().screen_size()));
    }
    /// A point on the hole's face, as a finger would aim.
    glm::vec2 hole_at(int n) {
        engine::Transform& t = hole(n).transform();
        return on_screen(t.position() + t.forward() * 4.0f);
    }
    /// Where the hole points round the drum: 180 faces the players.
    float hole_heading(int n) {
        const glm::vec3 p = hole(n).transform().position();
        return glm::degrees(std::atan2(p.x, p.z));
    }
    bool ok_shown() { return game().g_ok && game().g_ok->active_self(); }
    std::string info() { return game().te_info ? game().te_info->text : std::string(); }
    std::string banner() {
        auto* end = scene().find_object_of_type<network::c_game_end>();
        return end ? end->f_shown() : std::string();
    }
    bool return_shown() {
        engine::Object* b = scene().find("bu_returnmenu");
        return b && b->active_in_hierarchy();
    }
    int free_holes() {
        int n = 0;
        for (bool taken : game().bo_holes)
            n += taken ? 0 : 1;
        return n;
    }
    /// A free hole other than the losing one, or -1.
    int safe_hole() {
        for (int i = 0; i < kHoles; ++i)
            if (!game().bo_holes[static_cast<std::size_t>(i)] && i != game().in_theone) return i;
        return -1;
    }

    // A finger: each step lets the frame see it.
    void touch(engine::InputEvent::Type type, glm::vec2 at) {
        device().input().push({type, engine::Key::None, 0, 0, at, {}});
        step();
    }
    /// Down, moves through the points (one a frame), up at the last.
    void drag(const std::vector<glm::vec2>& path) {
        using T = engine::InputEvent::Type;
        touch(T::TouchDown, path.front());
        for (std::size_t i = 1; i < path.size(); ++i)
            touch(T::TouchMove, path[i]);
        touch(T::TouchUp, path.back());
    }
    void tap_hole(int n) { drag({hole_at(n)}); }
    /// Turns the drum with quick drags until the hole faces the players.
    void bring_to_front(int n) {
        const float w = static_cast<float>(device().screen_size().x);
        for (int guard = 0; guard < 4; ++guard) {
            float turn_by = wrapped(180 - hole_heading(n));
            if (std::abs(turn_by) < 0.5f) return;
            turn_by = std::clamp(turn_by, -80.0f, 80.0f);
            // Moving right lowers the drum's angle.
            const float dx = -turn_by / 100 * w;
            const float x0 = dx > 0 ? w * 0.05f : w * 0.95f;
            drag({{x0, 300}, {x0 + dx, 300}});
        }
    }
    void press_ok() {
        testing_support::click_uncovered(device(), game().g_ok.get());
        step(2);
    }
    bool step_until(const std::function<bool()>& done, int frames = 1200) {
        for (int i = 0; i < frames && !done(); ++i)
            step();
        return done();
    }
    /// The player on turn drives a knife into hole n and waits until the next can choose or
    /// the game is over.
    void shoot(int n) {
        bring_to_front(n);
        tap_hole(n);
        ASSERT_EQ(game().in_selectedhole, n);
        ASSERT_TRUE(ok_shown());
        press_ok();
        ASSERT_TRUE(step_until([&] {
            return game().phase == "selecthole" || game().phase == "end";
        })) << "phase "
            << game().phase;
    }
};

/// One device playing a local game.
class RouletteTest : public testing_support::GameSceneTest, public Hands {
  protected:
    void start(int players = 2, std::uint64_t seed = 1) { open_game("0", players, seed); }
    engine::Device& device() override { return GameSceneTest::device(); }
    engine::Scene& scene() { return GameSceneTest::scene(); }
    void step(int n = 1) override { GameSceneTest::step(n); }
};

}  // namespace roulette_testing
