// Catch the thief's own resources: the half table and the quarter with 21 slots each, the
// card and the thief's frame, the 20 pictures (five shapes in four colours) and the meshes of
// the picture die and the arrow.
#include "games/cards/thief/thief_assets.hpp"

#include <array>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "assets/meshes.hpp"
#include "assets/raster.hpp"
#include "engine/core/device.hpp"
#include "engine/core/mesh.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "games/cards/common/table_parts.hpp"
#include "games/cards/thief/c_game_4_thief.hpp"

namespace games::thief {

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

/// A card's size at scale 1; the slots scale it to the table's card width.
const vec3 kCardSize{1, 1.4f, 0.03f};
const vec4 kWood{0.42f, 0.27f, 0.15f, 1};
const vec4 kCardBack{0.55f, 0.12f, 0.14f, 1};
const vec4 kThiefFrame{0.12f, 0.1f, 0.14f, 1};
const std::array<vec4, 4> kColours = {vec4(0.86f, 0.14f, 0.16f, 1), vec4(0.14f, 0.38f, 0.88f, 1),
                                      vec4(0.12f, 0.62f, 0.22f, 1), vec4(0.62f, 0.2f, 0.72f, 1)};

/// One seat's area in its table's frame, and the grid of its slots as the seat's player sees
/// it: rows from the near edge outward, each from the player's left to right.
struct table_layout {
    vec2 centre;
    vec2 size;
    /// The player's right and the direction away from the player, in the table's (x, z).
    vec2 right;
    vec2 away;
    int columns;
    float card_width;
    vec2 pitch;
    /// How far the grid stands to the player's left of the area's middle.
    float shift = 0;
};

/// The half table: its content on the far half, read from the far edge; the template turns
/// it half round, so that seat 0 gets the near half. Its grid keeps clear of the player's
/// right corner, where network play puts its chat button.
table_layout half() {
    return {{0, 180}, {1280, 360}, {-1, 0}, {0, -1}, 11, 86, {100, 135}, 52};
}

/// The quarter: its template turns it a quarter round, to the near left; mirrored it stands
/// in the other three quarters.
table_layout quarter() {
    return {{180, -320}, {360, 640}, {0, 1}, {-1, 0}, 7, 64, {76, 100}};
}

vec3 slot_point(const table_layout& l, int k) {
    const int rows = (kSlots + l.columns - 1) / l.columns;
    const int row = k / l.columns, col = k % l.columns;
    const float u =
        (static_cast<float>(col) - static_cast<float>(l.columns - 1) / 2) * l.pitch.x - l.shift;
    // Row 0 lies nearest the player.
    const float v = (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * l.pitch.y;
    const vec2 p = l.centre + u * l.right - v * l.away;
    return {p.x, 2, p.y};
}

/// The turn about the vertical that points a face-up card's top away from the player.
float slot_yaw(const table_layout& l) {
    return glm::degrees(std::atan2(l.away.x, l.away.y));
}

void build_table(engine::Object& root, const std::string& mesh, const table_layout& l,
                 float template_yaw) {
    auto& r = cards::f_add_mesh(root, mesh, kWood);
    engine::Material cloth;
    cloth.color = vec4(0.5f, 0.5f, 0.5f, 1);
    r.materials.push_back(cloth);
    for (int k = 0; k < kSlots; ++k) {
        engine::Object& slot = root.scene().create("p" + std::to_string(k), &root);
        slot.transform().set_local_position(slot_point(l, k));
        slot.transform().set_local_euler_angles({-90, slot_yaw(l), 0});
        slot.transform().set_local_scale(vec3(l.card_width));
    }
    root.transform().set_euler_angles({0, template_yaw, 0});
}

/// Maps a mesh made lying flat (its top up) to one standing in its x-y plane, its top towards
/// +z: turned by -90 degrees about x, it lies flat again.
engine::Mesh stood_up(engine::Mesh m) {
    const glm::mat3 r(glm::rotate(glm::mat4(1), glm::half_pi<float>(), vec3(1, 0, 0)));
    for (vec3& p : m.positions)
        p = r * p;
    for (vec3& n : m.normals)
        n = r * n;
    return m;
}

/// The thief's frame: four bars just over the face, inside the card's edge, so that the card
/// hides it when it lies face down.
engine::Mesh frame_mesh() {
    engine::Mesh m;
    m.name = "thief_frame";
    const float w = 0.11f, z = kCardSize.z / 2 + 0.004f, d = 0.006f;
    const float hx = kCardSize.x / 2 - 0.03f, hy = kCardSize.y / 2 - 0.03f;
    cards::f_append_mesh(m, assets::make_box({2 * hx, w, d}), {0, hy - w / 2, z});
    cards::f_append_mesh(m, assets::make_box({2 * hx, w, d}), {0, -hy + w / 2, z});
    cards::f_append_mesh(m, assets::make_box({w, 2 * hy, d}), {hx - w / 2, 0, z});
    cards::f_append_mesh(m, assets::make_box({w, 2 * hy, d}), {-hx + w / 2, 0, z});
    return m;
}

/// The arrow in its x-y plane pointing to -y, its face towards +z: its parent's turn of -90
/// degrees about x lays it flat, pointing away from the bottom of the screen.
engine::Mesh arrow_mesh() {
    engine::Mesh m;
    m.name = "arrow";
    auto corner = [&m](vec2 p) {
        m.positions.push_back({p.x, p.y, 0});
        m.normals.push_back({0, 0, 1});
        m.uvs.push_back({0.5f + p.x / 160, 0.5f + p.y / 160});
        return static_cast<std::uint32_t>(m.positions.size() - 1);
    };
    const std::uint32_t a = corner({-46, 50}), b = corner({46, 50}), c = corner({46, -10}),
                        d = corner({-46, -10});
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
    const std::uint32_t e = corner({-80, -10}), f = corner({80, -10}), g = corner({0, -66});
    m.indices.insert(m.indices.end(), {e, f, g});
    return m;
}

/// A star of n points around the centre.
void draw_star(assets::Raster& r, vec2 c, float s, int n, vec4 colour) {
    std::vector<vec2> corners;
    for (int k = 0; k < 2 * n; ++k) {
        const float a = -glm::half_pi<float>() +
                        glm::pi<float>() * static_cast<float>(k) / static_cast<float>(n);
        corners.push_back(c + (k % 2 == 0 ? s : s * 0.45f) * vec2(std::cos(a), std::sin(a)));
    }
    r.polygon(corners, colour);
}

/// One of the five shapes: circle, square, triangle, star, heart.
void draw_shape(assets::Raster& r, int shape, vec2 c, float s, vec4 colour) {
    switch (shape) {
        case 0:
            r.circle(c, s, colour);
            break;
        case 1:
            r.rounded_rect(c - vec2(s * 0.85f), c + vec2(s * 0.85f), s * 0.15f, colour);
            break;
        case 2: {
            const std::array<vec2, 3> tri = {c + vec2(0, -s), c + vec2(s, s * 0.75f),
                                             c + vec2(-s, s * 0.75f)};
            r.polygon(tri, colour);
            break;
        }
        case 3:
            draw_star(r, c, s * 1.1f, 5, colour);
            break;
        default: {
            r.circle(c + vec2(-s * 0.45f, -s * 0.3f), s * 0.5f, colour);
            r.circle(c + vec2(s * 0.45f, -s * 0.3f), s * 0.5f, colour);
            const std::array<vec2, 4> tip = {c + vec2(-s * 0.93f, -s * 0.15f),
                                             c + vec2(0, -s * 0.2f),
                                             c + vec2(s * 0.93f, -s * 0.15f), c + vec2(0, s)};
            r.polygon(tip, colour);
            break;
        }
    }
}

/// A card's face: its shape large in the middle and small in two corners, in its colour.
std::shared_ptr<const engine::Sprite> picture(int p) {
    assets::Raster r(100, 140);
    r.rounded_rect({1, 1}, {99, 139}, 10, vec4(0.15f, 0.15f, 0.17f, 1));
    r.rounded_rect({4, 4}, {96, 136}, 8, vec4(0.99f, 0.97f, 0.92f, 1));
    const int shape = p % 5;
    const vec4 colour = kColours[static_cast<std::size_t>(p / 5)];
    draw_shape(r, shape, {50, 70}, 30, colour);
    draw_shape(r, shape, {20, 22}, 9, colour);
    draw_shape(r, shape, {80, 118}, 9, colour);
    auto s = std::make_shared<engine::Sprite>();
    s->name = "thief_" + std::to_string(p);
    s->image = r.image();
    return s;
}

void build_card(engine::Object& root) {
    root.transform().set_position({kTableX, -50, 0});
    root.transform().set_euler_angles({90, 0, 0});
    root.transform().set_local_scale(vec3(64));
    auto& r = cards::f_add_mesh(root, "mesh/4/card", kCardBack);
    r.materials.push_back(engine::Material{});
    root.add_component<engine::BoxCollider>().size = kCardSize;
    root.add_component<c_game_4_thief_card_>();
}

void build_frame(engine::Object& root) {
    cards::f_add_mesh(root, "mesh/4/card_j_edge", kThiefFrame).material().lit = false;
}

void add_table_template(engine::Catalog& c, const std::string& path, const std::string& mesh,
                        table_layout l, float yaw) {
    cards::f_add_mesh_resource(c, mesh, [l] { return cards::f_table_mesh(l.centre, l.size); });
    c.add_template(path, [l, mesh, yaw](engine::Object& root) { build_table(root, mesh, l, yaw); });
}

}  // namespace

void add_thief_assets(engine::Catalog& c) {
    add_table_template(c, "prefab/4/table0", "mesh/4/table_half", half(), 180);
    add_table_template(c, "prefab/4/table1", "mesh/4/table_quarter", quarter(), 90);
    cards::f_add_mesh_resource(c, "mesh/4/card", [] {
        return stood_up(assets::make_box_top_apart({1, 0.03f, 1.4f}));
    });
    cards::f_add_mesh_resource(c, "mesh/4/card_j_edge", frame_mesh);
    cards::f_add_mesh_resource(c, "mesh/4/arrow", arrow_mesh);
    // The die's block, turned half round in itself: the die stands turned half round, so
    // its picture reads upright from the bottom of the screen.
    cards::f_add_mesh_resource(c, "mesh/4/dice", [] {
        engine::Mesh m = assets::make_box();
        for (vec3& p : m.positions)
            p = {-p.x, p.y, -p.z};
        for (vec3& n : m.normals)
            n = {-n.x, n.y, -n.z};
        return m;
    });
    c.add_template("prefab/4/card", build_card);
    c.add_template("prefab/4/card_j_edge", build_frame);
    for (int p = 0; p < kPictures; ++p)
        c.add_resource<engine::Sprite>("texture/4/thief_" + std::to_string(p),
                                       [p] { return picture(p); });
}

}  // namespace games::thief
