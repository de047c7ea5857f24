#pragma once

namespace engine {
class Catalog;
class Scene;
}  // namespace engine

namespace games::city {

/// Builds the scene "8".
void build_city_scene(engine::Scene& scene);

/// Registers the scene "8" with city trading's resources and templates; call it after the
/// stand-ins so that it takes the stand-in's place.
void add_city(engine::Catalog& catalog);

}  // namespace games::city
