/*
 * Draws the menu's pictures in code and registers them as sprites in the resource catalogue.
 * add_menu_pictures() hands over one function per picture; each creates a Raster, paints shapes in
 * pixel coordinates with y running down, and wraps the image in a sprite. Later shapes lie over
 * earlier ones, so the order of the calls matters. Game tiles share one function, which takes the
 * background from kTileColours and the emblem from kEmblems by game number.
 */
#include "shell/menu/menu_pictures.hpp"

#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/resources.hpp"
#include "assets/raster.hpp"

namespace shell {

namespace {

using assets::Raster;
using glm::vec2;
using glm::vec4;

// The emblems use fixed coordinates for a tile of 128, so changing this alone resizes the
// background and not the drawings.
constexpr int kTile = 128;
const vec4 kWhite{1, 1, 1, 1};
const vec4 kInk{0.15f, 0.13f, 0.18f, 1};
const vec4 kYellow{1, 0.84f, 0.2f, 1};
const vec4 kOrange{1, 0.55f, 0.1f, 1};
const vec4 kRed{0.9f, 0.22f, 0.25f, 1};
const vec4 kBlue{0.25f, 0.55f, 0.95f, 1};
const vec4 kGreen{0.3f, 0.75f, 0.35f, 1};
const vec4 kBrown{0.55f, 0.35f, 0.2f, 1};
const vec4 kIce{0.85f, 0.95f, 1, 1};

// Splits 0xRRGGBB into opaque channels from 0 to 1: 0x3a6ea5 gives 58, 110 and 165 over 255, about
// 0.23, 0.43 and 0.65.
vec4 rgb(int hex) {
    return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, 1};
}

/// The tile colour of each game, in game order.
constexpr std::array<int, 20> kTileColours = {0x3a6ea5, 0xe9a23b, 0x5bc0de, 0xd9534f, 0x6f5499,
                                              0xf0ad4e, 0x5cb85c, 0x444c5c, 0x2e86ab, 0xa0522d,
                                              0x8d6e63, 0x26a69a, 0x2e7d32, 0x1565c0, 0x7cb342,
                                              0xec407a, 0x5e35b1, 0xff7043, 0x546e7a, 0xab47bc};

// The position is the body's centre and the size its radius. The beak reaches 1.5 sizes to the
// right, 19.5 pixels for a size of 13, so leave room on that side.
void duck(Raster& r, vec2 at, float size) {
    r.circle(at, size, kYellow);
    r.circle(at + vec2(size * 0.35f, -size * 0.2f), size * 0.14f, kInk);
    vec2 beak[] = {at + vec2(size * 0.8f, 0), at + vec2(size * 1.5f, size * 0.15f),
                   at + vec2(size * 0.8f, size * 0.4f)};
    r.polygon(beak, kOrange);
}

// n must be 0 to 6, as it indexes the table unchecked. Offsets are in units of spread; a pip is
// 0.9 spread wide, so neighbours one spread apart don't touch.
void pips(Raster& r, vec2 centre, float spread, int n, vec4 colour) {
    static const std::array<std::array<vec2, 6>, 7> at = {{
        {},
        {{{0, 0}}},
        {{{-1, -1}, {1, 1}}},
        {{{-1, -1}, {0, 0}, {1, 1}}},
        {{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}},
        {{{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}}},
        {{{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}}},
    }};
    for (int i = 0; i < n; ++i)
        r.circle(centre + at[n][i] * spread, spread * 0.45f, colour);
}

// Each cell is inset by 2 pixels, leaving gaps of 4: three cells of 24 from 28 span 28 to 100 and
// are drawn 20 wide. The colour function receives the column first, then the row.
void grid_of_cells(Raster& r, vec2 min, float cell, int n, const std::function<vec4(int, int)>& c) {
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            vec2 lo = min + vec2(x, y) * cell;
            r.rounded_rect(lo + 2.0f, lo + cell - 2.0f, 4, c(x, y));
        }
}

// The barrel comes after the crossed lines to cover their lower ends, and the duck last so that it
// overlaps the barrel's top edge.
void pirate_roulette(Raster& r) {
    r.line({34, 30}, {70, 62}, 6, kWhite);
    r.line({94, 30}, {58, 62}, 6, kWhite);
    r.rounded_rect({38, 50}, {90, 106}, 12, kBrown);
    for (float y : {62.0f, 92.0f})
        r.line({40, y}, {88, y}, 4, rgb(0x3e2415));
    duck(r, {60, 40}, 13);
}

