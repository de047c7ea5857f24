// The scene "0": the camera stands at negative z looking at the drum, so that the holes facing
// the players have negative world z; the drum "g_roulette" with its holes "0".."23" in three
// rings of eight (each with a small collider standing out of the drum's own), the pirate in
// the barrel, the info line, OK, the three sound sources, the way back and the network layer.
#include "games/cards/roulette/roulette_scene.hpp"

#include <cmath>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/mesh.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/roulette/c_game_0_roulette.hpp"
#include "games/cards/roulette/roulette_assets.hpp"
#include "network/game/game_network_scene.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/play/relay_receiver.hpp"
#include "shell/back/back_builders.hpp"
#include "shell/common/c_game_cam.hpp"
#include "shell/text/c_text.hpp"

namespace games::roulette {

namespace ui = engine::ui;
using glm::vec3;
using glm::vec4;

namespace {

constexpr float kDrumHeight = 300;
const vec4 kWood{0.55f, 0.34f, 0.17f, 1};
const vec4 kBand{0.3f, 0.3f, 0.33f, 1};
const vec4 kHole{0.08f, 0.05f, 0.03f, 1};

engine::Object& part(engine::Object& parent, const std::string& name, const char* mesh, vec3 at,
                     vec3 size, vec4 colour) {
    engine::Object& o = parent.scene().create(name, &parent);
    o.transform().set_local_position(at);
    add_sized_mesh(o, mesh, size, colour);
    return o;
}

void build_camera(engine::Scene& s) {
    engine::Object& cam = s.create("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0, 110, -600});
    cam.transform().set_euler_angles({3, 0, 0});
    auto& camera = cam.add_component<engine::Camera>();
    camera.near_clip = 10;
    camera.far_clip = 3000;
    camera.background = vec4(0.14f, 0.27f, 0.42f, 1);
    cam.add_component<shell::c_text>();
    cam.add_component<shell::c_game_cam>();
    cam.add_component<c_game_0_roulette>();
    for (const char* name : {"as0", "as1", "as2"})
        s.create(name).add_component<engine::AudioSource>().play_on_awake = false;
    engine::Object& light = s.create("Directional Light");
    light.transform().set_euler_angles({35, 25, 0});
    light.add_component<engine::Light>().ambient = vec3(0.45f);
}

/// Hole number r * 8 + k: ring r from the bottom, k round the drum; the middle ring stands
/// half a step round so that the holes are staggered. A hole's own z points out of the drum.
void build_hole(engine::Object& drum, int r, int k) {
    const float step = 45;
    const float theta = static_cast<float>(k) * step + (r == 1 ? step / 2 : 0);
    const float rad = glm::radians(theta);
    engine::Object& hole = drum.scene().create(std::to_string(r * 8 + k), &drum);
    hole.transform().set_local_position({kDrumRadius * std::sin(rad),
                                         static_cast<float>(r - 1) * kRingPitch,
                                         kDrumRadius * std::cos(rad)});
    hole.transform().set_local_euler_angles({0, theta, 0});
    auto& box = hole.add_component<engine::BoxCollider>();
    box.size = {48, 48, 16};
    box.center = {0, 0, 6};
    part(hole, "mark", "mesh/sphere", {0, 0, 1}, {30, 30, 6}, kHole);
}

void build_drum(engine::Scene& s) {
    engine::Object& drum = s.create("g_roulette");
    engine::Object& barrel =
        part(drum, "barrel", "mesh/cylinder", vec3(0),
             {2 * kDrumRadius - 4, kDrumHeight / 2, 2 * kDrumRadius - 4}, kWood);
    // A tap between holes lands on the barrel, which is no hole, and chooses nothing.
    barrel.add_component<engine::MeshCollider>();
    for (float y : {-kDrumHeight / 2 + 12, kDrumHeight / 2 - 12, -kRingPitch / 2, kRingPitch / 2})
        part(drum, "band", "mesh/cylinder", {0, y, 0},
             {2 * kDrumRadius + 4, 5, 2 * kDrumRadius + 4}, kBand);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 8; ++k)
            build_hole(drum, r, k);
}

void build_pirate(engine::Scene& s) {
    engine::Object& pirate = s.create("g_roulette_pirate");
    pirate.transform().set_position({0, kDrumHeight / 2 - 10, 0});
    // The pirate stands taller than the holes' spacing, so that the players see his face.
    pirate.transform().set_local_scale(glm::vec3(1.5f));
    engine::Object& body = s.create("body", &pirate);
    const vec4 skin{0.96f, 0.78f, 0.62f, 1};
    part(body, "shirt", "mesh/cylinder", {0, 10, 0}, {80, 30, 80}, vec4(0.9f, 0.9f, 0.92f, 1));
    part(body, "stripe", "mesh/cylinder", {0, 20, 0}, {82, 6, 82}, vec4(0.8f, 0.15f, 0.15f, 1));
    part(body, "head", "mesh/sphere", {0, 72, 0}, {70, 70, 70}, skin);
    part(body, "nose", "mesh/sphere", {0, 67, -36}, {14, 14, 14}, vec4(0.9f, 0.6f, 0.5f, 1));
    part(body, "eye", "mesh/sphere", {14, 79, -31}, {9, 11, 6}, vec4(0.05f, 0.05f, 0.05f, 1));
    part(body, "patch", "mesh/sphere", {-14, 79, -31}, {16, 16, 6}, vec4(0.05f, 0.05f, 0.05f, 1));
    part(body, "strap", "mesh/box", {0, 85, -32}, {64, 3, 3}, vec4(0.05f, 0.05f, 0.05f, 1));
    part(body, "bandana", "mesh/sphere", {0, 95, 0}, {74, 42, 74}, vec4(0.85f, 0.1f, 0.12f, 1));
    part(body, "beard", "mesh/sphere", {0, 49, -20}, {52, 26, 40}, vec4(0.25f, 0.15f, 0.08f, 1));
    add_pirate_clips(pirate);
}

void build_canvas(engine::Scene& s, c_game_0_roulette& ctl) {
    engine::Object& canvas = ui::add_canvas(s).object();
    auto& info = ui::add_text(canvas, "te_info", "", {{0.5f, 1}, {0, -62}, {1200, 120}}, 44);
    info.color = vec4(1, 1, 1, 0);
    auto& ok = ui::add_button(canvas, "g_ok", "OK", {{1, 0}, {-150, 110}, {200, 100}});
    ok.object().get_component<ui::Image>()->color = vec4(0.2f, 0.62f, 0.3f, 1);
    if (engine::Object* label = ok.object().find_child("Text")) {
        auto* t = label->get_component<ui::Text>();
        t->color = vec4(1);
        t->font_size = 40;
    }
    ok.on_click.add(ctl, &c_game_0_roulette::f_press_ok);
    // The loser's line at the end of a game of three or four on one device.
    auto& result = ui::add_text(canvas, "te_result", "", {{0.5f, 0.5f}, {0, -40}, {1000, 80}}, 44);
    result.color = vec4(1, 0.9f, 0.4f, 1);
}

}  // namespace

void build_roulette_scene(engine::Scene& s) {
    engine::Scene::BuildScope scope(s);
    build_camera(s);
    build_drum(s);
    build_pirate(s);
    auto& ctl = *s.find("Main Camera")->get_component<c_game_0_roulette>();
    build_canvas(s, ctl);
    // The way back draws over the network layer too.
    shell::add_way_back(s);
    ctl.cn = &network::add_game_network(s);
}

void add_roulette(engine::Catalog& catalog) {
    add_roulette_assets(catalog);
    catalog.add_scene("0", build_roulette_scene);
    network::register_receiver(
        catalog, "0", network::ReceiverLookup::on_object<c_game_0_roulette>("Main Camera"));
}

}  // namespace games::roulette
