// The five pictures and the numbers sheet, drawn by code.
#include "games/puzzle/number_puzzle/puzzle_faces.hpp"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "assets/raster.hpp"

namespace games::number_puzzle {

namespace {

using assets::Raster;
using glm::vec2;
using glm::vec4;

// A float, for the arithmetic below. Many shapes use fixed coordinates, such as bands that end at
// 256, so another kFaceSize would not rescale the pictures.
constexpr float S = kFaceSize;

vec4 rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255,
            1};
}

/// Horizontal bands from top to bottom blending from one colour to the other.
void bands(Raster& r, float top, float bottom, vec4 from, vec4 to, int steps = 16) {
    const float h = (bottom - top) / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        // t reaches 1 at the last band, so the closing colour is shown in full. steps must be at
        // least 2, as 1 would divide by zero.
        const float t = static_cast<float>(i) / static_cast<float>(steps - 1);
        const float y = top + h * static_cast<float>(i);
        // The extra pixel overlaps the next band, which is drawn over it, so rounding leaves no
        // gap between the two.
        r.rounded_rect({0, y}, {S, y + h + 1}, 0, glm::mix(from, to, t));
    }
}

// Fills from a wavy ridge down to the lower edge. y grows downwards, so base 150 with amplitude 22
// puts the ridge between 128 and 172. 6.3 is close to two pi, which makes about one wave across
// the picture, shifted by phase.
void hills(Raster& r, float base, float amplitude, float phase, vec4 colour) {
    std::vector<vec2> p{{0, S}};
    for (int i = 0; i <= 32; ++i) {
        const float x = S * static_cast<float>(i) / 32;
        p.push_back({x, base - amplitude * std::sin(x / S * 6.3f + phase)});
    }
    p.push_back({S, S});
    r.polygon(p, colour);
}

void sunset(Raster& r) {
    bands(r, 0, 150, rgb(60, 40, 120), rgb(250, 150, 80));
    r.circle({170, 120}, 38, rgb(255, 220, 90));
    r.ring({170, 120}, 50, 4, rgb(255, 200, 110));
    // The order must stay: a later hill covers the lower part of the one before.
    hills(r, 150, 22, 0.5f, rgb(90, 60, 110));
    hills(r, 185, 18, 2.0f, rgb(60, 120, 70));
    hills(r, 220, 14, 4.0f, rgb(40, 90, 50));
    for (int k = 0; k < 3; ++k) {
        const float x = 40 + 60 * static_cast<float>(k), y = 40 + 14 * static_cast<float>(k);
        r.line({x, y}, {x + 10, y + 6}, 3, rgb(40, 30, 60));
        r.line({x + 10, y + 6}, {x + 20, y}, 3, rgb(40, 30, 60));
    }
}

void duck(Raster& r) {
    bands(r, 0, 120, rgb(120, 200, 250), rgb(200, 235, 255));
    bands(r, 120, 256, rgb(60, 140, 210), rgb(30, 80, 160));
    r.circle({50, 40}, 16, vec4(1));
    r.circle({70, 36}, 20, vec4(1));
    r.circle({92, 42}, 14, vec4(1));
    const vec4 yellow = rgb(255, 210, 40);
    r.circle({120, 165}, 62, yellow);
    r.circle({170, 95}, 38, yellow);
    r.polygon(std::array<vec2, 3>{vec2{200, 90}, vec2{240, 102}, vec2{202, 112}},
              rgb(250, 130, 30));
    r.circle({180, 86}, 7, rgb(30, 30, 40));
    r.circle({182, 84}, 2.5f, vec4(1));
    r.circle({100, 160}, 30, rgb(245, 185, 30));
    // The ripples come last, so the upper ones run across the body. They lose 10 at either end
    // from one to the next: 216 long at y 210, 156 at y 246.
    for (int k = 0; k < 4; ++k) {
        const float y = 210 + 12 * static_cast<float>(k);
        r.line({20.0f + 10 * k, y}, {236.0f - 10 * k, y}, 3, rgb(150, 200, 240));
    }
}

