// The scene "3": the camera looking down on the table at (-1000, 0, 0) with the controller,
// the light, and the interface: the seat labels, the O/X mark, the network names, the way
// back and the network layer. The tables, the die and the cards come from their templates.
#include "games/cards/bell/bell_scene.hpp"

#include <string>

#include "engine/core/camera.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/bell/bell_assets.hpp"
#include "games/cards/bell/c_game_3_bell.hpp"
#include "games/cards/common/table_camera.hpp"
#include "network/game/game_network_scene.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/play/relay_receiver.hpp"
#include "shell/common/effects.hpp"
#include "shell/back/back_builders.hpp"
#include "shell/back/c_ui_back.hpp"
#include "shell/common/c_game_cam.hpp"
#include "shell/text/c_text.hpp"

namespace games::bell {

namespace ui = engine::ui;
using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

/// High enough that the whole table (1320 x 720) fills the window.
constexpr float kCameraHeight = 640;

c_game_3_bell& build_camera(engine::Scene& s) {
    engine::Object& cam =
        cards::f_make_table_camera(s, {-1000, kCameraHeight, 0}, vec4(0.12f, 0.2f, 0.16f, 1), 0.5f);
    cam.add_component<shell::c_game_cam>();
    return cam.add_component<c_game_3_bell>();
}

/// A seat label by its seat's edge of the table, turned to that seat.
void add_label(engine::Object& canvas, const char* name, const char* text, vec2 anchor, vec2 offset,
               bool far) {
    auto& t = ui::add_text(canvas, name, text, {anchor, offset, {320, 64}}, 46);
    t.color = vec4(1);
    if (far) t.object().transform().set_local_euler_angles({0, 0, 180});
}

void build_interface(engine::Scene& s, c_game_3_bell& ctl) {
    engine::Object& canvas = ui::add_canvas(s).object();
    add_label(canvas, "ex_2_0", "1PLAYER", {0.5f, 0}, {0, 300}, false);
    add_label(canvas, "ex_2_1", "2PLAYER", {0.5f, 1}, {0, -300}, true);
    add_label(canvas, "ex_4_0", "1PLAYER", {0.25f, 0}, {0, 300}, false);
    add_label(canvas, "ex_4_1", "2PLAYER", {0.75f, 0}, {0, 300}, false);
    add_label(canvas, "ex_4_2", "3PLAYER", {0.75f, 1}, {0, -300}, true);
    add_label(canvas, "ex_4_3", "4PLAYER", {0.25f, 1}, {0, -300}, true);
    auto& mark =
        ui::add_image(canvas, "im_ox", {{0.5f, 0.5f}, {0, 0}, {260, 260}}, vec4(1, 1, 1, 0));
    mark.raycast_target = false;
    engine::Object& names = ui::add_filling_rect(canvas, "g_network_names").object();
    ui::add_text(names, "nickname0", "", {{0.5f, 0}, {0, 24}, {600, 40}}, 28).color = vec4(1);
    auto& far = ui::add_text(names, "nickname1", "", {{0.5f, 1}, {0, -24}, {600, 40}}, 28);
    far.color = vec4(1);
    far.object().transform().set_local_euler_angles({0, 0, 180});
    ctl.c_back = &shell::add_way_back(s).back;
    ctl.cn = &network::add_game_network(s);
}

}  // namespace

void build_bell_scene(engine::Scene& s) {
    engine::Scene::BuildScope scope(s);
    c_game_3_bell& ctl = build_camera(s);
    // The shared effects at the scale of a table about 700 units deep on screen.
    shell::set_effect_unit(s, 70.0f);
    build_interface(s, ctl);
}

void add_bell(engine::Catalog& catalog) {
    add_bell_assets(catalog);
    catalog.add_scene("3", build_bell_scene);
    network::register_receiver(catalog, "3",
                               network::ReceiverLookup::on_object<c_game_3_bell>("Main Camera"));
}

}  // namespace games::bell
