#pragma once

namespace engine {
class Catalog;
class Scene;
}  // namespace engine

namespace games::bomb {

/// Builds scene "7": the camera and sound sources, the two pad layouts, the hint panel, the
/// explosion points, the way back and the network layer.
void build_bomb_scene(engine::Scene& s);

/// Registers the scene "7", its resources and its relay receiver on "Canvas".
void add_bomb(engine::Catalog& catalog);

}  // namespace games::bomb
