// Table baseball's table seen from above: the felt with its chalk lines, the diamond and its
// bases, the pockets that decide a ball (triggers named for what they mean, each drawn as a
// hole with its label), the fences and the two stadium sets beside the field.
#include "games/puzzle/table_baseball/baseball_field.hpp"

#include <string>

#include "engine/core/device.hpp"
#include "engine/core/mesh.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "games/puzzle/table_baseball/baseball_parts.hpp"
#include "games/puzzle/table_baseball/zone01.hpp"

namespace games::table_baseball {

using glm::vec3;
using glm::vec4;

namespace {

const vec4 kGrass{0.24f, 0.55f, 0.3f, 1};
const vec4 kDirt{0.72f, 0.55f, 0.38f, 1};
const vec4 kChalk{0.96f, 0.96f, 0.92f, 1};
const vec4 kHole{0.1f, 0.12f, 0.1f, 1};
const vec4 kWall{0.15f, 0.3f, 0.6f, 1};
/// Triggers reach from under the felt to above the ball's drop.
constexpr float kZoneY = 4, kZoneHeight = 20;
/// The layer that taps pass through.
constexpr int kIgnoreRaycast = 2;
/// Foul lines run from a point behind the plate, so that a pitch over the plate stays fair
/// until it is past the batter.
constexpr float kFoulApexZ = -70;

/// A pocket: the trigger's name, its centre and size on the table, its label and colour.
struct Pocket {
    const char* name;
    glm::vec2 at;
    glm::vec2 size;
    const char* label;
    vec4 rim;
};

const vec4 kOutRim{0.85f, 0.2f, 0.2f, 1};
const vec4 kHitRim{1, 0.85f, 0.25f, 1};

// The infield keeps a lane clear for the pitch (|x| < 14 short of z 38, past the pitcher's
// longest pull); further out, rows of
// pockets leave narrow lanes to the deeper ones and to the home-run strip.
const Pocket kPockets[] = {
    {"out_first", {24, -28}, {12, 10}, "OUT", kOutRim},
    {"1run_third_side", {-24, -28}, {12, 10}, "1B", kHitRim},
    {"1run_left_infield", {-29, -8}, {10, 10}, "1B", kHitRim},
    {"1run_right_infield", {29, -8}, {10, 10}, "1B", kHitRim},
    {"out_left", {-24, 14}, {12, 10}, "OUT", kOutRim},
    {"2run_right_alley", {24, 14}, {12, 10}, "2B", kHitRim},
    {"2run_left_line", {-33, 30}, {10, 10}, "2B", kHitRim},
    {"2run_right_line", {33, 30}, {10, 10}, "2B", kHitRim},
    {"1run_center", {0, 44}, {12, 12}, "1B", kHitRim},
    {"out_left_center", {-15, 44}, {10, 12}, "OUT", kOutRim},
    {"out_right_center", {15, 44}, {10, 12}, "OUT", kOutRim},
    {"1run_left_field", {-31, 44}, {10, 12}, "1B", kHitRim},
    {"1run_right_field", {31, 44}, {10, 12}, "1B", kHitRim},
    {"2run_left_gap", {-8, 57}, {6, 12}, "2B", kHitRim},
    {"2run_right_gap", {8, 57}, {6, 12}, "2B", kHitRim},
    {"3run_left", {-23, 57}, {6, 12}, "3B", kHitRim},
    {"3run_right", {23, 57}, {6, 12}, "3B", kHitRim},
};

void add_zone(engine::Scene& s, engine::Object& parent, const std::string& name, vec3 at, vec3 size,
              float yaw = 0) {
    engine::Object& zone = s.create(name, &parent);
    zone.set_layer(kIgnoreRaycast);
    zone.transform().set_position(at);
    zone.transform().set_euler_angles({0, yaw, 0});
    auto& box = zone.add_component<engine::BoxCollider>();
    box.size = size;
    box.is_trigger = true;
    zone.add_component<zone01>();
}

/// A word lying on the table, read from the batter's side.
void add_label(engine::Object& parent, const std::string& text, vec3 at, float size, vec4 colour) {
    engine::Object& o = parent.scene().create("label_" + text, &parent);
    o.transform().set_position(at);
    o.transform().set_euler_angles({90, 0, 0});
    auto& t = o.add_component<engine::TextMesh>();
    t.text = text;
    t.character_size = size;
    t.color = colour;
}

void build_felt(engine::Object& field) {
    const float top = -kBallRadius;
    auto& felt = add_part(field, "felt", "mesh/box", {0, top - 2, 0},
                          {2 * kFieldHalfWidth, 4, 2 * kFieldHalfLength}, kGrass);
    auto& box = felt.add_component<engine::BoxCollider>();
    box.friction = 0.02f;
    // The diamond, turned 45 degrees about the second base's line.
    auto& diamond =
        add_part(field, "diamond", "mesh/box", {0, top + 0.05f, -40}, {26, 0.1f, 26}, kDirt);
    diamond.transform().set_euler_angles({0, 45, 0});
    add_part(field, "mound", "mesh/cylinder", {0, top + 0.12f, 4}, {9, 0.1f, 9}, kDirt);
    add_part(field, "plate", "mesh/box", {0, top + 0.2f, kPlate.z}, {4, 0.1f, 4}, kChalk);
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? -1.0f : 1.0f;
        // From z -60 to where the line meets the side of the field.
        const float z0 = -60, z1 = kFoulApexZ + kFieldHalfWidth;
        const float x0 = sign * (z0 - kFoulApexZ), x1 = sign * kFieldHalfWidth;
        auto& line = add_part(field, side == 0 ? "line_left" : "line_right", "mesh/box",
                              {(x0 + x1) / 2, top + 0.2f, (z0 + z1) / 2},
                              {0.6f, 0.1f, glm::length(glm::vec2(x1 - x0, z1 - z0))}, kChalk);
        line.transform().set_euler_angles({0, sign * 45, 0});
    }
}

void build_bases(engine::Scene& s, engine::Object& field) {
    const float top = -kBallRadius;
    const vec3 bases[3] = {{13, 0, -40}, {0, 0, -27}, {-13, 0, -40}};
    for (int b = 0; b < 3; ++b) {
        add_part(field, ("base" + std::to_string(b)).c_str(), "mesh/box",
                 {bases[b].x, top + 0.25f, bases[b].z}, {3, 0.2f, 3}, kChalk)
            .transform()
            .set_euler_angles({0, 45, 0});
        s.create("p_runner" + std::to_string(b)).transform().set_position(bases[b]);
    }
}

void build_pockets(engine::Scene& s, engine::Object& field, engine::Object& zones) {
    const float top = -kBallRadius;
    for (const Pocket& p : kPockets) {
        const vec3 at{p.at.x, kZoneY, p.at.y};
        add_zone(s, zones, p.name, at, {p.size.x, kZoneHeight, p.size.y});
        add_part(field, "rim", "mesh/box", {p.at.x, top + 0.1f, p.at.y}, {p.size.x, 0.1f, p.size.y},
                 p.rim);
        add_part(field, "hole", "mesh/box", {p.at.x, top + 0.15f, p.at.y},
                 {p.size.x - 1.4f, 0.1f, p.size.y - 1.4f}, kHole);
        add_label(field, p.label, {p.at.x, top + 0.3f, p.at.y}, 3.2f, p.rim);
    }
}

/// Behind the plate, beside the foul lines, along the sides and past the fence.
void build_edge_zones(engine::Scene& s, engine::Object& zones) {
    add_zone(s, zones, "strike", {0, kZoneY, -63}, {8, kZoneHeight, 6});
    add_zone(s, zones, "ball_left", {-22, kZoneY, -63}, {36, kZoneHeight, 6});
    add_zone(s, zones, "ball_right", {22, kZoneY, -63}, {36, kZoneHeight, 6});
    add_zone(s, zones, "ball_back", {0, kZoneY, -76}, {140, kZoneHeight, 20});
    // Outside each foul line: a band 30 wide along the line's first 60 units.
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? -1.0f : 1.0f;
        const glm::vec2 along = glm::normalize(glm::vec2(sign, 1));
        const glm::vec2 out = glm::normalize(glm::vec2(sign, -1));
        const glm::vec2 c = glm::vec2(0, kFoulApexZ) + along * 30.0f + out * 15.0f;
        add_zone(s, zones, side == 0 ? "foul_left" : "foul_right", {c.x, kZoneY, c.y},
                 {30, kZoneHeight, 60}, sign * 45);
        add_zone(s, zones, side == 0 ? "foul_side_left" : "foul_side_right",
                 {sign * (kFieldHalfWidth + 20), kZoneY, 0}, {40, kZoneHeight, 130});
    }
    add_zone(s, zones, "homerun", {0, kZoneY, 84}, {140, kZoneHeight, 38});
}

