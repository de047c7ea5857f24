// The life game's own resources: the square tile with its picture and digit places, the
// pictures of every square (a colour per stage of life and a symbol), the digits, the roulette
// discs, the piece and its colours, the banknote and card pictures, the animations of the
// intro, the cards, the highlights and the roulette arrow, the money effect and the sounds.
#include "games/board/life/life_assets.hpp"

#include <array>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "assets/images.hpp"
#include "assets/meshes.hpp"
#include "assets/raster.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/clip.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/device.hpp"
#include "engine/core/mesh.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "games/board/life/life_rules.hpp"
#include "shell/common/c_autodestroy.hpp"
#include "shell/common/common_resources.hpp"

namespace games::life {

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// The order is the seat order: red, blue, yellow, green. Both seat_colour and the "m_14mal"
// materials read this array, so a piece and anything else coloured by seat agree.
const std::array<vec4, 4> kSeatColours = {vec4(0.9f, 0.2f, 0.2f, 1), vec4(0.2f, 0.45f, 0.95f, 1),
                                          vec4(0.98f, 0.8f, 0.15f, 1), vec4(0.25f, 0.75f, 0.3f, 1)};

// The tile.

void quad(engine::Mesh& m, vec2 min, vec2 max, float y) {
    // Taken before the corners are pushed, so the indices below point at this quad's own vertices
    // even when the mesh already holds others.
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    const vec3 corners[4] = {
        {min.x, y, min.y}, {max.x, y, min.y}, {max.x, y, max.y}, {min.x, y, max.y}};
    // u grows with x and v with z, so the edge at min.y, which is the smaller z, takes v = 0.
    const vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
        m.positions.push_back(corners[k]);
        m.normals.push_back({0, 1, 0});
        m.uvs.push_back(uvs[k]);
    }
    // The triangles run 0-2-1 and 0-3-2, which makes their cross products point to +y like the
    // normals. Running them 0-1-2 would turn the faces downwards.
    m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

// Adds the vertices of one mesh to another and shifts the indices by the number of vertices
// already there: with 4 vertices present, index 0 becomes 4. Sub-meshes are not carried over, so
// the caller records the range itself. The two must be different meshes, as the target grows while
// the source is read.
void append(engine::Mesh& to, const engine::Mesh& from) {
    const auto base = static_cast<std::uint32_t>(to.positions.size());
    to.positions.insert(to.positions.end(), from.positions.begin(), from.positions.end());
    to.normals.insert(to.normals.end(), from.normals.begin(), from.normals.end());
    to.uvs.insert(to.uvs.end(), from.uvs.begin(), from.uvs.end());
    for (auto i : from.indices)
        to.indices.push_back(base + i);
}

/// A square tile of the given size, its top at height 0: sub-mesh 1 is the slab, 2 the
/// picture on its upper part, and 0, 3 and 4 the places of the units, tens and hundreds.
engine::Mesh tile_mesh() {
    const float h = kTileSize / 2;
    engine::Mesh m;
    m.name = "life_tile";
    std::vector<engine::Mesh::SubMesh> subs(5);
    // Runs add and records the indices it appended as the range of one slot. This works because
    // add does nothing but append, which keeps each slot's indices in one run. The units quad
    // comes first with 6 indices, so slot 0 is {0, 6} and the slab's range starts at 6.
    auto mark = [&](std::size_t slot, auto add) {
        const auto first = static_cast<std::uint32_t>(m.indices.size());
        add();
        subs[slot] = {first, static_cast<std::uint32_t>(m.indices.size()) - first};
    };
    const float digit = kTileSize * 0.2f;
    const float row = -h + kTileSize * 0.08f;
    auto digit_place = [&](int k) {  // k: 0 units, 1 tens, 2 hundreds, right to left
        // The factor 1.1 leaves a gap of a tenth of a digit. With a digit width of 0.2 tiles the
        // centres are at +0.22 for units, 0 for tens and -0.22 for hundreds, so the three places
        // are centred on the tile.
        const float x = digit * 1.1f - static_cast<float>(k) * digit * 1.1f;
        quad(m, {x - digit / 2, row}, {x + digit / 2, row + digit * 1.3f}, 1.5f);
    };
    mark(0, [&] { digit_place(0); });
    mark(1, [&] {
        engine::Mesh slab = assets::make_box({kTileSize, 30, kTileSize});
        // Lowers the box by half its height of 30, so that the pictures at heights 1 and 1.5 lie
        // just above the slab instead of inside it.
        for (vec3& p : slab.positions)
            p.y -= 15;
        append(m, slab);
    });
    // The picture begins at z = -0.175 tiles while the digit row ends at -0.16, so they overlap by
    // a narrow strip. The digits stay in front because they lie at 1.5 and the picture at 1; equal
    // heights would make the two flicker there.
    mark(2, [&] { quad(m, {-h * 0.8f, -h * 0.35f}, {h * 0.8f, h * 0.9f}, 1); });
    mark(3, [&] { digit_place(1); });
    mark(4, [&] { digit_place(2); });
    m.submeshes = subs;
    return m;
}

// Pictures.

/// The stage of life a square belongs to, for its colour.
vec4 stage_colour(const std::string& id) {
    // The named ids and the prefixes have to be tested before the number. atoi stops at the first
    // character that is no digit, so "07-1" followed by anything would read as 7 and "last" as 0,
    // and both would get the colour of the first squares. rfind with position 0 tests for a
    // prefix.
    if (id == "0" || id == "last") return {1, 0.95f, 0.7f, 1};
    if (id.rfind("07-1", 0) == 0) return {0.7f, 0.8f, 1, 1};
    if (id.rfind("07-2", 0) == 0) return {1, 0.8f, 0.6f, 1};
    if (id.rfind("42-", 0) == 0 || id == "43") return {0.85f, 0.75f, 0.95f, 1};
    // atoi reads decimal despite a leading zero, so "07" gives 7 and "09" gives 9. The plain
    // branch squares "07" and "42" also arrive here, since they lack the dash of the prefixes
    // above.
    const int n = std::atoi(id.c_str());
    if (n <= 7) return {0.75f, 0.95f, 0.75f, 1};
    if (n <= 20) return {0.6f, 0.85f, 0.95f, 1};
    if (n <= 32) return {0.98f, 0.75f, 0.75f, 1};
    return {0.9f, 0.85f, 0.7f, 1};
}

/// A symbol for the square: a star where money comes, a drop where it goes, a flag at the
/// branches and the goal, a heart for the family squares, a circle for the rest.
void draw_symbol(assets::Raster& r, const std::string& id, int amount) {
    const vec2 c{64, 64};
    const vec4 ink{0.2f, 0.2f, 0.3f, 0.85f};
    // The fixed ids are tested before the amount, so these squares keep their flag or card
    // whatever amount they carry.
    if (id == "0" || id == "07" || id == "42" || id == "last") {
        r.line({44, 100}, {44, 24}, 6, ink);
        const std::array<vec2, 3> flag = {vec2(47, 26), vec2(96, 40), vec2(47, 56)};
        r.polygon(flag, vec4(0.9f, 0.2f, 0.2f, 1));
    } else if (id == "09" || id == "21" || id == "14") {
        r.rounded_rect({34, 30}, {94, 98}, 8, vec4(1, 1, 1, 0.9f));
        r.rounded_rect({40, 38}, {88, 50}, 3, ink);
    } else if (amount > 0) {
        std::array<vec2, 10> star;
        for (int k = 0; k < 10; ++k) {
            // Ten points 36 degrees apart, alternating between radius 40 and 17, give five tips.
            // The raster's y runs downwards, so starting at -90 degrees puts the first tip at the
            // top, at (64, 24).
            const float a = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(k) / 5;
            const float rad = k % 2 == 0 ? 40.0f : 17.0f;
            star[static_cast<std::size_t>(k)] = c + rad * vec2(std::cos(a), std::sin(a));
        }
        r.polygon(star, vec4(0.95f, 0.7f, 0.1f, 1));
    } else if (amount < 0) {
        r.circle({64, 74}, 26, vec4(0.3f, 0.45f, 0.85f, 1));
        // The triangle's base lies at y = 66, inside the circle, which is about 24.7 wide to each
        // side there. The base reaches 24 to each side, so the two shapes join without a visible
        // step.
        const std::array<vec2, 3> tip = {vec2(64, 22), vec2(88, 66), vec2(40, 66)};
        r.polygon(tip, vec4(0.3f, 0.45f, 0.85f, 1));
    } else {
        r.ring(c, 30, 8, ink);
    }
}

// Wraps a finished raster as a sprite. The name is the bare one, such as "paper", while the
// catalogue key put in front of it "texture/14/".
std::shared_ptr<const engine::Sprite> named(std::string name, const assets::Raster& r) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = std::move(name);
    s->image = r.image();
    return s;
}

