#pragma once

namespace engine {
class Catalog;
class Scene;
}  // namespace engine

namespace games::quick_five {

/// Builds the scene "10".
void build_quick_five_scene(engine::Scene& scene);

/// Registers the scene "10" with quick five-in-a-row's resources; call it after the stand-ins
/// so that it takes the stand-in's place.
void add_quick_five(engine::Catalog& catalog);

}  // namespace games::quick_five
