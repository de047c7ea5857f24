// The scene "16": the panels, the sample between them, the camera with the controller, and
// the way back.
#include "games/puzzle/cubix/cubix_scene.hpp"

#include <string>

#include "engine/core/device.hpp"
#include "engine/core/mesh.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "games/puzzle/cubix/c_game_16_cubix.hpp"
#include "games/puzzle/sliding_tiles/tiles_scene.hpp"
#include "shell/back/back_builders.hpp"
#include "shell/back/c_ui_back.hpp"
#include "shell/back/c_ui_returnmenu.hpp"

namespace games::cubix {

namespace {

using glm::vec3;
using glm::vec4;

/// Sample cells stand this far apart; the sample lies above the lines between the panels.
constexpr float kSamplePitch = 50;
constexpr float kSampleY = 10;

engine::Object& add_box(engine::Scene& s, engine::Object& parent, const std::string& name, vec3 at,
                        vec3 size, vec4 colour) {
    engine::Object& o = s.create(name, &parent);
    o.transform().set_local_position(at);
    o.transform().set_local_scale(size);
    o.add_component<engine::MeshFilter>().mesh =
        s.device().resources().load<engine::Mesh>("mesh/box");
    o.add_component<engine::MeshRenderer>().material().color = colour;
    return o;
}

/// The sample "g_sample" in the middle: cell s + i in reading order from the top left, as the
/// rulers of the panels.
void build_sample(engine::Scene& s) {
    engine::Object& sample = s.create("g_sample");
    sample.transform().set_position({0, kSampleY, 0});
    add_box(s, sample, "border", {0, -2, 0}, {176, 2, 176}, vec4(1));
    add_box(s, sample, "back", {0, -1, 0}, {166, 2, 166}, vec4(0.16f, 0.16f, 0.2f, 1));
    for (int i = 0; i < 9; ++i) {
        const float x = static_cast<float>(i % 3 - 1) * kSamplePitch;
        const float z = static_cast<float>(1 - i / 3) * kSamplePitch;
        add_box(s, sample, "s" + sliding_tiles::F_change_number_to_string(i), {x, 2, z},
                {44, 4, 44}, vec4(1));
    }
}

sliding_tiles::TileLayout cubix_layout() {
    sliding_tiles::TileLayout layout;
    layout.tiles = 24;
    // In reading order from the top left, the centre cell left free.
    layout.home = [](int j) {
        const int k = j < 12 ? j : j + 1;
        return glm::ivec2(k % 5, 4 - k / 5);
    };
    layout.tile_mesh = [](int) { return std::string(sliding_tiles::kTileMesh); };
    layout.tile_material = "mesh/Materials/m_color_white";
    layout.rulers = true;
    return layout;
}

}  // namespace

void build_cubix_scene(engine::Scene& s) {
    engine::Scene::BuildScope scope(s);
    engine::Object& cam = sliding_tiles::build_camera(s);
    auto& ctl = cam.add_component<c_game_16_cubix>();
    auto& res = s.device().resources();
    for (std::size_t i = 0; i < 6; ++i)
        ctl.ms[i] = res.load<engine::Material>(kColours[i]);
    for (const char* name : {"as0", "as1", "as2"})
        ctl.aus.push_back(cam.find_child(name)->get_component<engine::AudioSource>());
    ctl.g_cubix_pan = &sliding_tiles::build_panels(s, "g_cubix_pan", cubix_layout());
    ctl.g_exs = s.find("g_exs");
    build_sample(s);
    shell::WayBack back = shell::add_way_back(s);
    ctl.g_returnmenu = &back.returnmenu.object();
    ctl.c_back = &back.back;
}

void add_cubix(engine::Catalog& catalog) {
    catalog.add_scene("16", build_cubix_scene);
}

}  // namespace games::cubix
