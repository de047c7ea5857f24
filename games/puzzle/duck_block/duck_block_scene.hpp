#pragma once

namespace engine {
class Catalog;
class Scene;
}  // namespace engine

namespace games::duck_block {

/// Builds the scene "1" into s.
void build_duck_block_scene(engine::Scene& s);
/// Registers the scene "1" in place of its stand-in.
void add_duck_block(engine::Catalog& catalog);

}  // namespace games::duck_block
