// Quick five-in-a-row's own resources: the side pictures of both sets, the push arrow, the
// outer ring's outline, the opening camera move, the ring's blink and the game's sounds.
#include "games/puzzle/quick_five/quick_five_assets.hpp"

#include <functional>
#include <memory>
#include <string>

#include "assets/raster.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/clip.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/resources.hpp"
#include "engine/ui/painter.hpp"

namespace games::quick_five {

namespace {

using glm::vec2;
using glm::vec4;

const vec4 kSideOne{0.88f, 0.18f, 0.2f, 1};
const vec4 kSideTwo{0.16f, 0.38f, 0.9f, 1};
/// The blank tile of each set: four players on grey-blue, two on cream.
const vec4 kBlankFour{0.8f, 0.84f, 0.9f, 1};
const vec4 kBlankTwo{0.97f, 0.93f, 0.82f, 1};

/// A cube's face: the blank tile, with the side's mark (an O for "1", an X for "2").
assets::Raster side_face(int side, vec4 blank) {
    assets::Raster r(128, 128);
    r.rounded_rect({0, 0}, {128, 128}, 10, blank);
    r.rounded_rect({6, 6}, {122, 122}, 8, glm::mix(blank, vec4(1), 0.35f));
    if (side == 1) r.ring({64, 64}, 40, 14, kSideOne);
    if (side == 2) {
        r.line({30, 30}, {98, 98}, 15, kSideTwo);
        r.line({98, 30}, {30, 98}, 15, kSideTwo);
    }
    return r;
}

/// An arrow pointing up the picture, towards the board from the marker's end.
assets::Raster arrow() {
    assets::Raster r(128, 128);
    const vec2 head[] = {{64, 10}, {112, 64}, {16, 64}};
    r.polygon(head, vec4(1, 0.86f, 0.25f, 1));
    r.rounded_rect({44, 60}, {84, 116}, 6, vec4(1, 0.86f, 0.25f, 1));
    return r;
}

/// A frame around the board, blinking while an outer cube may be chosen.
assets::Raster ring_outline() {
    assets::Raster r(256, 256);
    const vec4 glow{1, 0.93f, 0.4f, 1};
    r.rounded_rect({0, 0}, {256, 9}, 4, glow);
    r.rounded_rect({0, 247}, {256, 256}, 4, glow);
    r.rounded_rect({0, 0}, {9, 256}, 4, glow);
    r.rounded_rect({247, 0}, {256, 256}, 4, glow);
    return r;
}

engine::AnimatorController one_state(std::shared_ptr<const engine::Clip> clip) {
    engine::AnimatorController ctl;
    ctl.states.push_back({clip->name, clip});
    return ctl;
}

/// From a slanted view of the board to the top view, in 1.5 s.
std::shared_ptr<const engine::Clip> opening() {
    using engine::keyframe;
    auto c = std::make_shared<engine::Clip>();
    c->name = "opening";
    c->add(engine::Property::Position, {keyframe(0, glm::vec3(0, 520, -640), engine::Ease::InOut),
                                        keyframe(1.5f, glm::vec3(0, 800, 55))});
    c->add(engine::Property::Rotation, {keyframe(0, glm::vec3(38, 0, 0), engine::Ease::InOut),
                                        keyframe(1.5f, glm::vec3(90, 0, 0))});
    return c;
}

std::shared_ptr<const engine::Clip> blink() {
    using engine::keyframe;
    auto c = std::make_shared<engine::Clip>();
    c->name = "blink";
    c->loop = true;
    c->add(engine::Property::Alpha,
           {keyframe(0, 1.0f, engine::Ease::InOut), keyframe(0.5f, 0.25f, engine::Ease::InOut),
            keyframe(1.0f, 1.0f)});
    return c;
}

engine::AudioClip slide() {
    return engine::envelope(engine::noise_burst(0.3f, 0.35f, 21), 0.06f, 0.2f, 3);
}

engine::AudioClip thud() {
    return engine::mix({engine::envelope(engine::tone(110, 0.2f, 0.6f), 0.002f, 0.18f, 12),
                        engine::envelope(engine::noise_burst(0.08f, 0.4f, 22), 0.001f, 0.07f, 20)});
}

engine::AudioClip draw_chord() {
    return engine::sequence(
        {engine::envelope(engine::chord({392, 494}, 0.35f, 0.45f), 0.01f, 0.2f),
         engine::envelope(engine::chord({370, 466}, 0.6f, 0.45f), 0.01f, 0.4f, 1)});
}

}  // namespace

void add_quick_five_assets(engine::Catalog& c) {
    for (int side = 0; side <= 2; ++side) {
        const std::string tag = std::to_string(side);
        assets::register_picture(c, side_picture(tag, 4),
                                 [side] { return side_face(side, kBlankFour); });
        assets::register_picture(c, side_picture(tag, 2),
                                 [side] { return side_face(side, kBlankTwo); });
    }
    assets::register_picture(c, kArrowSprite, arrow);
    assets::register_picture(c, kRingSprite, ring_outline);
    engine::register_controller(c, kOpeningController, one_state(opening()));
    engine::register_controller(c, kBlinkController, one_state(blink()));
    engine::register_clip(c, "ssk", slide);
    engine::register_clip(c, "FX 59", thud);
    engine::register_clip(c, "draw01", draw_chord);
}

}  // namespace games::quick_five
