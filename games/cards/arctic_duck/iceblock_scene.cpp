// The scene "2": the camera looks down at 30 degrees from its pivot over the floor's middle;
// the floor "ice" of 37 hexagonal blocks (radius and height 1, their tops at 0.5) floats on a
// dark sea, the duck stands on the middle block; the bars, their labels and the message sit
// on the canvas, the zoom bar at the right edge.
#include "games/cards/arctic_duck/iceblock_scene.hpp"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/light.hpp"
#include "engine/ui/builders.hpp"
#include "games/cards/arctic_duck/c_game_2_iceblock.hpp"
#include "games/cards/arctic_duck/c_game_2_iceblock_each.hpp"
#include "games/cards/arctic_duck/iceblock_assets.hpp"
#include "games/cards/common/table_parts.hpp"
#include "games/common/duck.hpp"
#include "network/game/game_network_scene.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/play/relay_receiver.hpp"
#include "shell/back/back_builders.hpp"
#include "shell/common/c_game_cam.hpp"
#include "shell/common/effects.hpp"
#include "shell/text/c_text.hpp"

namespace games::arctic_duck {

namespace ui = engine::ui;
using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

/// Rings of blocks round the middle one.
constexpr int kRings = 3;
/// A block's corner radius, and the centres' spacing a little wider so that the cracks show.
constexpr float kBlockRadius = 1;
constexpr float kSpacing = 1.04f;
constexpr float kBlockHeight = 1;
constexpr float kCameraDistance = 14.5f;
constexpr float kTilt = 30;
const vec4 kSea{0.05f, 0.16f, 0.3f, 1};

/// A hex's distance from the middle in these coordinates.
int ring_of(glm::ivec2 c) {
    const int dx = std::abs(c.x), dy = std::abs(c.y);
    return dx + std::max(0, (dy - dx) / 2);
}

vec3 block_position(glm::ivec2 c) {
    // Corners point along x: a column step is 1.5 radii across, a half step along is
    // sqrt(3)/2 radii.
    const float r = kBlockRadius * kSpacing;
    return {static_cast<float>(c.x) * 1.5f * r, 0,
            static_cast<float>(c.y) * std::sqrt(3.0f) / 2 * r};
}

void build_camera(engine::Scene& s) {
    engine::Object& pivot = s.create("g_pivot");
    pivot.transform().set_local_euler_angles({kTilt, 0, 0});
    engine::Object& cam = s.create("Main Camera", &pivot);
    cam.set_tag("MainCamera");
    cam.transform().set_local_position({0, 0, -kCameraDistance});
    auto& camera = cam.add_component<engine::Camera>();
    camera.near_clip = 0.3f;
    camera.far_clip = 200;
    camera.background = vec4(0.55f, 0.72f, 0.86f, 1);
    cam.add_component<shell::c_text>();
    // Shake steps of a tenth of a unit: the floor is a dozen units across.
    cam.add_component<shell::c_game_cam>().fl_shake_unit = 0.1f;
    cam.add_component<c_game_2_iceblock>();
    for (const char* name : {"as0", "as1", "as2"})
        s.create(name).add_component<engine::AudioSource>().play_on_awake = false;
    engine::Object& light = s.create("Directional Light");
    light.transform().set_euler_angles({50, 30, 0});
    light.add_component<engine::Light>().ambient = vec3(0.4f);
}

void build_floor(engine::Scene& s) {
    engine::Object& sea = s.create("sea");
    sea.transform().set_local_position({0, -1.2f, 0});
    sea.transform().set_local_scale({80, 1, 80});
    cards::f_add_mesh(sea, "mesh/plane", kSea);
    engine::Object& ice = s.create("ice");
    const auto coords = floor_coordinates();
    for (std::size_t i = 0; i < coords.size(); ++i) {
        engine::Object& b = s.create("bx" + std::to_string(i), &ice);
        b.set_tag("selectable");
        b.transform().set_local_position(block_position(coords[i]));
        b.transform().set_local_scale({2 * kBlockRadius, kBlockHeight, 2 * kBlockRadius});
        cards::f_add_mesh(b, "mesh/hex_prism", vec4(1));
        b.add_component<engine::MeshCollider>();
        auto& each = b.add_component<c_game_2_iceblock_each>();
        each.x = coords[i].x;
        each.y = coords[i].y;
    }
    // The duck faces the camera on the middle block's top.
    common::make_duck(s, {0, kBlockHeight / 2, 0}, 1.3f,
                      glm::angleAxis(glm::radians(180.0f), vec3(0, 1, 0)));
}

/// A bar on a dark track, growing to the right from its left end, with its label before it.
void build_bar(engine::Object& canvas, const char* bar, const char* label, float y,
               const char* controller, vec4 colour) {
    const vec2 size{420, 30};
    ui::add_text(canvas, label, "", {{0, 0}, {110, y}, {180, 44}}, 30,
                 engine::TextAlign::MiddleRight)
        .color = vec4(1);
    ui::add_image(canvas, std::string(bar) + "_track", {{0, 0}, {220 + size.x / 2, y}, size},
                  vec4(0, 0, 0, 0.45f));
    auto& im = ui::add_image(canvas, bar, {{0, 0}, {220, y}, size}, colour);
    im.object().get_component<ui::RectTransform>()->pivot = {0, 0.5f};
    auto& anim = im.object().add_component<engine::Animator>();
    anim.controller = canvas.device().resources().load<engine::AnimatorController>(controller);
}

void build_canvas(engine::Scene& s) {
    engine::Object& canvas = ui::add_canvas(s).object();
    auto& info = ui::add_text(canvas, "te_info", "", {{0.5f, 1}, {0, -90}, {1100, 120}}, 40);
    info.color = vec4(1, 1, 1, 0);
    build_bar(canvas, "im_power", "te_power", 60, kPowerController, vec4(1, 0.45f, 0.15f, 1));
    build_bar(canvas, "im_time", "te_time", 110, kTimeController, vec4(0.3f, 0.85f, 1, 1));
    auto& zoom = ui::add_scrollbar(canvas, "s_zoom", {{1, 0.5f}, {-50, 0}, {36, 360}},
                                   ui::Scrollbar::Direction::BottomToTop);
    zoom.set_value_without_notify(0.5f);
}

}  // namespace

std::vector<glm::ivec2> floor_coordinates() {
    std::vector<glm::ivec2> out;
    for (int ring = 0; ring <= kRings; ++ring)
        for (int x = -kRings; x <= kRings; ++x)
            for (int y = -2 * kRings; y <= 2 * kRings; ++y)
                if ((x + y) % 2 == 0 && ring_of({x, y}) == ring) out.push_back({x, y});
    return out;
}

void build_arctic_duck_scene(engine::Scene& s) {
    engine::Scene::BuildScope scope(s);
    build_camera(s);
    build_floor(s);
    build_canvas(s);
    shell::set_effect_unit(s, 0.6f);
    // The way back draws over the network layer too.
    shell::add_way_back(s);
    s.find("Main Camera")->get_component<c_game_2_iceblock>()->cn = &network::add_game_network(s);
}

void add_arctic_duck(engine::Catalog& catalog) {
    add_arctic_duck_assets(catalog);
    catalog.add_scene("2", build_arctic_duck_scene);
    network::register_receiver(
        catalog, "2", network::ReceiverLookup::on_object<c_game_2_iceblock>("Main Camera"));
}

}  // namespace games::arctic_duck
