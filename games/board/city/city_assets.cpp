// City trading's own resources: the square meshes and templates with their level models, the
// piece, the flying banknote, the pictures, the materials, three sounds and the explosion.
#include "games/board/city/city_assets.hpp"

#include <string>

#include "assets/meshes.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/clip.hpp"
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
#include "engine/render/text_mesh.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "games/board/city/c_game_8_city_pan.hpp"
#include "games/board/city/c_game_8_city_paper.hpp"
#include "games/board/city/city_layout.hpp"
#include "games/board/city/city_pictures.hpp"
#include "shell/common/c_autodestroy.hpp"

namespace games::city {

namespace {

using glm::vec3;
using glm::vec4;

// Builds the square and pawn meshes, the pictures, materials and sounds in code and registers them
// in a catalog under path strings. add_city_assets is the entry point; it also registers builder
// functions for the templates. A builder is given a root object, adds components and children to
// it, and loads its meshes and sprites back by path, so registration and use must share the same
// path. Level models go to the square's component by index, the same 0 to 3 the board uses for its
// buildings.
constexpr const char* kSquareMesh = "mesh/8/pan";
constexpr const char* kMalMesh = "mesh/8/mal";
constexpr const char* kMalController = "animation/8/mal";
constexpr const char* kPaperSprite = "texture/8/paper";
constexpr float kTop = kSquareHeight / 2;

/// A box whose top face is a sub-mesh of its own (slot 1), so that a picture covers the top
/// alone: u runs along x, v from the inner edge (-z) to the outer edge (+z).
engine::Mesh square_mesh() {
    engine::Mesh box = assets::make_box({kSquareSize, kSquareHeight, kSquareSize});
    engine::Mesh m;
    m.name = "city_square";
    m.positions = box.positions;
    m.normals = box.normals;
    m.uvs = box.uvs;
    std::vector<std::uint32_t> sides, top;
    for (std::size_t t = 0; t + 2 < box.indices.size(); t += 3) {
        const std::uint32_t a = box.indices[t];
        // A triangle is sorted by the normal of its first corner alone, which is enough because
        // the corners of a flat box face share one normal. The 0.5 threshold separates normals
        // pointing up from sideways and downward ones.
        auto& out = box.normals[a].y > 0.5f ? top : sides;
        out.insert(out.end(), {box.indices[t], box.indices[t + 1], box.indices[t + 2]});
    }
    // The coordinates come from the position, so a vertex listed by two triangles gets the same
    // value twice. As x goes from minus to plus half the square size, u goes from 0 to 1. Side
    // vertices keep the box's own coordinates.
    for (std::uint32_t i : top) {
        const vec3 p = m.positions[i];
        m.uvs[i] = {p.x / kSquareSize + 0.5f, p.z / kSquareSize + 0.5f};
    }
    // Sides go first so that they form sub-mesh 0 and the top sub-mesh 1, the order in which
    // build_square fills its two materials. Each entry is a start and a count: for a box of twelve
    // triangles, 0 and 30, then 30 and 6.
    m.indices = sides;
    m.indices.insert(m.indices.end(), top.begin(), top.end());
    const auto side_count = static_cast<std::uint32_t>(sides.size());
    m.submeshes = {{0, side_count}, {side_count, static_cast<std::uint32_t>(top.size())}};
    return m;
}

/// A pawn: a round foot, a body and a head.
engine::Mesh mal_mesh() {
    engine::Mesh m;
    m.name = "city_mal";
    auto append = [&m](engine::Mesh part, vec3 offset) {
        // Read before the part's positions are added; read later, the part's indices would point
        // past its own vertices.
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        for (vec3 p : part.positions)
            m.positions.push_back(p + offset);
        m.normals.insert(m.normals.end(), part.normals.begin(), part.normals.end());
        m.uvs.insert(m.uvs.end(), part.uvs.begin(), part.uvs.end());
        for (std::uint32_t i : part.indices)
            m.indices.push_back(base + i);
    };
    // The offsets stack the parts up from y = 0: the foot spans 0 to 0.007, the body 0.006 to
    // 0.032, and the head is centred at 0.037. The overlaps leave no gaps, and an origin under the
    // foot lets a pawn be placed directly on a surface.
    append(assets::make_cylinder(0.017f, 0.007f, 20), {0, 0.0035f, 0});
    append(assets::make_cylinder(0.009f, 0.026f, 16), {0, 0.019f, 0});
    append(assets::make_sphere(0.011f, 14, 8), {0, 0.037f, 0});
    return m;
}

// Hands the catalog a factory instead of a finished mesh. The lambda copies the plain function
// pointer, so it stays valid after this call returns.
void add_mesh_resource(engine::Catalog& c, const std::string& path, engine::Mesh (*make)()) {
    c.add_resource<engine::Mesh>(path, std::function<std::shared_ptr<const engine::Mesh>()>([make] {
                                     return std::make_shared<engine::Mesh>(make());
                                 }));
}

engine::MeshRenderer& add_model(engine::Object& o, const char* mesh, vec4 colour) {
    o.add_component<engine::MeshFilter>().mesh = o.device().resources().load<engine::Mesh>(mesh);
    auto& r = o.add_component<engine::MeshRenderer>();
    r.material().color = colour;
    return r;
}

engine::TextMesh& add_label(engine::Object& parent, const std::string& name, vec3 at, float size,
                            vec4 colour) {
    engine::Object& o = parent.scene().create(name, &parent);
    o.transform().set_local_position(at);
    // Lying on the square, read from the board's outer edge.
    o.transform().set_local_euler_angles({90, 180, 0});
    auto& t = o.add_component<engine::TextMesh>();
    t.character_size = size;
    t.color = colour;
    return t;
}

/// The four level models of a city: a flag on the land, a villa, a building and a hotel.
void build_levels(engine::Object& root, c_game_8_city_pan& pan) {
    struct Level {
        vec3 size;
        vec4 colour;
    };
    // The order of the table is fixed: the index of a level here is also its index in g_buildings,
    // in bo_building and in calls to f_show_level.
    const Level levels[4] = {{{0.14f, 0.012f, 0.14f}, {0.4f, 0.72f, 0.32f, 1}},
                             {{0.1f, 0.08f, 0.1f}, {0.97f, 0.95f, 0.9f, 1}},
                             {{0.1f, 0.2f, 0.1f}, {0.58f, 0.7f, 0.86f, 1}},
                             {{0.13f, 0.3f, 0.12f}, {0.96f, 0.78f, 0.28f, 1}}};
    for (int k = 0; k < 4; ++k) {
        const Level& l = levels[k];
        engine::Object& model = root.scene().create("b" + std::to_string(k), &root);
        // The models stand in a row at x = -0.24, -0.08, 0.08 and 0.24, towards the inner edge.
        // Raising each by half its height puts its base on the square's top: the building, 0.2
        // high, is centred 0.1 above it.
        model.transform().set_local_position(
            {-0.24f + 0.16f * static_cast<float>(k), kTop + l.size.y / 2, -0.22f});
        engine::Object& body = root.scene().create("body", &model);
        // The size scales the body child and not the model itself, since a scale on the model
        // would also stretch the roof attached to it.
        body.transform().set_local_scale(l.size);
        add_model(body, "mesh/box", l.colour);
        if (k == 1) {
            engine::Object& roof = root.scene().create("roof", &model);
            roof.transform().set_local_position({0, l.size.y / 2 + 0.025f, 0});
            roof.transform().set_local_scale({0.13f, 0.05f, 0.13f});
            add_model(roof, "mesh/hex_prism", {0.8f, 0.25f, 0.2f, 1});
        }
        pan.g_buildings[static_cast<std::size_t>(k)] = &model;
    }
}

void build_square(engine::Object& root, bool corner) {
    auto& res = root.device().resources();
    root.add_component<engine::MeshFilter>().mesh = res.load<engine::Mesh>(kSquareMesh);
    auto& r = root.add_component<engine::MeshRenderer>();
    // One material for each sub-mesh of the square mesh: 0 colours the sides, 1 carries the
    // picture on top. If the sprite does not load, slot 1 stays a default material.
    r.materials = {engine::Material{}, engine::Material{}};
    r.materials[0].color = {0.85f, 0.8f, 0.7f, 1};
    if (auto s = res.load<engine::Sprite>(corner ? corner_texture(0) : kBankTexture))
        r.materials[1].texture = s->image;
    root.add_component<engine::BoxCollider>().size = {kSquareSize * 0.98f, kSquareHeight,
                                                      kSquareSize * 0.98f};
    auto& pan = root.add_component<c_game_8_city_pan>();
    add_label(root, "te_name", {0, kTop + 0.004f, kNameMiddle}, 0.15f, {0.12f, 0.1f, 0.08f, 1});
    engine::Object& x2 = root.scene().create("im_x2", &root);
    x2.transform().set_local_position({0.25f, kTop + 0.02f, -0.05f});
    // The disc is a child of its own because its flat scale would otherwise squash the label too.
    // The label sits 0.012 above the marker's centre, clear of the disc.
    engine::Object& disc = root.scene().create("disc", &x2);
    disc.transform().set_local_scale({0.2f, 0.01f, 0.2f});
    add_model(disc, "mesh/cylinder", {0.9f, 0.15f, 0.15f, 1}).material().lit = false;
    add_label(x2, "te_x2", {0, 0.012f, 0}, 0.09f, vec4(1));
    // One standing place per seat, at x = -0.27, -0.09, 0.09 and 0.27, so that four pieces on one
    // square stand side by side. The height is the square's top, which suits a pawn whose foot
    // starts at y = 0.
    for (int seat = 0; seat < 4; ++seat)
        root.scene()
            .create("malpos" + std::to_string(seat), &root)
            .transform()
            .set_local_position({-0.27f + 0.18f * static_cast<float>(seat), kTop, -0.02f});
    if (!corner) build_levels(root, pan);
}

void build_mal(engine::Object& root) {
    auto& res = root.device().resources();
    root.add_component<engine::MeshFilter>().mesh = res.load<engine::Mesh>(kMalMesh);
    root.add_component<engine::MeshRenderer>();
    auto& box = root.add_component<engine::BoxCollider>();
    box.size = {0.04f, 0.055f, 0.04f};
    box.center = {0, 0.0275f, 0};
    auto& a = root.add_component<engine::Animator>();
    a.controller = res.load<engine::AnimatorController>(kMalController);
    // The turning animation is attached but the piece stands still until other code enables the
    // animator.
    a.set_enabled(false);
}

void build_paper(engine::Object& root) {
    auto& rt = root.add_component<engine::ui::RectTransform>();
    rt.anchor_at({0, 0}, {0, 0}, {64, 27});
    auto& img = root.add_component<engine::ui::Image>();
    img.set_sprite(kPaperSprite);
    // Flying notes must not take clicks or touches meant for the dialog elements they pass over.
    img.raycast_target = false;
    root.add_component<c_game_8_city_paper>();
}

/// A going-out blast: fire and smoke thrown up and falling back.
void build_explosion(engine::Object& root) {
    engine::ParticleDescription d;
    d.looping = false;
    // There is no steady emission: the whole effect is one burst of 40 particles at time 0, and
    // with looping off it is not repeated.
    d.rate = 0;
    d.bursts = {{0, 40}};
    d.lifetime = {0.4f, 0.7f};
    d.speed = {1.2f, 2.4f};
    d.size = {0.3f, 0.5f};
    d.color = {1, 0.55f, 0.15f, 1};
    d.gravity = 0.25f;
    d.cone_angle = 70;
    d.color_over_life = {
        {0, vec4(1)}, {0.5f, vec4(0.6f, 0.5f, 0.45f, 0.8f)}, {1, vec4(0.3f, 0.3f, 0.3f, 0)}};
    root.transform().set_local_euler_angles({-90, 0, 0});
    root.add_component<engine::ParticleSystem>(d);
    root.add_component<shell::c_autodestroy>().in_n = 40;
}

// The single state loops a full turn about y in two seconds. Angles of 0 and 360 are the same
// pose, so the loop restarts without a visible jump.
engine::AnimatorController turning_controller() {
    auto spin = std::make_shared<engine::Clip>();
    spin->name = "turn";
    spin->loop = true;
    spin->add(engine::Property::Rotation,
              {engine::keyframe(0, vec3(0)), engine::keyframe(2.0f, vec3(0, 360, 0))});
    engine::AnimatorController c;
    c.states.push_back({spin->name, spin});
    return c;
}

void add_sprite(engine::Catalog& c, const std::string& path,
                std::function<std::shared_ptr<const engine::Sprite>()> make) {
    c.add_resource<engine::Sprite>(path, std::move(make));
}

void add_pictures(engine::Catalog& c) {
    // Seat -1 stands for the bank, as in_owner does on an unsold square.
    add_sprite(c, kBankTexture, [] { return square_picture(kBankTexture, -1); });
    // The path is captured by value: p lives for one pass of the loop, while the factory is kept
    // for later use.
    for (int seat = 0; seat < 4; ++seat) {
        const std::string p = owner_texture(seat);
        add_sprite(c, p, [p, seat] { return square_picture(p, seat); });
    }
    for (int sq : {0, 7, 14, 21}) {
        const std::string p = corner_texture(sq);
        add_sprite(c, p, [p, sq] { return corner_picture(p, sq); });
    }
    for (int x = 1; x <= kMaxTollFactor; ++x) {
        const std::string p = bottom_texture(x);
        add_sprite(c, p, [p, x] { return bottom_picture(p, x); });
    }
    for (int k = 0; k < 4; ++k) {
        const std::string p = level_sprite(k);
        add_sprite(c, p, [p, k] { return level_picture(p, k); });
    }
    add_sprite(c, kGoldenCardTexture, [] { return golden_back_picture(kGoldenCardTexture); });
    add_sprite(c, kGoldenSquareTexture, [] { return golden_square_picture(kGoldenSquareTexture); });
    add_sprite(c, kGoldenOpenTexture, [] { return golden_face_picture(kGoldenOpenTexture); });
    add_sprite(c, kPaperSprite, [] { return paper_picture(kPaperSprite); });
    add_sprite(c, kDoubleSprite, [] { return double_picture(kDoubleSprite); });
}

void add_materials(engine::Catalog& c) {
    for (int seat = 0; seat < 4; ++seat) {
        engine::Material m;
        m.name = "m_mal" + std::to_string(seat);
        m.color = kSeatColours[seat];
        c.add_resource<engine::Material>(mal_material(seat), m);
    }
    const vec4 dice[2] = {{0.98f, 0.98f, 0.96f, 1}, {1, 0.86f, 0.82f, 1}};
    for (int d = 0; d < 2; ++d) {
        engine::Material m;
        m.name = "m_dice" + std::to_string(d);
        m.color = dice[d];
        c.add_resource<engine::Material>(dice_material(d), m);
    }
}

// The second envelope time grows with the length, 0.084 s for a note of 0.14 s, so short and long
// notes keep the same shape.
engine::AudioClip note(float frequency, float seconds) {
    return engine::envelope(engine::tone(frequency, seconds, 0.45f, engine::Wave::Square), 0.004f,
                            seconds * 0.6f, 6);
}

void add_sounds(engine::Catalog& c) {
    // A short dance tune at the start.
    engine::register_clip(c, "music_mambo", [] {
        std::vector<engine::AudioClip> bar;
        for (float f : {392.0f, 523.0f, 659.0f, 523.0f, 587.0f, 698.0f, 784.0f, 1047.0f})
            bar.push_back(note(f, 0.14f));
        return engine::sequence(bar);
    });
    // A right guess: two rising notes.
    engine::register_clip(c, "ok", [] {
        return engine::sequence({note(880, 0.1f), note(1320, 0.18f)});
    });
    // The UFO's flight: a warbling whistle.
    engine::register_clip(c, "ufo_move", [] {
        // Six tones of 0.08 s alternate between 990 and 660 Hz, starting high because k = 0 is
        // even. The envelope is applied to the joined sequence, so the whistle as a whole is
        // shaped and not each tone.
        std::vector<engine::AudioClip> w;
        for (int k = 0; k < 6; ++k)
            w.push_back(engine::tone(k % 2 ? 660.0f : 990.0f, 0.08f, 0.35f, engine::Wave::Sine));
        return engine::envelope(engine::sequence(w), 0.02f, 0.2f);
    });
}

}  // namespace

void add_city_assets(engine::Catalog& c) {
    add_mesh_resource(c, kSquareMesh, square_mesh);
    add_mesh_resource(c, kMalMesh, mal_mesh);
    engine::register_controller(c, kMalController, turning_controller());
    add_pictures(c);
    add_materials(c);
    add_sounds(c);
    c.add_template(kCityPan, [](engine::Object& root) { build_square(root, false); });
    c.add_template(kCornerPan, [](engine::Object& root) { build_square(root, true); });
    c.add_template(kMalTemplate, build_mal);
    c.add_template(kPaperTemplate, build_paper);
    c.add_template("particle/p_exp0", build_explosion);
}

}  // namespace games::city
