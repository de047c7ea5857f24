// The scene "1" for 1280 x 720: the camera looking along +z at the tower on its pedestal,
// with the game camera and the controller, the three sound sources, and on "Canvas" the
// message across the top, the time and power bars at the left, and the way back.
#include "games/puzzle/duck_block/duck_block_scene.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/light.hpp"
#include "engine/ui/builders.hpp"
#include "games/puzzle/duck_block/c_game_1_block.hpp"
#include "games/puzzle/duck_block/tower.hpp"
#include "shell/back/back_builders.hpp"
#include "shell/back/c_ui_back.hpp"
#include "shell/common/c_game_cam.hpp"
#include "shell/common/effects.hpp"
#include "shell/text/c_text.hpp"

namespace games::duck_block {

namespace {

namespace ui = engine::ui;
using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr float kFieldOfView = 45;
/// Looking down on the tower, so that the top layers and the duck show, with the pedestal's
/// foot, where the defeat shows, still in view.
constexpr vec3 kCameraAt{-600, 229, -570};
constexpr float kCameraPitch = 35;

c_game_1_block& build_camera(engine::Scene& s) {
    engine::Object& cam = s.create("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position(kCameraAt);
    cam.transform().set_euler_angles({kCameraPitch, 0, 0});
    auto& camera = cam.add_component<engine::Camera>();
    camera.field_of_view = kFieldOfView;
    camera.near_clip = 10;
    camera.far_clip = 2000;
    camera.background = vec4(0.42f, 0.62f, 0.82f, 1);
    cam.add_component<shell::c_text>();
    // Shaken at the end; the view itself stays put. The shake counts in units of 3, so its
    // first swings of up to 12 read on a view about 320 units tall.
    auto& game_cam = cam.add_component<shell::c_game_cam>();
    game_cam.bo_touch_pan = false;
    game_cam.fl_shake_unit = 3;
    // The view is about 320 units tall at the tower; the defeat's puff, spawned at twice the
    // unit, then covers the pedestal's foot without hiding the tower.
    shell::set_effect_unit(s, 20.0f);
    return cam.add_component<c_game_1_block>();
}

void build_light_and_sound(engine::Scene& s) {
    engine::Object& light = s.create("Directional Light");
    // From above, behind the camera's left shoulder: tops, fronts and sides shade apart.
    light.transform().set_euler_angles({55, 30, 0});
    light.add_component<engine::Light>().ambient = vec3(0.42f);
    for (const char* name : {"as0", "as1", "as2"})
        s.create(name).add_component<engine::AudioSource>().play_on_awake = false;
}

/// A label with its bar below, the bar growing from its left end.
void build_bar(engine::Object& canvas, const char* label, const char* bar, float top, vec4 colour) {
    constexpr float kLeft = 40, kLength = 260, kThick = 22;
    auto& text = ui::add_text(canvas, label, "", {{0, 1}, {kLeft + 120, top}, {240, 40}}, 30,
                              engine::TextAlign::MiddleLeft);
    text.color = vec4(1);
    const float y = top - 42;
    ui::add_picture(canvas, std::string(bar) + "_track",
                    {{0, 1}, {kLeft + kLength / 2, y}, {kLength + 8, kThick + 8}}, "texture/white",
                    vec4(0, 0, 0, 0.35f));
    auto& image = ui::add_picture(canvas, bar, {{0, 1}, {kLeft + 4, y}, {kLength, kThick}},
                                  "texture/white", colour);
    image.object().get_component<ui::RectTransform>()->pivot = {0, 0.5f};
}

void build_canvas(engine::Scene& s, c_game_1_block& game) {
    engine::Object& canvas = ui::add_canvas(s).object();
    auto& info = ui::add_text(canvas, "te_info", "", {{0.5f, 1}, {0, -60}, {1200, 60}}, 40);
    info.color = vec4(1);
    build_bar(canvas, "te_time", "im_time", -150, vec4(0.45f, 0.9f, 0.55f, 1));
    build_bar(canvas, "te_power", "im_power", -250, vec4(1, 0.55f, 0.2f, 1));
    game.c_back = &shell::add_way_back(s).back;
}

}  // namespace

void build_duck_block_scene(engine::Scene& s) {
    engine::Scene::BuildScope scope(s);
    c_game_1_block& game = build_camera(s);
    build_light_and_sound(s);
    build_tower(s);
    build_canvas(s, game);
}

void add_duck_block(engine::Catalog& catalog) {
    catalog.add_scene("1", build_duck_block_scene);
}

}  // namespace games::duck_block