// The picture depends on the id alone: the amount comes from square_amount, so a change of sign in
// the rules also changes the symbol drawn here.
std::shared_ptr<const engine::Sprite> square_picture(const std::string& id) {
    assets::Raster r(128, 128);
    r.rounded_rect({2, 2}, {126, 126}, 14, stage_colour(id));
    draw_symbol(r, id, square_amount(id));
    return named(id, r);
}

/// A digit drawn with strokes, on a clear background.
std::shared_ptr<const engine::Sprite> digit_picture(int d) {
    // Seven segments: top, upper right, lower right, bottom, lower left, upper left, middle.
    static constexpr std::array<int, 10> kSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                      0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    // Bit k of a digit's mask switches on stroke k, so this order must stay the one listed above.
    // The digit itself must be 0 to 9, as the table is indexed without a check.
    const std::array<std::pair<vec2, vec2>, 7> seg = {{{{14, 10}, {50, 10}},
                                                       {{50, 10}, {50, 46}},
                                                       {{50, 46}, {50, 82}},
                                                       {{14, 82}, {50, 82}},
                                                       {{14, 46}, {14, 82}},
                                                       {{14, 10}, {14, 46}},
                                                       {{14, 46}, {50, 46}}}};
    assets::Raster r(64, 92);
    for (int k = 0; k < 7; ++k)
        if (kSegments[static_cast<std::size_t>(d)] & (1 << k))
            r.line(seg[static_cast<std::size_t>(k)].first, seg[static_cast<std::size_t>(k)].second,
                   9, vec4(1));
    return named("number" + std::to_string(d), r);
}