void flower(Raster& r, vec2 at, float size, vec4 petal, vec4 heart) {
    for (int k = 0; k < 6; ++k) {
        const float a = glm::two_pi<float>() * static_cast<float>(k) / 6;
        r.circle(at + size * vec2(std::cos(a), std::sin(a)), size * 0.7f, petal);
    }
    r.circle(at, size * 0.6f, heart);
}

void meadow(Raster& r) {
    bands(r, 0, 110, rgb(150, 210, 255), rgb(220, 245, 255));
    bands(r, 110, 256, rgb(120, 200, 90), rgb(60, 140, 50));
    // The stem is drawn before the blossom, whose petals then cover its upper end.
    r.line({128, 240}, {128, 120}, 8, rgb(40, 120, 40));
    r.polygon(std::array<vec2, 3>{vec2{128, 200}, vec2{70, 170}, vec2{128, 185}}, rgb(50, 150, 50));
    r.polygon(std::array<vec2, 3>{vec2{128, 180}, vec2{190, 150}, vec2{128, 165}},
              rgb(50, 150, 50));
    flower(r, {128, 95}, 34, rgb(240, 80, 120), rgb(255, 210, 60));
    flower(r, {45, 190}, 16, rgb(255, 255, 255), rgb(250, 190, 40));
    flower(r, {210, 205}, 18, rgb(160, 110, 230), rgb(255, 230, 90));
    flower(r, {215, 40}, 14, rgb(255, 160, 60), rgb(200, 60, 40));
    r.circle({40, 40}, 22, rgb(255, 230, 90));
}

void house(Raster& r) {
    bands(r, 0, 180, rgb(90, 170, 240), rgb(190, 225, 250));
    r.rounded_rect({0, 180}, {S, S}, 0, rgb(90, 170, 70));
    r.circle({220, 40}, 22, rgb(255, 220, 70));
    r.circle({60, 44}, 14, vec4(1)), r.circle({78, 40}, 18, vec4(1));
    r.rounded_rect({40, 110}, {160, 210}, 2, rgb(235, 200, 150));
    // The roof juts out 12 on either side of the wall and starts 5 below its top, which hides that
    // edge.
    r.polygon(std::array<vec2, 3>{vec2{28, 115}, vec2{100, 55}, vec2{172, 115}}, rgb(190, 60, 50));
    r.rounded_rect({88, 150}, {114, 210}, 3, rgb(120, 70, 40));
    r.rounded_rect({54, 126}, {78, 150}, 2, rgb(120, 190, 240));
    r.rounded_rect({124, 126}, {148, 150}, 2, rgb(120, 190, 240));
    r.rounded_rect({196, 140}, {210, 215}, 2, rgb(110, 70, 40));
    r.circle({203, 120}, 30, rgb(40, 130, 50));
    r.circle({188, 140}, 20, rgb(50, 150, 60));
    r.circle({220, 138}, 20, rgb(50, 150, 60));
    r.line({0, 232}, {S, 226}, 6, rgb(230, 210, 160));
}

// d mirrors the fish along x alone, so the tail lies behind and the eye ahead whichever way it
// faces, and the eye stays above the centre.
void fish(Raster& r, vec2 at, float size, vec4 body, bool left) {
    const float d = left ? -1.0f : 1.0f;
    r.polygon(
        std::array<vec2, 3>{at - vec2(d * size * 0.8f, 0), at - vec2(d * size * 1.4f, size * 0.5f),
                            at - vec2(d * size * 1.4f, -size * 0.5f)},
        body);
    r.circle(at, size * 0.7f, body);
    r.circle(at + vec2(d * size * 0.35f, -size * 0.15f), size * 0.12f, rgb(20, 20, 30));
}

