// The parts of scenes "16" and "17" that both games share: the camera looking down, the panel
// groups with their cells, tiles, rulers and win effects, the lines between the quadrants and
// the intro labels with their timeline.
#include "games/puzzle/sliding_tiles/tiles_scene.hpp"

#include <memory>

#include "assets/meshes.hpp"
#include "engine/anim/animation.hpp"
#include "engine/anim/clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/mesh.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "games/puzzle/sliding_tiles/tile_panel.hpp"
#include "shell/common/effects.hpp"
#include "shell/text/c_text.hpp"

namespace games::sliding_tiles {

namespace {

using glm::vec3;
using glm::vec4;

constexpr const char* kPanMesh = "mesh/tiles/pan";
constexpr const char* kCellMesh = "mesh/tiles/cell";
constexpr const char* kIntroClip = "animation/tiles/intro";
/// The panel's plate: five cells and a margin; its top at y = kPlateTop.
constexpr float kPlate = kSide * kCellPitch + 30;
constexpr float kPlateTop = 5;
/// Cells and tiles share this height.
constexpr float kCellY = kPlateTop + 1;
constexpr float kTileHeight = 16;
/// The panels' centres: side by side, or in the quadrants.
constexpr float kPanelX = 400;
constexpr float kPanelZ = 178;
/// The intro labels stand above everything on the panels.
constexpr float kLabelY = 60;

const vec4 kCell{0.16f, 0.16f, 0.2f, 1};
const vec4 kOutsideCell{0.32f, 0.32f, 0.34f, 0.55f};
const vec4 kRulerFrame{1, 1, 1, 1};
const vec4 kGold{1, 0.8f, 0.15f, 1};

engine::MeshRenderer& add_mesh(engine::Object& o, const std::string& mesh, vec4 colour) {
    o.add_component<engine::MeshFilter>().mesh = o.device().resources().load<engine::Mesh>(mesh);
    auto& r = o.add_component<engine::MeshRenderer>();
    r.material().color = colour;
    return r;
}

/// A plain bar: a scaled box (it has no children, so the scale harms nothing).
engine::Object& add_bar(engine::Scene& s, engine::Object* parent, const std::string& name, vec3 at,
                        vec3 size, vec4 colour) {
    engine::Object& bar = s.create(name, parent);
    bar.transform().set_local_position(at);
    bar.transform().set_local_scale(size);
    add_mesh(bar, "mesh/box", colour).material().lit = false;
    return bar;
}

/// A square outline of four bars around the origin of parent.
void add_frame(engine::Scene& s, engine::Object& parent, float half, float width, float y,
               vec4 colour) {
    const float len = 2 * half + width;
    add_bar(s, &parent, "top", {0, y, half}, {len, 1, width}, colour);
    add_bar(s, &parent, "bottom", {0, y, -half}, {len, 1, width}, colour);
    add_bar(s, &parent, "left", {-half, y, 0}, {width, 1, len}, colour);
    add_bar(s, &parent, "right", {half, y, 0}, {width, 1, len}, colour);
}

/// Faces the camera that looks down: the x-y plane turned onto x-z, reading up along +z.
void face_up(engine::Object& o) {
    o.transform().set_local_euler_angles({90, 0, 0});
}

engine::TextMesh& add_label(engine::Scene& s, engine::Object& parent, const std::string& name,
                            const std::string& text, vec3 at, float size, vec4 colour) {
    engine::Object& o = s.create(name, &parent);
    o.transform().set_local_position(at);
    face_up(o);
    auto& t = o.add_component<engine::TextMesh>();
    t.text = text;
    t.character_size = size;
    t.color = colour;
    return t;
}

void build_cells(engine::Scene& s, engine::Object& pan, const TileLayout& layout) {
    const std::string& p = pan.name();
    for (int a = 0; a < kSide; ++a)
        for (int b = 0; b < kSide; ++b) {
            engine::Object& cell = s.create(p + "a_" + std::to_string(a) + std::to_string(b), &pan);
            cell.transform().set_local_position(cell_local({a, b}));
            const bool outside = layout.outside({a, b});
            if (outside) cell.set_tag("0");
            add_mesh(cell, kCellMesh, outside ? kOutsideCell : kCell);
            // Cells catch the finger too, as a tap on the hole does.
            cell.add_component<engine::BoxCollider>().size = {kCellPitch - 4, 2, kCellPitch - 4};
        }
}

void build_tiles(engine::Scene& s, engine::Object& pan, const TileLayout& layout) {
    auto& res = s.device().resources();
    auto material = res.load<engine::Material>(layout.tile_material);
    for (int j = 0; j < layout.tiles; ++j) {
        engine::Object& tile = s.create(pan.name() + "c_" + F_change_number_to_string(j), &pan);
        tile.transform().set_local_position(cell_local(layout.home(j)));
        tile.add_component<engine::MeshFilter>().mesh = res.load<engine::Mesh>(layout.tile_mesh(j));
        tile.add_component<engine::MeshRenderer>().set_material(material);
        if (layout.tile_colliders)
            tile.add_component<engine::BoxCollider>().size = {kTileWidth, kTileHeight, kTileWidth};
    }
}

/// The rulers on the centre 3 x 3 cells, ruler k in reading order from the top left, and a
/// frame around them.
void build_rulers(engine::Scene& s, engine::Object& pan) {
    for (int k = 0; k < 9; ++k) {
        engine::Object& r = s.create(pan.name() + "r_" + F_change_number_to_string(k), &pan);
        r.transform().set_local_position(cell_local({1 + k % 3, 3 - k / 3}));
    }
    engine::Object& frame = s.create("ruler_frame", &pan);
    add_frame(s, frame, 1.5f * kCellPitch, 4, kPlateTop + 0.5f, kRulerFrame);
}

/// The win effect: a golden frame around the panel and "WIN!" on a band over its top row,
/// which leaves the centre cells in sight.
void build_effect(engine::Scene& s, engine::Object& pan) {
    engine::Object& fx = s.create(pan.name() + "_effect", &pan);
    add_frame(s, fx, kPlate / 2 + 6, 12, kCellY + kTileHeight, kGold);
    const float row = 2 * kCellPitch;
    add_bar(s, &fx, "band", {0, kLabelY - 1, row}, {kPlate - 20, 1, kCellPitch - 4},
            vec4(0, 0, 0, 0.6f));
    add_label(s, fx, "win", "WIN!", {0, kLabelY, row}, 52, kGold);
}

engine::Object& build_panel(engine::Scene& s, engine::Object& group, const std::string& name,
                            const TileLayout& layout) {
    engine::Object& pan = s.create(name, &group);
    pan.transform().set_position(panel_centre(name));
    // The panel's own colour comes with the game's set-up.
    add_mesh(pan, kPanMesh, vec4(1));
    build_cells(s, pan, layout);
    build_tiles(s, pan, layout);
    if (layout.rulers) build_rulers(s, pan);
    build_effect(s, pan);
    return pan;
}

void build_lines(engine::Scene& s) {
    const vec4 line{0.9f, 0.9f, 0.85f, 0.8f};
    add_bar(s, nullptr, "im_ver0", {0, 1, 0}, {4, 1, 720}, line);
    add_bar(s, nullptr, "im_ver1", {0, 1, 0}, {1280, 1, 4}, line);
}

/// The intro labels: seat k's "kP" over its panel, two panels or four.
void build_intro(engine::Scene& s) {
    engine::Object& exs = s.create("g_exs");
    auto add = [&](const std::string& name, const std::string& panel, int seat) {
        engine::Object& ex = s.create(name, &exs);
        ex.transform().set_position(panel_centre(panel) + vec3(0, kLabelY, 0));
        engine::Object& plate = s.create("plate", &ex);
        plate.transform().set_local_scale({200, 1, 150});
        add_mesh(plate, "mesh/box", vec4(0, 0, 0, 0.55f)).material().lit = false;
        add_label(s, ex, "label", std::to_string(seat + 1) + "P", {0, 1, 0}, 120, vec4(1));
    };
    for (int k = 0; k < 2; ++k)
        add("ex_2_" + std::to_string(k), "2" + std::to_string(k), k);
    for (int k = 0; k < 4; ++k)
        add("ex_4_" + std::to_string(k), "4" + std::to_string(k), k);
    auto& timeline = exs.add_component<engine::TimelinePlayer>();
    timeline.timeline = s.device().resources().load<engine::Clip>(kIntroClip);
}

/// Each label pops in, stays, and the timeline pauses after two seconds.
engine::Clip intro_clip() {
    engine::Clip c;
    c.name = "intro";
    c.length = 2;
    for (const char* layout : {"ex_2_", "ex_4_"})
        for (int k = 0; k < 4; ++k)
            c.add(engine::Property::Scale,
                  {engine::keyframe(0, vec3(0.2f), engine::Ease::Out),
                   engine::keyframe(0.35f, vec3(1.15f), engine::Ease::InOut),
                   engine::keyframe(0.5f, vec3(1)), engine::keyframe(2, vec3(1))},
                  layout + std::to_string(k));
    return c;
}

template <class T, class F>
void add_made(engine::Catalog& c, const std::string& path, F make) {
    c.add_resource<T>(path, std::function<std::shared_ptr<const T>()>(
                                [make] { return std::make_shared<const T>(make()); }));
}

}  // namespace

glm::vec3 panel_centre(const std::string& panel) {
    if (panel == "20") return {-kPanelX, 0, 0};
    if (panel == "21") return {kPanelX, 0, 0};
    const bool right = panel == "41" || panel == "43";
    const bool top = panel == "40" || panel == "41";
    return {right ? kPanelX : -kPanelX, 0, top ? kPanelZ : -kPanelZ};
}

glm::vec3 cell_local(glm::ivec2 cell) {
    return {(static_cast<float>(cell.x) - 2) * kCellPitch, kCellY,
            (static_cast<float>(cell.y) - 2) * kCellPitch};
}

engine::Object& build_camera(engine::Scene& s) {
    engine::Object& cam = s.create("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0, 600, 0});
    // The shared effects at the scale of panels filling a view 720 units tall.
    shell::set_effect_unit(s, 45.0f);
    cam.transform().set_euler_angles({90, 0, 0});
    auto& camera = cam.add_component<engine::Camera>();
    camera.orthographic = true;
    camera.orthographic_size = 360;
    camera.near_clip = 10;
    camera.far_clip = 2000;
    camera.background = vec4(0.13f, 0.2f, 0.27f, 1);
    cam.add_component<shell::c_text>();
    for (const char* name : {"as0", "as1", "as2"})
        s.create(name, &cam).add_component<engine::AudioSource>().play_on_awake = false;
    engine::Object& light = s.create("Directional Light");
    light.transform().set_euler_angles({70, -20, 0});
    light.add_component<engine::Light>().ambient = vec3(0.5f);
    return cam;
}

engine::Object& build_panels(engine::Scene& s, const std::string& root, const TileLayout& layout) {
    engine::Object& groups = s.create(root);
    engine::Object& g2 = s.create("g_2", &groups);
    for (const char* name : {"20", "21"})
        build_panel(s, g2, name, layout);
    engine::Object& g4 = s.create("g_4", &groups);
    for (const char* name : {"40", "41", "42", "43"})
        build_panel(s, g4, name, layout);
    build_lines(s);
    build_intro(s);
    return groups;
}

void add_sliding_tiles_assets(engine::Catalog& c) {
    add_made<engine::Mesh>(c, kPanMesh, [] { return assets::make_box({kPlate, 10, kPlate}); });
    add_made<engine::Mesh>(c, kCellMesh, [] {
        return assets::make_box({kCellPitch - 4, 2, kCellPitch - 4});
    });
    add_made<engine::Mesh>(c, kTileMesh, [] {
        return assets::make_box({kTileWidth, kTileHeight, kTileWidth});
    });
    add_made<engine::Clip>(c, kIntroClip, intro_clip);
}

}  // namespace games::sliding_tiles
