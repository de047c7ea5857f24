// The laboratory's pictures, drawn by code, and the target's flash.
#include "games/puzzle/laboratory/lab_assets.hpp"

#include <array>
#include <cmath>
#include <memory>

#include "assets/raster.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/clip.hpp"

namespace games::laboratory {

namespace {

using glm::vec2;
using glm::vec4;

const vec4 kWhite{1, 1, 1, 1};
const vec4 kGlass{0.82f, 0.93f, 1, 0.28f};
const vec4 kRim{1, 1, 1, 0.95f};

/// A glass test tube, 64 x 256, mouth up: a pale body, a white outline and a lip.
assets::Raster tube() {
    assets::Raster r(64, 256);
    const float left = 8, right = 56, top = 12, radius = (right - left) / 2;
    const vec2 bottom{32, 250 - radius};
    r.rounded_rect({left, top}, {right, 250}, radius, kGlass);
    r.line({left, top + 6}, {left, bottom.y}, 4, kRim);
    r.line({right, top + 6}, {right, bottom.y}, 4, kRim);
    constexpr int kArc = 18;
    for (int i = 0; i < kArc; ++i) {
        const float a0 = 3.14159265f * static_cast<float>(i) / kArc;
        const float a1 = 3.14159265f * static_cast<float>(i + 1) / kArc;
        r.line(bottom + radius * vec2(std::cos(a0), std::sin(a0)),
               bottom + radius * vec2(std::cos(a1), std::sin(a1)), 4, kRim);
    }
    r.rounded_rect({left - 6, top - 2}, {right + 6, top + 8}, 4, kRim);
    // A gleam down the left side of the glass.
    r.line({left + 8, top + 24}, {left + 8, bottom.y - 10}, 3, vec4(1, 1, 1, 0.45f));
    return r;
}

/// A ball: white with a darker rim and a gleam, so that its tint shades it.
assets::Raster ball() {
    assets::Raster r(64, 64);
    r.circle({32, 32}, 30, vec4(0.55f, 0.55f, 0.55f, 1));
    r.circle({31, 31}, 26, kWhite);
    r.circle({24, 22}, 7, vec4(1, 1, 1, 1));
    return r;
}

assets::Raster ring() {
    assets::Raster r(64, 64);
    r.ring({32, 32}, 28, 6, kWhite);
    return r;
}

assets::Raster arrow_down() {
    assets::Raster r(64, 64);
    r.circle({32, 32}, 30, vec4(0.16f, 0.45f, 0.9f, 1));
    const std::array<vec2, 7> arrow{
        {{25, 12}, {39, 12}, {39, 32}, {48, 32}, {32, 52}, {16, 32}, {25, 32}}};
    r.polygon(arrow, kWhite);
    return r;
}

assets::Raster arrow_rotate() {
    assets::Raster r(64, 64);
    const vec4 back{0.95f, 0.55f, 0.12f, 1};
    r.circle({32, 32}, 30, back);
    r.ring({32, 32}, 16, 6, kWhite);
    // A gap at the top right, and the arrow's head at its end.
    const std::array<vec2, 3> gap{{{32, 32}, {32, 6}, {58, 14}}};
    r.polygon(gap, back);
    const std::array<vec2, 3> head{{{24, 10}, {40, 16}, {27, 26}}};
    r.polygon(head, kWhite);
    return r;
}

/// The ready mark: a green ring with a white start triangle.
assets::Raster ready() {
    assets::Raster r(256, 256);
    r.circle({128, 128}, 120, vec4(0.15f, 0.7f, 0.35f, 0.85f));
    r.ring({128, 128}, 112, 10, kWhite);
    const std::array<vec2, 3> play{{{100, 72}, {100, 184}, {190, 128}}};
    r.polygon(play, kWhite);
    return r;
}

assets::Raster flash() {
    assets::Raster r(128, 128);
    r.rounded_rect({2, 2}, {126, 126}, 20, vec4(1, 1, 1, 0.5f));
    r.rounded_rect({14, 14}, {114, 114}, 14, kWhite);
    return r;
}

engine::AnimatorController flash_controller() {
    using engine::keyframe;
    auto clip = std::make_shared<engine::Clip>();
    clip->name = "sample_uifx";
    clip->add(engine::Property::Alpha,
              {keyframe(0, 0.0f), keyframe(0.12f, 0.85f), keyframe(kFlashSeconds, 0.0f)});
    return engine::AnimatorController::of_clip(clip);
}

}  // namespace

void add_lab_assets(engine::Catalog& catalog) {
    assets::register_picture(catalog, kTubeSprite, tube);
    assets::register_picture(catalog, kBallSprite, ball);
    assets::register_picture(catalog, kRingSprite, ring);
    assets::register_picture(catalog, kArrowDownSprite, arrow_down);
    assets::register_picture(catalog, kArrowRotateSprite, arrow_rotate);
    assets::register_picture(catalog, kReadySprite, ready);
    assets::register_picture(catalog, kFlashSprite, flash);
    engine::register_controller(catalog, kFlashController, flash_controller());
}

}  // namespace games::laboratory
