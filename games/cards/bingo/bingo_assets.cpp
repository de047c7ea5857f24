// Bingo's own resources: the half table and the quarter, each with a board of nine cards and
// their frames laid out for the seat's player, the number card, the pictures of the numbers
// (drawn with the system's font, dark on white) and the pulse of a frame in a line.
#include "games/cards/bingo/bingo_assets.hpp"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <glm/gtc/constants.hpp>

#include "assets/images.hpp"
#include "assets/meshes.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/clip.hpp"
#include "engine/core/device.hpp"
#include "engine/core/log.hpp"
#include "engine/core/mesh.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/font.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "games/cards/bingo/c_game_5_bingo.hpp"
#include "games/cards/common/table_parts.hpp"

namespace games::bingo {

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr float kCardSize = 84;
constexpr float kCardHeight = 6;
constexpr float kPitch = 100;
constexpr float kNumberCardSize = 112;
constexpr int kPicturePixels = 128;
const vec4 kWood{0.42f, 0.27f, 0.15f, 1};
const vec4 kCardBody{0.16f, 0.2f, 0.3f, 1};
const vec4 kNumberCardBody{0.95f, 0.55f, 0.15f, 1};
const vec4 kInk{0.1f, 0.1f, 0.14f, 1};
const vec4 kYellow{1, 0.85f, 0.1f, 1};

/// One seat's area in its table's frame, and its board as the seat's player sees it.
struct table_layout {
    vec2 area_centre;
    vec2 area_size;
    vec2 board_centre;
    /// The player's right and the direction away from the player, in the table's (x, z).
    vec2 right;
    vec2 away;
};

/// The half table: its board on the far half, read from the far edge; the template turns it
/// half round, so that seat 0 gets the near half. The board keeps to the middle, clear of the
/// number card on the left of the table's middle line.
table_layout half() {
    return {{0, 180}, {1280, 360}, {0, 185}, {-1, 0}, {0, -1}};
}

/// The quarter: its template turns it a quarter round, to the near left; mirrored it stands
/// in the other three quarters. The board keeps to the quarter's outer side, clear of the
/// number card.
table_layout quarter() {
    return {{180, -320}, {360, 640}, {185, -430}, {0, 1}, {-1, 0}};
}

/// Card index i: rows from the far one (0 1 2) to the near one (6 7 8), each from the
/// player's left.
vec3 card_point(const table_layout& l, int i) {
    const float col = static_cast<float>(i % 3 - 1), row = static_cast<float>(1 - i / 3);
    const vec2 p = l.board_centre + col * kPitch * l.right + row * kPitch * l.away;
    return {p.x, 0, p.y};
}

/// The turn about the vertical that points a picture's top away from the player.
float card_yaw(const table_layout& l) {
    return glm::degrees(std::atan2(l.away.x, l.away.y));
}

/// A frame around a card: four flat bars just above the table.
engine::Mesh frame_mesh() {
    engine::Mesh m;
    m.name = "bingo_edge";
    const float outer = kPitch - 4, bar = 7, h = 2;
    const float off = (outer - bar) / 2;
    cards::f_append_mesh(m, assets::make_box({outer, h, bar}), {0, h / 2, off});
    cards::f_append_mesh(m, assets::make_box({outer, h, bar}), {0, h / 2, -off});
    cards::f_append_mesh(m, assets::make_box({bar, h, outer}), {off, h / 2, 0});
    cards::f_append_mesh(m, assets::make_box({bar, h, outer}), {-off, h / 2, 0});
    return m;
}

/// A card: its whole block as the first sub-mesh, and its face as the second, a hair above
/// the block's top, so that a face drawn half clear always shows the block below it.
engine::Mesh card_mesh(vec3 size) {
    engine::Mesh m = assets::make_box(size);
    m.name = "bingo_card";
    const engine::Mesh top = assets::make_box_top_apart(size);
    const auto block = static_cast<std::uint32_t>(m.indices.size());
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (std::size_t k = 30; k < 36; ++k) {
        const std::uint32_t v = top.indices[k];
        m.positions.push_back(top.positions[v] + vec3(0, 0.3f, 0));
        m.normals.push_back(top.normals[v]);
        m.uvs.push_back(top.uvs[v]);
        m.indices.push_back(base + static_cast<std::uint32_t>(k - 30));
    }
    m.submeshes = {{0, block}, {block, 6}};
    return m;
}

std::shared_ptr<const engine::Clip> pulse_clip() {
    auto c = std::make_shared<engine::Clip>();
    c->name = "edge";
    c->loop = true;
    c->add(engine::Property::Scale,
           {engine::keyframe(0, vec3(1), engine::Ease::InOut),
            engine::keyframe(0.3f, vec3(1.1f, 1, 1.1f), engine::Ease::InOut),
            engine::keyframe(0.6f, vec3(1))});
    return c;
}

void add_card(engine::Object& table, const table_layout& l, int i) {
    engine::Scene& s = table.scene();
    engine::Object& card = s.create(std::to_string(i), &table);
    card.transform().set_local_position(card_point(l, i) + vec3(0, kCardHeight / 2, 0));
    card.transform().set_local_euler_angles({0, card_yaw(l), 0});
    auto& r = cards::f_add_mesh(card, "mesh/5/card", kCardBody);
    engine::Material face;
    face.color = vec4(1, 1, 1, 0);
    face.lit = false;
    r.materials.push_back(face);
    card.add_component<engine::BoxCollider>().size = vec3(kCardSize, kCardHeight, kCardSize);
    card.add_component<c_game_5_bingo_card>();

    engine::Object& edge = s.create(std::to_string(i) + "_e", &table);
    edge.transform().set_local_position(card_point(l, i));
    edge.transform().set_local_euler_angles({0, card_yaw(l), 0});
    cards::f_add_mesh(edge, "mesh/5/edge", kYellow).material().lit = false;
    auto& a = edge.add_component<engine::Animator>();
    a.controller = s.device().resources().load<engine::AnimatorController>(kEdgeController);
    a.set_enabled(false);
}

void build_table(engine::Object& root, const std::string& mesh, const table_layout& l,
                 float template_yaw) {
    auto& r = cards::f_add_mesh(root, mesh, kWood);
    engine::Material cloth;
    cloth.color = vec4(0.5f, 0.5f, 0.5f, 1);
    r.materials.push_back(cloth);
    for (int i = 0; i < kBoardCards; ++i)
        add_card(root, l, i);
    root.transform().set_euler_angles({0, template_yaw, 0});
}

void build_number_card(engine::Object& root) {
    root.transform().set_position({kNumberCardX, 10, 0});
    auto& r = cards::f_add_mesh(root, "mesh/5/number_card", kNumberCardBody);
    engine::Material face;
    face.lit = false;
    r.materials.push_back(face);
}

/// The system's font, opened when the first picture is drawn; none when it is missing.
struct font_once {
    bool tried = false;
    std::unique_ptr<engine::Font> font;
    engine::Log log{{}, false};