/// A roulette disc: the lottery's six numbered sectors (1 at the top, then 6, 5, 4, 3, 2
/// turning left), or the course choice's two halves (the left half first).
std::shared_ptr<const engine::Sprite> disc_picture(bool lottery) {
    assets::Raster r(256, 256);
    const vec2 c{128, 128};
    // The dark base has radius 124 and the sectors 118, which leaves a rim of 6 pixels around the
    // disc.
    r.circle(c, 124, vec4(0.2f, 0.2f, 0.25f, 1));
    const int sectors = lottery ? 6 : 2;
    for (int k = 0; k < sectors; ++k) {
        const float width = glm::two_pi<float>() / static_cast<float>(sectors);
        // Angles counted from the top, turning left (as the arrow turns for positive angles).
        const float from = lottery ? width * (static_cast<float>(k) - 0.5f) : width * k;
        std::vector<vec2> fan = {c};
        for (int s = 0; s <= 16; ++s) {
            const float a = from + width * static_cast<float>(s) / 16;
            // With y running downwards, (-sin, -cos) points up at angle 0 and left at 90 degrees.
            // The dots below use the same formula, so sectors and numbers stay aligned.
            fan.push_back(c + 118.0f * vec2(-std::sin(a), -std::cos(a)));
        }
        // Alternating colours are enough because both sector counts are even; with an odd count
        // the first and last sector would share a colour where they meet.
        const vec4 colour =
            k % 2 == 0 ? vec4(0.98f, 0.85f, 0.35f, 1) : vec4(0.45f, 0.75f, 0.95f, 1);
        r.polygon(fan, colour);
    }
    if (lottery) {
        static constexpr std::array<int, 6> kNumbers = {1, 6, 5, 4, 3, 2};
        for (int k = 0; k < 6; ++k) {
            // This is the middle of sector k, not its edge, because of the half-width shift above.
            // Number n therefore lies (7 - n) mod 6 sectors to the left of the top: 6 at 60
            // degrees, 2 at 300.
            const float a = glm::two_pi<float>() / 6 * static_cast<float>(k);
            const vec2 at = c + 80.0f * vec2(-std::sin(a), -std::cos(a));
            // Dots tell the number: as many as it is.
            const int n = kNumbers[static_cast<std::size_t>(k)];
            for (int d = 0; d < n; ++d) {
                const float b =
                    glm::two_pi<float>() * static_cast<float>(d) / static_cast<float>(n);
                // Several dots stand evenly on a ring of radius 14, a single one in its centre.
                // Even six dots have centres 14 pixels apart, more than their diameter of 10, so
                // they can still be counted.
                r.circle(at + (n == 1 ? vec2(0) : 14.0f * vec2(std::cos(b), std::sin(b))), 5,
                         vec4(0.15f, 0.15f, 0.2f, 1));
            }
        }
    }
    // Drawn last so that the hub covers the point where the sectors meet.
    r.circle(c, 10, vec4(1));
    return named(lottery ? "rolling_lotto" : "rolling_course", r);
}