void build_home_run_strip(engine::Object& field) {
    const float top = -kBallRadius;
    add_part(field, "strip", "mesh/box", {0, top - 0.5f, 74}, {2 * kFieldHalfWidth, 1, 20},
             vec4(0.9f, 0.75f, 0.2f, 1));
    add_label(field, "HOME RUN", {0, top + 0.3f, 74}, 7, vec4(0.55f, 0.15f, 0.05f, 1));
    add_part(field, "fence", "mesh/box", {0, top + 0.4f, 64.5f}, {2 * kFieldHalfWidth, 0.8f, 1},
             kWall);
}

/// Stands of coloured seats on both sides of the field, one set of colours each.
void build_stadium(engine::Scene& s, const char* name, vec4 stand, const vec4 (&crowd)[3]) {
    engine::Object& stadium = s.create(name);
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? -1.0f : 1.0f;
        for (int row = 0; row < 5; ++row) {
            const float x = sign * (kFieldHalfWidth + 6 + 18.0f * static_cast<float>(row));
            add_part(stadium, "stand", "mesh/box", {x, -4 + 2.0f * static_cast<float>(row), 6},
                     {16, 2, 150}, stand * (0.85f + 0.04f * static_cast<float>(row)));
            for (int k = 0; k < 14; ++k) {
                const vec4 c = crowd[(row + k * 2 + side) % 3];
                add_part(stadium, "fan", "mesh/sphere",
                         {x, -2 + 2.0f * static_cast<float>(row),
                          -62 + 10.0f * static_cast<float>(k) + 3.0f * static_cast<float>(row % 2)},
                         vec3(5), c);
            }
        }
    }
}

}  // namespace

