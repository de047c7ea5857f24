// The scene "17": the panels with their sample pictures, the choice panel over them, the
// camera with the controller, and the way back; and the faces and tile meshes it draws.
#include "games/puzzle/number_puzzle/puzzle_scene.hpp"

#include <memory>

#include "assets/meshes.hpp"
#include "engine/core/device.hpp"
#include "engine/core/mesh.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/puzzle/number_puzzle/c_game_17_puzzle.hpp"
#include "games/puzzle/number_puzzle/puzzle_faces.hpp"
#include "games/puzzle/sliding_tiles/tiles_scene.hpp"
#include "shell/back/back_builders.hpp"
#include "shell/back/c_ui_back.hpp"
#include "shell/back/c_ui_returnmenu.hpp"

namespace games::number_puzzle {

namespace {

namespace ui = engine::ui;
using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr float kSampleSide = 160;
// Used with both signs: on a unit box of side 160 the two pictures span z 14 to 174 and -174 to
// -14, so a gap of 28 stays between them.
constexpr float kSampleZ = 94;
const vec4 kInk{0.15f, 0.13f, 0.18f, 1};

// The playing area is the 16 homes in columns 0 to 3 and rows 0 to 3, plus one spare cell at (4,
// 0) that gives the tiles room to move. Of a 5 x 5 grid, 17 cells remain once the outside test has
// taken its 8.
sliding_tiles::TileLayout puzzle_layout() {
    sliding_tiles::TileLayout layout;
    layout.tiles = c_game_17_puzzle::kTiles;
    // Cells count rows from the bottom while tiles are numbered from the top, hence the 3 - j / 4:
    // tile 0 goes to (0, 3), tile 5 to (1, 2) and tile 15 to (3, 0). The texture corners in
    // add_number_puzzle flip the row the same way, and the two must agree for the picture to come
    // out whole.
    layout.home = [](int j) { return glm::ivec2(j % 4, 3 - j / 4); };
    layout.tile_mesh = tile_mesh;
    // Tiles and samples are both built with the numbers, so a panel and its sample match from the
    // start.
    layout.tile_material = face_material(kNumbersFace);
    // The controller gives the tiles their colliders.
    layout.tile_colliders = false;
    // The 4 x 4 homes and the cell (4, 0) beside them play; the rest of the top row and the
    // right column do not.
    layout.outside = [](glm::ivec2 c) { return (c.x == 4 && c.y > 0) || c.y == 4; };
    return layout;
}

/// The two sample pictures of a group, one above the other between the panels.
void build_samples(engine::Scene& s, engine::Object& group, const std::string& first,
                   const std::string& second) {
    auto box = s.device().resources().load<engine::Mesh>("mesh/box");
    // The first name takes the positive z and the second the negative one. The objects are called
    // after them, as in "20_sample" and "21_sample".
    for (const auto& [name, z] : {std::pair{first, kSampleZ}, std::pair{second, -kSampleZ}}) {
        engine::Object& o = s.create(name + "_sample", &group);
        o.transform().set_position({0, 8, z});
        o.transform().set_local_scale({kSampleSide, 2, kSampleSide});
        o.add_component<engine::MeshFilter>().mesh = box;
        o.add_component<engine::MeshRenderer>().set_material(
            s.device().resources().load<engine::Material>(face_material(kNumbersFace)));
    }
}

ui::Button& add_button(engine::Object& parent, const std::string& name, const std::string& label,
                       ui::Place place, vec4 colour) {
    auto& b = ui::add_button(parent, name, label, place);
    // The colour goes on the button's own Image, which is used without a test, so the builder has
    // to supply one. The label below is optional and keeps its size when there is no "Text" child.
    b.object().get_component<ui::Image>()->color = colour;
    if (auto* t = b.object().find_child("Text")) t->get_component<ui::Text>()->font_size = 34;
    return b;
}

/// The choice panel "g_image": the six faces, the mix count and the start button.
void build_choice(engine::Object& canvas, c_game_17_puzzle& ctl) {
    // The dimming rectangle is itself "g_image" and the parent of everything made below, so the
    // panel is shown or hidden as one object.
    auto& dim = ui::add_filling_rect(canvas, "g_image").object().add_component<ui::Image>();
    dim.color = vec4(0, 0, 0, 0.55f);
    engine::Object& g = dim.object();
    ctl.g_image = &g;
    ui::add_image(g, "box", {{0.5f, 0.5f}, {0, 0}, {1120, 620}}, vec4(0.98f, 0.96f, 0.9f, 1));
    ui::add_text(g, "g_image_text", "", {{0.5f, 0.5f}, {0, 250}, {1000, 60}}, 44).color = kInk;
    for (int i = 0; i < kFaces; ++i) {
        // Centres run from -450 to 450 in steps of 180, so faces 160 wide stand 20 apart, and the
        // row's outer edges at -530 and 530 stay inside the box, which reaches 560 either way.
        ui::Place at{{0.5f, 0.5f}, {-450.0f + 180.0f * static_cast<float>(i), 100}, {160, 160}};
        auto& b = ui::add_button(g, "bu_image" + std::to_string(i), "", at);
        auto* im = b.object().get_component<ui::Image>();
        im->set_sprite(face_sprite(i));
        // The face number is bound to the click, and the Image is appended in the same order, so
        // Im_images[i] is the button of face i, just as m_images[i] is its material.
        b.on_click.add(ctl, &c_game_17_puzzle::F_select_image, i);
        ctl.Im_images.push_back(im);
    }
    ui::add_text(g, "g_image_text2", "", {{0.5f, 0.5f}, {0, -30}, {1000, 56}}, 36).color = kInk;
    const vec4 step{0.85f, 0.88f, 0.95f, 1};
    // Each button passes its signed step to one shared handler. The inner pair ends at -145 and
    // 145, clear of the count's background, which reaches from -110 to 110.
    for (const auto& [label, n, x] :
         {std::tuple{"-10", -10, -330.0f}, std::tuple{"-1", -1, -200.0f},
          std::tuple{"+1", 1, 200.0f}, std::tuple{"+10", 10, 330.0f}})
        add_button(g, std::string("bu_shuffle") + label, label,
                   {{0.5f, 0.5f}, {x, -115}, {110, 70}}, step)
            .on_click.add(ctl, &c_game_17_puzzle::F_press_shuffle, n);
    ui::add_image(g, "count_back", {{0.5f, 0.5f}, {0, -115}, {220, 70}}, vec4(1));
    ui::add_text(g, "g_image_shuffle_number", "", {{0.5f, 0.5f}, {0, -115}, {200, 64}}, 48).color =
        kInk;
    // Grey until a face is chosen.
    add_button(g, "bu_start", "", {{0.5f, 0.5f}, {0, -225}, {300, 84}}, vec4(0.5f, 0.5f, 0.5f, 1))
        .on_click.add(ctl, &c_game_17_puzzle::F_press_start);
}

// T has to be named by the caller, since it cannot be deduced from a lambda. Wrapping make in a
// std::function of the exact signature also lets it return any pointer that converts to
// shared_ptr<const T>.
template <class T, class F>
void add_made(engine::Catalog& c, const std::string& path, F make) {
    c.add_resource<T>(path, std::function<std::shared_ptr<const T>()>(make));
}

}  // namespace

std::string face_sprite(int i) {
    return "texture/17/image" + std::to_string(i);
}

// Registration and loading both build their path here, so a change of the scheme reaches both at
// once; a path spelled out elsewhere would not follow.
std::string face_material(int i) {
    return "texture/17/m_image" + std::to_string(i);
}

std::string tile_mesh(int j) {
    return "mesh/17/tile" + sliding_tiles::F_change_number_to_string(j);
}

// The camera comes first because it carries the controller, and the later steps fill in that
// controller's references as they create the objects. The children looked up by name, "as0" to
// "as2", "g_2" and "g_4", are used without a test, so the sliding_tiles builders must have made
// them under these names.
void build_puzzle_scene(engine::Scene& s) {
    engine::Scene::BuildScope scope(s);
    engine::Object& cam = sliding_tiles::build_camera(s);
    auto& ctl = cam.add_component<c_game_17_puzzle>();
    auto& res = s.device().resources();
    // Pushed in face order, so the index into m_images is the face number.
    for (int i = 0; i < kFaces; ++i)
        ctl.m_images.push_back(res.load<engine::Material>(face_material(i)));
    for (const char* name : {"as0", "as1", "as2"})
        ctl.aus.push_back(cam.find_child(name)->get_component<engine::AudioSource>());
    engine::Object& groups = sliding_tiles::build_panels(s, "g_pan", puzzle_layout());
    ctl.g_pan = &groups;
    build_samples(s, *groups.find_child("g_2"), "20", "21");
    build_samples(s, *groups.find_child("g_4"), "40", "41");
    ctl.g_exs = s.find("g_exs");
    build_choice(ui::add_canvas(s).object(), ctl);
    shell::WayBack back = shell::add_way_back(s);
    ctl.g_returnmenu = &back.returnmenu.object();
    ctl.c_back = &back.back;
}

void add_number_puzzle(engine::Catalog& c) {
    for (int i = 0; i < kFaces; ++i) {
        // The makers capture i by value because the catalog may run them after the loop has ended.
        // Sprite and material each call draw_face for themselves.
        add_made<engine::Sprite>(c, face_sprite(i), [i] {
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = "image" + std::to_string(i);
            sprite->image = draw_face(i);
            return std::shared_ptr<const engine::Sprite>(sprite);
        });
        add_made<engine::Material>(c, face_material(i), [i] {
            auto m = std::make_shared<engine::Material>();
            m->name = "m_image" + std::to_string(i);
            m->texture = draw_face(i);
            return std::shared_ptr<const engine::Material>(m);
        });
    }
    for (int j = 0; j < c_game_17_puzzle::kTiles; ++j)
        add_made<engine::Mesh>(c, tile_mesh(j), [j] {
            // Tile j's sixteenth: column j % 4, row j / 4 from the top (v grows upwards).
            const vec2 min{static_cast<float>(j % 4) / 4, static_cast<float>(3 - j / 4) / 4};
            // The box gets the lower left and upper right texture corners of its sixteenth: tile 0
            // takes (0, 0.75) to (0.25, 1), and tile 6 takes (0.5, 0.5) to (0.75, 0.75).
            return std::make_shared<const engine::Mesh>(assets::make_box(
                {sliding_tiles::kTileWidth, 16, sliding_tiles::kTileWidth}, min, min + 0.25f));
        });
    c.add_scene("17", build_puzzle_scene);
}

}  // namespace games::number_puzzle