// The drawing fills just the upper half: the tip is at y = 2 and the shaft ends at 100, the middle
// of the 200 pixels. Turned about the picture's centre, the arrow pivots on its tail; cropping the
// empty half would move that pivot.
std::shared_ptr<const engine::Sprite> arrow_picture() {
    assets::Raster r(40, 200);
    const std::array<vec2, 3> head = {vec2(20, 2), vec2(38, 40), vec2(2, 40)};
    r.polygon(head, vec4(0.9f, 0.15f, 0.15f, 1));
    r.rounded_rect({15, 36}, {25, 100}, 4, vec4(0.9f, 0.15f, 0.15f, 1));
    return named("rolling_arrow", r);
}

std::shared_ptr<const engine::Sprite> banknote_picture() {
    assets::Raster r(40, 24);
    r.rounded_rect({1, 1}, {39, 23}, 3, vec4(0.4f, 0.75f, 0.4f, 1));
    r.circle({20, 12}, 6, vec4(0.85f, 0.95f, 0.8f, 1));
    return named("paper", r);
}

// The name selects the symbol as well as naming the sprite. A name other than "insurance" or
// "stock", such as "lotto", gives a card without a symbol.
std::shared_ptr<const engine::Sprite> card_picture(const std::string& name, vec4 colour) {
    assets::Raster r(60, 80);
    r.rounded_rect({1, 1}, {59, 79}, 6, colour);
    r.rounded_rect({8, 8}, {52, 72}, 4, vec4(1, 1, 1, 0.35f));
    if (name == "insurance") {
        const std::array<vec2, 5> shield = {vec2(30, 16), vec2(48, 24), vec2(44, 52), vec2(30, 64),
                                            vec2(16, 52)};
        r.polygon(shield, vec4(1));
    } else if (name == "stock") {
        r.line({14, 60}, {26, 40}, 5, vec4(1));
        r.line({26, 40}, {34, 48}, 5, vec4(1));
        r.line({34, 48}, {48, 20}, 5, vec4(1));
    }
    return named(name, r);
}

// Animations.

engine::AnimatorController one_state(std::shared_ptr<engine::Clip> clip) {
    // The single state takes its name from the clip, so renaming a clip also renames the state.
    engine::AnimatorController c;
    c.states.push_back({clip->name, clip});
    return c;
}

