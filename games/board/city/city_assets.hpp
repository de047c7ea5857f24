#pragma once

namespace engine {
class Catalog;
}

namespace games::city {

/// Registers city trading's own meshes, pictures, materials, sounds, effect, animation and
/// templates (the squares, the piece and the banknote); the die and the force circle are the
/// shared ones.
void add_city_assets(engine::Catalog& catalog);

}  // namespace games::city
