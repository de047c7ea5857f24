#pragma once

namespace engine {
class Catalog;
class Scene;
}  // namespace engine

namespace games::roulette {

/// Builds scene "0": the camera with the controller, the light, the drum with its 24 holes,
/// the pirate, the info line, OK, the sound sources, the way back and the network layer.
void build_roulette_scene(engine::Scene& s);

/// Registers the scene "0", its resources and its relay receiver on the main camera.
void add_roulette(engine::Catalog& catalog);

}  // namespace games::roulette