    const engine::Font* get() {
        if (!tried) font = engine::Font::open(log);
        tried = true;
        return font.get();
    }
};

void put_pixel(engine::Image& img, int x, int y, vec4 c) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
    const std::size_t at = (static_cast<std::size_t>(y) * img.width + x) * 4;
    for (int k = 0; k < 4; ++k)
        img.rgba[at + k] = static_cast<std::uint8_t>(std::lround(c[k] * 255));
}

/// A number dark on white, filling the card; 6 and 9 underlined, since a board or the number
/// card may show upside down to a player across the table.
engine::Image number_picture(const engine::Font* font, int n) {
    engine::Image img = assets::solid_image({kPicturePixels, kPicturePixels}, vec4(1));
    if (!font) return img;
    const engine::Image text =
        assets::text_label_image(*font, std::to_string(n), 84, kInk, vec4(1), 0);
    const int left = (img.width - text.width) / 2, top = (img.height - text.height) / 2;
    for (int y = 0; y < text.height; ++y)
        for (int x = 0; x < text.width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * text.width + x) * 4;
            const vec4 c(text.rgba[at] / 255.0f, text.rgba[at + 1] / 255.0f,
                         text.rgba[at + 2] / 255.0f, 1);
            put_pixel(img, left + x, top + y, c);
        }
    if (n == 6 || n == 9)
        for (int y = 108; y < 116; ++y)
            for (int x = 44; x < 84; ++x)
                put_pixel(img, x, y, kInk);
    return img;
}

void add_table_template(engine::Catalog& c, const std::string& path, const std::string& mesh,
                        table_layout l, float yaw) {
    cards::f_add_mesh_resource(c, mesh,
                               [l] { return cards::f_table_mesh(l.area_centre, l.area_size); });
    c.add_template(path, [l, mesh, yaw](engine::Object& root) { build_table(root, mesh, l, yaw); });
}

}  // namespace

void add_bingo_assets(engine::Catalog& c) {
    engine::register_controller(c, kEdgeController,
                                engine::AnimatorController::of_clip(pulse_clip()));
    add_table_template(c, "prefab/5/table0", "mesh/5/table_half", half(), 180);
    add_table_template(c, "prefab/5/table1", "mesh/5/table_quarter", quarter(), 90);
    cards::f_add_mesh_resource(c, "mesh/5/card", [] {
        return card_mesh({kCardSize, kCardHeight, kCardSize});
    });
    cards::f_add_mesh_resource(c, "mesh/5/number_card", [] {
        return card_mesh({kNumberCardSize, 8, kNumberCardSize});
    });
    cards::f_add_mesh_resource(c, "mesh/5/edge", frame_mesh);
    c.add_template("prefab/5/card", build_number_card);
    auto font = std::make_shared<font_once>();
    for (int n = 0; n < kNumbers; ++n) {
        const std::string path = "texture/5/" + std::to_string(n);
        c.add_resource<engine::Sprite>(
            path, std::function<std::shared_ptr<const engine::Sprite>()>([font, n, path] {
                return assets::make_sprite(path, number_picture(font->get(), n));
            }));
    }
}

}  // namespace games::bingo
