#pragma once

namespace engine {
class Catalog;
}

namespace games::common {

/// Registers, once for every game, the props several games use: the die, the duck and the force
/// circle.
void add_common_props(engine::Catalog& catalog);

}  // namespace games::common
