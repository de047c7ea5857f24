#pragma once

namespace engine {
class Catalog;
class Scene;
}  // namespace engine

namespace games::dice_knight {

/// Builds the scene "18".
void build_knight_scene(engine::Scene& scene);

/// Registers the scene "18" with dice knight's resources; call it after the stand-ins so that
/// it takes the stand-in's place.
void add_dice_knight(engine::Catalog& catalog);

}  // namespace games::dice_knight
