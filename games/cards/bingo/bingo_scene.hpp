#pragma once

namespace engine {
class Catalog;
class Scene;
}  // namespace engine

namespace games::bingo {

/// Builds the scene "5".
void build_bingo_scene(engine::Scene& scene);

/// Registers the scene "5" with bingo's resources; call it after the stand-ins so that it
/// takes the stand-in's place.
void add_bingo(engine::Catalog& catalog);

}  // namespace games::bingo
