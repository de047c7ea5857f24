#pragma once
// Duck block on the app's own headless device, played through presses and releases on the
// tower's blocks as the players make them.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/input.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/text.hpp"
#include "games/puzzle/duck_block/c_game_1_block.hpp"
#include "games/puzzle/duck_block/tower.hpp"
#include "tests/support/game_scene.hpp"
#include "tests/support/widget_click.hpp"

namespace duck_block_testing {

using games::duck_block::c_game_1_block;
using games::duck_block::Tower;

/// Frames of the settling: 1 falls by 0.005 a frame until it is no longer above 0.
inline constexpr int kSettlingFrames = 201;

class DuckBlockTest : public testing_support::GameSceneTest {
  protected:
    void SetUp() override { open_game("1", 2); }

    c_game_1_block& game() { return *scene().find("Main Camera")->get_component<c_game_1_block>(); }
    engine::Object* block(int layer, int index) {
        return scene().find(Tower::block_name(layer, index));
    }
    engine::Object& duck() { return *scene().find("g_duck"); }
    glm::vec4 colour(engine::Object* o) {
        return o->get_component<engine::MeshRenderer>()->material().color;
    }

    glm::vec2 screen_of(glm::vec3 world) {
        auto* cam = engine::Camera::main(scene());
        return glm::vec2(cam->world_to_screen_point(world, device().screen_size()));
    }
    /// The middle of the face a block shows the camera, where a finger finds it.
    glm::vec2 screen_of(engine::Object* o) {
        return screen_of(o->transform().position() - glm::vec3(0, 0, Tower::kCube / 2 - 1));
    }
    void touch(engine::InputEvent::Type type, glm::vec2 at) {
        device().input().push({type, engine::Key::None, 0, 0, at, {}});
    }
    /// A finger goes down at the point on the next frame.
    void press(glm::vec2 at) {
        touch(engine::InputEvent::Type::TouchDown, at);
        step();
    }
    /// And lifts (the point does not matter to the game).
    void release(glm::vec2 at = {640, 360}) {
        touch(engine::InputEvent::Type::TouchUp, at);
        step();
    }
    /// Holds a block for the frames given (the frame of the press counts as one), then lets go.
    void shoot(engine::Object* o, int held_frames) {
        ASSERT_TRUE(o);
        press(screen_of(o));
        ASSERT_TRUE(game().bo_touch) << o->name() << " was not found under the finger";
        step(held_frames - 1);
        release();
    }
    bool until(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i)
            step();
        return done();
    }

    std::string text(const char* name) {
        return scene().find(name)->get_component<engine::ui::Text>()->text;
    }
    engine::ui::Text& info() { return *scene().find("te_info")->get_component<engine::ui::Text>(); }
    float bar(const char* name) { return scene().find(name)->transform().local_scale().x; }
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
    /// The blocks a finger can find now, lowest layers first.
    std::vector<engine::Object*> reachable_blocks() {
        std::vector<engine::Object*> found;
        for (int layer = 0; layer < Tower::kLayers; ++layer)
            for (int index = 0; index < Tower::kSide * Tower::kSide; ++index) {
                engine::Object* b = block(layer, index);
                if (b && engine::Physics::pick(scene(), screen_of(b)) == b) found.push_back(b);
            }
        return found;
    }
};

}  // namespace duck_block_testing
