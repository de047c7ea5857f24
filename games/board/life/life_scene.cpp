// The scene "14": the board "14pan" with its squares on a winding road, the floor and walls
// the die rolls within, the camera with the controller, the intro flight, the die's spawn point
// and the money effects' places, and the interface: the four player panels, the info box, the
// lottery numbers, the roulette, the skip button, the way back and the network layer.
#include "games/board/life/life_scene.hpp"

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
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/board/life/c_game_14_life.hpp"
#include "games/board/life/life_assets.hpp"
#include "games/board/life/life_rules.hpp"
#include "network/game/game_network_scene.hpp"
#include "network/play/chat_overlay.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/play/relay_receiver.hpp"
#include "shell/common/effects.hpp"
#include "shell/back/back_builders.hpp"
#include "shell/back/c_ui_back.hpp"
#include "shell/common/c_game_cam.hpp"
#include "shell/text/c_text.hpp"

namespace games::life {

namespace ui = engine::ui;
using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

constexpr int kColumns = 11;
constexpr float kStepX = 420;
constexpr float kStepZ = 840;
/// How far a course's two lanes lie to either side of the road.
constexpr float kLane = 190;
/// The die (160 units) falls 40 of its edges a second squared, as dice knight's does: at 4000 it
/// drifted down like a beach ball.
constexpr float kGravity = 6400;

/// The point of the road's k-th cell: rows of eleven, turning at each end.
vec2 road(int k) {
    // Odd rows count their columns backwards, so the road never jumps across the board. Cell 10
    // lies at (2100, -1680), and cell 11, with row 1 and column 0, gets c = 10 and lies at (2100,
    // -840), one row further on.
    const int row = k / kColumns, col = k % kColumns;
    const int c = row % 2 == 0 ? col : kColumns - 1 - col;
    return {-kStepX * (kColumns - 1) / 2 + kStepX * static_cast<float>(c),
            -kStepZ * 2 + kStepZ * static_cast<float>(row)};
}

/// Each square's place: the road's cells in order, the two courses after "07" side by side
/// on five cells, and the two ends after "42" side by side.
std::vector<std::pair<std::string, vec3>> square_places() {
    // A course index doubles as the road cell, so the long education course supplies the shared
    // squares too. It needs at least 51 entries and the employment course 13, since the indexing
    // is unchecked.
    std::vector<std::pair<std::string, vec3>> out;
    auto at = [](int cell, float lane) {
        const vec2 p = road(cell);
        return vec3(p.x, 0, p.y + lane);
    };
    const Course& edu = course_education_long();
    const Course& emp = course_employment();
    for (int i = 0; i <= kIndex07; ++i)
        out.push_back({edu[static_cast<std::size_t>(i)], at(i, 0)});
    // Cells 8 to 12 hold two squares each, 380 apart in z. The education lane keeps the lower z
    // even past the turn after cell 10: -1870 there, then -1030 in the next row.
    for (int i = kIndex07 + 1; i < kIndex08; ++i) {
        out.push_back({edu[static_cast<std::size_t>(i)], at(i, -kLane)});
        out.push_back({emp[static_cast<std::size_t>(i)], at(i, kLane)});
    }
    for (int i = kIndex08; i <= 47; ++i)
        out.push_back({edu[static_cast<std::size_t>(i)], at(i, 0)});
    // The long end fills cells 48 to 50, while the short end has a single square beside cell 48.
    // Both meet again at cell 51.
    for (int i = 48; i <= 50; ++i)
        out.push_back({edu[static_cast<std::size_t>(i)], at(i, -kLane)});
    out.push_back({"42-2-01", at(48, kLane)});
    out.push_back({"43", at(51, 0)});
    out.push_back({"last", at(52, 0)});
    return out;
}

void build_square(engine::Scene& s, engine::Object& board, const std::string& id, vec3 at,
                  bool lane) {
    engine::Object& sq = s.create(id, &board);
    sq.set_tag("0");
    sq.transform().set_position(at);
    // Narrows the square only along z, the direction in which the two lanes lie side by side.
    if (lane) sq.transform().set_local_scale({1, 1, 0.98f});
    sq.add_component<engine::MeshFilter>().mesh =
        s.device().resources().load<engine::Mesh>(kTileMesh);
    auto& r = sq.add_component<engine::MeshRenderer>();
    // The slots must exist before they are indexed. Slot 1 is tinted, slots 0, 3 and 4 are marked
    // transparent, and slot 2 keeps the default material.
    r.materials.assign(5, engine::Material{});
    r.materials[1].color = vec4(0.96f, 0.94f, 0.88f, 1);
    for (std::size_t k : {0u, 3u, 4u})
        r.materials[k].transparent = true;
    // Four standing places, one per seat, keep pieces sharing a square apart: seats 0 and 1 at the
    // higher z, seats 2 and 3 at the lower, with even seats at the lower x.
    const float q = kTileSize * 0.27f;
    const vec2 corners[4] = {{-q, q}, {q, q}, {-q, -q}, {q, -q}};
    for (int seat = 0; seat < 4; ++seat) {
        engine::Object& spot = s.create("malpos" + std::to_string(seat), &sq);
        spot.transform().set_local_position({corners[seat].x, 2, corners[seat].y});
    }
    // The camera looks at the square from behind and above, at the angle of its start view.
    s.create("campos", &sq).transform().set_local_position({0, 1900, -1100});
}

void build_board(engine::Scene& s) {
    engine::Object& board = s.create("14pan");
    // A square counts as a lane square when its id has a hyphen and its z is off the first row's
    // centre line. The exact comparison works because an unshifted first-row square gets its z
    // from the same road formula; in later rows the hyphen alone decides.
    for (const auto& [id, at] : square_places())
        build_square(s, board, id, at, at.z != road(0).y && id.find('-') != std::string::npos);
    // The floor and the walls that keep the die on the table; the floor is drawn as the table.
    engine::Object& floor = s.create("g_floor");
    floor.transform().set_position({0, -230, 0});
    floor.transform().set_local_scale({5200, 400, 4400});
    floor.add_component<engine::MeshFilter>().mesh =
        s.device().resources().load<engine::Mesh>("mesh/box");
    floor.add_component<engine::MeshRenderer>().material().color = vec4(0.45f, 0.62f, 0.4f, 1);
    floor.add_component<engine::BoxCollider>().friction = 0.8f;
    // The walls are children of the floor, so their numbers are fractions of its size. A side
    // wall's centre at 0.55 and thickness of 0.1 put its inner face at 0.5, the floor's edge, or
    // 2600 units from the middle. The length of 1.2 reaches the outer faces of the neighbouring
    // walls and closes the corners. They have no renderer and stay invisible.
    for (int k = 0; k < 4; ++k) {
        engine::Object& wall = s.create("wall", &floor);
        const bool x_side = k < 2;
        const float sign = k % 2 == 0 ? 1.0f : -1.0f;
        wall.transform().set_local_position(x_side ? vec3(sign * 0.55f, 2, 0)
                                                   : vec3(0, 2, sign * 0.55f));
        auto& box = wall.add_component<engine::BoxCollider>();
        box.size = x_side ? vec3(0.1f, 4, 1.2f) : vec3(1.2f, 4, 0.1f);
        box.bounciness = 0.3f;
    }
}

c_game_14_life& build_camera(engine::Scene& s) {
    engine::Object& cam = s.create("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position(kCameraStart);
    cam.transform().set_euler_angles({60, 0, 0});
    auto& camera = cam.add_component<engine::Camera>();
    camera.near_clip = 50;
    camera.far_clip = 20000;
    camera.background = vec4(0.55f, 0.75f, 0.9f, 1);
    cam.add_component<shell::c_text>();
    cam.add_component<shell::c_game_cam>();
    auto& intro = cam.add_component<engine::Animator>();
    intro.controller =
        s.device().resources().load<engine::AnimatorController>("animation/14/intro");
    // The flight is only prepared here; it stays off until the animator is enabled.
    intro.set_enabled(false);
    for (const char* name : {"as0", "as1", "as2"}) {
        engine::Object& a = s.create(name, &cam);
        a.transform().set_local_position({0, 0, 900});
        a.add_component<engine::AudioSource>().play_on_awake = false;
    }
    // As a child of the camera, the spawn point travels with it, so the die starts 2800 units
    // ahead of wherever the camera is.
    engine::Object& dice = s.create("g_dice", &cam);
    dice.transform().set_local_position({0, 0, 2800});
    s.create("g_dice_spawn", &dice);
    // Each seat's effect place sits in the same screen corner as its panel: odd seats right, seats
    // 2 and 3 at the top. Keep this in step with build_panel.
    for (const char* side : {"money_plus", "money_minus"}) {
        engine::Object& group = s.create(side, &cam);
        for (int seat = 0; seat < 4; ++seat) {
            engine::Object& p = s.create(std::to_string(seat), &group);
            p.transform().set_local_position(
                {seat % 2 == 0 ? -1000.0f : 1000.0f, seat < 2 ? -520.0f : 520.0f, 1700});
        }
    }
    engine::Object& light = s.create("Directional Light");
    light.transform().set_euler_angles({55, -30, 0});
    light.add_component<engine::Light>().ambient = vec3(0.55f);
    // Added last, when the text, camera and animator components and the child objects already
    // exist.
    return cam.add_component<c_game_14_life>();
}

// Leaves the animator off unless told otherwise, so the object rests in its built state until the
// animation is wanted.
void add_animator(engine::Object& o, const char* controller, bool on = false) {
    auto& a = o.add_component<engine::Animator>();
    a.controller = o.device().resources().load<engine::AnimatorController>(controller);
    a.set_enabled(on);
}

void build_panel(engine::Object& canvas, int seat) {
    const bool right = seat % 2 == 1, top = seat >= 2;
    ui::Place place{{right ? 1.0f : 0.0f, top ? 1.0f : 0.0f},
                    {right ? -150.0f : 150.0f, top ? -92.0f : 92.0f},
                    {280, 164}};
    engine::Object& panel = ui::add_rect(canvas, std::to_string(seat), place).object();
    // The frame of the panel on turn, shown while that player plays.
    ui::add_picture(panel, "im_turn", {{0.5f, 0.5f}, {0, 0}, {296, 180}}, "texture/white",
                    vec4(1, 0.85f, 0.2f, 0));
    ui::add_picture(panel, "bg", {{0.5f, 0.5f}, {0, 0}, {280, 164}}, "texture/white",
                    vec4(0.12f, 0.12f, 0.18f, 0.85f));
    // The player's colour, as the piece on the board wears it: a band behind the name and the
    // piece beside the money.
    const vec4 colour = seat_colour(seat);
    const bool light = colour.x * 0.3f + colour.y * 0.59f + colour.z * 0.11f > 0.55f;
    ui::add_picture(panel, "im_band", {{0.5f, 1}, {0, -20}, {280, 40}}, "texture/white", colour);
    ui::add_text(panel, "title", std::to_string(seat + 1) + " PLAYER",
                 {{0.5f, 1}, {0, -20}, {260, 32}}, 22)
        .color = light ? vec4(0.1f, 0.1f, 0.12f, 1) : vec4(1);
    ui::add_picture(panel, "im_mal", {{0, 1}, {30, -60}, {30, 30}}, "texture/circle", colour);
    ui::add_text(panel, "money", "50", {{0, 1}, {100, -58}, {120, 40}}, 32).color =
        vec4(1, 0.9f, 0.4f, 1);
    engine::Object& papers =
        ui::add_rect(panel, "papers", {{0.5f, 0}, {0, 26}, {260, 30}}).object();
    for (int k = 1; k <= 10; ++k)
        ui::add_picture(papers, "m0 (" + std::to_string(k) + ")",
                        {{0, 0.5f}, {14.0f + 25.0f * static_cast<float>(k - 1), 0}, {22, 14}},
                        "texture/14/paper");
    const char* cards[3] = {"insurance", "stock", "lotto"};
    for (int k = 0; k < 3; ++k) {
        const std::string sprite = std::string("texture/14/") + cards[k];
        auto& card = ui::add_image(panel, cards[k], {{1, 1}, {-118.0f + 40.0f * k, -78}, {34, 46}});
        card.set_sprite(sprite);
        card.raycast_target = false;
        card.object().transform().set_local_scale(vec3(0));
        add_animator(card.object(), "animation/14/card");
        if (k == 2)
            ui::add_text(card.object(), "number", "", {{0.5f, 0.5f}, {0, 0}, {34, 30}}, 22).color =
                vec4(0.2f, 0.1f, 0, 1);
    }
}

void build_info_box(engine::Object& canvas, c_game_14_life& ctl) {
    auto& box = ui::add_picture(canvas, "g_info", {{0.5f, 0.5f}, {0, 0}, {600, 280}},
                                "texture/white", vec4(0.1f, 0.1f, 0.14f, 0.92f));
    // Lets the box itself catch touches, so they don't reach what lies beneath it.
    box.raycast_target = true;
    engine::Object& o = box.object();
    ui::add_picture(o, "g_info_image", {{0, 0.5f}, {110, 30}, {170, 170}}, "texture/white");
    // The picture ends 195 units from the box's left edge, and the text, centred at 385 and 380
    // wide, begins exactly there.
    auto& text = ui::add_text(o, "g_info_text", "", {{0.5f, 0.5f}, {85, 52}, {380, 120}}, 24);
    text.color = vec4(1);
    ui::add_text(o, "g_info_money", "", {{0.5f, 0.5f}, {85, -30}, {380, 48}}, 40);
    // Yes and no pass the box itself, which the answer hides; its buttons stay for the next.
    ui::add_button(o, "g_info_bu_yes", "YES", {{0.5f, 0}, {-90, 44}, {160, 56}})
        .on_click.add(ctl, &c_game_14_life::F_press_yes, &o);
    ui::add_button(o, "g_info_bu_no", "NO", {{0.5f, 0}, {90, 44}, {160, 56}})
        .on_click.add(ctl, &c_game_14_life::F_press_no, &o);
}

void build_lotto(engine::Object& canvas, c_game_14_life& ctl) {
    auto& panel = ui::add_picture(canvas, "g_lotto", {{0.5f, 0.5f}, {0, -20}, {520, 170}},
                                  "texture/white", vec4(0.15f, 0.12f, 0.05f, 0.92f));
    panel.raycast_target = true;
    ui::add_text(panel.object(), "te_title", "", {{0.5f, 0.5f}, {0, 52}, {500, 40}}, 26).color =
        vec4(1, 0.9f, 0.5f, 1);
    for (int n = 1; n <= 6; ++n)
        ui::add_button(panel.object(), std::to_string(n), std::to_string(n),
                       {{0.5f, 0.5f}, {-200.0f + 80.0f * static_cast<float>(n - 1), -22}, {68, 80}})
            .on_click.add(ctl, &c_game_14_life::F_press_lotto_number, n);
}

void build_roulette(engine::Object& canvas) {
    // Above the bottom panels, with the courses' names beside the disc, where the arrow never
    // passes over them.
    auto& disc = ui::add_picture(canvas, "g_rolling", {{0.5f, 0.5f}, {0, 50}, {340, 340}},
                                 "texture/14/rolling_course");
    engine::Object& o = disc.object();
    for (int k = 0; k < 2; ++k) {
        const float x = k == 0 ? -290.0f : 290.0f;
        const std::string n = std::to_string(k);
        ui::add_picture(o, "g_rolling_plate" + n, {{0.5f, 0.5f}, {x, 0}, {220, 64}},
                        "texture/rounded", vec4(0.97f, 0.95f, 0.88f, 0.95f));
        ui::add_text(o, "g_rolling_option" + n, "", {{0.5f, 0.5f}, {x, 0}, {210, 60}}, 24).color =
            vec4(0.1f, 0.1f, 0.15f, 1);
    }
    engine::Object& root =
        ui::add_rect(o, "g_rolling_root", {{0.5f, 0.5f}, {0, 0}, {10, 10}}).object();
    // The arrow's tail sits on the disc's middle; it points along the root's up.
    auto& arrow = ui::add_picture(root, "g_rolling_arrow", {{0.5f, 0.5f}, {0, 0}, {30, 300}},
                                  "texture/14/rolling_arrow");
    add_animator(arrow.object(), "animation/14/spin");
}

void build_interface(engine::Scene& s, c_game_14_life& ctl) {
    engine::Object& canvas = ui::add_canvas(s).object();
    for (int seat = 0; seat < 4; ++seat)
        build_panel(canvas, seat);
    build_roulette(canvas);
    build_lotto(canvas, ctl);
    build_info_box(canvas, ctl);
    auto& skip = ui::add_button(canvas, "bu_skip", ">>", {{1, 0.5f}, {-60, 0}, {90, 60}});
    skip.on_click.add(ctl, &c_game_14_life::F_press_yes, &skip.object());
    shell::add_way_back(s);
    ctl.cn = &network::add_game_network(s);
    // At the bottom right the chat button would cover the second player's panel.
    network::move_chat_to_the_top(ctl.cn->object());
}

}  // namespace

void build_life_scene(engine::Scene& s) {
    engine::Scene::BuildScope scope(s);
    engine::Physics::set_gravity(s, {0, -kGravity, 0});
    build_board(s);
    // The shared effects at the scale of a road thousands of units long on screen.
    shell::set_effect_unit(s, 220.0f);
    c_game_14_life& ctl = build_camera(s);
    build_interface(s, ctl);
}

void add_life(engine::Catalog& catalog) {
    add_life_assets(catalog);
    catalog.add_scene("14", build_life_scene);
    // The scene name and "Main Camera" must match the names used in the build, or messages won't
    // find the controller.
    network::register_receiver(catalog, "14",
                               network::ReceiverLookup::on_object<c_game_14_life>("Main Camera"));
}

}  // namespace games::life
