// Yut's own resources: meshes, result pictures, its own sounds and the templates of the board
// piece and its explosion. The sounds, effects and pictures it shares with other games are the
// shell's, the force circle is the games' common prop.
#include "games/board/yut/yut_assets.hpp"

#include <cmath>
#include <string>

#include "assets/images.hpp"
#include "assets/meshes.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/clip.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/device.hpp"
#include "engine/core/mesh.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/builders.hpp"
#include "games/board/yut/yut_paths.hpp"
#include "shell/common/c_autodestroy.hpp"
#include "assets/raster.hpp"

namespace games::yut {

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

const vec4 kWood{0.93f, 0.82f, 0.6f, 1};
const vec4 kBark{0.5f, 0.3f, 0.16f, 1};
const vec4 kMarkRed{0.85f, 0.15f, 0.15f, 1};

// Adds a flat-shaded triangle.
void triangle(engine::Mesh& m, vec3 a, vec3 b, vec3 c) {
    // The corner order decides which way the face looks: the cross product points towards a viewer
    // who sees a, b, c counter-clockwise. Callers must list corners that way as seen from outside.
    // A triangle without area has no usable normal.
    vec3 nrm = glm::normalize(glm::cross(b - a, c - a));
    // Read before the corners are pushed, so it is the index of the first new vertex. Corners are
    // not shared between triangles, which keeps each face's own normal and gives hard edges.
    auto base = static_cast<std::uint32_t>(m.positions.size());
    for (vec3 p : {a, b, c}) {
        m.positions.push_back(p);
        m.normals.push_back(nrm);
        m.uvs.push_back({p.x, p.z});
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// Gives the two ends of one lengthwise edge of the round side: [0] at z = -30, [1] at z = 30. The
// angle runs from 0 to pi, so with 8 segments i = 0 is at x = 6, y = 0, i = 4 is the top at y = 5,
// and i = 8 is at x = -6 with y practically 0.
std::vector<vec3> stick_arc(int i, int segments) {
    float a = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    return {vec3(kStickWidth / 2 * std::cos(a), kStickHeight * std::sin(a), -kStickLength / 2),
            vec3(kStickWidth / 2 * std::cos(a), kStickHeight * std::sin(a), kStickLength / 2)};
}

// Builds the stick in sub-mesh order, because each sub-mesh is one unbroken range of the index
// list. Faces of the round side must therefore be complete before the first flat one is added.
engine::Mesh make_stick_mesh() {
    engine::Mesh m;
    m.name = "yut_stick";
    constexpr int kSegments = 8;
    // The round side (sub-mesh 0), then the flat side and the ends (sub-mesh 1).
    for (int i = 0; i < kSegments; ++i) {
        auto a = stick_arc(i, kSegments), b = stick_arc(i + 1, kSegments);
        triangle(m, a[0], b[0], b[1]);
        triangle(m, a[0], b[1], a[1]);
    }
    // Marks the border between the sub-meshes: 8 segments of 2 triangles give 16 * 3 = 48 indices.
    auto round_count = static_cast<std::uint32_t>(m.indices.size());
    auto r0 = stick_arc(0, kSegments), rn = stick_arc(kSegments, kSegments);
    // The flat side joins the first and last arc edges with two triangles, ordered so that their
    // normals point down.
    triangle(m, r0[0], r0[1], rn[1]);
    triangle(m, r0[0], rn[1], rn[0]);
    for (int i = 0; i < kSegments; ++i) {
        auto a = stick_arc(i, kSegments), b = stick_arc(i + 1, kSegments);
        // Each end is a fan around the middle of the flat edge. The two fans take a and b in
        // opposite order, so that one faces -z and the other +z.
        triangle(m, vec3(0, 0, -kStickLength / 2), b[0], a[0]);
        triangle(m, vec3(0, 0, kStickLength / 2), a[1], b[1]);
    }
    auto total = static_cast<std::uint32_t>(m.indices.size());
    // The second entry is a count, not an end index: 2 flat and 16 end triangles give 54 of the
    // 102 indices.
    m.submeshes = {{0, round_count}, {round_count, total - round_count}};
    return m;
}

std::shared_ptr<const engine::Sprite> sprite_of(std::string name, const assets::Raster& raster) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = std::move(name);
    s->image = raster.image();
    return s;
}

/// Four sticks seen from above: the flat side (light, with its marks) for the ones that
/// count, the round side (dark) for the others; back-do shows the marked stick alone.
std::shared_ptr<const engine::Sprite> result_picture(int result) {
    assets::Raster r(128, 128);
    r.rounded_rect({2, 2}, {126, 126}, 18, vec4(1, 0.98f, 0.92f, 1));
    // Result 5 shows no flat stick at all, while 1 to 4 show that many, filled from the left. For
    // 3, sticks 0, 1 and 2 are light and stick 3 is dark.
    const int flat = result == -1 ? 1 : (result == 5 ? 0 : result);
    for (int k = 0; k < 4; ++k) {
        // Sticks are 20 wide with a gap of 7, so they start at 18, 45, 72 and 99, and the last
        // ends at 119, inside the card's edge at 126.
        float x = 18.0f + 27.0f * static_cast<float>(k);
        // Back-do turns the last stick, the marked one, alone.
        bool up = result == -1 ? k == 3 : k < flat;
        r.rounded_rect({x, 14}, {x + 20, 114}, 9, up ? kWood : kBark);
        if (up)
            for (float y : {40.0f, 64.0f, 88.0f})
                r.line({x + 5, y - 5}, {x + 15, y + 5}, 2.5f, kBark);
        if (up && result == -1) r.circle({x + 10, 26}, 6, kMarkRed);
    }
    return sprite_of(std::to_string(result), r);
}

// A 0.7 second swell to 1.2 times the size and back. The first and last keys are equal, so the
// loop shows no jump.
std::shared_ptr<const engine::Clip> pulse_clip() {
    auto c = std::make_shared<engine::Clip>();
    c->name = "select";
    c->loop = true;
    c->add(engine::Property::Scale, {engine::keyframe(0, vec3(1), engine::Ease::InOut),
                                     engine::keyframe(0.35f, vec3(1.2f), engine::Ease::InOut),
                                     engine::keyframe(0.7f, vec3(1))});
    return c;
}

// Sends five fragments outwards, 72 degrees apart, within 0.8 seconds. Tracks are bound by the
// names "0" to "4", which must match the children made in build_explosion.
std::shared_ptr<const engine::Clip> explosion_clip() {
    auto c = std::make_shared<engine::Clip>();
    c->name = "explode";
    for (int k = 0; k < 5; ++k) {
        float a = glm::two_pi<float>() * static_cast<float>(k) / 5;
        // Each fragment ends 60 units from the centre and 30 up; fragment 0 goes to (60, 30, 0).
        vec3 out(std::cos(a) * 60, 30, std::sin(a) * 60);
        c->add(engine::Property::Position,
               {engine::keyframe(0, vec3(0, 8, 0), engine::Ease::Out), engine::keyframe(0.8f, out)},
               std::to_string(k));
        c->add(engine::Property::Scale,
               {engine::keyframe(0, vec3(1)), engine::keyframe(0.8f, vec3(0.1f))},
               std::to_string(k));
        c->add(engine::Property::Rotation,
               {engine::keyframe(0, vec3(0)), engine::keyframe(0.8f, vec3(180, 90 * k, 0))},
               std::to_string(k));
    }
    return c;
}

// Wraps a plain mesh maker as a loader for the catalogue. The maker is captured by copy, so the
// loader does not depend on the caller's argument staying alive.
void add_mesh(engine::Catalog& c, const std::string& path, std::function<engine::Mesh()> make) {
    c.add_resource<engine::Mesh>(path, std::function<std::shared_ptr<const engine::Mesh>()>([make] {
                                     return std::make_shared<engine::Mesh>(make());
                                 }));
}

void build_mal(engine::Object& root) {
    auto& res = root.device().resources();
    root.add_component<engine::MeshFilter>().mesh = res.load<engine::Mesh>(kMalMesh);
    root.add_component<engine::MeshRenderer>();
    // The box is 36 by 14 by 36, a square around the round piece, so rays can also hit a little
    // outside the visible rim.
    root.add_component<engine::BoxCollider>().size = {2 * kMalRadius, kMalHeight, 2 * kMalRadius};
    auto& anim = root.add_component<engine::Animator>();
    anim.controller = res.load<engine::AnimatorController>(kSelectController);
    // The piece must stand still until it is selected, so the pulse is attached but switched off.
    anim.set_enabled(false);
    engine::Object& touch = root.scene().create("touch", &root);
    // The hint lies near the foot of the piece, at -14 / 2 + 0.5 = -6.5. Its radius is 18 + 8 =
    // 26, which leaves a rim 8 units wide showing around the piece.
    touch.transform().set_local_position({0, -kMalHeight / 2 + 0.5f, 0});
    touch.add_component<engine::MeshFilter>().mesh = res.load<engine::Mesh>(kHintMesh);
    auto& hint = touch.add_component<engine::MeshRenderer>();
    hint.material().color = vec4(1, 0.95f, 0.3f, 0.75f);
    hint.material().lit = false;
}

void build_explosion(engine::Object& root) {
    auto& res = root.device().resources();
    auto box = res.load<engine::Mesh>("mesh/box");
    for (int k = 0; k < 5; ++k) {
        // The name is what ties the fragment to its tracks in explosion_clip; a renamed child
        // would not move.
        engine::Object& frag = root.scene().create(std::to_string(k), &root);
        frag.transform().set_local_scale(vec3(12, 8, 12));
        frag.add_component<engine::MeshFilter>().mesh = box;
        frag.add_component<engine::MeshRenderer>();
    }
    root.add_component<engine::Animator>().controller =
        res.load<engine::AnimatorController>(kExplosionController);
    // No particle system: the countdown removes the fragments once they have flown.
    root.add_component<shell::c_autodestroy>().in_n = 60;
}

engine::AudioClip click(float frequency, float seconds) {
    return engine::envelope(engine::tone(frequency, seconds, 0.5f, engine::Wave::Triangle), 0.005f,
                            seconds / 2, 8);
}

void add_sounds(engine::Catalog& c) {
    engine::register_clip(c, "s_exp4", [] {
        return engine::envelope(engine::noise_burst(0.45f, 0.7f, 4), 0.005f, 0.3f, 5);
    });
    for (int k = 0; k < 4; ++k)
        engine::register_clip(c, "yut_drop_" + std::to_string(k), [k] {
            // Each of the four drop sounds has its own pitch, 300, 340, 380 and 420, so sticks
            // landing together do not sound alike. k is captured by value because the loop
            // variable is gone when the maker runs later.
            return engine::mix(
                {engine::envelope(engine::noise_burst(0.25f, 0.5f, 10 + k), 0.002f, 0.2f, 12),
                 click(300.0f + 40 * k, 0.15f)});
        });
}

}  // namespace

// The build functions load meshes and controllers by name when they run, not here, so they rely on
// these registrations being in place before a template is first built.
void add_yut_assets(engine::Catalog& c) {
    add_mesh(c, kMalMesh, [] { return assets::make_cylinder(kMalRadius, kMalHeight, 28); });
    add_mesh(c, kHintMesh, [] { return assets::make_cylinder(kMalRadius + 8, 1, 28); });
    add_mesh(c, kStickMesh, make_stick_mesh);
    // These are the values result_sprite is meant for; there is no picture for 0.
    for (int result : {1, 2, 3, 4, 5, -1})
        c.add_resource<engine::Sprite>(result_sprite(result),
                                       [result] { return result_picture(result); });
    engine::register_controller(c, kSelectController,
                                engine::AnimatorController::of_clip(pulse_clip()));
    engine::register_controller(c, kExplosionController,
                                engine::AnimatorController::of_clip(explosion_clip()));
    c.add_template(kMalTemplate, build_mal);
    c.add_template(kExplosionTemplate, build_explosion);
    add_sounds(c);
}

}  // namespace games::yut
