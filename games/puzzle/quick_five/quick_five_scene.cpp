// The scene "10": the camera with its opening move, the 25 cubes under "g_block" with their
// slides and dots, the 20 push markers under "g_edge", the board and the four turn
// indicators under "quick_pan", the blinking frame, the sound source, and on "Canvas" the
// prompt at the top, the button to the menu and the way back.
#include "games/puzzle/quick_five/quick_five_scene.hpp"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/mesh.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/puzzle/quick_five/c_game_10_quick.hpp"
#include "games/puzzle/quick_five/quick_five_assets.hpp"
#include "shell/common/effects.hpp"
#include "shell/back/back_builders.hpp"
#include "shell/back/c_ui_back.hpp"
#include "shell/back/c_ui_returnmenu.hpp"
#include "shell/text/c_text.hpp"

namespace games::quick_five {

namespace ui = engine::ui;
using glm::vec3;
using glm::vec4;

namespace {

using Clips = std::vector<std::shared_ptr<const engine::Clip>>;

/// The marker ends and the indicators stand this far from the board's centre.
constexpr float kEnd = 3 * kStep;
constexpr float kIndicator = 372;
const vec4 kSideColours[2] = {{0.85f, 0.2f, 0.22f, 1}, {0.2f, 0.4f, 0.88f, 1}};

engine::MeshRenderer& add_mesh(engine::Object& o, const char* mesh, vec4 colour) {
    o.add_component<engine::MeshFilter>().mesh = o.device().resources().load<engine::Mesh>(mesh);
    auto& r = o.add_component<engine::MeshRenderer>();
    r.material().color = colour;
    return r;
}

/// A flat picture lying face up, drawn as it is (unlit, with its holes).
void add_picture_plane(engine::Object& o, const char* sprite) {
    auto& r = add_mesh(o, "mesh/plane", vec4(1));
    r.material().transparent = true;
    r.material().lit = false;
    if (auto p = o.device().resources().load<engine::Sprite>(sprite))
        r.material().texture = p->image;
}

/// A slide of one step, of the cube's picture and of its head with the dot; "idle" rests.
std::shared_ptr<const engine::Clip> slide(const char* name, vec3 by, float seconds) {
    using engine::keyframe;
    auto c = std::make_shared<engine::Clip>();
    c->name = name;
    for (const char* part : {"mesh", "root"})
        c->add(engine::Property::Position, {keyframe(0, vec3(0)), keyframe(seconds, by)}, part);
    return c;
}

Clips cube_clips() {
    return {slide("right", {kStep, 0, 0}, kSlideSeconds),
            slide("left", {-kStep, 0, 0}, kSlideSeconds), slide("up", {0, 0, kStep}, kSlideSeconds),
            slide("down", {0, 0, -kStep}, kSlideSeconds), slide("idle", vec3(0), 0.05f)};
}

void build_cube(engine::Scene& s, engine::Object& parent, int x, int z, const Clips& clips) {
    engine::Object& cube = s.create(std::to_string(x) + "," + std::to_string(z), &parent);
    cube.set_tag("0");
    cube.transform().set_position(
        {kStep * static_cast<float>(x), 0, kStep * static_cast<float>(z)});
    cube.add_component<engine::BoxCollider>().size = vec3(kCubeSide);
    cube.add_component<c_game_10_block>();
    auto& anim = cube.add_component<engine::Animation>();
    anim.clips = clips;
    anim.default_clip = "idle";
    engine::Object& mesh = s.create("mesh", &cube);
    mesh.transform().set_local_scale(vec3(kCubeSide));
    add_mesh(mesh, "mesh/box", vec4(1));
    engine::Object& root = s.create("root", &cube);
    engine::Object& point = s.create("Point001", &root);
    engine::Object& head = s.create("head", &point);
    // The dot is drawn towards seat 0 (-z): a head turned by seat x -90 points at that seat.
    engine::Object& dot = s.create("dot", &head);
    dot.transform().set_local_position({0, kCubeSide / 2 + 2, -kCubeSide * 0.34f});
    dot.transform().set_local_scale(vec3(16, 6, 16));
    add_mesh(dot, "mesh/sphere", vec4(0.12f, 0.1f, 0.1f, 1));
}

void build_marker(engine::Scene& s, engine::Object& parent, const std::string& name, vec3 at,
                  float yaw) {
    engine::Object& m = s.create(name, &parent);
    m.set_tag("3");
    m.transform().set_position(at);
    m.transform().set_euler_angles({0, yaw, 0});
    auto& box = m.add_component<engine::BoxCollider>();
    box.size = {kCubeSide, 20, kCubeSide};
    box.center = {0, -30, 0};
    engine::Object& arrow = s.create("arrow", &m);
    arrow.transform().set_local_position({0, -30, 0});
    arrow.transform().set_local_scale(vec3(6));
    add_picture_plane(arrow, kArrowSprite);
}

void build_board(engine::Scene& s) {
    engine::Object& blocks = s.create("g_block");
    const Clips clips = cube_clips();
    for (int x = -2; x <= 2; ++x)
        for (int z = -2; z <= 2; ++z)
            build_cube(s, blocks, x, z, clips);
    engine::Object& edges = s.create("g_edge");
    for (int k = -2; k <= 2; ++k) {
        const float at = kStep * static_cast<float>(k);
        const std::string n = std::to_string(k);
        // Each arrow points into the board, the way its push goes.
        build_marker(s, edges, "-3," + n, {-kEnd, 0, at}, 90);
        build_marker(s, edges, "3," + n, {kEnd, 0, at}, -90);
        build_marker(s, edges, n + ",3", {at, 0, kEnd}, 180);
        build_marker(s, edges, n + ",-3", {at, 0, -kEnd}, 0);
    }
}

void build_pan(engine::Scene& s) {
    engine::Object& pan = s.create("quick_pan");
    engine::Object& base = s.create("pan", &pan);
    base.transform().set_position({0, -kCubeSide / 2 - 11, 0});
    base.transform().set_local_scale({600, 20, 600});
    add_mesh(base, "mesh/box", vec4(0.45f, 0.3f, 0.2f, 1));
    for (int seat = 0; seat < 4; ++seat) {
        // Seat 0 below the board, then around it the way the dot turns: right, top, left.
        const float yaw = -90.0f * static_cast<float>(seat);
        const float rad = glm::radians(yaw);
        engine::Object& ind = s.create("player" + std::to_string(seat), &pan);
        ind.transform().set_position(
            {-kIndicator * std::sin(rad), -kCubeSide / 2, -kIndicator * std::cos(rad)});
        ind.transform().set_euler_angles({0, yaw, 0});
        engine::Object& plate = s.create("plate", &ind);
        plate.transform().set_local_scale({360, 4, 40});
        add_mesh(plate, "mesh/box", kSideColours[seat % 2]);
        engine::Object& label = s.create("label", &ind);
        label.transform().set_local_position({0, 4, 0});
        // Lying on the plate, read from the seat's own edge.
        label.transform().set_local_euler_angles({90, 0, 0});
        auto& t = label.add_component<engine::TextMesh>();
        t.text = std::to_string(seat + 1) + " PLAYER";
        t.character_size = 32;
        t.color = vec4(1);
    }
    engine::Object& blink = s.create("block_blink");
    blink.transform().set_position({0, -kCubeSide / 2 - 0.5f, 0});
    blink.transform().set_local_scale(vec3(55));
    add_picture_plane(blink, kRingSprite);
    blink.add_component<engine::Animator>().controller =
        s.device().resources().load<engine::AnimatorController>(kBlinkController);
}

void build_camera_and_light(engine::Scene& s) {
    engine::Object& cam = s.create("Main Camera");
    cam.set_tag("MainCamera");
    // Where the opening move starts; it ends above the board, a little towards the top.
    cam.transform().set_position({0, 520, -640});
    cam.transform().set_euler_angles({38, 0, 0});
    auto& camera = cam.add_component<engine::Camera>();
    camera.near_clip = 10;
    camera.far_clip = 3000;
    camera.background = vec4(0.16f, 0.2f, 0.28f, 1);
    cam.add_component<shell::c_text>();
    cam.add_component<engine::Animator>().controller =
        s.device().resources().load<engine::AnimatorController>(kOpeningController);
    s.create("as0").add_component<engine::AudioSource>().play_on_awake = false;
    engine::Object& light = s.create("Directional Light");
    light.transform().set_euler_angles({60, -25, 0});
    light.add_component<engine::Light>().ambient = vec3(0.55f);
}

void build_canvas(engine::Scene& s) {
    engine::Object& canvas = ui::add_canvas(s).object();
    auto& ctl = canvas.add_component<c_game_10_quick>();
    canvas.add_component<shell::c_text>();
    auto& info = ui::add_text(canvas, "info_text", "", {{0.5f, 1}, {0, -42}, {1240, 76}}, 28);
    info.color = vec4(1, 0.97f, 0.88f, 1);
    shell::WayBack back = shell::add_way_back(s);
    auto& main = ui::add_button(canvas, "bu_main", "", {{1, 0}, {-220, 70}, {380, 80}});
    main.on_click.add(back.returnmenu, &shell::c_ui_returnmenu::f_press_returnmenu);
    main.object().get_component<ui::Image>()->color = vec4(0.36f, 0.68f, 0.96f, 1);
    ctl.c_back = &back.back;
}

}  // namespace

void build_quick_five_scene(engine::Scene& s) {
    engine::Scene::BuildScope scope(s);
    build_camera_and_light(s);
    build_pan(s);
    // The shared effects at the scale of a board of about 900 units on screen.
    shell::set_effect_unit(s, 45.0f);
    build_board(s);
    build_canvas(s);
}

void add_quick_five(engine::Catalog& catalog) {
    add_quick_five_assets(catalog);
    catalog.add_scene("10", build_quick_five_scene);
}

}  // namespace games::quick_five
