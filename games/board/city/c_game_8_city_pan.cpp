/*
 * Sets up one board square from its table row and afterwards changes what it shows when its
 * levels, events or owner change. f_ready comes first, since the number it takes from the row
 * picks the name, picture and type and names the object for lookups. Pictures go through f_picture
 * and level models through f_show_level, which both pass over missing parts.
 */
#include "games/board/city/c_game_8_city_pan.hpp"

#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/painter.hpp"
#include "games/board/city/city_layout.hpp"
#include "shell/common/local_text.hpp"

namespace games::city {

void c_game_8_city_pan::f_ready(const std::vector<int>& row) {
    pro = row;
    in_idx = row.empty() ? -1 : row[0];
    for (int k = 0; k < 4; ++k)
        f_show_level(k, false);
    if (engine::Object* x2 = object().find_child("im_x2")) x2->set_active(false);
    engine::Object* name = object().find_child("te_name");
    auto* label = name ? name->get_component<engine::TextMesh>() : nullptr;
    if (label) {
        if (is_golden_square(in_idx)) {
            in_type = 2;
            st_name = shell::local_text(*this, "godenkey");
            f_picture(kGoldenSquareTexture);
            for (auto& b : g_buildings)
                if (engine::Object* m = b.get()) scene().destroy(*m);
        } else {
            st_name = shell::local_text(*this, "pan" + std::to_string(in_idx));
        }
        fit_square_name(*label, st_name);
    }
    object().set_name("pan" + std::to_string(in_idx));
    if (engine::Object* pans = scene().find("g_pans")) object().set_parent(pans);
    if (is_corner_square(in_idx)) {
        in_type = 1;
        f_picture(corner_texture(in_idx));
    }
}

void c_game_8_city_pan::f_boom(int type, bool on) {
    if (type < 0 || type > 2) return;
    bo_boom[static_cast<std::size_t>(type)] = on;
    // Each hosted event doubles the multiplier: two give 4, and giving one up returns to 2.
    // Hosting and giving up must alternate for a type, as bo_boom is not consulted.
    in_boom = on ? in_boom * 2 : in_boom / 2;
    engine::Object* x2 = object().find_child("im_x2");
    if (!x2) return;
    x2->set_active(in_boom != 1);
    engine::Object* te = x2->find_child("te_x2");
    if (auto* t = te ? te->get_component<engine::TextMesh>() : nullptr)
        t->text = "X" + std::to_string(in_boom);
}

// The path is kept even when the renderer lacks a second material, so picture() tells what was
// asked for, not what is drawn.
void c_game_8_city_pan::f_picture(std::string_view path) {
    picture_ = std::string(path);
    auto* r = object().get_component<engine::MeshRenderer>();
    if (!r || r->materials.size() < 2) return;
    auto sprite = resources().load<engine::Sprite>(path);
    r->materials[1].texture = sprite ? sprite->image : nullptr;
}

void c_game_8_city_pan::f_show_level(int k, bool on) {
    if (k < 0 || k > 3) return;
    if (engine::Object* m = g_buildings[static_cast<std::size_t>(k)].get()) m->set_active(on);
}

// The events stay: bo_boom and in_boom are untouched, so the multiplier still applies for the next
// owner.
void c_game_8_city_pan::f_to_bank() {
    in_owner = -1;
    f_picture(kBankTexture);
    for (int k = 0; k < 4; ++k) {
        bo_building[static_cast<std::size_t>(k)] = false;
        f_show_level(k, false);
    }
}

}  // namespace games::city
