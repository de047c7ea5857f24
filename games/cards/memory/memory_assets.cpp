// Memory cards' pictures and animations, all drawn by code: 21 fronts, each its own shape in
// its own colour, the card back, the panels' plates, title and highlight, and the animations.
#include "games/cards/memory/memory_assets.hpp"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "assets/images.hpp"
#include "assets/raster.hpp"
#include "games/cards/memory/c_game_19_memory.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/clip.hpp"
#include "engine/core/resources.hpp"

namespace games::memory {

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// The card back is drawn at this size too, so both faces of a card cover the same area while it
// turns.
constexpr int kFrontWidth = 120, kFrontHeight = 124;
// This is (60, 62). Shapes are placed relative to it, so an offset beyond 60 sideways or 62 up or
// down would leave the picture.
const vec2 kCentre{kFrontWidth / 2.0f, kFrontHeight / 2.0f};
// Besides filling the inside of a front, this colour cuts holes: pairs 9 and 19 paint paper over
// their own shape. The cuts stay invisible only while the plate under them has exactly this
// colour.
const vec4 kPaper{1, 0.99f, 0.95f, 1};

/// One colour for each pair, far enough apart to tell at a glance with the shape.
const vec4 kColours[kPairs] = {
    {0.90f, 0.13f, 0.13f, 1}, {0.98f, 0.55f, 0.08f, 1}, {0.93f, 0.78f, 0.02f, 1},
    {0.52f, 0.78f, 0.10f, 1}, {0.08f, 0.56f, 0.20f, 1}, {0.02f, 0.58f, 0.58f, 1},
    {0.10f, 0.74f, 0.92f, 1}, {0.14f, 0.34f, 0.90f, 1}, {0.10f, 0.14f, 0.48f, 1},
    {0.50f, 0.18f, 0.80f, 1}, {0.86f, 0.14f, 0.70f, 1}, {0.98f, 0.50f, 0.70f, 1},
    {0.52f, 0.30f, 0.10f, 1}, {0.14f, 0.14f, 0.14f, 1}, {0.56f, 0.56f, 0.56f, 1},
    {0.50f, 0.50f, 0.08f, 1}, {0.96f, 0.44f, 0.34f, 1}, {0.46f, 0.70f, 1.00f, 1},
    {0.72f, 0.56f, 0.96f, 1}, {0.80f, 0.58f, 0.06f, 1}, {0.55f, 0.04f, 0.16f, 1}};

// Turns offsets from the centre into pixel positions. As y points down, {0, -40} becomes (60, 22),
// which lies above the centre.
std::vector<vec2> offsets(std::initializer_list<vec2> points) {
    std::vector<vec2> out;
    for (vec2 p : points)
        out.push_back(kCentre + p);
    return out;
}

/// Corners of a regular polygon or, with an inner radius, a star; the first points up.
std::vector<vec2> regular(int corners, float radius, float inner = 0) {
    std::vector<vec2> out;
    // A star needs an inner corner between every two outer ones, so the count doubles: regular(5,
    // 40, 17) gives ten corners, 36 degrees apart.
    const int n = inner > 0 ? corners * 2 : corners;
    for (int k = 0; k < n; ++k) {
        // With y pointing down, an angle of minus a quarter turn is straight up, so corner 0 at
        // radius 40 lands on (60, 22).
        const float a = -glm::half_pi<float>() +
                        glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(n);
        // Even corners lie on the outer radius and odd ones on the inner, which makes the star's
        // points. Without an inner radius every corner keeps the outer one.
        const float r = inner > 0 && k % 2 == 1 ? inner : radius;
        out.push_back(kCentre + vec2(std::cos(a), std::sin(a)) * r);
    }
    return out;
}

void poly(assets::Raster& r, const std::vector<vec2>& corners, vec4 c) {
    r.polygon(corners, c);
}

/// The shape of pair p (points in pixels, y down).
void draw_shape(assets::Raster& r, int p, vec4 c) {
    const vec2 o = kCentre;
    switch (p) {
        case 0:
            r.circle(o, 34, c);
            break;
        case 1:
            r.rounded_rect(o - vec2(30), o + vec2(30), 4, c);
            break;
        case 2:
            poly(r, regular(3, 40), c);
            break;
        case 3:
            poly(r, offsets({{0, -40}, {28, 0}, {0, 40}, {-28, 0}}), c);
            break;
        case 4:
            poly(r, regular(5, 40, 17), c);
            break;
        case 5:
            poly(r, regular(6, 36), c);
            break;
        case 6:
            r.ring(o, 34, 11, c);
            break;
        case 7:
            r.rounded_rect(o - vec2(11, 36), o + vec2(11, 36), 3, c);
            r.rounded_rect(o - vec2(36, 11), o + vec2(36, 11), 3, c);
            break;
        case 8:
            r.line(o - vec2(28), o + vec2(28), 18, c);
            r.line(o + vec2(-28, 28), o + vec2(28, -28), 18, c);
            break;
        case 9:
            r.circle(o, 34, c);
            // The paper disc reaches about 46 pixels from the centre, past the first circle's 34,
            // so the bite is open at the side and leaves a crescent instead of a hole.
            r.circle(o + vec2(16, -8), 28, kPaper);
            break;
        case 10:
            // Two discs form the lobes of a heart, and the triangle below closes them to a point.
            // All three overlap in one colour, so no seam shows.
            r.circle(o + vec2(-16, -10), 19, c);
            r.circle(o + vec2(16, -10), 19, c);
            poly(r, offsets({{-34, -3}, {34, -3}, {0, 36}}), c);
            break;
        case 11:
            poly(r, offsets({{0, -38}, {34, 0}, {13, 0}, {13, 36}, {-13, 36}, {-13, 0}, {-34, 0}}),
                 c);
            break;
        case 12:
            poly(r, regular(5, 37), c);
            break;
        case 13:
            for (vec2 d : {vec2(0, -20), vec2(-22, 18), vec2(22, 18)})
                r.circle(o + d, 14, c);
            break;
        case 14:
            r.rounded_rect(o + vec2(-34, -26), o + vec2(34, -6), 6, c);
            r.rounded_rect(o + vec2(-34, 6), o + vec2(34, 26), 6, c);
            break;
        case 15:
            poly(r, offsets({{10, -40}, {-24, 6}, {-2, 6}, {-12, 40}, {24, -8}, {2, -8}}), c);
            break;
        case 16:
            poly(r,
                 offsets({{0, -38}, {36, -4}, {25, -4}, {25, 32}, {-25, 32}, {-25, -4}, {-36, -4}}),
                 c);
            break;
        case 17:
            poly(r, regular(3, 38), c);
            // The same triangle turned upside down: at radius 38 the side corners lie 38 * cos 30
            // = 32.9 across and 19 along. Together the two make a six-pointed star.
            poly(r, offsets({{0, 38}, {-32.9f, -19}, {32.9f, -19}}), c);
            break;
        case 18:
            poly(r, offsets({{-28, -36}, {28, -36}, {4, 0}, {28, 36}, {-28, 36}, {-4, 0}}), c);
            break;
        case 19:
            for (int k = 0; k < 6; ++k) {
                const float a = glm::two_pi<float>() * static_cast<float>(k) / 6;
                // Neighbouring petals are 22 pixels apart and 28 wide, so they overlap into a
                // closed ring.
                r.circle(o + vec2(std::cos(a), std::sin(a)) * 22.0f, 14, c);
            }
            // The petals reach to 8 pixels from the centre. This disc of radius 10 trims their
            // tips to a round eye, so it has to be painted after them.
            r.circle(o, 10, kPaper);
            break;
        // Pair 20 arrives here, the one pair without its own case. A further pair would need its
        // own shape, or it would differ from this crown by colour alone.
        default:
            poly(r,
                 offsets({{-36, 26}, {-36, -22}, {-18, 2}, {0, -32}, {18, 2}, {36, -22}, {36, 26}}),
                 c);
            break;
    }
}

// Draws the front of pair p, which must be 0..20 because it indexes the colour table unchecked.
engine::Image front_picture(int p) {
    assets::Raster r(kFrontWidth, kFrontHeight);
    const vec4 c = kColours[p];
    r.rounded_rect({1, 1}, {kFrontWidth - 1.0f, kFrontHeight - 1.0f}, 12, c);
    // Inset 4 pixels from the coloured plate, so a border in the pair's colour stays visible
    // around the paper.
    r.rounded_rect({5, 5}, {kFrontWidth - 5.0f, kFrontHeight - 5.0f}, 9, kPaper);
    draw_shape(r, p, c);
    return *r.image();
}

engine::Image back_picture() {
    assets::Raster r(kFrontWidth, kFrontHeight);
    const vec4 deep{0.16f, 0.22f, 0.52f, 1}, light{0.36f, 0.48f, 0.86f, 1};
    r.rounded_rect({1, 1}, {kFrontWidth - 1.0f, kFrontHeight - 1.0f}, 12,
                   vec4(0.96f, 0.94f, 0.88f, 1));
    r.rounded_rect({6, 6}, {kFrontWidth - 6.0f, kFrontHeight - 6.0f}, 8, deep);
    // Each d draws one diagonal and its mirror image, both at 45 degrees (118 across, 118 down).
    // Starting well left of the picture and ending well right of it fills the corners of the
    // lattice as well.
    for (float d = -120; d <= 240; d += 20) {
        r.line({d, 6}, {d + 118, 124}, 2, light);
        r.line({d + 118, 6}, {d, 124}, 2, light);
    }
    r.ring(kCentre, 24, 5, vec4(0.98f, 0.84f, 0.3f, 1));
    return *r.image();
}

/// Two overlapping cards: the panels' title badge, tinted by the scene.
engine::Image title_picture() {
    assets::Raster r(96, 96);
    // The rear card is partly transparent and painted first, so the opaque front card stands out
    // against it.
    r.rounded_rect({14, 18}, {58, 78}, 7, vec4(1, 1, 1, 0.7f));
    r.rounded_rect({38, 12}, {82, 72}, 7, vec4(1));
    r.circle({60, 42}, 10, vec4(0.3f, 0.3f, 0.3f, 1));
    return *r.image();
}

/// A glowing frame around the panel on turn.
engine::Image highlight_picture() {
    // Both plates are filled, not hollow. At 272 pixels against the panel's 250, a centred panel
    // in front leaves 11 pixels visible on each side, and that rest is the frame.
    assets::Raster r(272, 272);
    r.rounded_rect({0, 0}, {272, 272}, 38, vec4(1, 0.85f, 0.2f, 0.45f));
    r.rounded_rect({5, 5}, {267, 267}, 34, vec4(1, 0.85f, 0.2f, 1));
    return *r.image();
}

std::shared_ptr<const engine::Clip> pair_mark_clip() {
    auto c = std::make_shared<engine::Clip>();
    c->name = "o";
    c->add(engine::Property::Scale,
           {engine::keyframe(0, vec3(0.3f), engine::Ease::Out), engine::keyframe(0.3f, vec3(1.15f)),
            engine::keyframe(0.7f, vec3(1))});
    // The mark has faded out completely at the last key, so hiding its object afterwards causes no
    // visible jump.
    c->add(engine::Property::Alpha, {engine::keyframe(0, 0.2f), engine::keyframe(0.2f, 1.0f),
                                     engine::keyframe(0.55f, 1.0f), engine::keyframe(0.7f, 0.0f)});
    return c;
}

std::shared_ptr<const engine::Clip> text_colour_clip() {
    auto c = std::make_shared<engine::Clip>();
    c->name = "text_color";
    c->loop = true;
    // The last key repeats the first colour, which lets the loop restart without a jump.
    c->add(engine::Property::Color, {engine::keyframe(0, vec4(1, 0.85f, 0.2f, 1)),
                                     engine::keyframe(0.6f, vec4(1, 0.4f, 0.5f, 1)),
                                     engine::keyframe(1.2f, vec4(0.45f, 0.85f, 1, 1)),
                                     engine::keyframe(1.8f, vec4(1, 0.85f, 0.2f, 1))});
    return c;
}

// Drawing is put off until the catalog calls the factory. Path and draw function are captured by
// copy, because the factory is used after this call's arguments are gone.
void add_picture(engine::Catalog& c, const std::string& path, std::function<engine::Image()> draw) {
    c.add_resource<engine::Sprite>(path,
                                   std::function<std::shared_ptr<const engine::Sprite>()>(
                                       [path, draw] { return assets::make_sprite(path, draw()); }));
}

}  // namespace