// All keys are relative to kCameraStart and the last one equals it, so moving that constant moves
// the whole flight and it still ends exactly on the board view.
std::shared_ptr<engine::Clip> intro_clip() {
    auto c = std::make_shared<engine::Clip>();
    c->name = "intro";
    // From the goal's side, high above, down to the view of the whole board.
    c->add(engine::Property::Position,
           {engine::keyframe(0, kCameraStart + vec3(0, 2500, 4200), engine::Ease::InOut),
            engine::keyframe(1.6f, kCameraStart + vec3(-1800, 900, 1500), engine::Ease::InOut),
            engine::keyframe(3.2f, kCameraStart)});
    return c;
}

std::shared_ptr<engine::Clip> card_clip() {
    auto c = std::make_shared<engine::Clip>();
    c->name = "card";
    // Grows from nothing past full size to 1.3 and settles at 1, which makes the card pop up
    // within half a second.
    c->add(engine::Property::Scale, {engine::keyframe(0, vec3(0), engine::Ease::Out),
                                     engine::keyframe(0.3f, vec3(1.3f), engine::Ease::InOut),
                                     engine::keyframe(0.5f, vec3(1))});
    return c;
}

std::shared_ptr<engine::Clip> plane_clip() {
    auto c = std::make_shared<engine::Clip>();
    c->name = "plane";
    c->loop = true;
    // The first and last key are equal so that the loop has no jump. Their value 3 is also the
    // scale build_mal gives the plane, so the pulse starts from the resting size; change both
    // together.
    c->add(engine::Property::Scale, {engine::keyframe(0, vec3(3), engine::Ease::InOut),
                                     engine::keyframe(0.35f, vec3(3.8f), engine::Ease::InOut),
                                     engine::keyframe(0.7f, vec3(3))});
    return c;
}

std::shared_ptr<engine::Clip> spin_clip() {
    auto c = std::make_shared<engine::Clip>();
    // A start of 1080 degrees is a whole number of turns, so it looks the same as the end at 0.
    // Another start angle that is no multiple of 360 would make the arrow jump when the spin
    // begins.
    c->name = "spin";
    // Three turns, slowing down, ending in line with the disc's angle.
    c->add(engine::Property::Rotation, {engine::keyframe(0, vec3(0, 0, 1080), engine::Ease::Out),
                                        engine::keyframe(2.2f, vec3(0))});
    return c;
}

// Templates.

void build_mal(engine::Object& root) {
    // Builds a piece as two children of the root, a body and a flat highlight disc, so moving the
    // root moves both. No seat colour is set here, which lets one template serve all seats.
    auto& res = root.device().resources();
    engine::Object& body = root.scene().create("body", &root);
    body.transform().set_local_position({0, 60, 0});
    body.transform().set_local_scale({110, 60, 110});
    body.add_component<engine::MeshFilter>().mesh = res.load<engine::Mesh>("mesh/cylinder");
    body.add_component<engine::MeshRenderer>();
    engine::Object& plane = root.scene().create("plane", &root);
    plane.transform().set_local_position({0, 2, 0});
    plane.transform().set_local_scale(vec3(3));
    auto& disc = plane.add_component<engine::MeshFilter>();
    disc.mesh = res.load<engine::Mesh>("mesh/14/plane");
    plane.add_component<engine::MeshRenderer>();
    auto& a = plane.add_component<engine::Animator>();
    a.controller = res.load<engine::AnimatorController>("animation/14/plane");
    // The highlight does not pulse until its animator is enabled; a new piece starts at rest.
    a.set_enabled(false);
}

void build_money_effect(engine::Object& root) {
    engine::ParticleDescription d;
    // At 30 particles a second, each living 0.5 to 0.8 seconds, about 15 to 24 are in the air at
    // once. The fade to zero alpha keeps them from vanishing abruptly.
    d.rate = 30;
    d.lifetime = {0.5f, 0.8f};
    d.speed = {150, 260};
    d.size = {40, 60};
    d.color = vec4(0.45f, 0.8f, 0.45f, 1);
    d.cone_angle = 35;
    d.gravity = 20;
    d.color_over_life = {{0, vec4(1)}, {1, vec4(1, 1, 1, 0)}};
    root.add_component<engine::ParticleSystem>(d);
    root.add_component<shell::c_autodestroy>();
}

