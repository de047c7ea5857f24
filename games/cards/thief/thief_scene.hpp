#pragma once

namespace engine {
class Catalog;
class Scene;
}  // namespace engine

namespace games::thief {

/// Builds the scene "4".
void build_thief_scene(engine::Scene& scene);

/// Registers the scene "4" with catch the thief's resources; call it after the stand-ins so
/// that it takes the stand-in's place.
void add_thief(engine::Catalog& catalog);

}  // namespace games::thief