// Registration here and F_ready_card both build the path through this function, so they agree on
// it: pair 7 is "texture/19/0/7" in both.
std::string front_sprite(int pair) {
    return "texture/19/0/" + std::to_string(pair);
}

void add_memory_assets(engine::Catalog& c) {
    // Each factory captures its own copy of p. A reference would refer to a loop variable that no
    // longer exists when the picture is drawn.
    for (int p = 0; p < kPairs; ++p)
        add_picture(c, front_sprite(p), [p] { return front_picture(p); });
    add_picture(c, kBackSprite, back_picture);
    add_picture(c, kTitleSprite, title_picture);
    add_picture(c, kHighlightSprite, highlight_picture);
    add_picture(c, kPanelSprite, [] {
        return assets::rounded_rect_image({250, 250}, 28, vec4(1));
    });
    add_picture(c, kBannerSprite, [] {
        return assets::rounded_rect_image({940, 130}, 26, vec4(1));
    });
    add_picture(c, kResultSprite, [] {
        return assets::rounded_rect_image({820, 300}, 30, vec4(1));
    });
    engine::register_controller(c, kPairMarkController,
                                engine::AnimatorController::of_clip(pair_mark_clip()));
    engine::register_controller(c, kTextColourController,
                                engine::AnimatorController::of_clip(text_colour_clip()));
}

}  // namespace games::memory
