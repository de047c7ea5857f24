// The scene "4": the camera looking down on the table at (-1000, 0, 0) with the controller,
// the light, the picture die with its four words, the arrow in both languages, and the
// interface: the seat labels under g_ex, the network names, the way back and the network
// layer. The tables and the cards come from their templates.
#include "games/cards/thief/thief_scene.hpp"

#include <string>

#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/mesh.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/common/table_camera.hpp"
#include "games/cards/common/table_parts.hpp"
#include "games/cards/common/network_names.hpp"
#include "games/cards/thief/c_game_4_thief.hpp"
#include "games/cards/thief/thief_assets.hpp"
#include "network/game/game_network_scene.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/play/relay_receiver.hpp"
#include "shell/back/back_builders.hpp"
#include "shell/text/c_text.hpp"

namespace games::thief {

namespace ui = engine::ui;
using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

/// High enough that the whole table (1280 x 720) fills the window.
constexpr float kCameraHeight = 624;
constexpr float kDieSize = 90;

c_game_4_thief_& build_camera(engine::Scene& s) {
    engine::Object& cam = cards::f_make_table_camera(s, {kTableX, kCameraHeight, 0},
                                                     vec4(0.1f, 0.16f, 0.2f, 1), 0.55f);
    return cam.add_component<c_game_4_thief_>();
}

/// The picture die on the middle of the table, turned half round so that its picture reads
/// upright from the bottom of the screen, and the word "thief" on its four sides, each read
/// from its own side.
void build_die(engine::Scene& s, c_game_4_thief_& ctl) {
    engine::Object& die = s.create("dice");
    die.transform().set_position({kTableX, 20, 0});
    die.transform().set_euler_angles({0, 180, 0});
    // As long as a card, so that the picture keeps its shape.
    die.transform().set_local_scale({kDieSize, kDieSize, kDieSize * 1.4f});
    cards::f_add_mesh(die, "mesh/4/dice", vec4(1)).material().lit = false;
    ctl.g_dice = &die;
    const std::array<vec3, 4> at = {vec3(0, 0, -85), vec3(85, 0, 0), vec3(0, 0, 85),
                                    vec3(-85, 0, 0)};
    const std::array<float, 4> yaw = {0, -90, 180, 90};
    for (std::size_t k = 0; k < at.size(); ++k) {
        engine::Object& t = s.create("mt_thief" + std::to_string(k));
        t.transform().set_position(vec3(kTableX, 30, 0) + at[k]);
        t.transform().set_euler_angles({90, yaw[k], 0});
        auto& text = t.add_component<engine::TextMesh>();
        text.character_size = 40;
        text.color = vec4(1, 0.92f, 0.3f, 1);
    }
}

/// The arrow from the drawer to the hand drawn from, with its word in each language across
/// its shaft.
void build_arrow(engine::Scene& s, c_game_4_thief_& ctl) {
    engine::Object& arrow = s.create("g_arrow");
    arrow.transform().set_position({0, 0, 0});
    arrow.transform().set_euler_angles({-90, 0, 0});
    for (auto [name, word] :
         {std::pair{"arrow_kor", "카드 뽑기"}, std::pair{"arrow_eng", "DRAW"}}) {
        engine::Object& o = s.create(name, &arrow);
        o.transform().set_local_position({0, 0, 12});
        cards::f_add_mesh(o, "mesh/4/arrow", vec4(0.96f, 0.4f, 0.12f, 1)).material().lit = false;
        engine::Object& t = s.create(std::string(name) + "_text", &o);
        t.transform().set_local_position({0, 18, 2});
        t.transform().set_local_euler_angles({180, 0, 0});
        auto& text = t.add_component<engine::TextMesh>();
        text.text = word;
        text.character_size = 24;
        text.color = vec4(1);
    }
    ctl.g_arrow = &arrow;
}

/// A seat label by its seat's edge of the screen, turned to the seat.
void add_label(engine::Object& parent, const char* name, const char* text, vec2 anchor, bool far) {
    auto& t = ui::add_text(parent, name, text, {anchor, {0, 0}, {420, 60}}, 52);
    t.color = vec4(1);
    t.raycast_target = false;
    if (far) t.object().transform().set_local_euler_angles({0, 0, 180});
}

void build_interface(engine::Scene& s, c_game_4_thief_& ctl) {
    engine::Object& canvas = ui::add_canvas(s).object();
    engine::Object& ex = ui::add_filling_rect(canvas, "g_ex").object();
    add_label(ex, "ex_2_0", "1PLAYER", {0.5f, 0.08f}, false);
    add_label(ex, "ex_2_1", "2PLAYER", {0.5f, 0.92f}, true);
    add_label(ex, "ex_4_0", "1PLAYER", {0.25f, 0.08f}, false);
    add_label(ex, "ex_4_1", "2PLAYER", {0.75f, 0.08f}, false);
    add_label(ex, "ex_4_2", "3PLAYER", {0.75f, 0.92f}, true);
    add_label(ex, "ex_4_3", "4PLAYER", {0.25f, 0.92f}, true);
    ctl.g_ex = &ex;
    ctl.g_network_names = &cards::f_add_network_names(canvas);
    shell::add_way_back(s);
    ctl.cn = &network::add_game_network(s);
}

}  // namespace

void build_thief_scene(engine::Scene& s) {
    engine::Scene::BuildScope scope(s);
    c_game_4_thief_& ctl = build_camera(s);
    build_die(s, ctl);
    build_arrow(s, ctl);
    build_interface(s, ctl);
}

void add_thief(engine::Catalog& catalog) {
    add_thief_assets(catalog);
    catalog.add_scene("4", build_thief_scene);
    network::register_receiver(catalog, "4",
                               network::ReceiverLookup::on_object<c_game_4_thief_>("Main Camera"));
}

}  // namespace games::thief