// Each block is 8 pixels narrower per side than the one below. The duck's radius of 11 ends at y
// 41, just above the top block at 42.
void duck_block(Raster& r) {
    r.rounded_rect({30, 86}, {98, 106}, 4, kRed);
    r.rounded_rect({38, 64}, {90, 84}, 4, kBlue);
    r.rounded_rect({46, 42}, {82, 62}, 4, kGreen);
    duck(r, {60, 30}, 11);
}

void arctic_duck(Raster& r) {
    vec2 floe[] = {{22, 86}, {44, 72}, {90, 74}, {108, 88}, {92, 104}, {34, 104}};
    r.polygon(floe, kIce);
    duck(r, {58, 60}, 18);
}

// The dome's circle and the box below it both span x 38 to 90, so the sides run on without a step.
void dice_bell(Raster& r) {
    r.circle({64, 54}, 26, kYellow);
    r.rounded_rect({38, 54}, {90, 88}, 3, kYellow);
    r.line({28, 90}, {100, 90}, 10, kYellow);
    r.circle({64, 100}, 8, kOrange);
    r.circle({64, 26}, 6, kOrange);
}

void catch_the_thief(Raster& r) {
    r.rounded_rect({34, 22}, {94, 106}, 8, kWhite);
    r.line({46, 60}, {82, 60}, 18, kInk);
    r.circle({54, 60}, 5, kWhite);
    r.circle({74, 60}, 5, kWhite);
    r.line({52, 84}, {76, 84}, 4, kInk);
}

void bingo(Raster& r) {
    grid_of_cells(r, {28, 28}, 24, 3, [](int x, int y) { return x == y ? kRed : kWhite; });
}

void duck_escape(Raster& r) {
    for (float x : {30.0f, 98.0f})
        r.line({x, 30}, {x, 98}, 6, kWhite);
    r.line({30, 30}, {98, 30}, 6, kWhite);
    // The bottom wall stops at x 70 while the top one runs to 98; the gap is the exit the arrow
    // stands in.
    r.line({30, 98}, {70, 98}, 6, kWhite);
    r.line({64, 30}, {64, 60}, 6, kWhite);
    duck(r, {48, 74}, 12);
    vec2 arrow[] = {{84, 92}, {104, 104}, {84, 116}};
    r.polygon(arrow, kYellow);
}

void bomb_password(Raster& r) {
    r.circle({58, 74}, 32, kInk);
    r.circle({48, 62}, 8, vec4(1, 1, 1, 0.35f));
    r.line({76, 48}, {92, 30}, 6, kBrown);
    r.circle({96, 26}, 8, kOrange);
    r.circle({96, 26}, 4, kYellow);
}

void world_cities(Raster& r) {
    r.circle({64, 64}, 38, kBlue);
    r.circle({50, 52}, 14, kGreen);
    r.circle({80, 80}, 12, kGreen);
    r.ring({64, 64}, 38, 4, kWhite);
    r.line({26, 64}, {102, 64}, 3, kWhite);
    r.line({64, 26}, {64, 102}, 3, kWhite);
}

// The sticks are 17 apart and 13 wide, leaving gaps of 4; the second and fourth carry a mark.
void yut(Raster& r) {
    for (int i = 0; i < 4; ++i) {
        float x = 38 + 17.0f * i;
        r.line({x, 30}, {x, 98}, 13, rgb(0xf3d9a4));
        if (i % 2) r.line({x - 3, 60}, {x + 3, 68}, 3, kInk);
    }
}

// Lines lie at 28, 46, 64, 82 and 100, and each stone's centre must use two of these values to sit
// on a crossing.
void quick_o_mok(Raster& r) {
    for (int i = 0; i < 5; ++i) {
        float t = 28 + 18.0f * i;
        r.line({28, t}, {100, t}, 2, kInk);
        r.line({t, 28}, {t, 100}, 2, kInk);
    }
    for (int i = 0; i < 4; ++i)
        r.circle({28 + 18.0f * i, 28 + 18.0f * i}, 8, kInk);
    r.circle({100, 46}, 8, kWhite);
    r.circle({82, 64}, 8, kWhite);
}

void laboratory(Raster& r) {
    const vec4 liquids[] = {kRed, kYellow, kGreen};
    for (int i = 0; i < 3; ++i) {
        float x = 40 + 24.0f * i;
        r.line({x, 30}, {x, 96}, 18, kWhite);
        // The liquid's top rises by 8 per tube, to y 66, 58 and 50. Its width of 12 inside 18
        // leaves 3 pixels of glass on either side.
        r.line({x, 66 - 8.0f * i}, {x, 96}, 12, liquids[i]);
    }
}

