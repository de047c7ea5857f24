// The scene "15" for 1280 x 720: a camera straight above the table (x -120..120, z -200..200,
// player 1 at the bottom of the screen), the table with its walls and trigger zones, the two
// rabbits and the 13 balls under parents at the origin, the launchers, the three sound
// sources, and on "Canvas" each player's buttons at their own edge, the messages, the timer
// bar and the way back.
#include "games/puzzle/bunny_ball/bunny_ball_scene.hpp"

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
#include "engine/physics/rigidbody.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "games/puzzle/bunny_ball/bunny_ball_assets.hpp"
#include "games/puzzle/bunny_ball/c_game_15_rabbitball.hpp"
#include "games/puzzle/bunny_ball/c_game_15_rabbitball_coll.hpp"
#include "shell/common/effects.hpp"
#include "shell/back/back_builders.hpp"
#include "shell/back/c_ui_back.hpp"
#include "shell/text/c_text.hpp"

namespace games::bunny_ball {

namespace {

namespace ui = engine::ui;
using glm::vec2;
using glm::vec3;
using glm::vec4;

/// The table's half extents and the camera that shows all of it with a little margin.
constexpr float kHalfWidth = 120, kHalfLength = 200;
constexpr float kFieldOfView = 30;
const float kCameraHeight = 206 / std::tan(glm::radians(kFieldOfView / 2));

constexpr float kBallRadius = 7;
constexpr float kRabbitZ = 172;
/// The zone that holds a ball on a back line begins where a resting ball's front lies.
constexpr float kBackZoneStart = 183;
/// The layer that taps pass through.
constexpr int kIgnoreRaycast = 2;

const vec4 kFelt{0.2f, 0.48f, 0.36f, 1};
const vec4 kChalk{0.92f, 0.96f, 0.9f, 1};
const vec4 kWood{0.5f, 0.32f, 0.18f, 1};
const vec4 kSideInks[2] = {{0.35f, 0.55f, 1, 1}, {1, 0.62f, 0.2f, 1}};
const vec4 kFurs[2] = {{0.98f, 0.98f, 0.97f, 1}, {0.86f, 0.72f, 0.56f, 1}};
const vec4 kPink{1, 0.66f, 0.72f, 1};

engine::MeshRenderer& add_look(engine::Object& o, const char* mesh, vec4 colour) {
    o.add_component<engine::MeshFilter>().mesh = o.device().resources().load<engine::Mesh>(mesh);
    auto& r = o.add_component<engine::MeshRenderer>();
    r.material().color = colour;
    return r;
}

engine::Object& add_part(engine::Object& parent, const char* name, const char* mesh, vec3 at,
                         vec3 size, vec4 colour) {
    engine::Object& o = parent.scene().create(name, &parent);
    o.transform().set_local_position(at);
    o.transform().set_local_scale(size);
    add_look(o, mesh, colour);
    return o;
}

void build_camera_and_light(engine::Scene& s) {
    engine::Object& cam = s.create("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0, kCameraHeight, 0});
    cam.transform().set_euler_angles({90, 0, 0});
    // The shared effects at the scale of a table about 400 units long on screen.
    shell::set_effect_unit(s, 40.0f);
    auto& camera = cam.add_component<engine::Camera>();
    camera.field_of_view = kFieldOfView;
    camera.near_clip = 10;
    camera.far_clip = kCameraHeight + 100;
    camera.background = vec4(0.16f, 0.13f, 0.12f, 1);
    cam.add_component<shell::c_text>();
    for (const char* name : {"as0", "as1", "as2"})
        s.create(name).add_component<engine::AudioSource>().play_on_awake = false;
    engine::Object& light = s.create("Directional Light");
    light.transform().set_euler_angles({60, -25, 0});
    light.add_component<engine::Light>().ambient = vec3(0.55f);
}

void add_wall(engine::Object& pan, const char* name, vec3 at, vec3 size) {
    add_part(pan, name, "mesh/box", at, size, kWood).add_component<engine::BoxCollider>();
}

/// "15pan": the felt with its lines, the side walls and the ends behind the back lines.
void build_table(engine::Scene& s) {
    engine::Object& pan = s.create("15pan");
    engine::Object& felt =
        add_part(pan, "felt", "mesh/box", {0, -5, 0}, {2 * kHalfWidth, 10, 2 * kHalfLength}, kFelt);
    felt.add_component<engine::BoxCollider>().friction = 0.4f;
    add_part(pan, "line_mid", "mesh/box", {0, 0.2f, 0}, {2 * kHalfWidth, 0.4f, 2}, kChalk);
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? -1.0f : 1.0f;
        add_part(pan, side == 0 ? "line0" : "line1", "mesh/box", {0, 0.2f, sign * kBackZoneStart},
                 {2 * kHalfWidth, 0.4f, 1.5f}, kSideInks[side]);
    }
    const float wall_z = 2 * kHalfLength + 20;
    add_wall(pan, "wall_left", {-kHalfWidth - 5, 8, 0}, {10, 26, wall_z});
    add_wall(pan, "wall_right", {kHalfWidth + 5, 8, 0}, {10, 26, wall_z});
    add_wall(pan, "wall_near", {0, 8, -kHalfLength - 5}, {2 * kHalfWidth, 26, 10});
    add_wall(pan, "wall_far", {0, 8, kHalfLength + 5}, {2 * kHalfWidth, 26, 10});
}

/// A trigger box tagged as the zone it is, on the layer that taps pass through.
void add_zone(engine::Scene& s, const std::string& name, const std::string& tag, vec3 at,
              vec3 size) {
    engine::Object& zone = s.create(name);
    zone.set_tag(tag);
    zone.set_layer(kIgnoreRaycast);
    zone.transform().set_position(at);
    auto& box = zone.add_component<engine::BoxCollider>();
    box.size = size;
    box.is_trigger = true;
    zone.add_component<c_game_15_rabbitball_coll>();
}

void build_zones(engine::Scene& s) {
    const float depth = kHalfLength - kBackZoneStart + 10;
    add_zone(s, "zone_back0", "1", {0, 10, -kBackZoneStart - depth / 2},
             {2 * kHalfWidth, 40, depth});
    add_zone(s, "zone_back1", "1", {0, 10, kBackZoneStart + depth / 2},
             {2 * kHalfWidth, 40, depth});
    const float half = kHalfLength + 10;
    add_zone(s, "zone_far", "2", {0, 10, half / 2}, {2 * kHalfWidth, 40, half});
    add_zone(s, "zone_near", "3", {0, 10, -half / 2}, {2 * kHalfWidth, 40, half});
}

/// "g_fire0" and "g_fire1": their forward axes point across the table.
void build_launchers(engine::Scene& s) {
    s.create("g_fire0").transform().set_position({0, 10, -190});
    engine::Object& far = s.create("g_fire1");
    far.transform().set_position({0, 10, 190});
    far.transform().set_euler_angles({0, 180, 0});
}

void build_rabbit_look(engine::Object& rabbit, int side) {
    const vec4 fur = kFurs[side];
    add_part(rabbit, "body", "mesh/sphere", {0, 10, -2}, {26, 20, 20}, fur);
    add_part(rabbit, "scarf", "mesh/cylinder", {0, 16, 5}, {20, 2, 8}, kSideInks[side]);
    add_part(rabbit, "head", "mesh/sphere", {0, 22, 8}, {18, 16, 15}, fur);
    add_part(rabbit, "tail", "mesh/sphere", {0, 12, -12}, {8, 8, 8}, vec4(1));
    for (int k = 0; k < 2; ++k) {
        const float x = k == 0 ? -4.5f : 4.5f;
        engine::Object& ear = add_part(rabbit, k == 0 ? "ear0" : "ear1", "mesh/capsule", {x, 30, 2},
                                       {5.5f, 7, 4}, fur);
        ear.transform().set_local_euler_angles({-60, 0, k == 0 ? 12.0f : -12.0f});
        add_part(ear, "inner", "mesh/capsule", {0, 0, 0.3f}, {0.6f, 0.8f, 0.6f}, kPink);
        add_part(rabbit, k == 0 ? "eye0" : "eye1", "mesh/sphere", {x * 0.9f, 27, 12}, vec3(3),
                 vec4(0.1f, 0.08f, 0.1f, 1));
    }
    add_part(rabbit, "nose", "mesh/sphere", {0, 24, 15.5f}, vec3(3), kPink);
}

/// The tap hint over a stunned rabbit, facing the camera.
void build_touch_hint(engine::Object& rabbit) {
    engine::Object& touch = rabbit.scene().create("touch", &rabbit);
    touch.transform().set_local_position({0, 40, 0});
    touch.transform().set_local_scale(vec3(4));
    auto& look = add_look(touch, "mesh/plane", vec4(1));
    look.material().transparent = true;
    look.material().lit = false;
    if (auto sprite = rabbit.device().resources().load<engine::Sprite>(kTouchSprite))
        look.material().texture = sprite->image;
}

void build_rabbit(engine::Scene& s, engine::Object& parent, int side) {
    engine::Object& rabbit = s.create(side == 0 ? "rabbit0" : "rabbit1", &parent);
    rabbit.set_tag("Player");
    rabbit.transform().set_local_position({0, 0, side == 0 ? -kRabbitZ : kRabbitZ});
    if (side == 1) rabbit.transform().set_local_euler_angles({0, 180, 0});
    build_rabbit_look(rabbit, side);
    build_touch_hint(rabbit);
    auto& shake = rabbit.add_component<engine::Animator>();
    shake.controller = s.device().resources().load<engine::AnimatorController>(kStunController);
    shake.set_enabled(false);
    // Its own size, but no deeper than the gap before the back line, so that a tap on a ball
    // resting there finds the ball.
    auto& reach = rabbit.add_component<engine::BoxCollider>();
    reach.is_trigger = true;
    reach.center = {0, 17, 0};
    reach.size = {30, 34, 20};
    rabbit.add_component<c_game_15_rabbitball_coll>();
}

void build_ball(engine::Scene& s, engine::Object& parent, int k, vec3 at) {
    engine::Object& ball = s.create("ball" + std::to_string(k), &parent);
    ball.set_tag("0");
    ball.transform().set_local_position(at);
    ball.transform().set_local_scale(vec3(2 * kBallRadius));
    // Coloured as the half it lies in, as the halves colour every ball that enters them.
    add_look(ball, "mesh/sphere", at.z > 0 ? kFarColour : kNearColour);
    auto& shape = ball.add_component<engine::SphereCollider>();
    shape.friction = 0.3f;
    // Balls that meet bounce apart instead of stopping each other in mid-table.
    shape.bounciness = 1;
    auto& body = ball.add_component<engine::Rigidbody>();
    body.set_mass(1);
    body.set_drag(0);
    body.set_constraints(engine::FreezePositionZ);
}

/// Seven balls on player 1's back line and six on player 2's.
void build_pieces(engine::Scene& s) {
    engine::Object& rabbits = s.create("g_rabbits");
    build_rabbit(s, rabbits, 0);
    build_rabbit(s, rabbits, 1);
    engine::Object& balls = s.create("g_balls");
    int k = 0;
    for (int i = 0; i < 7; ++i)
        build_ball(s, balls, k++, {-90 + 30 * i, kBallRadius, -190});
    for (int i = 0; i < 6; ++i)
        build_ball(s, balls, k++, {-75 + 30 * i, kBallRadius, 190});
}

// --- The canvas.

/// Each player's edge: the buttons' places and the turn of everything facing that player.
struct Edge {
    vec2 anchor;
    /// Toward the screen's middle from the edge's corner.
    float inward;
    float roll;
};
const Edge kEdges[2] = {{{0, 0}, 1, 0}, {{1, 1}, -1, 180}};
constexpr float kMoveButton = 150, kFireButton = 180;

ui::Button& add_icon_button(engine::Object& parent, const std::string& name, ui::Place at,
                            const char* sprite, vec4 colour, float roll) {
    auto& image = ui::add_picture(parent, name, at, sprite, colour, true);
    image.object().transform().set_local_euler_angles({0, 0, roll});
    return image.object().add_component<ui::Button>();
}

/// The player's left and right buttons (left nearest the corner, as the player sees it) and
/// the fire button in the other corner of the player's edge. Each arrow points the way on the
/// table that it walks the rabbit.
void build_buttons(engine::Object& canvas, c_game_15_rabbitball& ctl, int player) {
    const Edge& e = kEdges[player];
    const std::string p = std::to_string(player);
    const float row = e.inward * 110;
    for (int k = 0; k < 2; ++k) {
        const bool left = k == 0;
        // Player 1's left is -x; player 2 faces the other way.
        const bool toward_minus_x = left == (player == 0);
        auto& move = add_icon_button(
            canvas, (left ? "bu_left" : "bu_right") + p,
            {e.anchor, vec2(e.inward * (left ? 110.0f : 290.0f), row), vec2(kMoveButton)},
            kArrowSprite, kSideInks[player], toward_minus_x ? 180.0f : 0.0f);
        move.on_click.add(ctl, &c_game_15_rabbitball::F_press_move,
                          p + (toward_minus_x ? "^-1" : "^1"));
    }
    const vec2 fire_anchor{1 - e.anchor.x, e.anchor.y};
    auto& fire =
        add_icon_button(canvas, "bu_fire" + p,
                        {fire_anchor, vec2(-e.inward * 150, e.inward * 120), vec2(kFireButton)},
                        kFireSprite, kSideInks[player], e.roll);
    fire.on_click.add(ctl, &c_game_15_rabbitball::F_press_fire, player);
}

/// "g_info" (or "g_info2") holding "g_info0" facing player 1 and "g_info1" facing player 2.
void build_messages(engine::Object& canvas, const char* name, float from_middle, float font) {
    engine::Object& group = ui::add_filling_rect(canvas, name).object();
    auto fader = canvas.device().resources().load<engine::AnimatorController>(kInfoFadeController);
    for (int player = 0; player < 2; ++player) {
        const float y = player == 0 ? -from_middle : from_middle;
        auto& text = ui::add_text(group, player == 0 ? "g_info0" : "g_info1", "",
                                  {{0.5f, 0.5f}, {0, y}, {700, font * 1.3f}}, font);
        text.wrap = false;
        text.object().transform().set_local_euler_angles({0, 0, kEdges[player].roll});
        auto& animator = text.object().add_component<engine::Animator>();
        animator.controller = fader;
        animator.set_enabled(false);
    }
}

/// "g_time" beside the table: player 1's half of the bar below, player 2's above, both
/// shrinking toward the middle as the time runs.
void build_timer(engine::Object& canvas) {
    constexpr float kLength = 620, kThick = 16, kX = -250;
    ui::add_picture(canvas, "g_time_track", {{0.5f, 0.5f}, {kX, 0}, {kThick + 6, kLength + 6}},
                    "texture/rounded", vec4(0, 0, 0, 0.45f));
    engine::Object& bar =
        ui::add_rect(canvas, "g_time", {{0.5f, 0.5f}, {kX, 0}, {kThick, kLength}}).object();
    ui::add_picture(bar, "g_time_gage0", {{0.5f, 0.25f}, {0, 0}, {kThick, kLength / 2}},
                    "texture/white", kSideInks[0]);
    ui::add_picture(bar, "g_time_gage1", {{0.5f, 0.75f}, {0, 0}, {kThick, kLength / 2}},
                    "texture/white", kSideInks[1]);
}

void build_canvas(engine::Scene& s) {
    engine::Object& canvas = ui::add_canvas(s).object();
    canvas.add_component<shell::c_text>();
    auto& ctl = canvas.add_component<c_game_15_rabbitball>();
    build_timer(canvas);
    // Near the middle line, so that the return button in the lower middle leaves the score
    // readable.
    build_messages(canvas, "g_info", 80, 54);
    build_messages(canvas, "g_info2", 140, 34);
    build_buttons(canvas, ctl, 0);
    build_buttons(canvas, ctl, 1);
    ctl.c_back = &shell::add_way_back(s).back;
}

}  // namespace

void build_bunny_ball_scene(engine::Scene& s) {
    engine::Scene::BuildScope scope(s);
    build_camera_and_light(s);
    build_table(s);
    build_zones(s);
    build_launchers(s);
    build_pieces(s);
    build_canvas(s);
}

void add_bunny_ball(engine::Catalog& catalog) {
    add_bunny_ball_assets(catalog);
    catalog.add_scene("15", build_bunny_ball_scene);
}

}  // namespace games::bunny_ball
