/*
 * Ties a panel to its scene objects by names built from the panel's own name, then works out from
 * world positions which tile stands where. No table of occupied cells is kept: each lookup
 * compares transforms afresh, so a tile counts where it stands at that moment, even in mid-slide.
 * F_set has to run first, since the hole search and the tile test read the handles it fills. Empty
 * handles are skipped in the lookups.
 */
#include "games/puzzle/sliding_tiles/tile_panel.hpp"

#include <cmath>

#include "engine/core/device.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace games::sliding_tiles {

namespace {

// Height is ignored. With cells 60 apart and n at 20, a point matches one cell at most: 19 off
// matches, exactly 20 does not.
bool within(glm::vec3 a, glm::vec3 b, float n) {
    return std::abs(a.x - b.x) < n && std::abs(a.z - b.z) < n;
}

engine::Ref<engine::Object> child(engine::Object& pan, const std::string& name) {
    return engine::Ref<engine::Object>(pan.find_child(name));
}

}  // namespace

std::string panel_material_path(const std::string& panel) {
    const char* colour = panel == "21"   ? "orange"
                         : panel == "41" ? "brown"
                         : panel == "42" ? "green"
                         : panel == "43" ? "yellow"
                                         : "blue";
    return std::string("mesh/Materials/m_color_") + colour;
}

std::string F_change_number_to_string(int n) {
    return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

engine::Object* F_find_cubix_vector3(const std::vector<engine::Ref<engine::Object>>& cubix,
                                     glm::vec3 vo, float n) {
    for (const auto& t : cubix)
        if (engine::Object* o = t.get(); o && within(o->transform().position(), vo, n)) return o;
    return nullptr;
}

engine::Object* F_find_cubix(const std::vector<engine::Ref<engine::Object>>& cubix,
                             const engine::Object& o, float n) {
    return F_find_cubix_vector3(cubix, o.transform().position(), n);
}

engine::Object* F_find_pos(const Cells& pos, const engine::Object& o, float n) {
    const glm::vec3 at = o.transform().position();
    for (const auto& column : pos)
        for (const auto& cell : column)
            if (engine::Object* c = cell.get(); c && within(c->transform().position(), at, n))
                return c;
    return nullptr;
}

void tile_panel::F_set(engine::Object& pan, int tiles) {
    const std::string& p = pan.name();
    t_pan = &pan;
    in_player = p.size() > 1 ? p[1] - '0' : -1;
    g_effect = child(pan, p + "_effect");
    if (g_effect) g_effect->set_active(false);
    if (auto* r = pan.get_component<engine::MeshRenderer>()) {
        // The material goes in before the shade, which multiplies the colour of the material then
        // in place.
        r->set_material(pan.device().resources().load<engine::Material>(panel_material_path(p)));
        // A darker shade of the seat's colour: tiles of that colour stand out on it.
        r->material().color *= kPanelShade;
    }
    // Clearing first keeps index j equal to the number in the tile's name when set-up runs again:
    // on panel "41", index 7 is "41c_07".
    t_cubixes.clear();
    for (int j = 0; j < tiles; ++j)
        t_cubixes.push_back(child(pan, p + "c_" + F_change_number_to_string(j)));
    for (int a = 0; a < kSide; ++a)
        for (int b = 0; b < kSide; ++b)
            t_pos[a][b] = child(pan, p + "a_" + std::to_string(a) + std::to_string(b));
}

engine::Object* tile_panel::F_find_hole(HoleRule rule, float n) const {
    engine::Object* hole = nullptr;
    for (const auto& column : t_pos)
        for (const auto& cell : column) {
            engine::Object* c = cell.get();
            if (!c || F_find_cubix(t_cubixes, *c, n)) continue;
            if (rule == HoleRule::LastFree) {
                // No return here, so a later free cell replaces an earlier one: with [0][4] and
                // [3][1] free, [3][1] wins.
                hole = c;
            } else if (c->tag() != "0") {
                return c;
            }
        }
    // Under FirstFreeInPlay this is still nullptr, also when the only free cells are tagged "0".
    return hole;
}

// Compares identity, not position, so a cell under a tile does not count.
bool tile_panel::holds_tile(const engine::Object& o) const {
    for (const auto& t : t_cubixes)
        if (t.get() == &o) return true;
    return false;
}

}  // namespace games::sliding_tiles
