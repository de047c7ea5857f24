/*
 * Hands one catalog to the die, duck and force circle in turn, each registering its own resources.
 */
#include "games/common/props.hpp"

#include "games/common/die.hpp"
#include "games/common/duck.hpp"
#include "games/common/force_circle.hpp"

namespace games::common {

void add_common_props(engine::Catalog& catalog) {
    add_die(catalog);
    add_duck(catalog);
    add_force_circle(catalog);
}

}  // namespace games::common