void add_sounds(engine::Catalog& c) {
    engine::register_clip(c, "s_start_0", [] {
        auto note = [](float f) {
            return engine::envelope(engine::tone(f, 0.14f, 0.45f, engine::Wave::Triangle), 0.005f,
                                    0.08f);
        };
        // The frequencies are the notes C, E, G and the C above, a rising major chord.
        return engine::sequence({note(523), note(659), note(784), note(1047)});
    });
    engine::register_clip(c, "music_win1", [] {
        auto chord = [](std::vector<float> f, float s) {
            // The last argument grows with the chord's length, so the long final chord fades more
            // slowly than the two short ones before it.
            return engine::envelope(engine::chord(f, s, 0.5f), 0.01f, s * 0.5f);
        };
        return engine::sequence(
            {chord({523, 659}, 0.2f), chord({587, 740}, 0.2f), chord({659, 784, 1047}, 0.7f)});
    });
}

}  // namespace

glm::vec4 seat_colour(int seat) {
    // The mask keeps the index within the four colours for any int: seat 4 gives colour 0, and -1,
    // the value turn has before the first turn, gives colour 3.
    return kSeatColours[static_cast<std::size_t>(seat & 3)];
}

// Registers the life game's resources under the keys by which they are loaded. The meshes and
// sprites are handed over as builder functions, while the materials and animation controllers are
// made right here. build_mal loads "mesh/14/plane" and "animation/14/plane" by these same strings,
// so a renamed key has to change in both places.
void add_life_assets(engine::Catalog& c) {
    c.add_resource<engine::Mesh>(kTileMesh,
                                 [] { return std::make_shared<engine::Mesh>(tile_mesh()); });
    c.add_resource<engine::Mesh>("mesh/14/plane", [] {
        return std::make_shared<engine::Mesh>(assets::make_cylinder(15, 1, 32));
    });
    for (const std::string& id : square_ids())
        c.add_resource<engine::Sprite>("texture/14/" + id, [id] { return square_picture(id); });
    for (int d = 0; d < 10; ++d)
        c.add_resource<engine::Sprite>("texture/14/number" + std::to_string(d),
                                       [d] { return digit_picture(d); });
    c.add_resource<engine::Sprite>("texture/14/rolling_lotto", [] { return disc_picture(true); });
    c.add_resource<engine::Sprite>("texture/14/rolling_course", [] { return disc_picture(false); });
    c.add_resource<engine::Sprite>("texture/14/rolling_arrow", arrow_picture);
    c.add_resource<engine::Sprite>("texture/14/paper", banknote_picture);
    c.add_resource<engine::Sprite>("texture/14/insurance", [] {
        return card_picture("insurance", vec4(0.3f, 0.6f, 0.9f, 1));
    });
    c.add_resource<engine::Sprite>(
        "texture/14/stock", [] { return card_picture("stock", vec4(0.9f, 0.45f, 0.3f, 1)); });
    c.add_resource<engine::Sprite>(
        "texture/14/lotto", [] { return card_picture("lotto", vec4(0.95f, 0.75f, 0.2f, 1)); });
    for (int seat = 0; seat < 4; ++seat) {
        engine::Material m;
        m.name = "m_14mal" + std::to_string(seat);
        m.color = kSeatColours[static_cast<std::size_t>(seat)];
        c.add_resource<engine::Material>("mesh/Materials/m_14mal" + std::to_string(seat), m);
    }
    engine::register_controller(c, "animation/14/intro", one_state(intro_clip()));
    engine::register_controller(c, "animation/14/card", one_state(card_clip()));
    engine::register_controller(c, "animation/14/plane", one_state(plane_clip()));
    engine::register_controller(c, "animation/14/spin", one_state(spin_clip()));
    c.add_template("prefab/14/mal0", build_mal);
    c.add_template("particle/p_money", build_money_effect);
    add_sounds(c);
}

}  // namespace games::life