void table_soccer(Raster& r) {
    r.rounded_rect({22, 34}, {106, 94}, 6, rgb(0x43a047));
    r.line({64, 36}, {64, 92}, 3, kWhite);
    r.ring({64, 64}, 14, 3, kWhite);
    r.rounded_rect({22, 52}, {30, 76}, 1, kWhite);
    r.rounded_rect({98, 52}, {106, 76}, 1, kWhite);
    r.circle({84, 58}, 7, kWhite);
}

void table_baseball(Raster& r) {
    vec2 diamond[] = {{64, 28}, {100, 64}, {64, 100}, {28, 64}};
    r.polygon(diamond, rgb(0xd7a86e));
    r.circle({64, 64}, 16, kWhite);
    r.ring({52, 64}, 9, 2, kRed);
    r.ring({76, 64}, 9, 2, kRed);
    r.circle({64, 64}, 0.5f, kWhite);
}

void life_lucky(Raster& r) {
    r.line({64, 64}, {80, 104}, 6, rgb(0x2e7d32));
    for (vec2 d : {vec2(-1, 0), vec2(1, 0), vec2(0, -1), vec2(0, 1)})
        r.circle(vec2(64, 58) + d * 17.0f, 16, kWhite);
    r.circle({64, 58}, 8, kYellow);
}

// The ears reach down to y 56 and the head starts at 48, so the head must follow them to hide
// their ends.
void bunny_ball(Raster& r) {
    r.line({48, 20}, {52, 56}, 16, kWhite);
    r.line({80, 20}, {76, 56}, 16, kWhite);
    r.line({49, 26}, {52, 50}, 6, rgb(0xf8bbd0));
    r.line({79, 26}, {76, 50}, 6, rgb(0xf8bbd0));
    r.circle({64, 74}, 26, kWhite);
    r.circle({54, 70}, 4, kInk);
    r.circle({74, 70}, 4, kInk);
    r.circle({96, 100}, 12, kOrange);
}

void cubix(Raster& r) {
    const vec4 faces[] = {kRed, kYellow, kBlue, kGreen, kWhite, kOrange};
    // A step right moves the index by 2 and a step down by 5, modulo 6, so cells that share an
    // edge never share a colour.
    grid_of_cells(r, {28, 28}, 24, 3, [&](int x, int y) { return faces[(x * 2 + y * 5) % 6]; });
}

void number_puzzle(Raster& r) {
    grid_of_cells(r, {28, 28}, 24, 3,
                  [](int x, int y) { return x == 2 && y == 2 ? vec4(0, 0, 0, 0) : kWhite; });
    // Cell centres start at 40, half a cell in from 28. Eight cells get 1 to 6 pips and then 1 and
    // 2, because pips() takes no more than six; the ninth stays empty.
    for (int i = 0; i < 8; ++i)
        pips(r, vec2(40 + 24 * (i % 3), 40 + 24 * (i / 3)), 4, i % 6 + 1, kInk);
}

void dice_knight(Raster& r) {
    vec2 shield[] = {{34, 26}, {94, 26}, {94, 64}, {64, 106}, {34, 64}};
    r.polygon(shield, rgb(0xcfd8dc));
    r.rounded_rect({46, 36}, {82, 72}, 6, kWhite);
    pips(r, {64, 54}, 10, 5, kRed);
}

// The second card covers the right edge of the first. The heart on it is two circles closed by a
// triangle.
void memory_cards(Raster& r) {
    r.rounded_rect({24, 30}, {70, 96}, 6, kWhite);
    r.rounded_rect({30, 36}, {64, 90}, 4, rgb(0x7e57c2));
    r.rounded_rect({58, 34}, {104, 100}, 6, kWhite);
    r.circle({74, 60}, 9, kRed);
    r.circle({88, 60}, 9, kRed);
    vec2 tip[] = {{66, 64}, {96, 64}, {81, 84}};
    r.polygon(tip, kRed);
}

using Emblem = void (*)(Raster&);
// The position is the game's number, so the order must match kTileColours. A shorter list would
// still compile and leave null entries at the end.
constexpr std::array<Emblem, 20> kEmblems = {
    pirate_roulette, duck_block,  arctic_duck,   dice_bell,      catch_the_thief,
    bingo,           duck_escape, bomb_password, world_cities,   yut,
    quick_o_mok,     laboratory,  table_soccer,  table_baseball, life_lucky,
    bunny_ball,      cubix,       number_puzzle, dice_knight,    memory_cards};

