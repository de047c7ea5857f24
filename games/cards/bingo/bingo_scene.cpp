// The scene "5": the camera looking down on the table at (-1000, 0, 0) with the controller,
// the light, and the interface: the seat labels and X marks under g_ox, the network names,
// the way back and the network layer. The tables, their boards and the number card come from
// their templates.
#include "games/cards/bingo/bingo_scene.hpp"

#include <string>

#include "engine/core/camera.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/bingo/bingo_assets.hpp"
#include "games/cards/bingo/c_game_5_bingo.hpp"
#include "games/cards/common/table_camera.hpp"
#include "games/cards/common/network_names.hpp"
#include "network/game/game_network_scene.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/play/relay_receiver.hpp"
#include "shell/back/back_builders.hpp"
#include "shell/common/common_resources.hpp"
#include "shell/common/effects.hpp"
#include "shell/text/c_text.hpp"

namespace games::bingo {

namespace ui = engine::ui;
using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

/// High enough that the whole table (1280 x 720) fills the window.
constexpr float kCameraHeight = 624;
/// The table's extent on screen, for placing the interface over it.
const vec2 kTableSize{1280, 720};

c_game_5_bingo& build_camera(engine::Scene& s) {
    engine::Object& cam = cards::f_make_table_camera(s, {kTableX, kCameraHeight, 0},
                                                     vec4(0.1f, 0.14f, 0.22f, 1), 0.55f);
    return cam.add_component<c_game_5_bingo>();
}

/// The screen anchor over a point of the table, given from its middle in (x, z).
vec2 over(vec2 table_point) {
    return table_point / kTableSize + vec2(0.5f);
}

/// A seat's label and X mark: the label beside the board, the mark over it, both turned to
/// the seat when it sits across the table.
struct seat_ui {
    const char* label;
    const char* mark;
    vec2 label_at;
    vec2 board_at;
    bool far;
};

void add_seat(engine::Object& ox, const seat_ui& u, const char* text) {
    auto& t = ui::add_text(ox, u.label, text, {over(u.label_at), {0, 0}, {260, 60}}, 44);
    t.color = vec4(1);
    t.raycast_target = false;
    auto& mark = ui::add_picture(ox, u.mark, {over(u.board_at), {0, 0}, {300, 300}}, shell::kMarkX,
                                 vec4(1, 1, 1, 0));
    mark.raycast_target = false;
    for (engine::Object* o : {&t.object(), &mark.object()})
        if (u.far) o->transform().set_local_euler_angles({0, 0, 180});
}

void build_interface(engine::Scene& s, c_game_5_bingo& ctl) {
    engine::Object& canvas = ui::add_canvas(s).object();
    engine::Object& ox = ui::add_filling_rect(canvas, "g_ox").object();
    // Two seats: half tables with the board in the middle; four: quarters with the board at
    // the outer side and the label by the screen's edge, below the end's return button; three:
    // the near half and the far quarters.
    add_seat(ox, {"ex_2_0", "ox_2_0", {330, -185}, {0, -185}, false}, "1PLAYER");
    add_seat(ox, {"ex_2_1", "ox_2_1", {-330, 185}, {0, 185}, true}, "2PLAYER");
    add_seat(ox, {"ex_4_0", "ox_4_0", {-150, -325}, {-430, -185}, false}, "1PLAYER");
    add_seat(ox, {"ex_4_1", "ox_4_1", {150, -325}, {430, -185}, false}, "2PLAYER");
    add_seat(ox, {"ex_4_2", "ox_4_2", {150, 325}, {430, 185}, true}, "3PLAYER");
    add_seat(ox, {"ex_4_3", "ox_4_3", {-150, 325}, {-430, 185}, true}, "4PLAYER");
    ctl.g_ox = &ox;
    ctl.g_network_names = &cards::f_add_network_names(canvas);
    shell::add_way_back(s);
    ctl.cn = &network::add_game_network(s);
}

}  // namespace

void build_bingo_scene(engine::Scene& s) {
    engine::Scene::BuildScope scope(s);
    c_game_5_bingo& ctl = build_camera(s);
    // The shared effects at the scale of a table about 700 units deep on screen.
    shell::set_effect_unit(s, 70.0f);
    build_interface(s, ctl);
}

void add_bingo(engine::Catalog& catalog) {
    add_bingo_assets(catalog);
    catalog.add_scene("5", build_bingo_scene);
    network::register_receiver(catalog, "5",
                               network::ReceiverLookup::on_object<c_game_5_bingo>("Main Camera"));
}

}  // namespace games::bingo
