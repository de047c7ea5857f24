#pragma once
// Arctic duck on the app's own headless device, played with a finger on the ice blocks.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/input.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/arctic_duck/c_game_2_iceblock.hpp"
#include "games/cards/arctic_duck/c_game_2_iceblock_each.hpp"
#include "network/game/end_display.hpp"
#include "tests/support/game_scene.hpp"

namespace arctic_testing {

using games::arctic_duck::c_game_2_iceblock;
using games::arctic_duck::c_game_2_iceblock_each;

/// Powers a player lets go at: a gentle push and one that sinks a block at once.
inline constexpr float kGentle = 0.1f;
inline constexpr float kHard = 0.8f;

/// What a player sees of the floor on one device, and a finger on it.
class Hands {
  public:
    virtual ~Hands() = default;
    virtual engine::Device& device() = 0;
    virtual void step(int n = 1) = 0;

    engine::Scene& scene() { return device().scene(); }
    c_game_2_iceblock& game() {
        return *scene().find("Main Camera")->get_component<c_game_2_iceblock>();
    }
    int blocks() { return static_cast<int>(game().l_ices.size()); }
    engine::Object& block(int i) { return *game().l_ices.at(static_cast<std::size_t>(i)); }
    c_game_2_iceblock_each& each(int i) {
        return *block(i).get_component<c_game_2_iceblock_each>();
    }
    float height(int i) { return each(i).f_height(); }
    glm::vec4 colour(int i) {
        return block(i).get_component<engine::MeshRenderer>()->material().color;
    }
    bool red(int i) { return colour(i) == glm::vec4(1, 0.2f, 0.2f, 1); }
    int red_count() {
        int n = 0;
        for (int i = 0; i < blocks(); ++i)
            n += red(i) ? 1 : 0;
        return n;
    }
    glm::vec2 on_screen(glm::vec3 world) {
        auto* cam = engine::Camera::main(scene());
        return glm::vec2(cam->world_to_screen_point(world, device().screen_size()));
    }
    /// A point of a block's top that the finger finds it at: its middle, or, where the duck
    /// or another block covers that, a point towards its edge; the middle when none is.
    glm::vec2 block_at(int i) {
        const glm::vec3 top = block(i).transform().position() + glm::vec3(0, 0.5f, 0);
        if (engine::Physics::pick(scene(), on_screen(top)) == &block(i)) return on_screen(top);
        for (int k = 0; k < 12; ++k) {
            const float a = glm::radians(30.0f * static_cast<float>(k));
            const glm::vec2 p = on_screen(top + 0.75f * glm::vec3(std::sin(a), 0, -std::cos(a)));
            if (engine::Physics::pick(scene(), p) == &block(i)) return p;
        }
        return on_screen(top);
    }
    /// A block that may be chosen now, away from the middle (its neighbours hold the duck),
    /// that the finger finds on screen; -1 if none.
    int free_block(int skip = -1) {
        for (int i = blocks() - 1; i > 6; --i)
            if (i != skip && each(i).b_touchable && !each(i).f_gone() &&
                engine::Physics::pick(scene(), block_at(i)) == &block(i))
                return i;
        return -1;
    }
    float power() { return game().f_power(); }
    float duck_y() { return game().g_duck->transform().position().y; }
    std::string info() { return game().te_info ? game().te_info->text : std::string(); }
    std::string banner() {
        auto* end = scene().find_object_of_type<network::c_game_end>();
        return end ? end->f_shown() : std::string();
    }
    bool return_shown() {
        engine::Object* b = scene().find("bu_returnmenu");
        return b && b->active_in_hierarchy();
    }

    // A finger: each step lets the frame see it.
    void touch(engine::InputEvent::Type type, glm::vec2 at) {
        device().input().push({type, engine::Key::None, 0, 0, at, {}});
        step();
    }
    /// Down on the point, held for the frames, up there.
    void press_for(glm::vec2 at, int frames) {
        using T = engine::InputEvent::Type;
        touch(T::TouchDown, at);
        step(frames);
        touch(T::TouchUp, at);
    }
    /// Down on the point, held while the power bar rises to the power (as a player watches
    /// it), up there.
    void press(glm::vec2 at, float to) {
        using T = engine::InputEvent::Type;
        touch(T::TouchDown, at);
        step_until([&] { return power() >= to; }, 90);
        touch(T::TouchUp, at);
    }
    /// Down, moves through the points (one a frame), up at the last.
    void drag(const std::vector<glm::vec2>& path) {
        using T = engine::InputEvent::Type;
        touch(T::TouchDown, path.front());
        for (std::size_t i = 1; i < path.size(); ++i)
            touch(T::TouchMove, path[i]);
        touch(T::TouchUp, path.back());
    }
    bool step_until(const std::function<bool()>& done, int frames = 1200) {
        for (int i = 0; i < frames && !done(); ++i)
            step();
        return done();
    }
    /// The player on turn pushes block i, holding it the frames, and waits for the next turn
    /// or the end.
    void push(int i, float to) {
        const int before = game().turn;
        press(block_at(i), to);
        ASSERT_EQ(game().phase, "shoot") << "block " << i << " was not pushed";
        ASSERT_TRUE(step_until(
            [&] { return game().bo_end || (game().phase == "select" && game().turn != before); }));
    }
};

/// One device playing a local game.
class ArcticDuckTest : public testing_support::GameSceneTest, public Hands {
  protected:
    void start(int players = 2, std::uint64_t seed = 1, const std::string& lang = "English") {
        open_game("2", players, seed, lang);
    }
    engine::Device& device() override { return GameSceneTest::device(); }
    engine::Scene& scene() { return GameSceneTest::scene(); }
    void step(int n = 1) override { GameSceneTest::step(n); }
};

}  // namespace arctic_testing
