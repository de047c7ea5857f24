#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Catalog;
}

namespace games::life {

/// A square tile's edge, in world units (the die is 160 on a side).
inline constexpr float kTileSize = 360;
inline constexpr const char* kTileMesh = "mesh/14/tile";
/// Where the camera sees the whole board from; the intro flight ends there.
inline constexpr glm::vec3 kCameraStart{0, 3700, -2450};

/// A seat's colour: its piece, the band of its panel and the piece beside its money.
glm::vec4 seat_colour(int seat);

/// Registers the life game's meshes, pictures, materials, animations, templates and sounds.
void add_life_assets(engine::Catalog& c);

}  // namespace games::life
