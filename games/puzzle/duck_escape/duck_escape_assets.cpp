// Duck escape's own resources: the cell, slot, duck and wall templates, the three wall piles,
// the duck faces and seat numbers, the wall sound and the turn-marker and win effects.
#include "games/puzzle/duck_escape/duck_escape_assets.hpp"

#include <array>
#include <memory>
#include <string>

#include "assets/images.hpp"
#include "assets/meshes.hpp"
#include "assets/raster.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/device.hpp"
#include "engine/core/mesh.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "games/puzzle/duck_escape/c_game_6_duckescape.hpp"

namespace games::duck_escape {

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr const char* kCellMesh = "mesh/6/cell";
constexpr const char* kFaceMesh = "mesh/6/duck_face";
constexpr const char* kBodyMesh = "mesh/6/duck_body";
constexpr const char* kRingSprite = "texture/6/ring";

/// Cells are thin slabs whose top lies at this height.
constexpr float kCellTop = 0.1f;
/// Height of a duck's body above the cell top.
constexpr float kDuckHeight = 0.6f;

const vec4 kSeatColours[4] = {{0.9f, 0.2f, 0.2f, 1},
                              {0.22f, 0.45f, 0.92f, 1},
                              {0.98f, 0.8f, 0.12f, 1},
                              {0.25f, 0.72f, 0.3f, 1}};
const vec4 kWallColour{0.93f, 0.42f, 0.18f, 1};
const vec4 kInk{0.12f, 0.1f, 0.1f, 1};

void add_mesh(engine::Catalog& c, const std::string& path, std::function<engine::Mesh()> make) {
    c.add_resource<engine::Mesh>(path, std::function<std::shared_ptr<const engine::Mesh>()>([make] {
                                     return std::make_shared<engine::Mesh>(make());
                                 }));
}

/// A mesh lifted so that it stands on its origin's plane at a height.
engine::Mesh lifted(engine::Mesh m, float dy) {
    for (auto& p : m.positions)
        p.y += dy;
    return m;
}

engine::MeshRenderer& add_renderer(engine::Object& o, const char* mesh, vec4 colour) {
    o.add_component<engine::MeshFilter>().mesh = o.device().resources().load<engine::Mesh>(mesh);
    auto& r = o.add_component<engine::MeshRenderer>();
    r.material().color = colour;
    return r;
}

/// A duck's face seen from above, its beak towards the top of the picture (forward).
assets::Raster duck_face_picture(int seat) {
    assets::Raster r(128, 128);
    r.circle({64, 66}, 60, kSeatColours[seat]);
    r.ring({64, 66}, 60, 4, vec4(1, 1, 1, 0.9f));
    const vec2 beak[] = {{46, 22}, {64, 2}, {82, 22}};
    r.polygon(beak, vec4(1, 0.55f, 0.1f, 1));
    for (float x : {42.0f, 86.0f}) {
        r.circle({x, 40}, 13, vec4(1));
        r.circle({x, 36}, 6, kInk);
    }
    return r;
}

/// The seat's number as pips on a dark tile, read from the seat's own edge.
assets::Raster seat_number_picture(int seat) {
    static const std::array<std::array<vec2, 4>, 4> kPips = {{
        {{{64, 64}}},
        {{{40, 88}, {88, 40}}},
        {{{36, 92}, {64, 64}, {92, 36}}},
        {{{40, 40}, {88, 40}, {40, 88}, {88, 88}}},
    }};
    assets::Raster r(128, 128);
    r.rounded_rect({4, 4}, {124, 124}, 20, vec4(0.15f, 0.12f, 0.12f, 0.85f));
    r.ring({64, 64}, 56, 4, kSeatColours[seat]);
    for (int i = 0; i <= seat; ++i)
        r.circle(kPips[static_cast<std::size_t>(seat)][static_cast<std::size_t>(i)], 13, vec4(1));
    return r;
}

assets::Raster ring_picture() {
    assets::Raster r(128, 128);
    r.ring({64, 64}, 58, 8, vec4(1, 0.95f, 0.5f, 0.95f));
    return r;
}

void build_cell(engine::Object& root) {
    root.add_component<c_game_6_duckescape_block>();
    add_renderer(root, kCellMesh, kCellColour);
    root.add_component<engine::BoxCollider>().size = {kCellSide, 2 * kCellTop, kCellSide};
}

void build_slot(engine::Object& root) {
    root.add_component<c_game_6_duckescape_block>();
    // Above the cells, so that at full width it takes the taps in the gap beside them.
    auto& box = root.add_component<engine::BoxCollider>();
    box.size = {kSlotWidth, 0.1f, kCellSide};
    box.center = {0, kCellTop + 0.1f, 0};
}

void build_duck(engine::Object& root) {
    root.add_component<c_game_6_duckescape_block>();
    auto& face = add_renderer(root, kFaceMesh, vec4(1));
    face.material().transparent = true;
    engine::Object& body = root.scene().create("body", &root);
    add_renderer(body, kBodyMesh, vec4(0.98f, 0.96f, 0.9f, 1));
    auto& box = root.add_component<engine::BoxCollider>();
    box.size = {1.3f, kDuckHeight + 0.4f, 1.3f};
    box.center = {0, kCellTop + (kDuckHeight + 0.4f) / 2, 0};
}

void build_wall_piece(engine::Object& root) {
    engine::Object& mesh = root.scene().create("mesh", &root);
    mesh.transform().set_local_position({0, kCellTop + 0.3f, 0});
    mesh.transform().set_local_scale({0.3f, 0.6f, 1.9f});
    add_renderer(mesh, "mesh/box", kWallColour);
}

/// A pile: the walls in a row beyond seat 0's edge of the board, the seat's number at its
/// left end; the game turns it with its duck to lie beyond that duck's own edge.
void build_pile(engine::Object& root, int walls) {
    root.transform().set_position(kBoardCentre);
    constexpr float kRow = -9.9f;
    for (int k = 0; k < walls; ++k) {
        engine::Object& w = root.scene().create("q_wall" + std::to_string(k), &root);
        w.transform().set_local_position({-6.3f + 1.4f * static_cast<float>(k), 0.25f, kRow});
        w.transform().set_local_scale({0.3f, 0.4f, 1.2f});
        add_renderer(w, "mesh/box", kWallColour);
    }
    engine::Object& number = root.scene().create("player_number", &root);
    number.transform().set_local_position({-7.9f, 0.05f, kRow});
    number.transform().set_local_scale(vec3(0.13f));
    add_renderer(number, "mesh/plane", vec4(1)).material().transparent = true;
}

engine::ParticleDescription ring_sparkles() {
    engine::ParticleDescription d;
    d.rate = 24;
    d.lifetime = {0.6f, 0.9f};
    d.speed = {0.4f, 0.8f};
    d.size = {0.12f, 0.22f};
    d.radius = 0.75f;
    d.cone_angle = 20;
    d.color = vec4(1, 0.95f, 0.55f, 1);
    d.color_over_life = {{0, vec4(1)}, {1, vec4(1, 1, 1, 0)}};
    return d;
}

engine::ParticleDescription stars() {
    engine::ParticleDescription d;
    d.rate = 30;
    d.bursts = {{0, 30}};
    d.lifetime = {0.8f, 1.4f};
    d.speed = {3, 6};
    d.size = {0.6f, 1.0f};
    d.gravity = 0.3f;
    d.cone_angle = 70;
    d.color = vec4(1, 0.9f, 0.2f, 1);
    d.color_over_life = {{0, vec4(1)}, {1, vec4(1, 0.6f, 0.2f, 0)}};
    return d;
}

/// A looping effect that rises from its origin; the ring marker also lies flat around it.
void build_rising_effect(engine::Object& root, engine::ParticleDescription d, bool ring) {
    // Particles leave along local +z: turned up.
    root.transform().set_euler_angles({-90, 0, 0});
    root.add_component<engine::ParticleSystem>(std::move(d));
    if (!ring) return;
    engine::Object& flat = root.scene().create("ring", &root);
    flat.transform().set_local_euler_angles({90, 0, 0});
    flat.transform().set_local_scale(vec3(0.17f));
    auto& r = add_renderer(flat, "mesh/plane", vec4(1));
    r.material().transparent = true;
    r.material().lit = false;
    if (auto s = root.device().resources().load<engine::Sprite>(kRingSprite))
        r.material().texture = s->image;
}

}  // namespace

