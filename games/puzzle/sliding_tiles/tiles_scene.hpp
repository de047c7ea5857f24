#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class Catalog;
class Object;
class Scene;
}  // namespace engine

namespace games::sliding_tiles {

/// What a game's panels hold: the builder lays out both panel groups from it.
struct TileLayout {
    /// Tiles on a panel.
    int tiles = 24;
    /// The cell (a, b) tile j stands on at the start.
    std::function<glm::ivec2(int j)> home;
    /// The mesh path of tile j.
    std::function<std::string(int j)> tile_mesh;
    /// The material path tile j shows at the start.
    std::string tile_material;
    /// Box colliders on the tiles (a game may add them at its set-up instead).
    bool tile_colliders = true;
    /// The nine rulers P + "r_" + 00..08 on the centre 3 x 3 cells, with their frame.
    bool rulers = false;
    /// Cells outside the playing area: tagged "0" and dimmed.
    std::function<bool(glm::ivec2 cell)> outside = [](glm::ivec2) { return false; };
};

/// Where the panels stand, in world units on the x-z plane.
glm::vec3 panel_centre(const std::string& panel);

/// The world position of cell (a, b) of a panel standing at the origin.
glm::vec3 cell_local(glm::ivec2 cell);

/// The camera looking down (x right, z up, one world unit a pixel at 1280 x 720) with the
/// controller's three sound sources "as0".."as2" below it, and the light.
engine::Object& build_camera(engine::Scene& s);

/// The panel groups "g_2" ("20", "21") and "g_4" ("40".."43") under a root of the given name,
/// each panel with its cells, tiles, rulers and win effect; the lines "im_ver0" and "im_ver1"
/// between the quadrants; and the intro "g_exs" with its timeline and the labels "ex_2_0",
/// "ex_2_1", "ex_4_0".."ex_4_3" ("1P".."4P"). Returns the root.
engine::Object& build_panels(engine::Scene& s, const std::string& root, const TileLayout& layout);

/// Registers what both games' scenes draw: the panel, cell and tile meshes and the intro.
void add_sliding_tiles_assets(engine::Catalog& catalog);

/// The tile mesh both games' plain tiles use.
inline constexpr const char* kTileMesh = "mesh/tiles/tile";

}  // namespace games::sliding_tiles