void build_field(engine::Scene& s) {
    engine::Object& field = s.create("field");
    engine::Object& zones = s.create("zones");
    build_felt(field);
    build_bases(s, field);
    build_pockets(s, field, zones);
    build_edge_zones(s, zones);
    build_home_run_strip(field);
    const vec4 day[3] = {{0.95f, 0.3f, 0.3f, 1}, {0.95f, 0.9f, 0.4f, 1}, {0.35f, 0.55f, 0.95f, 1}};
    const vec4 night[3] = {{0.8f, 0.4f, 0.9f, 1}, {0.4f, 0.9f, 0.8f, 1}, {1, 0.6f, 0.3f, 1}};
    build_stadium(s, "stadium1", vec4(0.62f, 0.6f, 0.58f, 1), day);
    build_stadium(s, "stadium2", vec4(0.3f, 0.32f, 0.42f, 1), night);
}

engine::Object& add_part(engine::Object& parent, const char* name, const char* mesh, glm::vec3 at,
                         glm::vec3 size, glm::vec4 colour) {
    engine::Object& o = parent.scene().create(name, &parent);
    o.transform().set_local_position(at);
    o.transform().set_local_scale(size);
    o.add_component<engine::MeshFilter>().mesh = o.device().resources().load<engine::Mesh>(mesh);
    o.add_component<engine::MeshRenderer>().material().color = colour;
    return o;
}

}  // namespace games::table_baseball
