// Dice bell's own resources: the seat tables (a half table and four quarters, each with its
// deck and face-up points, count texts and bell), the card and the die with their pictures,
// and the game's own sounds.
#include "games/cards/bell/bell_assets.hpp"

#include <array>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "assets/images.hpp"
#include "assets/meshes.hpp"
#include "assets/raster.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/device.hpp"
#include "engine/core/mesh.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "games/cards/bell/bell_rules.hpp"
#include "games/cards/bell/c_game_3_bell.hpp"
#include "games/cards/common/table_parts.hpp"
#include "shell/common/common_resources.hpp"

namespace games::bell {

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

/// The layer that ray casts pass through: a touch on a deck reaches its point's collider.
constexpr int kIgnoreRaycast = 2;
/// A card's size at scale 1 (50 x 70 at the scale of 100 the game gives it).
const vec3 kCardSize{0.5f, 0.02f, 0.7f};
constexpr float kDieSize = 70;

const vec4 kWood{0.45f, 0.28f, 0.14f, 1};
const vec4 kCardBack{0.16f, 0.22f, 0.5f, 1};
const vec4 kBrass{0.95f, 0.76f, 0.2f, 1};
const std::array<vec4, kKinds> kKindColours = {
    vec4(0.88f, 0.16f, 0.16f, 1), vec4(0.98f, 0.8f, 0.1f, 1), vec4(0.16f, 0.66f, 0.24f, 1),
    vec4(0.18f, 0.4f, 0.9f, 1)};

/// Where a table's things lie, around the middle of the table's area (relative to the table's
/// centre), in the frame of the player who sits at it (x to that player's right, z away).
struct seat_layout {
    vec2 area_centre;
    vec2 area_size;
    /// The player sits at the far (top) edge and reads the table turned half round.
    bool far_reader;
    float card_scale;
};

vec3 to_local(const seat_layout& l, vec2 offset, float y) {
    const float s = l.far_reader ? -1.0f : 1.0f;
    return {l.area_centre.x + s * offset.x, y, l.area_centre.y + s * offset.y};
}

/// The player's view turn: texts and faces upright for the player at the table.
float reader_yaw(const seat_layout& l) {
    return l.far_reader ? 180.0f : 0.0f;
}

std::string table_mesh_path(const std::string& name) {
    return "mesh/3/" + name;
}

void add_count_text(engine::Object& root, const char* name, const seat_layout& l, vec2 at) {
    engine::Object& t = root.scene().create(name, &root);
    t.transform().set_local_position(to_local(l, at, 1));
    t.transform().set_euler_angles({90, reader_yaw(l), 0});
    auto& text = t.add_component<engine::TextMesh>();
    text.text = "0";
    text.character_size = 34 * l.card_scale / 100;
    text.color = vec4(1, 1, 1, 0.95f);
}

void build_table(engine::Object& root, const std::string& mesh, const seat_layout& l) {
    auto& r = cards::f_add_mesh(root, mesh, kWood);
    engine::Material cloth;
    cloth.color = vec4(0.5f, 0.5f, 0.5f, 1);
    r.materials.push_back(cloth);
    if (l.card_scale < 100) root.set_tag("1");
    const float k = l.card_scale / 100;
    // The deck lies face down: turned half round about its length.
    engine::Object& deck = root.scene().create("p_deck", &root);
    deck.transform().set_local_position(to_local(l, {-150 * k, 0}, 1));
    deck.transform().set_euler_angles({0, reader_yaw(l), 180});
    deck.add_component<engine::BoxCollider>().size = {80 * k, 40, 100 * k};
    engine::Object& show = root.scene().create("p_show", &root);
    show.transform().set_local_position(to_local(l, {40 * k, 0}, 1));
    show.transform().set_euler_angles({0, reader_yaw(l), 0});
    add_count_text(root, "te_deck", l, {-150 * k, -70 * k});
    add_count_text(root, "te_show", l, {40 * k, -70 * k});
    engine::Object& bell = root.scene().create("bell", &root);
    bell.transform().set_local_position(to_local(l, {230 * k, 0}, 0));
    bell.transform().set_local_scale(vec3(90 * k, 50 * k, 90 * k));
    cards::f_add_mesh(bell, "mesh/sphere", kBrass);
    bell.add_component<engine::SphereCollider>();
    // The button on the bell's top.
    engine::Object& knob = root.scene().create("knob", &bell);
    knob.transform().set_local_position({0, 0.5f, 0});
    knob.transform().set_local_scale(vec3(0.25f, 0.3f, 0.25f));
    cards::f_add_mesh(knob, "mesh/sphere", vec4(0.6f, 0.45f, 0.1f, 1));
}

/// The four quarters, seat 0 up: bottom left, bottom right, top right, top left.
seat_layout quarter(int k) {
    const bool right = k == 1 || k == 2, top = k >= 2;
    return {{right ? 330.0f : -330.0f, top ? 190.0f : -190.0f}, {640, 360}, top, 78};
}

/// The half table: its content on the far half, read from the far edge; its template turns it
/// half round so that seat 0 gets the near half.
seat_layout half() {
    return {{0, 190}, {1320, 360}, true, 100};
}

vec2 card_point(int i, int n, vec2 size) {
    // Symbols in two columns, or one in the middle for an odd last one.
    const int rows = (n + 1) / 2;
    const int row = i / 2;
    const bool alone = n % 2 == 1 && i == n - 1;
    const float x = alone ? size.x / 2 : (i % 2 == 0 ? size.x * 0.32f : size.x * 0.68f);
    const float y = size.y * (static_cast<float>(row) + 1) / (static_cast<float>(rows) + 1);
    return {x, y};
}

void draw_symbol(assets::Raster& r, int kind, vec2 c, float s, vec4 colour) {
    if (kind == 0) {
        r.circle(c, s, colour);
    } else if (kind == 1) {
        std::array<vec2, 10> star;
        for (int k = 0; k < 10; ++k) {
            const float a = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(k) / 5;
            const float rad = k % 2 == 0 ? s * 1.15f : s * 0.48f;
            star[static_cast<std::size_t>(k)] = c + rad * vec2(std::cos(a), std::sin(a));
        }
        r.polygon(star, colour);
    } else if (kind == 2) {
        const std::array<vec2, 3> tri = {c + vec2(0, -s), c + vec2(s, s * 0.8f),
                                         c + vec2(-s, s * 0.8f)};
        r.polygon(tri, colour);
    } else {
        const std::array<vec2, 4> diamond = {c + vec2(0, -s * 1.1f), c + vec2(s * 0.8f, 0),
                                             c + vec2(0, s * 1.1f), c + vec2(-s * 0.8f, 0)};
        r.polygon(diamond, colour);
    }
}

/// A card's face: as many symbols of its kind as its value.
std::shared_ptr<const engine::Sprite> card_face(int kind, int value_index) {
    const vec2 size{100, 140};
    assets::Raster r(100, 140);
    r.rounded_rect({1, 1}, {99, 139}, 10, vec4(0.2f, 0.2f, 0.22f, 1));
    r.rounded_rect({4, 4}, {96, 136}, 8, vec4(0.98f, 0.97f, 0.93f, 1));
    const int n = value_index + 1;
    for (int i = 0; i < n; ++i)
        draw_symbol(r, kind, card_point(i, n, size), n > 3 ? 13 : 16,
                    kKindColours[static_cast<std::size_t>(kind)]);
    auto s = std::make_shared<engine::Sprite>();
    s->name = card_name(kind, value_index);
    s->image = r.image();
    return s;
}

/// A die face with its pips.
std::shared_ptr<const engine::Sprite> die_face(int index) {
    static constexpr std::array<std::array<int, 9>, 6> kPips = {{
        {0, 0, 0, 0, 1, 0, 0, 0, 0},
        {1, 0, 0, 0, 0, 0, 0, 0, 1},
        {1, 0, 0, 0, 1, 0, 0, 0, 1},
        {1, 0, 1, 0, 0, 0, 1, 0, 1},
        {1, 0, 1, 0, 1, 0, 1, 0, 1},
        {1, 0, 1, 1, 0, 1, 1, 0, 1},
    }};
    assets::Raster r(96, 96);
    r.rounded_rect({1, 1}, {95, 95}, 14, vec4(0.98f, 0.98f, 0.96f, 1));
    for (int k = 0; k < 9; ++k)
        if (kPips[static_cast<std::size_t>(index)][static_cast<std::size_t>(k)])
            r.circle({24.0f + 24.0f * static_cast<float>(k % 3),
                      24.0f + 24.0f * static_cast<float>(k / 3)},
                     8.5f, index == 0 ? vec4(0.85f, 0.1f, 0.1f, 1) : vec4(0.1f, 0.1f, 0.12f, 1));
    auto s = std::make_shared<engine::Sprite>();
    s->name = "dice" + std::to_string(index);
    s->image = r.image();
    return s;
}

void build_card(engine::Object& root) {
    root.set_layer(kIgnoreRaycast);
    root.transform().set_position({-1000, -50, 0});
    root.transform().set_local_scale(vec3(100));
    auto& r = cards::f_add_mesh(root, "mesh/3/card", kCardBack);
    engine::Material face;
    r.materials.push_back(face);
    root.add_component<engine::BoxCollider>().size = kCardSize;
    root.add_component<c_game_3_bell_card>();
}

void build_die(engine::Object& root) {
    root.transform().set_local_scale(vec3(kDieSize));
    cards::f_add_mesh(root, "mesh/box", vec4(1));
}

engine::AudioClip ding(float f, float seconds) {
    return engine::envelope(engine::chord({f, f * 2}, seconds, 0.5f), 0.005f, seconds * 0.6f, 4);
}

void add_sounds(engine::Catalog& c) {
    engine::register_clip(c, "correct", [] {
        return engine::sequence({ding(784, 0.12f), ding(1175, 0.3f)});
    });
    engine::register_clip(c, "beepbeep", [] {
        auto beep = [] {
            return engine::envelope(engine::tone(220, 0.14f, 0.4f, engine::Wave::Square), 0.005f,
                                    0.03f);
        };
        return engine::sequence({beep(), engine::tone(0, 0.06f, 0), beep()});
    });
}

void add_table_template(engine::Catalog& c, const std::string& path, const std::string& mesh,
                        seat_layout l, bool half_turn) {
    c.add_resource<engine::Mesh>(
        table_mesh_path(mesh), std::function<std::shared_ptr<const engine::Mesh>()>([l] {
            return std::make_shared<engine::Mesh>(cards::f_table_mesh(l.area_centre, l.area_size));
        }));
    c.add_template(path, [l, mesh, half_turn](engine::Object& root) {
        build_table(root, table_mesh_path(mesh), l);
        if (half_turn) root.transform().set_euler_angles({0, 180, 0});
    });
}

}  // namespace

