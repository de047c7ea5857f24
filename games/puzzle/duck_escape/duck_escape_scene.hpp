#pragma once

namespace engine {
class Catalog;
class Scene;
}  // namespace engine

namespace games::duck_escape {

/// Builds the scene "6".
void build_duck_escape_scene(engine::Scene& scene);

/// Registers the scene "6" with duck escape's resources and templates; call it after the
/// stand-ins so that it takes the stand-in's place.
void add_duck_escape(engine::Catalog& catalog);

}  // namespace games::duck_escape