void sea(Raster& r) {
    bands(r, 0, 256, rgb(40, 150, 210), rgb(10, 40, 100));
    r.rounded_rect({0, 225}, {S, S}, 0, rgb(220, 200, 140));
    for (int k = 0; k < 5; ++k) {
        const float x = 20 + 52 * static_cast<float>(k);
        r.line({x, 230}, {x + 8, 180}, 6, rgb(40, 160, 80));
        r.line({x + 8, 180}, {x - 2, 150}, 5, rgb(40, 160, 80));
    }
    fish(r, {80, 70}, 26, rgb(255, 140, 40), false);
    fish(r, {180, 120}, 30, rgb(250, 220, 60), true);
    fish(r, {90, 160}, 18, rgb(240, 90, 140), false);
    // From one ring to the next the bubbles rise by 9 and drift 8 to the left, while the radius
    // grows from 4 to 9.
    for (int k = 0; k < 6; ++k)
        r.ring({200.0f - 8 * k, 60.0f - 9 * k}, 4.0f + k, 2, rgb(200, 235, 255));
}

/// The segments a..g of a seven-segment digit in a box, on or off for each digit.
void digit(Raster& r, vec2 min, vec2 size, int d, vec4 colour) {
    // d indexes this table unchecked, so it must be 0 to 9.
    static const std::array<int, 10> kSegments = {0x3f, 0x06, 0x5b, 0x4f, 0x66,
                                                  0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    const float w = size.x, h = size.y, t = size.x * 0.18f;
    // These letters are points on the box, with c and e halfway down its sides, and not the names
    // of segments.
    const vec2 a = min, b = min + vec2(w, 0), c = min + vec2(0, h / 2), e = min + vec2(w, h / 2);
    const vec2 f = min + vec2(0, h), g = min + vec2(w, h);
    // Entry s is drawn when bit s of the digit's mask is set: top, upper right, lower right,
    // bottom, lower left, upper left, middle. Moving an entry would garble the digits.
    const std::array<std::array<vec2, 2>, 7> lines = {
        {{a, b}, {b, e}, {e, g}, {f, g}, {c, f}, {a, c}, {c, e}}};
    for (int s = 0; s < 7; ++s)
        if (kSegments[static_cast<std::size_t>(d)] & (1 << s))
            r.line(lines[static_cast<std::size_t>(s)][0], lines[static_cast<std::size_t>(s)][1], t,
                   colour);
}

void numbers(Raster& r) {
    const float cell = S / 4;
    for (int j = 0; j < 16; ++j) {
        const vec2 at{cell * static_cast<float>(j % 4), cell * static_cast<float>(j / 4)};
        // The plate is inset by 2, which leaves 4 between neighbours. Where column and row add up
        // to an even number it gets the lighter colour.
        r.rounded_rect(at + vec2(2), at + vec2(cell - 2), 8,
                       (j % 4 + j / 4) % 2 == 0 ? rgb(250, 235, 200) : rgb(245, 215, 160));
        const std::string text = std::to_string(j + 1);
        const vec2 size{14, 30};
        // Two digits take 2 * 14 + 8 = 36, so in a cell of 64 the pen starts 14 in; one digit
        // takes 14 and starts 25 in.
        const float width = static_cast<float>(text.size()) * size.x + (text.size() - 1) * 8.0f;
        vec2 pen = at + vec2((cell - width) / 2, (cell - size.y) / 2);
        for (char ch : text) {
            digit(r, pen, size, ch - '0', rgb(120, 60, 30));
            pen.x += size.x + 8;
        }
    }
}

}  // namespace

// The numbers must stay at 5, the face for which F_press_start removes the samples. Other values
// outside 0 to 4 draw the numbers too.
std::shared_ptr<const engine::Image> draw_face(int i) {
    Raster r(kFaceSize, kFaceSize);
    switch (i) {
        case 0:
            sunset(r);
            break;
        case 1:
            duck(r);
            break;
        case 2:
            meadow(r);
            break;
        case 3:
            house(r);
            break;
        case 4:
            sea(r);
            break;
        default:
            numbers(r);
            break;
    }
    return r.image();
}

}  // namespace games::number_puzzle
