#pragma once

namespace engine {
class Catalog;
class Scene;
}  // namespace engine

namespace games::yut {

/// Builds the scene "9".
void build_yut_scene(engine::Scene& scene);

/// Registers the scene "9" with yut's resources and templates; call it after the stand-ins so
/// that it takes the stand-in's place.
void add_yut(engine::Catalog& catalog);

}  // namespace games::yut
