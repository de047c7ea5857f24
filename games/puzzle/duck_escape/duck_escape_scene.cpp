// The scene "6": the camera above the board's centre, the board's base (the lattice itself is
// built by the controller), the three sound sources, and on "Canvas" the players' panels along
// their edges, the large message text, the V button and the way back.
#include "games/puzzle/duck_escape/duck_escape_scene.hpp"

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/mesh.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_handlers.hpp"
#include "engine/ui/text.hpp"
#include "games/puzzle/duck_escape/c_game_6_duckescape.hpp"
#include "games/puzzle/duck_escape/duck_escape_assets.hpp"
#include "shell/back/back_builders.hpp"
#include "shell/back/c_ui_back.hpp"
#include "shell/text/c_text.hpp"

namespace games::duck_escape {

namespace ui = engine::ui;
using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

/// The board (17.6 units across) fills about 80% of the window's height from here.
constexpr float kCameraHeight = 19;

const vec4 kSeatTints[4] = {{1, 0.88f, 0.86f, 0.94f},
                            {0.86f, 0.9f, 1, 0.94f},
                            {1, 0.96f, 0.8f, 0.94f},
                            {0.86f, 0.97f, 0.87f, 0.94f}};
const vec4 kSeatInks[4] = {{0.75f, 0.12f, 0.12f, 1},
                           {0.15f, 0.3f, 0.75f, 1},
                           {0.6f, 0.45f, 0, 1},
                           {0.12f, 0.5f, 0.18f, 1}};

struct PanelPlace {
    vec2 anchor;
    vec2 offset;
    /// Turned so that the text reads from the seat's own edge.
    float roll;
};
const vec2 kPanelSize{320, 260};
constexpr float kMargin = 10;
/// Where a panel's centre lies from its corner, upright and turned a quarter.
const vec2 kUpright = kPanelSize / 2.0f + kMargin;
// Width and height change places for a quarter turn: half of 260 by 320 is 130 by 160, and the
// margin makes it 140 by 170. kPanels is computed from this and kUpright, so both must stay above
// it.
const vec2 kTurned = vec2(kPanelSize.y, kPanelSize.x) / 2.0f + kMargin;
// Indexed by seat. Offsets point inwards, so their signs flip at the opposite edges. Seat 3 hangs
// from the middle of its side, shifted by 60; the corner at (1, 0) holds the V button.
const PanelPlace kPanels[4] = {{{0, 0}, kUpright, 0},
                               {{1, 1}, -kUpright, 180},
                               {{0, 1}, {kTurned.x, -kTurned.y}, -90},
                               {{1, 0.5f}, {-kTurned.x, 60}, 90}};

void build_camera_and_light(engine::Scene& s) {
    engine::Object& cam = s.create("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({kBoardCentre.x, kCameraHeight, kBoardCentre.z});
    // Turned 90 degrees about x, the camera looks straight down. The clip planes at 1 and 100
    // enclose the board about 19 units below, and f_pan keeps this height.
    cam.transform().set_euler_angles({90, 0, 0});
    auto& camera = cam.add_component<engine::Camera>();
    camera.near_clip = 1;
    camera.far_clip = 100;
    camera.background = vec4(0.22f, 0.35f, 0.3f, 1);
    cam.add_component<shell::c_text>();
    // With play_on_awake off, the three sources stay silent as the scene opens.
    for (const char* name : {"as0", "as1", "as2"})
        s.create(name).add_component<engine::AudioSource>().play_on_awake = false;
    engine::Object& light = s.create("Directional Light");
    light.transform().set_euler_angles({65, -20, 0});
    light.add_component<engine::Light>().ambient = vec3(0.5f);
}

void build_board(engine::Scene& s) {
    // The base shows in the gaps where the walls stand; it catches no taps.
    engine::Object& base = s.create("g_board");
    base.transform().set_position({kBoardCentre.x, -0.12f, kBoardCentre.z});
    base.transform().set_local_scale({18.4f, 0.2f, 18.4f});
    base.add_component<engine::MeshFilter>().mesh =
        s.device().resources().load<engine::Mesh>("mesh/box");
    base.add_component<engine::MeshRenderer>().material().color = vec4(0.86f, 0.72f, 0.5f, 1);
    s.create("g_blocks");
}

void build_panel(engine::Object& canvas, int seat) {
    const PanelPlace& at = kPanels[seat];
    auto& bg = ui::add_image(canvas, "g_info" + std::to_string(seat),
                             {at.anchor, at.offset, kPanelSize}, kSeatTints[seat]);
    bg.set_sprite("texture/white");
    bg.raycast_target = false;
    engine::Object& panel = bg.object();
    // The texts below are children of the panel and turn with it, so they are placed as if it
    // stood upright.
    panel.transform().set_local_euler_angles({0, 0, at.roll});
    ui::add_text(panel, "te_player", std::to_string(seat + 1) + " PLAYER",
                 {{0.5f, 1}, {0, -34}, {290, 44}}, 34)
        .color = kSeatInks[seat];
    // This box stays clear of the heading, which spans 12 to 56 below the panel's top edge: it
    // runs from 130 + 24 - 95 = 59 to 249 of the 260. It starts blank.
    ui::add_text(panel, "te_info", "", {{0.5f, 0.5f}, {0, -24}, {294, 190}}, 21,
                 engine::TextAlign::UpperLeft)
        .color = vec4(0.15f, 0.13f, 0.16f, 1);
}

void build_v_button(engine::Object& canvas, c_game_6_duckescape& ctl) {
    // The centre lies 104 in from both edges and the radius is 80, which leaves a gap of 24.
    auto& v = ui::add_image(canvas, "bu_v", {{1, 0}, {-104, 104}, {160, 160}},
                            vec4(0.2f, 0.7f, 0.35f, 1));
    v.set_sprite("texture/circle");
    ui::add_text(v.object(), "Text", "V", {{0.5f, 0.5f}, {0, 0}, {160, 160}}, 96).color = vec4(1);
    auto& handlers = v.object().add_component<ui::PointerHandlers>();
    // The handlers hold a Ref and test it before the call, so an event that comes after the
    // controller is gone does nothing.
    engine::Ref<c_game_6_duckescape> c(&ctl);
    // A turn ends in two events: down commits the choice in press_v, up checks the goal and hands
    // the turn on in pree_up_v.
    handlers.on_down.add([c](const engine::PointerEvent&) {
        if (c) c->press_v();
    });
    handlers.on_up.add([c](const engine::PointerEvent&) {
        if (c) c->pree_up_v();
    });
}

void build_canvas(engine::Scene& s) {
    engine::Object& canvas = ui::add_canvas(s).object();
    // Added first, because the V button's handlers and c_back need the controller.
    auto& ctl = canvas.add_component<c_game_6_duckescape>();
    // Four panels are built whatever the player count; f_show_ui later shows the one whose turn it
    // is.
    for (int seat = 0; seat < 4; ++seat)
        build_panel(canvas, seat);
    ui::add_text(canvas, "te_info_full", "", {{0.5f, 0.5f}, {0, 0}, {1000, 200}}, 110).color =
        vec4(1);
    build_v_button(canvas, ctl);
    // update reads b_active through this pointer and leaves the board's input alone while it is
    // set.
    ctl.c_back = &shell::add_way_back(s).back;
}

}  // namespace

void build_duck_escape_scene(engine::Scene& s) {
    engine::Scene::BuildScope scope(s);
    build_camera_and_light(s);
    build_board(s);
    build_canvas(s);
}

void add_duck_escape(engine::Catalog& catalog) {
    add_duck_escape_assets(catalog);
    // The builder is handed over here, not run.
    catalog.add_scene("6", build_duck_escape_scene);
}

}  // namespace games::duck_escape
