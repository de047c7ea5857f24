/*
 * Paints the board's pictures at run time. Each public function opens an assets::Raster of fixed
 * size, lays opaque shapes on it from back to front and passes it to finish, which wraps the
 * pixels in a new named Sprite. The order of the drawing calls matters, since a later shape covers
 * an earlier one. Coordinates are pixels from the top left with y down. On the square and corner
 * pictures the top 26/64 of the height is the name band, and this share has to stay equal to
 * kNameBand in the layout header, which sizes the 3D names.
 */
#include "games/board/city/city_pictures.hpp"

#include <array>
#include <cmath>

#include <glm/glm.hpp>

#include "assets/raster.hpp"
#include "engine/ui/painter.hpp"
#include "games/board/city/city_layout.hpp"

namespace games::city {

namespace {

using glm::vec2;
using glm::vec4;

const vec4 kPaper{0.97f, 0.95f, 0.88f, 1};
const vec4 kBankBand{0.62f, 0.6f, 0.56f, 1};
const vec4 kGold{0.93f, 0.72f, 0.18f, 1};
const vec4 kDarkGold{0.6f, 0.42f, 0.06f, 1};
const vec4 kInk{0.2f, 0.16f, 0.12f, 1};

// Keeps only the last part of the path as the sprite's name: "texture/8/pan0_0" becomes "pan0_0".
// Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole name stays.
std::shared_ptr<const engine::Sprite> finish(const std::string& name, const assets::Raster& r) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name.substr(name.rfind('/') + 1);
    s->image = r.image();
    return s;
}

/// A digit 0..9 as seven strokes in a box (top left at `at`, y down).
void digit(assets::Raster& r, int d, vec2 at, vec2 size, float width, vec4 c) {
    // Segments a (top), b, c (right), d (bottom), e, f (left), g (middle).
    static constexpr std::array<const char*, 10> kOn = {
        "abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};
    // The six corners and side middles are shared by neighbouring segments, so lit strokes meet at
    // their ends.
    const vec2 tl = at, tr = at + vec2(size.x, 0), ml = at + vec2(0, size.y / 2),
               mr = at + vec2(size.x, size.y / 2), bl = at + vec2(0, size.y), br = at + size;
    // Only the last decimal digit is drawn: 7 lights a, b and c, and 12 would show as 2. The
    // factor must not be negative, as it picks the table entry.
    for (const char* s = kOn[static_cast<std::size_t>(d % 10)]; *s; ++s) {
        switch (*s) {
            case 'a':
                r.line(tl, tr, width, c);
                break;
            case 'b':
                r.line(tr, mr, width, c);
                break;
            case 'c':
                r.line(mr, br, width, c);
                break;
            case 'd':
                r.line(bl, br, width, c);
                break;
            case 'e':
                r.line(ml, bl, width, c);
                break;
            case 'f':
                r.line(tl, ml, width, c);
                break;
            case 'g':
                r.line(ml, mr, width, c);
                break;
        }
    }
}

// All parts scale with s around the centre. The ring sits 0.45 s above it with radius 0.28 s, so
// its lower edge is at -0.17 s, just where the shaft begins; change one of these and the key comes
// apart. The two teeth point right, the lower one shorter.
void key_shape(assets::Raster& r, vec2 centre, float s, vec4 c) {
    r.ring(centre + vec2(0, -s * 0.45f), s * 0.28f, s * 0.1f, c);
    r.line(centre + vec2(0, -s * 0.17f), centre + vec2(0, s * 0.6f), s * 0.11f, c);
    r.line(centre + vec2(0, s * 0.35f), centre + vec2(s * 0.22f, s * 0.35f), s * 0.1f, c);
    r.line(centre + vec2(0, s * 0.55f), centre + vec2(s * 0.18f, s * 0.55f), s * 0.1f, c);
}

}  // namespace

std::shared_ptr<const engine::Sprite> square_picture(const std::string& name, int seat) {
    assets::Raster r(64, 64);
    r.rounded_rect({0, 0}, {64, 64}, 0, kPaper);
    // Any negative seat takes the bank's grey. The mask keeps the index inside the four seat
    // colours, so seat 5 would take colour 1.
    const vec4 band = seat < 0 ? kBankBand : kSeatColours[seat & 3];
    r.rounded_rect({0, 0}, {64, 26}, 0, band);
    r.line({1, 1}, {63, 1}, 1.5f, kInk);
    r.line({1, 63}, {63, 63}, 1.5f, kInk);
    r.line({1, 1}, {1, 63}, 1.5f, kInk);
    r.line({63, 1}, {63, 63}, 1.5f, kInk);
    return finish(name, r);
}

std::shared_ptr<const engine::Sprite> corner_picture(const std::string& name, int square) {
    assets::Raster r(128, 128);
    r.rounded_rect({0, 0}, {128, 128}, 0, vec4(0.82f, 0.93f, 0.98f, 1));
    // The name band as deep as a city's.
    r.rounded_rect({0, 0}, {128, 52}, 0, vec4(0.95f, 0.86f, 0.5f, 1));
    // The signs are placed around this point, close to the middle (row 90) of the area below the
    // 52-row band.
    const vec2 c{64, 88};
    if (square == 0) {
        // The start: an arrow along the way round and a coin.
        r.line({24, 86}, {96, 86}, 10, vec4(0.85f, 0.2f, 0.2f, 1));
        // The tip is at x 20, so the arrow points left; the head overlaps the shaft, which ends at
        // x 24.
        const vec2 head[] = {{20, 86}, {46, 68}, {46, 104}};
        r.polygon(head, vec4(0.85f, 0.2f, 0.2f, 1));
        r.circle({98, 110}, 12, kGold);
    } else if (square == 7) {
        // The dome goes first so that the hull, from row 86 down, hides its lower part and leaves
        // a half round on top.
        r.circle(c + vec2(0, -6), 16, vec4(0.6f, 0.9f, 0.95f, 1));
        r.rounded_rect(c + vec2(-40, -2), c + vec2(40, 12), 7, vec4(0.55f, 0.58f, 0.66f, 1));
        for (float x : {-24.0f, 0.0f, 24.0f})
            r.circle(c + vec2(x, 5), 3, vec4(1, 0.9f, 0.3f, 1));
    } else if (square == 14) {
        const vec4 balls[] = {
            {0.9f, 0.25f, 0.25f, 1}, {0.25f, 0.5f, 0.9f, 1}, {0.95f, 0.8f, 0.2f, 1}};
        for (int k = 0; k < 3; ++k)
            r.circle(c + vec2(-30.0f + 30.0f * static_cast<float>(k), 0), 13, balls[k]);
    } else {
        // The circle's centre is at row 114 and its radius is 40, so it runs past the bottom edge
        // at 128 and only its upper part shows, as a mound.
        r.circle(c + vec2(0, 26), 40, vec4(0.93f, 0.84f, 0.55f, 1));
        r.line(c + vec2(0, 16), c + vec2(6, -22), 6, vec4(0.5f, 0.32f, 0.15f, 1));
        // The angles are negative, so each leaf rises from the trunk's top: -2.0 ends about 11
        // pixels left of it and 15 above, -0.5 about 23 right and 8 above.
        for (float a : {-2.6f, -2.0f, -1.2f, -0.5f})
            r.line(c + vec2(6, -22), c + vec2(6 + 26 * std::cos(a), -22 - 16 * std::sin(-a)), 5,
                   vec4(0.2f, 0.6f, 0.25f, 1));
    }
    r.line({1, 1}, {127, 1}, 2, kInk);
    r.line({1, 127}, {127, 127}, 2, kInk);
    r.line({1, 1}, {1, 127}, 2, kInk);
    r.line({127, 1}, {127, 127}, 2, kInk);
    return finish(name, r);
}

std::shared_ptr<const engine::Sprite> golden_back_picture(const std::string& name) {
    assets::Raster r(96, 128);
    r.rounded_rect({0, 0}, {96, 128}, 10, kGold);
    r.rounded_rect({6, 6}, {90, 122}, 7, vec4(0.98f, 0.82f, 0.3f, 1));
    key_shape(r, {48, 62}, 60, kDarkGold);
    return finish(name, r);
}

std::shared_ptr<const engine::Sprite> golden_square_picture(const std::string& name) {
    assets::Raster r(64, 64);
    r.rounded_rect({0, 0}, {64, 64}, 0, kGold);
    r.rounded_rect({0, 0}, {64, 26}, 0, vec4(0.99f, 0.88f, 0.45f, 1));
    // At size 24 around row 46 the key spans roughly rows 27 to 60, clear of the name band that
    // ends at 26.
    key_shape(r, {32, 46}, 24, kDarkGold);
    r.line({1, 1}, {63, 1}, 1.5f, kInk);
    r.line({1, 63}, {63, 63}, 1.5f, kInk);
    r.line({1, 1}, {1, 63}, 1.5f, kInk);
    r.line({63, 1}, {63, 63}, 1.5f, kInk);
    return finish(name, r);
}

std::shared_ptr<const engine::Sprite> golden_face_picture(const std::string& name) {
    assets::Raster r(96, 128);
    r.rounded_rect({0, 0}, {96, 128}, 10, kGold);
    r.rounded_rect({5, 5}, {91, 123}, 7, vec4(1, 0.97f, 0.88f, 1));
    return finish(name, r);
}

std::shared_ptr<const engine::Sprite> bottom_picture(const std::string& name, int factor) {
    assets::Raster r(256, 256);
    r.rounded_rect({0, 0}, {256, 256}, 0, vec4(0.72f, 0.86f, 0.72f, 1));
    r.circle({128, 128}, 62, vec4(0.96f, 0.93f, 0.78f, 1));
    r.ring({128, 128}, 62, 5, kDarkGold);
    // A raised toll stands out in red; factor 1 keeps the ring's dark gold.
    const vec4 ink = factor > 1 ? vec4(0.8f, 0.15f, 0.1f, 1) : kDarkGold;
    // "x" then the factor.
    r.line({88, 108}, {118, 148}, 8, ink);
    r.line({118, 108}, {88, 148}, 8, ink);
    // The digit's box, rows 98 to 158, shares its middle row 128 with the cross and the circle.
    digit(r, factor, {136, 98}, {30, 60}, 8, ink);
    return finish(name, r);
}

std::shared_ptr<const engine::Sprite> paper_picture(const std::string& name) {
    assets::Raster r(96, 40);
    r.rounded_rect({0, 0}, {96, 40}, 4, vec4(0.36f, 0.64f, 0.38f, 1));
    r.rounded_rect({4, 4}, {92, 36}, 3, vec4(0.62f, 0.84f, 0.6f, 1));
    r.circle({48, 20}, 11, vec4(0.36f, 0.64f, 0.38f, 1));
    return finish(name, r);
}

// Each level stands on row 62, the top of the ground strip. Levels other than 0, 1 and 2 all get
// the hotel.
std::shared_ptr<const engine::Sprite> level_picture(const std::string& name, int level) {
    assets::Raster r(96, 80);
    const vec4 ground{0.45f, 0.7f, 0.35f, 1};
    r.rounded_rect({4, 62}, {92, 76}, 3, ground);
    const vec4 wall{0.95f, 0.93f, 0.88f, 1}, roof{0.8f, 0.25f, 0.2f, 1};
    if (level == 0) {
        r.line({30, 62}, {30, 14}, 4, kInk);
        const vec2 flag[] = {{32, 14}, {66, 24}, {32, 34}};
        r.polygon(flag, vec4(0.9f, 0.25f, 0.2f, 1));
    } else if (level == 1) {
        r.rounded_rect({26, 36}, {70, 62}, 2, wall);
        // The roof is drawn after the wall, covers its top two rows and juts out 6 pixels on both
        // sides.
        const vec2 top[] = {{20, 38}, {48, 14}, {76, 38}};
        r.polygon(top, roof);
    } else if (level == 2) {
        r.rounded_rect({30, 12}, {66, 62}, 2, vec4(0.6f, 0.72f, 0.86f, 1));
        for (float y = 18; y < 56; y += 10)
            r.line({36, y}, {60, y}, 3, vec4(0.95f, 0.97f, 1, 1));
    } else {
        r.rounded_rect({20, 6}, {76, 62}, 3, vec4(0.95f, 0.78f, 0.3f, 1));
        // Rows start at 12, 21, 30, 39 and 48 and columns at 27, 39, 51 and 63: twenty windows,
        // with 7 pixels of wall left at either side.
        for (float y = 12; y < 56; y += 9)
            for (float x = 27; x < 72; x += 12)
                r.rounded_rect({x, y}, {x + 6, y + 5}, 1, vec4(0.55f, 0.35f, 0.1f, 1));
    }
    return finish(name, r);
}

std::shared_ptr<const engine::Sprite> double_picture(const std::string& name) {
    assets::Raster r(128, 64);
    // Both dice get the same two pips, set 14 and 36 pixels into a 50-pixel face, so they mirror
    // each other about its centre.
    for (float x : {8.0f, 70.0f}) {
        r.rounded_rect({x, 6}, {x + 50, 56}, 8, vec4(1, 1, 1, 1));
        r.circle({x + 14, 20}, 5, vec4(0.85f, 0.15f, 0.15f, 1));
        r.circle({x + 36, 42}, 5, vec4(0.85f, 0.15f, 0.15f, 1));
    }
    return finish(name, r);
}

}  // namespace games::city
