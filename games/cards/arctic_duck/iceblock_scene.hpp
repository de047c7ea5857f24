#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Catalog;
class Scene;
}  // namespace engine

namespace games::arctic_duck {

/// The floor's blocks: 37 in three rings round the middle one, "bx0" the middle, each at its
/// hex coordinates (x across, y along in half steps).
std::vector<glm::ivec2> floor_coordinates();

/// Builds scene "2": the camera on its tilted pivot with the controller and the zoom bar, the
/// floor "ice" of hexagonal blocks on the sea, the duck on the middle block, the power and
/// time bars with their labels, the message, the sound sources, the way back and the network
/// layer.
void build_arctic_duck_scene(engine::Scene& s);

/// Registers the scene "2", its bars' animations and its relay receiver on the main camera.
void add_arctic_duck(engine::Catalog& catalog);

}  // namespace games::arctic_duck
