/*
 * Drops fallen blocks from the scene through a per-frame height test.
 */
#include "games/puzzle/duck_block/c_game_1_block_each.hpp"

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"

namespace games::duck_block {

void c_game_1_block_each::update() {
    // Tests the cube's centre: a bottom-layer block rests at 10, so it stays.
    if (transform().position().y < 0) scene().destroy(object());
}

}  // namespace games::duck_block
