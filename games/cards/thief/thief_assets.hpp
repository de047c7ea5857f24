#pragma once

namespace engine {
class Catalog;
}

namespace games::thief {

/// Where the tables, the die and the end's effect stand.
inline constexpr float kTableX = -1000;

/// Registers the game's own resources: the two table templates with their slots, the card,
/// the thief's frame, the 20 card pictures and the meshes of the die and the arrow.
void add_thief_assets(engine::Catalog& catalog);

}  // namespace games::thief
