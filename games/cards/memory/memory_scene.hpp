#pragma once

namespace engine {
class Catalog;
class Scene;
}  // namespace engine

namespace games::memory {

/// Builds the scene "19": the cards, the panels, the banner, the pair mark, the result, the
/// sound sources, the way back and the network layer.
void build_memory_scene(engine::Scene& s);

/// Registers memory cards' resources, its scene "19" and where its relay messages go.
void add_memory(engine::Catalog& catalog);

}  // namespace games::memory
