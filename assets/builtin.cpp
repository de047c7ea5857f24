/*
 * Puts the shared procedural meshes, palette materials and plain sprites into a catalog under
 * fixed paths. Meshes and sprites go in as functions that make them on request, while the
 * materials go in as finished values. The palette table drives the materials, so a new row there
 * is enough to register another colour.
 */
#include "assets/builtin.hpp"

#include "assets/images.hpp"
#include "assets/meshes.hpp"
#include "assets/raster.hpp"
#include "engine/render/material.hpp"
#include "engine/ui/builders.hpp"

namespace assets {

const std::vector<PaletteColor>& palette() {
    // Built on the first call and kept until the process ends, so references to it stay valid. The
    // names are string_views, which own no text: use literals here, not temporary strings.
    static const std::vector<PaletteColor> colours = {
        {"red", {0.90f, 0.16f, 0.16f, 1}},    {"orange", {0.96f, 0.55f, 0.13f, 1}},
        {"yellow", {0.98f, 0.84f, 0.18f, 1}}, {"green", {0.24f, 0.70f, 0.29f, 1}},
        {"blue", {0.20f, 0.42f, 0.90f, 1}},   {"sky", {0.45f, 0.75f, 0.95f, 1}},
        {"purple", {0.58f, 0.32f, 0.80f, 1}}, {"pink", {0.96f, 0.55f, 0.72f, 1}},
        {"brown", {0.55f, 0.35f, 0.20f, 1}},  {"white", {1, 1, 1, 1}},
        {"gray", {0.55f, 0.55f, 0.55f, 1}},   {"black", {0.08f, 0.08f, 0.08f, 1}},
    };
    return colours;
}

std::string material_path(std::string_view colour_name) {
    return "mesh/Materials/m_color_" + std::string(colour_name);
}

namespace {
// The explicit std::function marks the argument as a maker rather than a finished resource, since
// add_resource takes both kinds.
template <class F>
void add_mesh(engine::Catalog& c, std::string path, F make) {
    c.add_resource<engine::Mesh>(
        std::move(path), std::function<std::shared_ptr<const engine::Mesh>()>(
                             [make] { return std::make_shared<const engine::Mesh>(make()); }));
}

// The path is copied, not moved as in add_mesh: the lambda captures it too, and the order in which
// arguments are evaluated is not fixed.
template <class F>
void add_sprite(engine::Catalog& c, std::string path, F draw) {
    c.add_resource<engine::Sprite>(path, std::function<std::shared_ptr<const engine::Sprite>()>(
                                             [path, draw] { return make_sprite(path, draw()); }));
}
}  // namespace

void register_builtin(engine::Catalog& c) {
    add_mesh(c, "mesh/box", [] { return make_box(); });
    add_mesh(c, "mesh/sphere", [] { return make_sphere(); });
    add_mesh(c, "mesh/cylinder", [] { return make_cylinder(); });
    add_mesh(c, "mesh/capsule", [] { return make_capsule(); });
    add_mesh(c, "mesh/hex_prism", [] { return make_prism(6); });
    add_mesh(c, "mesh/plane", [] { return make_plane(); });
    add_mesh(c, "mesh/quad", [] { return make_quad(); });
    for (const auto& p : palette()) {
        engine::Material m;
        // This prefix must match the one in material_path: "red" gives the name "m_color_red" and
        // the path "mesh/Materials/m_color_red".
        m.name = "m_color_" + std::string(p.name);
        m.color = p.color;
        c.add_resource<engine::Material>(material_path(p.name), m);
    }
    add_sprite(c, "texture/white", [] { return solid_image({4, 4}, glm::vec4(1)); });
    add_sprite(c, "texture/circle", [] { return circle_image(64, glm::vec4(1)); });
    add_sprite(c, "texture/rounded", [] { return rounded_rect_image({64, 64}, 16, glm::vec4(1)); });
    register_picture(c, engine::ui::kCheckBoxSprite, [] {
        Raster r(64, 64);
        r.rounded_rect({1, 1}, {63, 63}, 10, glm::vec4(0.45f, 0.45f, 0.48f, 1));
        // Painted over the grey shape and inset by 5 pixels on each side (1 to 6, 63 to 58), which
        // leaves a grey border of that width.
        r.rounded_rect({6, 6}, {58, 58}, 6, glm::vec4(1));
        return r;
    });
    register_picture(c, engine::ui::kCheckMarkSprite, [] {
        Raster r(64, 64);
        r.line({12, 33}, {26, 47}, 9, glm::vec4(1));
        // Starts where the first stroke ends, at (26, 47), so the round ends merge into a smooth
        // corner; y grows downwards, which makes this the lowest point of the tick.
        r.line({26, 47}, {52, 15}, 9, glm::vec4(1));
        return r;
    });
}

}  // namespace assets
