// The scene "9": the board with its stations, the sticks and their throw points, camera and
// light, and the interface on "Canvas" (player panels, result panels, info box, start option).
#include "games/board/yut/yut_scene.hpp"

#include <cmath>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/mesh.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/pointer_handlers.hpp"
#include "games/board/yut/c_game_9_yut.hpp"
#include "games/board/yut/yut_assets.hpp"
#include "games/board/yut/yut_paths.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/game/game_network_scene.hpp"
#include "shell/common/effects.hpp"
#include "shell/back/back_builders.hpp"
#include "shell/back/c_ui_back.hpp"
#include "shell/common/common_resources.hpp"
#include "shell/common/ui_effects.hpp"
#include "shell/text/c_text.hpp"

namespace games::yut {

namespace ui = engine::ui;
using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

// Corner stations sit at plus or minus this on x and z. Ring, diagonals, resting sticks and throw
// points all derive from it, but the mat does not: a larger value needs a larger kMatSize too.
constexpr float kHalfSide = 200;
constexpr float kCameraHeight = 540;
// Extent along x, then z. The drawn mat reaches 35 units beyond the ring's station centres in x
// and 30 in z, and the invisible walls stand on its edge.
const vec2 kMatSize{470, 460};
/// How far the stick's flat face lies below the body's origin.
constexpr float kStickLift = 2.2f;
/// The sticks fall this fast (world units per second squared) on a board of 400 units.
constexpr float kGravity = 2400;

// Both tables are indexed by seat and follow the colour order of seat_material, so a panel matches
// its pieces on the board. Reorder all three together.
const vec4 kSeatTints[4] = {
    {1, 0.86f, 0.86f, 1}, {0.86f, 0.9f, 1, 1}, {1, 0.97f, 0.8f, 1}, {0.85f, 0.97f, 0.86f, 1}};
const vec4 kSeatColours[4] = {{0.9f, 0.16f, 0.16f, 1},
                              {0.2f, 0.42f, 0.9f, 1},
                              {0.98f, 0.84f, 0.18f, 1},
                              {0.24f, 0.7f, 0.29f, 1}};

/// The x-z point of a station on the board.
vec2 ring_point(int i) {
    // Each side has five steps of 80 units. Stations 0, 5, 10 and 15 are the corners (200, -200),
    // (200, 200), (-200, 200) and (-200, -200).
    const float step = 2 * kHalfSide / 5;
    const float h = kHalfSide;
    // A corner belongs to the side that ends there, and the next side's formula would give the
    // same point. Station 3 gives z = -200 + 3 * 80 = 40, so it lies at (200, 40).
    if (i <= 5) return {h, -h + step * static_cast<float>(i)};
    if (i <= 10) return {h - step * static_cast<float>(i - 5), h};
    if (i <= 15) return {-h, h - step * static_cast<float>(i - 10)};
    // Expects i up to 19: station 19 lies at (120, -200), one step short of station 0, which
    // closes the ring.
    return {-h + step * static_cast<float>(i - 15), -h};
}

vec2 between(vec2 a, vec2 b, float f) {
    return a + (b - a) * f;
}

// Pairs each station number used by the courses with its point on the board. The numbers are not
// consecutive, so they serve as names and not as indices into this list.
std::vector<std::pair<int, vec2>> stations() {
    std::vector<std::pair<int, vec2>> out;
    for (int i = 0; i < 20; ++i)
        out.push_back({i, ring_point(i)});
    const vec2 c(0);
    // Stations 50 to 54 cross from corner 5 to corner 15 with the centre, 52, in the middle.
    // Thirds of each half space them evenly: 50 lies at about (133, 133) and 51 at about (67, 67).
    out.push_back({50, between(ring_point(5), c, 1.0f / 3)});
    out.push_back({51, between(ring_point(5), c, 2.0f / 3)});
    out.push_back({52, c});
    out.push_back({53, between(c, ring_point(15), 1.0f / 3)});
    out.push_back({54, between(c, ring_point(15), 2.0f / 3)});
    // The other diagonal, from corner 10 to corner 0, has only four numbers of its own. Its middle
    // is station 52 again, which must not be added twice, since each entry becomes an object.
    out.push_back({100, between(ring_point(10), c, 1.0f / 3)});
    out.push_back({101, between(ring_point(10), c, 2.0f / 3)});
    out.push_back({102, between(c, ring_point(0), 1.0f / 3)});
    out.push_back({103, between(c, ring_point(0), 2.0f / 3)});
    return out;
}

// Gives an object its mesh and first material. The renderer is returned so that a caller can
// append materials for further parts of the mesh, as build_sticks does.
engine::MeshRenderer& add_mesh(engine::Object& o, const char* mesh, vec4 colour, bool lit = true) {
    o.add_component<engine::MeshFilter>().mesh = o.device().resources().load<engine::Mesh>(mesh);
    auto& r = o.add_component<engine::MeshRenderer>();
    r.material().color = colour;
    r.material().lit = lit;
    return r;
}

// Draws a segment between two x-z points as a box stretched along its own z axis and turned about
// y. The y component of a and b is the world's z.
void add_line(engine::Scene& s, engine::Object& parent, vec2 a, vec2 b) {
    engine::Object& line = s.create("line", &parent);
    vec2 mid = (a + b) * 0.5f;
    vec2 d = b - a;
    // Raised slightly so that the line does not share a surface with the mat, whose top is at
    // height 0.
    line.transform().set_position({mid.x, 0.6f, mid.y});
    // The yaw is measured from +z, hence x comes first in atan2. From station 0 to 1 the
    // difference is (0, 80) and the angle 0; from 5 to 6 it is (-80, 0) and the angle -90.
    line.transform().set_euler_angles({0, glm::degrees(std::atan2(d.x, d.y)), 0});
    line.transform().set_local_scale({3, 1, glm::length(d)});
    add_mesh(line, "mesh/box", vec4(0.36f, 0.22f, 0.12f, 1));
}

// Builds the drawn mat, the colliders under and around it, the lines and the station discs. Lines
// and discs carry no collider, so sticks roll over them undisturbed.
void build_board(engine::Scene& s) {
    engine::Object& mat = s.create("g_mat");
    mat.transform().set_position({0, -5, 0});
    mat.transform().set_local_scale({kMatSize.x, 10, kMatSize.y});
    add_mesh(mat, "mesh/box", vec4(0.82f, 0.66f, 0.42f, 1));
    // The floor and the walls that keep the sticks on the mat are thick, so that a fast stick
    // cannot pass through them in one physics step; they are not drawn.
    engine::Object& floor = s.create("g_floor");
    // Half of the 200 units of thickness puts the top at height 0, level with the drawn mat. The
    // extra 400 in each direction carries the floor out under the walls.
    floor.transform().set_position({0, -100, 0});
    auto& ground = floor.add_component<engine::BoxCollider>();
    ground.size = {kMatSize.x + 400, 200, kMatSize.y + 400};
    ground.friction = 0.8f;
    // Walls 0 and 1 close the two x sides, 2 and 3 the two z sides; the even one of each pair
    // stands on the positive side.
    for (int k = 0; k < 4; ++k) {
        engine::Object& wall = s.create("wall", &floor);
        const bool x_side = k < 2;
        const float sign = k % 2 == 0 ? 1.0f : -1.0f;
        // Half the mat plus half a wall's thickness, which puts the inner face exactly on the
        // mat's edge: 235 + 100 = 335 for the centre in x, minus 100 gives 235.
        const vec2 half = kMatSize * 0.5f + vec2(100);
        wall.transform().set_position(x_side ? vec3(sign * half.x, 300, 0)
                                             : vec3(0, 300, sign * half.y));
        auto& box = wall.add_component<engine::BoxCollider>();
        // Each wall runs 200 units past the mat at both ends, so the walls overlap at the corners
        // and leave no gap for a stick.
        box.size = x_side ? vec3(200, 600, kMatSize.y + 400) : vec3(kMatSize.x + 400, 600, 200);
        box.bounciness = 0.3f;
    }
    engine::Object& lines = s.create("g_lines");
    // The modulo joins station 19 back to station 0.
    for (int i = 0; i < 20; ++i)
        add_line(s, lines, ring_point(i), ring_point((i + 1) % 20));
    add_line(s, lines, ring_point(5), ring_point(15));
    add_line(s, lines, ring_point(10), ring_point(0));

    engine::Object& pan = s.create("yut_pan");
    for (auto [number, at] : stations()) {
        // The object's name is the station number, the same number that a course lists.
        engine::Object& st = s.create(std::to_string(number), &pan);
        st.transform().set_position({at.x, 1, at.y});
        // The corners and the centre, where the diagonals start, end or cross, get larger and
        // darker discs.
        const bool big = number == 0 || number == 5 || number == 10 || number == 15 || number == 52;
        const float r = big ? 30.0f : 21.0f;
        st.transform().set_local_scale({r, 0.5f, r});
        add_mesh(st, "mesh/cylinder",
                 big ? vec4(0.55f, 0.16f, 0.12f, 1) : vec4(0.98f, 0.95f, 0.86f, 1));
    }
}

// Creates the four sticks and, under the same names "0" to "3", their throw points. F_throw_yut
// pairs them by index: it copies the point's pose to the stick and pushes it along the point's
// right axis.
void build_sticks(engine::Scene& s) {
    engine::Object& group = s.create("g_yut");
    engine::Object& points = s.create("g_throw");
    for (int i = 0; i < 4; ++i) {
        engine::Object& stick = s.create(std::to_string(i), &group);
        // At rest the sticks lie in a row between the ring and the mat's near edge.
        stick.transform().set_position(
            {-105 + 70.0f * static_cast<float>(i), kStickLift, -kHalfSide - 18});
        stick.transform().set_euler_angles({0, 90, 0});
        auto& rb = stick.add_component<engine::Rigidbody>();
        rb.set_mass(1);
        // Kinematic here and the disabled collider below together form the frozen state of
        // F_freeze_yut(true). A throw releases both; changing only one would leave a stick falling
        // through the floor or hanging still.
        rb.set_kinematic(true);
        rb.set_max_angular_velocity(40);
        rb.set_angular_drag(0.8f);
        rb.set_drag(0.3f);
        // F_freeze_yut looks this child up by name to switch its collider, so a renamed child
        // would never collide.
        engine::Object& body = s.create("yut", &stick);
        // The body turns about its origin: lifting the rod's flat face below it puts the
        // centre of mass inside the rod, where a real stick has it.
        body.transform().set_local_position({0, -kStickLift, 0});
        auto& r = add_mesh(body, kStickMesh, vec4(0.55f, 0.33f, 0.17f, 1));
        engine::Material flat;
        flat.color = vec4(0.95f, 0.86f, 0.64f, 1);
        r.materials.push_back(flat);
        // Only the last stick gets a different second colour, which tells it apart from the other
        // three.
        if (i == 3) r.materials.back().color = vec4(0.98f, 0.8f, 0.7f, 1);
        auto& mc = body.add_component<engine::MeshCollider>();
        mc.friction = 0.7f;
        // Wood on a straw mat hardly bounces; livelier sticks land flat side up more often
        // than players know from the game.
        mc.bounciness = 0.05f;
        mc.set_enabled(false);
        // The round side is up when "bow" is above "plate".
        s.create("bow", &stick).transform().set_local_position({0, kStickHeight - kStickLift, 0});
        // One unit below the flat face, which lies at -2.2, so the marker is at -3.2. The gap to
        // "bow" is the stick's height plus one, and its sign in world height tells which side is
        // up.
        s.create("plate", &stick).transform().set_local_position({0, -kStickLift - 1, 0});
        // Throw points stand at the bottom edge and throw towards the board's middle.
        engine::Object& point = s.create(std::to_string(i), &points);
        point.transform().set_position({-45 + 30.0f * static_cast<float>(i), 60, -kHalfSide - 20});
        // The throw pushes along the point's right axis; this turn makes that axis face +z, from
        // the near edge at z = -220 towards the centre.
        point.transform().set_euler_angles({0, -90, 0});
    }
}

// The camera looks straight down from above the centre, with +z towards the top of the screen.
// That is why the sticks and throw points at negative z appear at the bottom.
void build_camera_and_light(engine::Scene& s) {
    engine::Object& cam = s.create("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0, kCameraHeight, 0});
    cam.transform().set_euler_angles({90, 0, 0});
    auto& camera = cam.add_component<engine::Camera>();
    camera.far_clip = 2000;
    camera.near_clip = 10;
    camera.background = vec4(0.2f, 0.32f, 0.26f, 1);
    cam.add_component<shell::c_text>();
    for (const char* name : {"as0", "as1"})
        s.create(name, &cam).add_component<engine::AudioSource>().play_on_awake = false;
    engine::Object& light = s.create("Directional Light");
    light.transform().set_euler_angles({60, -30, 0});
    light.add_component<engine::Light>().ambient = vec3(0.45f);
}

// Odd seats go to the right and seats 2 and 3 to the bottom: 0 is top left, 1 top right, 2 bottom
// left, 3 bottom right. Child names matter, since the panel's parts are found by them.
void build_player_panel(engine::Object& canvas, c_game_9_yut& ctl, int seat) {
    const bool right = seat % 2 == 1, bottom = seat >= 2;
    ui::Place place{{right ? 1.0f : 0.0f, bottom ? 0.0f : 1.0f},
                    {right ? -165.0f : 165.0f, bottom ? 150.0f : -150.0f},
                    {300, 260}};
    engine::Object& panel = ui::add_rect(canvas, "g_" + std::to_string(seat), place).object();
    // Lies behind the opaque background and is 16 units larger each way, so only a rim of 8 units
    // shows as the turn highlight.
    ui::add_picture(panel, "blink", {{0.5f, 0.5f}, {0, 0}, {316, 276}}, "texture/white",
                    vec4(1, 0.85f, 0.2f, 1));
    ui::add_picture(panel, "bg", {{0.5f, 0.5f}, {0, 0}, {300, 260}}, "texture/white",
                    kSeatTints[seat]);
    ui::add_text(panel, "text_player", std::to_string(seat + 1) + " PLAYER",
                 {{0.5f, 1}, {0, -30}, {280, 40}}, 30)
        .color = vec4(0.15f, 0.13f, 0.18f, 1);
    ui::add_picture(panel, "touch", {{0.5f, 0.5f}, {0, 10}, {284, 84}}, "texture/white",
                    vec4(1, 0.9f, 0.3f, 0.9f));
    auto pulse = panel.device().resources().load<engine::AnimatorController>(kSelectController);
    for (int k = 0; k < 4; ++k) {
        auto& m =
            ui::add_picture(panel, "mal" + std::to_string(k),
                            {{0.5f, 0.5f}, {-99.0f + 66.0f * static_cast<float>(k), 10}, {58, 58}},
                            "texture/circle", kSeatColours[seat], true);
        engine::Object& mo = m.object();
        mo.add_component<engine::Animator>().controller = pulse;
        auto& handlers = mo.add_component<ui::PointerHandlers>();
        // The handlers hold checked references instead of raw pointers, so an event that arrives
        // after the controller or the piece is gone does nothing.
        engine::Ref<c_game_9_yut> c(&ctl);
        engine::Ref<engine::Object> self(&mo);
        handlers.on_down.add([c](const engine::PointerEvent&) {
            if (c) c->F_press_button();
        });
        handlers.on_up.add([c, self](const engine::PointerEvent&) {
            if (c && self) c->F_up_mal(*self);
        });
    }
    // The grey slot marks a place still to be filled; the coloured marker lies on top at the same
    // spot. The relay's "end" message counts only once all four markers are shown.
    for (int k = 0; k < 4; ++k) {
        ui::Place at{{0.5f, 0.5f}, {-75.0f + 50.0f * static_cast<float>(k), -75}, {40, 40}};
        ui::add_picture(panel, "slot" + std::to_string(k), at, "texture/circle",
                        vec4(0.6f, 0.6f, 0.6f, 0.45f));
        shell::make_poppable(ui::add_picture(panel, "score" + std::to_string(k), at,
                                             "texture/circle", kSeatColours[seat])
                                 .object());
    }
    // Added last, so that it covers everything else in the panel when shown.
    ui::add_picture(panel, "black", {{0.5f, 0.5f}, {0, 0}, {316, 276}}, "texture/white",
                    vec4(0, 0, 0, 0.5f), true);
}

// Builds one result panel with seven slots between two arrows. Slots are 66 units apart, from -198
// to 198, and 60 wide, which leaves 6 units between neighbours.
void build_result_panel(engine::Object& canvas, c_game_9_yut& ctl, int k) {
    // The first panel (seats 0 and 1, the only one of a two-player game) lies at the bottom,
    // clear of the turn-time gauge at the top of a network or computer game.
    ui::Place place{{0.5f, k == 0 ? 0.0f : 1.0f}, {0, k == 0 ? 40.0f : -40.0f}, {600, 72}};
    auto& root = ui::add_picture(canvas, "score_pan" + std::to_string(k), place, "texture/white",
                                 vec4(0.12f, 0.1f, 0.08f, 0.55f));
    engine::Object& pan = root.object();
    ui::add_picture(pan, "touch", {{0.5f, 0.5f}, {0, 0}, {608, 80}}, "texture/white",
                    vec4(1, 0.9f, 0.3f, 0.9f));
    for (int slot = 0; slot < 7; ++slot) {
        auto& b = ui::add_button(
            pan, std::to_string(slot), "",
            {{0.5f, 0.5f}, {-198.0f + 66.0f * static_cast<float>(slot), 0}, {60, 60}});
        b.object().get_component<ui::Image>()->set_sprite(shell::kEmptySprite);
        // The slot index goes with the click; the relay takes 0 to 6 for a pressed result, so the
        // loop's count and that range must stay equal.
        b.on_click.add(ctl, &c_game_9_yut::F_press_score, slot);
        shell::make_poppable(b.object());
    }
    auto arrow = [&](const char* name, float x, const char* label, int d) {
        auto& b = ui::add_button(pan, name, label, {{0.5f, 0.5f}, {x, 0}, {44, 60}});
        b.on_click.add(ctl, &c_game_9_yut::F_up_arrow, d);
    };
    // The last argument is the direction passed on: 0 for back and 1 for forward, the only two
    // values the relay accepts for an arrow.
    arrow("pre", -268, "<", 0);
    arrow("next", 268, ">", 1);
}

// The text starts empty, to be filled when there is something to tell. The OK button reports to
// F_info_hide.
void build_info_box(engine::Object& canvas, c_game_9_yut& ctl) {
    auto& box = ui::add_picture(canvas, "im_info", {{0.5f, 0.5f}, {0, 0}, {460, 180}},
                                "texture/white", vec4(0.1f, 0.09f, 0.12f, 0.88f));
    ui::add_text(box.object(), "Text", "", {{0.5f, 0.5f}, {0, 26}, {430, 100}}, 26).color =
        vec4(1, 0.97f, 0.9f, 1);
    ui::add_button(box.object(), "Button", "OK", {{0.5f, 0.5f}, {0, -52}, {160, 52}})
        .on_click.add(ctl, &c_game_9_yut::F_info_hide);
}

void build_start_option(engine::Object& canvas, c_game_9_yut& ctl) {
    auto& dim = ui::add_filling_rect(canvas, "g_start_option").object().add_component<ui::Image>();
    dim.color = vec4(0, 0, 0, 0.6f);
    // The dimming image and the parent of the controls are one object, so hiding it takes the
    // toggle and the start button away too.
    engine::Object& opt = dim.object();
    auto& toggle = ui::add_toggle(opt, "to_ui", "", {{0.5f, 0.5f}, {0, 40}, {520, 60}}, false);
    toggle.on_value_changed.add(ctl, &c_game_9_yut::F_press_toui);
    ui::add_button(opt, "bu_start", "START", {{0.5f, 0.5f}, {0, -60}, {240, 72}})
        .on_click.add(ctl, &c_game_9_yut::F_press_start);
}

// The controller must exist before the panels, because their buttons and handlers are bound to it
// as they are built.
void build_canvas(engine::Scene& s) {
    engine::Object& canvas = ui::add_canvas(s).object();
    auto& ctl = canvas.add_component<c_game_9_yut>();
    canvas.add_component<shell::c_text>();
    for (int seat = 0; seat < 4; ++seat) {
        build_player_panel(canvas, ctl, seat);
        // Stored by seat: the relay reads the panel of the player on turn as g_s[turn].
        ctl.g_s[static_cast<std::size_t>(seat)] = canvas.find_child("g_" + std::to_string(seat));
    }
    for (int k = 0; k < 2; ++k) {
        build_result_panel(canvas, ctl, k);
        ctl.g_0s[static_cast<std::size_t>(k)] = canvas.find_child("score_pan" + std::to_string(k));
    }
    // These two come after the panels so that they draw over them, the start option topmost.
    build_info_box(canvas, ctl);
    build_start_option(canvas, ctl);
    // The way back draws over the network layer too.
    ctl.c_back = &shell::add_way_back(s).back;
    // The network layer over the game; local play switches it off.
    ctl.cn = &network::add_game_network(s);
}

}  // namespace

void build_yut_scene(engine::Scene& s) {
    engine::Scene::BuildScope scope(s);
    // Strong gravity suits the board's large units: from a throw point's height of 60, a stick
    // without upward speed lands after sqrt(2 * 60 / 2400), about 0.22 seconds.
    engine::Physics::set_gravity(s, {0, -kGravity, 0});
    build_camera_and_light(s);
    // The shared effects at the scale of a board of about 600 units on screen.
    shell::set_effect_unit(s, 40.0f);
    build_board(s);
    build_sticks(s);
    build_canvas(s);
}

void add_yut(engine::Catalog& catalog) {
    add_yut_assets(catalog);
    catalog.add_scene("9", build_yut_scene);
    // The scene name must equal the one registered above, and "Canvas" is the object on which
    // build_canvas puts the controller; messages for this scene find their receiver there.
    network::register_receiver(catalog, "9",
                               network::ReceiverLookup::on_object<c_game_9_yut>("Canvas"));
}

}  // namespace games::yut