void add_duck_escape_assets(engine::Catalog& c) {
    add_mesh(c, kCellMesh, [] { return assets::make_box({kCellSide, 2 * kCellTop, kCellSide}); });
    add_mesh(c, kFaceMesh,
             [] { return lifted(assets::make_plane(1.3f), kCellTop + kDuckHeight + 0.02f); });
    add_mesh(c, kBodyMesh, [] {
        return lifted(assets::make_cylinder(0.58f, kDuckHeight, 24), kCellTop + kDuckHeight / 2);
    });
    for (int seat = 0; seat < 4; ++seat) {
        assets::register_picture(c, duck_face(seat), [seat] { return duck_face_picture(seat); });
        assets::register_picture(c, seat_number(seat),
                                 [seat] { return seat_number_picture(seat); });
    }
    assets::register_picture(c, kRingSprite, ring_picture);
    c.add_template(kCellTemplate, build_cell);
    c.add_template(kSlotTemplate, build_slot);
    c.add_template(kDuckTemplate, build_duck);
    c.add_template(kWallTemplate, build_wall_piece);
    for (int players = 2; players <= 4; ++players)
        c.add_template(pile_template(players),
                       [players](engine::Object& root) { build_pile(root, pile_size(players)); });
    c.add_template("particle/p_ring_loop",
                   [](engine::Object& root) { build_rising_effect(root, ring_sparkles(), true); });
    c.add_template("particle/p_star_loop",
                   [](engine::Object& root) { build_rising_effect(root, stars(), false); });
    engine::register_clip(c, "fx_wall", [] {
        return engine::mix({engine::envelope(engine::noise_burst(0.12f, 0.5f, 6), 0.002f, 0.1f, 14),
                            engine::envelope(engine::tone(180, 0.12f, 0.4f), 0.002f, 0.1f, 10)});
    });
}

}  // namespace games::duck_escape
