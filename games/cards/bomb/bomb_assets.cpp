// The password bomb's own resources: its pictures drawn by code and the looping fire of a
// bomb that went off. The O/X marks and the sounds are the shared ones.
#include "games/cards/bomb/bomb_assets.hpp"

#include <array>
#include <string>

#include "assets/raster.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"

namespace games::bomb {

namespace {

using glm::vec2;
using glm::vec4;

assets::Raster tile(vec4 face, vec4 rim) {
    assets::Raster r(56, 76);
    r.rounded_rect({1, 1}, {55, 75}, 9, rim);
    r.rounded_rect({4, 4}, {52, 72}, 7, face);
    // A soft shine across the top.
    r.rounded_rect({8, 7}, {48, 20}, 6, vec4(1, 1, 1, 0.12f));
    return r;
}

/// The bomb pad: a steel plate with rivets at its corners and a striped band at its foot.
assets::Raster pad() {
    assets::Raster r(256, 128);
    r.rounded_rect({1, 1}, {255, 127}, 18, vec4(0.12f, 0.12f, 0.14f, 1));
    r.rounded_rect({5, 5}, {251, 123}, 15, vec4(0.33f, 0.35f, 0.38f, 1));
    r.rounded_rect({10, 10}, {246, 118}, 12, vec4(0.27f, 0.29f, 0.32f, 1));
    for (vec2 c : {vec2(18, 18), vec2(238, 18), vec2(18, 110), vec2(238, 110)})
        r.circle(c, 4, vec4(0.6f, 0.62f, 0.65f, 1));
    for (int i = 0; i < 10; ++i) {
        const float x = 36 + 19.0f * static_cast<float>(i);
        const std::array<vec2, 4> stripe = {vec2(x, 120), vec2(x + 9, 120), vec2(x + 15, 112),
                                            vec2(x + 6, 112)};
        r.polygon(stripe, vec4(0.95f, 0.75f, 0.1f, 0.9f));
    }
    return r;
}

assets::Raster arrow() {
    assets::Raster r(48, 32);
    r.rounded_rect({1, 1}, {47, 31}, 8, vec4(0.85f, 0.2f, 0.16f, 1));
    const std::array<vec2, 3> head = {vec2(24, 7), vec2(36, 24), vec2(12, 24)};
    r.polygon(head, vec4(1, 0.96f, 0.9f, 1));
    return r;
}

/// Flames that rise along the fire's up (the emitter leans from +z to +y), drawn in canvas-sized
/// units: the scene's orthographic camera shows one unit a pixel at 1280 x 720.
engine::ParticleDescription fire() {
    engine::ParticleDescription d;
    d.looping = true;
    d.rate = 110;
    d.lifetime = {0.45f, 0.9f};
    d.speed = {60, 170};
    d.size = {18, 42};
    d.color = vec4(1, 0.62f, 0.16f, 1);
    d.cone_angle = 32;
    d.size_over_life = {{0, 0.7f}, {0.25f, 1}, {1, 0.15f}};
    d.color_over_life = {{0, vec4(1, 1, 0.75f, 0.95f)},
                         {0.35f, vec4(1, 0.6f, 0.25f, 0.85f)},
                         {1, vec4(0.45f, 0.12f, 0.08f, 0)}};
    d.max_particles = 150;
    return d;
}

/// A bright frame with a soft glow outside it; its middle is hidden under the pad.
assets::Raster edge() {
    assets::Raster r(256, 128);
    r.rounded_rect({0, 0}, {256, 128}, 24, vec4(1, 1, 1, 0.35f));
    r.rounded_rect({4, 4}, {252, 124}, 21, vec4(1, 1, 1, 1));
    return r;
}

}  // namespace

void add_bomb_assets(engine::Catalog& c) {
    assets::register_picture(c, kWhiteTile, [] {
        return tile(vec4(0.97f, 0.95f, 0.9f, 1), vec4(0.55f, 0.5f, 0.45f, 1));
    });
    assets::register_picture(c, kBlackTile, [] {
        return tile(vec4(0.1f, 0.1f, 0.12f, 1), vec4(0.45f, 0.45f, 0.5f, 1));
    });
    assets::register_picture(c, kPadSprite, pad);
    assets::register_picture(c, kArrowSprite, arrow);
    assets::register_picture(c, kEdgeSprite, edge);
    c.add_template(std::string("particle/") + kFireEffect, [](engine::Object& root) {
        // Flames along the width of a pad, each with its own seed.
        const float across[] = {-150, -50, 50, 150};
        for (std::size_t i = 0; i < std::size(across); ++i) {
            engine::Object& flames = root.scene().create("flames" + std::to_string(i), &root);
            flames.transform().set_local_position({across[i], 0, 0});
            flames.transform().set_local_euler_angles({-90, 0, 0});
            engine::ParticleDescription d = fire();
            d.seed = static_cast<std::uint32_t>(i + 1);
            flames.add_component<engine::ParticleSystem>(d);
        }
    });
}

}  // namespace games::bomb
