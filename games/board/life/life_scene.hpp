#pragma once

namespace engine {
class Catalog;
class Scene;
}  // namespace engine

namespace games::life {

/// Builds the scene "14".
void build_life_scene(engine::Scene& scene);

/// Registers the scene "14" with the life game's resources; call it after the stand-ins so
/// that it takes the stand-in's place.
void add_life(engine::Catalog& catalog);

}  // namespace games::life
