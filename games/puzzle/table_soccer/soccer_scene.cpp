// The scene "12" for 1280 x 720: a camera straight above the table (x -150..150, z -90..90,
// side 0's handles at the lower screen edge), the felt, walls, goals and an invisible lid, the
// rods on "soccer_pan", the ball and the serve pivot, and on "Canvas" each player's score and
// help facing them, the result panel and the way back.
#include "games/puzzle/table_soccer/soccer_scene.hpp"

#include <cmath>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/light.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/common/table_parts.hpp"
#include "games/puzzle/table_soccer/c_game_12_soccer.hpp"
#include "games/puzzle/table_soccer/c_game_12_soccer_ball.hpp"
#include "games/puzzle/table_soccer/soccer_rods.hpp"
#include "shell/back/back_builders.hpp"
#include "shell/common/effects.hpp"
#include "shell/common/ui_effects.hpp"
#include "shell/text/c_text.hpp"

namespace games::table_soccer {

namespace {

namespace ui = engine::ui;
using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr float kHalfLength = 150, kHalfWidth = 90;
constexpr float kWall = 6, kWallHeight = 50;
constexpr float kMouth = 40, kCrossbar = 30, kGoalDepth = 26;
/// The ends' corners that no figure reaches are filled: a ball there could never be played.
constexpr float kCornerFrom = 100, kCornerWidth = 62;
constexpr float kLid = 50;
/// How far every solid part's collider reaches beyond what it shows, away from the field.
constexpr float kGuard = 40;
constexpr float kBallRadius = 6;
/// Strong enough that a served ball comes down within a moment at this table's size.
constexpr float kGravity = 600;
/// The view along z from handle to handle, at the felt.
constexpr float kViewHalf = 205, kFieldOfView = 30;
const float kCameraHeight = kViewHalf / std::tan(glm::radians(kFieldOfView / 2));
/// The layer that presses pass through.
constexpr int kIgnoreRaycast = 2;

const vec4 kFelt{0.16f, 0.5f, 0.27f, 1};
const vec4 kChalk{0.92f, 0.96f, 0.9f, 1};
const vec4 kWood{0.46f, 0.3f, 0.17f, 1};
const vec4 kNet{0.85f, 0.87f, 0.9f, 1};

engine::Object& add_box(engine::Object& parent, const char* name, vec3 at, vec3 size, vec4 colour) {
    engine::Object& o = parent.scene().create(name, &parent);
    o.transform().set_local_position(at);
    o.transform().set_local_scale(size);
    cards::f_add_mesh(o, "mesh/box", colour);
    return o;
}

/// Makes a part solid, its collider reaching kGuard further than it looks along outward: the
/// engine's sweep lets a fast ball sink most of its radius into a wall before pushing it
/// back, and a thin wall alone could let it through.
engine::BoxCollider& make_solid(engine::Object& o, vec3 outward, float bounciness = 0.6f) {
    const vec3 size = o.transform().local_scale();
    auto& box = o.add_component<engine::BoxCollider>();
    box.size = vec3(1) + glm::abs(outward) * kGuard / size;
    box.center = outward * kGuard / size / 2.0f;
    box.bounciness = bounciness;
    o.set_layer(kIgnoreRaycast);
    return box;
}

engine::Object& add_wall(engine::Object& parent, const char* name, vec3 at, vec3 size,
                         vec3 outward) {
    engine::Object& o = add_box(parent, name, at, size, kWood);
    make_solid(o, outward);
    return o;
}

void build_camera_and_light(engine::Scene& s) {
    engine::Object& cam = s.create("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0, kCameraHeight, 0});
    cam.transform().set_euler_angles({90, 0, 0});
    // The shared effects at the scale of a view about 400 units tall.
    shell::set_effect_unit(s, 40.0f);
    auto& camera = cam.add_component<engine::Camera>();
    camera.field_of_view = kFieldOfView;
    camera.near_clip = 10;
    camera.far_clip = kCameraHeight + 100;
    camera.background = vec4(0.13f, 0.12f, 0.16f, 1);
    cam.add_component<shell::c_text>();
    for (const char* name : {"as0", "as1", "as2"})
        s.create(name, &cam).add_component<engine::AudioSource>().play_on_awake = false;
    engine::Object& light = s.create("Directional Light");
    light.transform().set_euler_angles({60, -25, 0});
    light.add_component<engine::Light>().ambient = vec3(0.55f);
}

void build_markings(engine::Object& table) {
    add_box(table, "line_mid", {0, 0.1f, 0}, {2, 0.2f, 2 * kHalfWidth}, kChalk);
    for (float sign : {-1.0f, 1.0f}) {
        const float x = sign * (kHalfLength - 30);
        add_box(table, "line_box", {x, 0.1f, 0}, {2, 0.2f, 2 * kMouth + 20}, kChalk);
        for (float z : {-(kMouth + 10), kMouth + 10})
            add_box(table, "line_box", {sign * (kHalfLength - 15), 0.1f, z}, {30, 0.2f, 2}, kChalk);
    }
}

/// An end: its wall beside the mouth, the crossbar, the filled corners and the goal behind.
void build_end(engine::Object& table, float sign) {
    const vec3 out{sign, 0, 0};
    const float wall_x = sign * (kHalfLength + kWall / 2);
    const float side_length = kHalfWidth + kWall - kMouth;
    for (float zs : {-1.0f, 1.0f}) {
        add_wall(table, "wall_end", {wall_x, kWallHeight / 2, zs * (kMouth + side_length / 2)},
                 {kWall, kWallHeight, side_length}, out);
        const float corner_z = kHalfWidth - (kHalfWidth - kCornerWidth) / 2;
        add_wall(table, "corner",
                 {sign * (kCornerFrom + kHalfLength) / 2, kWallHeight / 2, zs * corner_z},
                 {kHalfLength - kCornerFrom, kWallHeight, kHalfWidth - kCornerWidth}, out);
    }
    add_wall(table, "crossbar", {wall_x, (kCrossbar + kWallHeight) / 2, 0},
             {kWall, kWallHeight - kCrossbar, 2 * kMouth}, out);
    const float goal_x = sign * (kHalfLength + kGoalDepth / 2);
    make_solid(add_box(table, "goal_floor", {goal_x, -5, 0},
                       {kGoalDepth, 10, 2 * kMouth + 2 * kWall}, kNet),
               {0, -1, 0});
    add_wall(table, "goal_back",
             {sign * (kHalfLength + kGoalDepth + kWall / 2), kWallHeight / 2, 0},
             {kWall, kWallHeight, 2 * kMouth + 2 * kWall}, out);
    for (float zs : {-1.0f, 1.0f})
        add_wall(table, "goal_side", {goal_x, kWallHeight / 2, zs * (kMouth + kWall / 2)},
                 {kGoalDepth, kWallHeight, kWall}, {0, 0, zs});
}

/// "soccer_table": the felt, the side walls, both ends and the lid that keeps a ball from
/// flying out over the walls.
void build_table(engine::Scene& s) {
    engine::Object& table = s.create("soccer_table");
    engine::Object& felt =
        add_box(table, "felt", {0, -5, 0}, {2 * kHalfLength, 10, 2 * kHalfWidth}, kFelt);
    // The ball glides on it.
    make_solid(felt, {0, -1, 0}, 0.2f).friction = 0;
    build_markings(table);
    for (float zs : {-1.0f, 1.0f})
        add_wall(table, "wall_side", {0, kWallHeight / 2, zs * (kHalfWidth + kWall / 2)},
                 {2 * (kHalfLength + kGoalDepth + kWall), kWallHeight, kWall}, {0, 0, zs});
    build_end(table, -1);
    build_end(table, 1);
    // Invisible, above the rods' reach.
    engine::Object& lid = table.scene().create("lid", &table);
    lid.transform().set_local_position({0, kLid + 5, 0});
    lid.transform().set_local_scale(
        vec3(2 * (kHalfLength + kGoalDepth + kWall), 10, 2 * (kHalfWidth + kWall)));
    make_solid(lid, {0, 1, 0});
}

/// "ball" at the middle spot, at rest, and the serve pivot "g_pivot" above it.
void build_ball(engine::Scene& s) {
    engine::Object& ball = s.create("ball");
    ball.transform().set_position({0, kBallRadius, 0});
    ball.transform().set_local_scale(vec3(2 * kBallRadius));
    cards::f_add_mesh(ball, "mesh/sphere", vec4(0.97f, 0.97f, 0.94f, 1));
    auto& shape = ball.add_component<engine::SphereCollider>();
    // It glides rather than rolls: a spinning ball's surface would add its spin to what a
    // figure meets, and a ball slammed down by that spin loses its run to the felt's friction.
    shape.friction = 0;
    shape.bounciness = 0.5f;
    auto& body = ball.add_component<engine::Rigidbody>();
    body.set_constraints(engine::FreezeRotation);
    // Light enough that the serve's push sends it off at about 125 units a second; the drag
    // lets a hard kick die away over a few seconds.
    body.set_mass(0.2f);
    body.set_drag(0.4f);
    ball.add_component<c_game_12_soccer_ball>();
    s.create("g_pivot").transform().set_position({0, 20, 0});
}

// --- The canvas.

engine::ui::Text& add_label(engine::Object& parent, const char* name, const std::string& text,
                            ui::Place at, float font, vec4 colour) {
    auto& t = ui::add_text(parent, name, text, at, font);
    t.color = colour;
    t.raycast_target = false;
    return t;
}

/// "0" facing side 0 from the lower edge, or "1" turned round for side 1: the player's label
/// and score on the player's left of the table, the help on the right.
void build_player_group(engine::Object& canvas, int side) {
    engine::Object& group = ui::add_filling_rect(canvas, std::to_string(side)).object();
    if (side == 1) group.transform().set_local_euler_angles({0, 0, 180});
    const vec4 ink = kSideColours[side];
    add_label(group, "text_player", "", {{0, 0}, {165, 270}, {290, 44}}, 30, ink);
    auto& score =
        add_label(group, "text_score", "0 : 0", {{0, 0}, {165, 190}, {290, 100}}, 76, ink);
    // A goal pops it.
    shell::make_poppable(score.object());
    add_label(group, "text_help", "", {{1, 0}, {-165, 200}, {290, 150}}, 30, vec4(1));
}

/// "g_result", hidden: a dimmed band with the winner once for each player.
void build_result(engine::Object& canvas) {
    engine::Object& panel = ui::add_filling_rect(canvas, "g_result").object();
    ui::add_picture(panel, "im_dim", {{0.5f, 0.5f}, {0, 0}, {1280, 300}}, "texture/white",
                    vec4(0, 0, 0, 0.6f));
    add_label(panel, "result_text0", "", {{0.5f, 0.5f}, {0, -65}, {800, 100}}, 72, kSideColours[0]);
    add_label(panel, "result_text1", "", {{0.5f, 0.5f}, {0, 65}, {800, 100}}, 72, kSideColours[1])
        .object()
        .transform()
        .set_local_euler_angles({0, 0, 180});
    panel.set_active(false);
}

c_game_12_soccer& build_canvas(engine::Scene& s) {
    engine::Object& canvas = ui::add_canvas(s).object();
    canvas.add_component<shell::c_text>();
    auto& ctl = canvas.add_component<c_game_12_soccer>();
    build_player_group(canvas, 0);
    build_player_group(canvas, 1);
    build_result(canvas);
    shell::add_way_back(s);
    return ctl;
}

}  // namespace

void build_table_soccer_scene(engine::Scene& s) {
    engine::Scene::BuildScope scope(s);
    engine::Physics::set_gravity(s, {0, -kGravity, 0});
    build_camera_and_light(s);
    build_table(s);
    build_ball(s);
    c_game_12_soccer& ctl = build_canvas(s);
    build_soccer_pan(s, ctl);
}

void add_table_soccer(engine::Catalog& catalog) {
    catalog.add_scene("12", build_table_soccer_scene);
}

}  // namespace games::table_soccer
