// Bunny ball's own effects, animations and pictures, drawn by code.
#include "games/puzzle/bunny_ball/bunny_ball_assets.hpp"

#include <array>
#include <memory>

#include "assets/raster.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/clip.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "shell/common/c_autodestroy.hpp"

namespace games::bunny_ball {

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

const vec4 kWhite{1, 1, 1, 1};

/// Stars bursting out of a hit rabbit, in table units (a rabbit is 30 across).
engine::ParticleDescription hit_burst() {
    engine::ParticleDescription d;
    d.looping = false;
    d.rate = 0;
    d.bursts = {{0, 28}};
    d.lifetime = {0.3f, 0.45f};
    d.speed = {120, 220};
    d.size = {6, 11};
    d.cone_angle = 180;
    d.color = vec4(1, 1, 0.9f, 1);
    d.color_over_life = {{0, vec4(1)}, {1, vec4(1, 0.45f, 0.3f, 0)}};
    d.size_over_life = {{0, 1.0f}, {1, 0.5f}};
    return d;
}

/// Drops that keep springing up from a stunned rabbit, sized for the scale 3 it is shown at.
engine::ParticleDescription sweat() {
    engine::ParticleDescription d;
    d.rate = 9;
    d.lifetime = {0.5f, 0.8f};
    d.speed = {9, 13};
    d.size = {1.4f, 2.2f};
    d.radius = 3;
    d.cone_angle = 40;
    d.gravity = 2;
    d.color = vec4(0.55f, 0.82f, 1, 0.95f);
    d.color_over_life = {{0, vec4(1)}, {1, vec4(1, 1, 1, 0)}};
    return d;
}

/// Both effects take the rabbit's place and rotation; their particles start from a child at
/// the height of its head (in the effect's own units, before its scale).
engine::Object& emitter(engine::Object& root, const char* name, float height, glm::vec3 euler) {
    engine::Object& e = root.scene().create(name, &root);
    e.transform().set_local_position({0, height, 0});
    e.transform().set_local_euler_angles(euler);
    return e;
}

void build_hit(engine::Object& root) {
    emitter(root, "stars", 22, vec3(0)).add_component<engine::ParticleSystem>(hit_burst());
    // The stars live out their time before the effect goes.
    root.add_component<shell::c_autodestroy>().in_n = 40;
}

void build_sweat(engine::Object& root) {
    // The drops rise.
    emitter(root, "drops", 8, {-90, 0, 0}).add_component<engine::ParticleSystem>(sweat());
}

engine::AnimatorController stun_controller() {
    using engine::keyframe;
    auto clip = std::make_shared<engine::Clip>();
    clip->name = "rabbit_stun";
    clip->loop = true;
    clip->add(engine::Property::Scale,
              {keyframe(0, vec3(1)), keyframe(0.08f, vec3(1.14f, 0.86f, 0.94f)),
               keyframe(0.16f, vec3(0.9f, 1.1f, 1.06f)), keyframe(0.24f, vec3(1))});
    return engine::AnimatorController::of_clip(clip);
}

engine::AnimatorController info_fade_controller() {
    using engine::keyframe;
    auto clip = std::make_shared<engine::Clip>();
    clip->name = "info_fade";
    clip->add(engine::Property::Alpha,
              {keyframe(0, 0.0f), keyframe(0.2f, 1.0f), keyframe(2.2f, 1.0f), keyframe(3, 0.0f)});
    return engine::AnimatorController::of_clip(clip);
}

/// A white arrow pointing right on a round plate (the images tint and turn it).
assets::Raster arrow() {
    assets::Raster r(128, 128);
    r.circle({64, 64}, 60, vec4(1, 1, 1, 0.35f));
    r.ring({64, 64}, 58, 6, kWhite);
    const std::array<vec2, 7> shape{
        {{30, 52}, {66, 52}, {66, 32}, {100, 64}, {66, 96}, {66, 76}, {30, 76}}};
    r.polygon(shape, kWhite);
    return r;
}

/// A ball flying up with its trail: the fire button.
assets::Raster fire() {
    assets::Raster r(128, 128);
    r.circle({64, 64}, 60, vec4(1, 1, 1, 0.35f));
    r.ring({64, 64}, 58, 6, kWhite);
    r.circle({64, 46}, 20, kWhite);
    r.line({64, 72}, {64, 104}, 8, vec4(1, 1, 1, 0.8f));
    r.line({46, 76}, {42, 100}, 6, vec4(1, 1, 1, 0.55f));
    r.line({82, 76}, {86, 100}, 6, vec4(1, 1, 1, 0.55f));
    return r;
}

/// Rings that ask to be tapped.
assets::Raster touch() {
    assets::Raster r(128, 128);
    r.ring({64, 64}, 58, 8, vec4(1, 0.95f, 0.3f, 1));
    r.ring({64, 64}, 36, 8, vec4(1, 0.95f, 0.3f, 0.8f));
    r.circle({64, 64}, 14, vec4(1, 1, 1, 0.9f));
    return r;
}

}  // namespace

void add_bunny_ball_assets(engine::Catalog& catalog) {
    catalog.add_template("particle/p_hit", build_hit);
    catalog.add_template("particle/p_sweat_loop", build_sweat);
    engine::register_controller(catalog, kStunController, stun_controller());
    engine::register_controller(catalog, kInfoFadeController, info_fade_controller());
    assets::register_picture(catalog, kArrowSprite, arrow);
    assets::register_picture(catalog, kFireSprite, fire);
    assets::register_picture(catalog, kTouchSprite, touch);
}

}  // namespace games::bunny_ball
