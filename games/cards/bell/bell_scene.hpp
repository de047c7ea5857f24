#pragma once

namespace engine {
class Catalog;
class Scene;
}  // namespace engine

namespace games::bell {

/// Builds the scene "3".
void build_bell_scene(engine::Scene& scene);

/// Registers the scene "3" with dice bell's resources; call it after the stand-ins so that it
/// takes the stand-in's place.
void add_bell(engine::Catalog& catalog);

}  // namespace games::bell