void add_bell_assets(engine::Catalog& c) {
    c.add_resource<engine::Mesh>("mesh/3/card", [] {
        return std::make_shared<engine::Mesh>(assets::make_box_top_apart(kCardSize));
    });
    add_table_template(c, "prefab/3/table0", "table_half", half(), true);
    for (int k = 0; k < 4; ++k)
        add_table_template(c, "prefab/3/table4-" + std::to_string(k + 1),
                           "table_quarter" + std::to_string(k), quarter(k), false);
    for (int kind = 0; kind < kKinds; ++kind)
        for (int v = 0; v < kValues; ++v)
            c.add_resource<engine::Sprite>("texture/3/" + card_name(kind, v),
                                           [kind, v] { return card_face(kind, v); });
    for (int i = 0; i < 6; ++i)
        c.add_resource<engine::Sprite>("texture/3/dice" + std::to_string(i),
                                       [i] { return die_face(i); });
    c.add_template("prefab/3/card", build_card);
    c.add_template("prefab/3/dice", build_die);
    // Brass sparks thrown up from a bell, sized for the table's units.
    shell::add_burst_effect(
        c, "particle/p_bell",
        {{1, 0.97f, 0.75f, 1}, 45, 700, 0, 70, true, {-90, 0, 0}, 40, {0.4f, 0.6f}});
    add_sounds(c);
}

}  // namespace games::bell
