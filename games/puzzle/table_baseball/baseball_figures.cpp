// Table baseball's templates, kept under the inactive root "templates" and copied for every
// pitch: the ball, the batter rig, the bat trigger, the extra bat holder, the four teams'
// batters and runners and the nine bats; and the markers the copies are placed at.
#include "games/puzzle/table_baseball/baseball_figures.hpp"

#include <cmath>
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "games/puzzle/table_baseball/baseball_parts.hpp"
#include "games/puzzle/table_baseball/batter_data.hpp"
#include "games/puzzle/table_baseball/play2_play.hpp"
#include "games/puzzle/table_baseball/zone_bat.hpp"

namespace games::table_baseball {

using glm::vec3;
using glm::vec4;

namespace {

const vec4 kTeams[4] = {{0.15f, 0.3f, 0.85f, 1},
                        {0.85f, 0.15f, 0.15f, 1},
                        {0.1f, 0.6f, 0.3f, 1},
                        {0.95f, 0.6f, 0.1f, 1}};
const vec4 kSkin{0.98f, 0.8f, 0.65f, 1};
const vec4 kShirt{0.97f, 0.97f, 0.95f, 1};
/// A right-handed batter at rest holds the bat back toward the catcher, a little over the
/// plate: this way from the rig's turning point, held at hand height.
const vec3 kBatDir = glm::normalize(vec3(0.342f, 0, -0.94f));
constexpr float kBatYaw = 160;
constexpr float kHandHeight = 4;
/// The bat trigger: its right axis is the way a met ball leaves, the way the face moves in a
/// right-handed swing turned 25 degrees toward the far side of the field. The ball reaches the
/// front of the sweep first, so most balls are met a little early; those fly fair, as does one
/// met square. Its forward axis points back toward the hands.
constexpr float kTriggerYaw = 5;
const vec3 kTriggerSize{3, 8, 5};
/// Where the trigger sits along the bat: met there, square over the plate, a ball flies fair.
constexpr float kTriggerReach = 6;
/// The rig turns about its upright axis only; its weight sets how fast a pull swings it, and
/// its drag how far the swing carries.
constexpr float kRigMass = 4.3f, kRigAngularDrag = 6;
/// The ball slides with little friction and a light drag, so that a slow pitch still reaches
/// the plate and a hit reaches a pocket.
constexpr float kBallDrag = 0.25f;

/// The bats by number: length, thickness and colour.
struct BatLook {
    float length, thickness;
    vec4 colour;
};
const BatLook kBats[9] = {
    {9, 1.2f, {0.8f, 0.6f, 0.35f, 1}},      {9.5f, 1.2f, {0.6f, 0.4f, 0.2f, 1}},
    {10, 1.4f, {0.25f, 0.2f, 0.18f, 1}},    {9, 1.4f, {0.75f, 0.75f, 0.8f, 1}},
    {8.5f, 1.1f, {0.9f, 0.8f, 0.5f, 1}},    {9.5f, 1.3f, {0.5f, 0.25f, 0.15f, 1}},
    {10, 1.3f, {0.2f, 0.2f, 0.25f, 1}},     {9, 1.5f, {0.85f, 0.2f, 0.2f, 1}},
    {10.5f, 1.2f, {0.95f, 0.85f, 0.2f, 1}},
};

vec3 bat_centre() {
    return kBatterAt + kBatDir * 6.5f + vec3(0, kHandHeight, 0);
}

vec3 trigger_centre() {
    return kBatterAt + kBatDir * kTriggerReach + vec3(0, 2, 0);
}

engine::Object& marker(engine::Scene& s, const char* name, vec3 at) {
    engine::Object& o = s.create(name);
    o.transform().set_position(at);
    return o;
}

/// A batter standing upright once turned (-90, 0, yaw): his height runs along his own z.
engine::Object& build_batter(engine::Scene& s, engine::Object& templates, int team) {
    engine::Object& crew = s.create("crew" + std::to_string(team + 1), &templates);
    crew.transform().set_position(kBatterAt);
    crew.transform().set_euler_angles({-90, 0, 260});
    const vec4 ink = kTeams[team];
    add_part(crew, "body", "mesh/capsule", {0, 0, 4}, {4, 4, 3.6f}, kShirt)
        .transform()
        .set_local_euler_angles({90, 0, 0});
    add_part(crew, "shoulders", "mesh/capsule", {0, 0, 7}, {2.6f, 4.6f, 2.6f}, ink)
        .transform()
        .set_local_euler_angles({0, 0, 90});
    add_part(crew, "head", "mesh/sphere", {0, 0, 9.5f}, vec3(3.6f), kSkin);
    add_part(crew, "cap", "mesh/sphere", {0, 0, 10.6f}, {3.9f, 3.9f, 2}, ink);
    add_part(crew, "brim", "mesh/box", {0, -2.1f, 10.4f}, {2.8f, 2, 0.4f}, ink);
    return crew;
}

engine::Object& build_runner(engine::Scene& s, engine::Object& templates, int team) {
    engine::Object& r = s.create("runner" + std::to_string(team + 1), &templates);
    const vec4 ink = kTeams[team];
    add_part(r, "body", "mesh/capsule", {0, 3.5f, 0}, {3.8f, 3.5f, 3.8f}, kShirt);
    add_part(r, "head", "mesh/sphere", {0, 7.6f, 0}, vec3(3.2f), kSkin);
    add_part(r, "cap", "mesh/sphere", {0, 8.6f, 0}, {3.5f, 1.8f, 3.5f}, ink);
    add_part(r, "brim", "mesh/box", {0, 8.4f, 1.9f}, {2.6f, 0.4f, 1.8f}, ink);
    return r;
}

/// Bat k (1..9) lying along its own y axis, the handle toward -y.
engine::Object& build_bat(engine::Scene& s, engine::Object& templates, int k) {
    const BatLook& look = kBats[k - 1];
    engine::Object& bat = s.create("bat" + std::to_string(k), &templates);
    bat.transform().set_position(bat_centre());
    bat.transform().set_euler_angles({90, kBatYaw, 0});
    const float barrel = look.length * 0.6f, handle = look.length * 0.4f;
    add_part(bat, "barrel", "mesh/capsule", {0, look.length / 2 - barrel / 2, 0},
             {look.thickness, barrel / 2, look.thickness}, look.colour);
    add_part(bat, "handle", "mesh/cylinder", {0, -look.length / 2 + handle / 2, 0},
             {look.thickness * 0.55f, handle / 2, look.thickness * 0.55f}, look.colour * 0.8f);
    return bat;
}

engine::Object& build_ball(engine::Object& templates) {
    engine::Object& ball = add_part(templates, "ball_", "mesh/sphere", vec3(0),
                                    vec3(2 * kBallRadius), vec4(1, 1, 0.97f, 1));
    ball.set_tag("ball");
    // Pitched along its forward axis, toward the batter.
    ball.transform().set_euler_angles({0, 180, 0});
    auto& shape = ball.add_component<engine::SphereCollider>();
    shape.friction = 0;
    auto& body = ball.add_component<engine::Rigidbody>();
    body.set_mass(1);
    body.set_drag(kBallDrag);
    // It slides without turning, so that its axes stay those of its template.
    body.set_constraints(engine::FreezeRotation);
    return ball;
}

engine::Object& build_rig(engine::Scene& s, engine::Object& templates) {
    engine::Object& root = s.create("batterroot_", &templates);
    root.transform().set_position(kBatterAt);
    // Above everything the ball can reach, so the rig never touches it.
    auto& hub = root.add_component<engine::SphereCollider>();
    hub.center = {0, 14, 0};
    hub.radius = 0.5f;
    auto& body = root.add_component<engine::Rigidbody>();
    body.set_mass(kRigMass);
    body.set_use_gravity(false);
    body.set_angular_drag(kRigAngularDrag);
    body.set_constraints(engine::FreezePosition | engine::FreezeRotationX |
                         engine::FreezeRotationZ);
    return root;
}

engine::Object& build_bat_trigger(engine::Scene& s, engine::Object& templates,
                                  engine::Object& mains) {
    engine::Object& trigger = s.create("bat_coll_", &templates);
    trigger.set_layer(2);
    trigger.transform().set_position(trigger_centre());
    trigger.transform().set_euler_angles({0, kTriggerYaw, 0});
    auto& box = trigger.add_component<engine::BoxCollider>();
    box.size = kTriggerSize;
    box.is_trigger = true;
    trigger.add_component<zone_bat>().mains = &mains;
    return trigger;
}

void build_shadow(engine::Scene& s) {
    engine::Object& shadow = s.create("ball_shadow_");
    auto& look = add_part(shadow, "disc", "mesh/cylinder", vec3(0), {4.2f, 0.05f, 4.2f},
                          vec4(0, 0, 0, 0.35f));
    look.get_component<engine::MeshRenderer>()->material().lit = false;
    shadow.transform().set_position({0, 1, 0});
}

}  // namespace

void build_figures(engine::Scene& s, play2_play& ctl, engine::Object& mains) {
    engine::Object& templates = s.create("templates");
    templates.set_active(false);
    build_ball(templates);
    ctl.batterroot_ = &build_rig(s, templates);
    ctl.bat_coll_ = &build_bat_trigger(s, templates, mains);
    engine::Object& holder = s.create("bat_rot_", &templates);
    holder.transform().set_position(bat_centre());
    ctl.bat_rot_ = &holder;
    for (int team = 0; team < 4; ++team) {
        ctl.crews[static_cast<std::size_t>(team)] = &build_batter(s, templates, team);
        ctl.runners[static_cast<std::size_t>(team)] = &build_runner(s, templates, team);
    }
    engine::Object& data = s.create("batter_data");
    auto& table = data.add_component<batter_data>();
    for (int k = 1; k <= 9; ++k)
        table.bats[static_cast<std::size_t>(k - 1)] = &build_bat(s, templates, k);
    ctl.batter_data_ = &data;
    ctl.Batterroot_p = &marker(s, "Batterroot_p", kBatterAt);
    ctl.Bat_p = &marker(s, "Bat_p", bat_centre());
    ctl.Bat_coll_p = &marker(s, "Bat_coll_p", trigger_centre());
    s.create("objects");
    build_shadow(s);
}

}  // namespace games::table_baseball