std::shared_ptr<const engine::Sprite> sprite(std::string name, const Raster& r) {
    return std::make_shared<const engine::Sprite>(engine::Sprite{std::move(name), r.image()});
}

// game must be 0 to 19; both tables are read unchecked. The darker full tile shows as a rim of 4
// pixels around the inset one, and the corner radii of 24 and 20 keep that rim even.
std::shared_ptr<const engine::Sprite> game_picture(int game) {
    Raster r(kTile, kTile);
    vec4 base = rgb(kTileColours[static_cast<std::size_t>(game)]);
    r.rounded_rect({0, 0}, {kTile, kTile}, 24, base * vec4(0.75f, 0.75f, 0.75f, 1));
    r.rounded_rect({4, 4}, {kTile - 4, kTile - 4}, 20, base);
    kEmblems[static_cast<std::size_t>(game)](r);
    return sprite("game" + std::to_string(game), r);
}

std::shared_ptr<const engine::Sprite> close_icon() {
    Raster r(64, 64);
    r.circle({32, 32}, 30, kRed);
    r.line({20, 20}, {44, 44}, 7, kWhite);
    r.line({44, 20}, {20, 44}, 7, kWhite);
    return sprite("close", r);
}

// Eight teeth stand 45 degrees apart from radius 16 to 27; the disc of radius 20 then covers their
// inner ends.
std::shared_ptr<const engine::Sprite> options_icon() {
    Raster r(64, 64);
    for (int i = 0; i < 8; ++i) {
        float a = 3.14159265f / 4 * i;
        vec2 d(std::cos(a), std::sin(a));
        r.line(vec2(32) + d * 16.0f, vec2(32) + d * 27.0f, 10, kWhite);
    }
    r.circle({32, 32}, 20, kWhite);
    r.circle({32, 32}, 8, vec4(0.3f, 0.3f, 0.35f, 1));
    return sprite("options", r);
}

std::shared_ptr<const engine::Sprite> network_badge() {
    Raster r(48, 48);
    r.circle({24, 24}, 22, kWhite);
    r.circle({24, 24}, 18, rgb(0x1e88e5));
    r.circle({17, 24}, 6, kWhite);
    r.circle({31, 24}, 6, kYellow);
    r.line({21, 24}, {27, 24}, 3, kWhite);
    return sprite("network", r);
}

std::shared_ptr<const engine::Sprite> test_badge() {
    Raster r(48, 48);
    r.rounded_rect({2, 2}, {46, 46}, 8, kYellow);
    for (int i = 0; i < 3; ++i)
        r.line({8.0f + 14 * i, 40}, {20.0f + 14 * i, 8}, 5, kInk);
    return sprite("test_iap", r);
}

std::shared_ptr<const engine::Sprite> heart_icon() {
    Raster r(64, 64);
    // Two lobes over a point; y runs down.
    r.circle({21, 24}, 14, kRed);
    r.circle({43, 24}, 14, kRed);
    // At y 30 the left lobe's edge is at 21 - sqrt(14² - 6²), about 8.35, so corners at 8.5 and
    // 55.5 continue the outline almost without a step.
    const vec2 point[] = {{8.5f, 30}, {55.5f, 30}, {32, 56}};
    r.polygon(point, kRed);
    r.circle({18, 20}, 4, vec4(1, 1, 1, 0.6f));
    return sprite("heart", r);
}

}  // namespace

std::string game_picture_path(int game) {
    return "texture/menu/game" + std::to_string(game);
}

void add_menu_pictures(engine::Catalog& catalog) {
    // The bound matches the 20 entries of both tables. Each function captures n by value, as it
    // must keep its own number after the loop has moved on.
    for (int n = 0; n < 20; ++n)
        catalog.add_resource<engine::Sprite>(game_picture_path(n), [n] { return game_picture(n); });
    catalog.add_resource<engine::Sprite>(kCloseIcon, close_icon);
    catalog.add_resource<engine::Sprite>(kOptionsIcon, options_icon);
    catalog.add_resource<engine::Sprite>(kNetworkBadge, network_badge);
    catalog.add_resource<engine::Sprite>(kTestBadge, test_badge);
    catalog.add_resource<engine::Sprite>(kHeartIcon, heart_icon);
}

}  // namespace shell
