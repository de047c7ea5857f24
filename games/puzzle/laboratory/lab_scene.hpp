#pragma once

namespace engine {
class Catalog;
class Scene;
}  // namespace engine

namespace games::laboratory {

/// Builds the scene "11".
void build_lab_scene(engine::Scene& scene);

/// Registers the scene "11" with its pictures; call it after the stand-ins so that it takes
/// the stand-in's place.
void add_laboratory(engine::Catalog& catalog);

}  // namespace games::laboratory
