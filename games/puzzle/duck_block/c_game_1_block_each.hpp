#pragma once
#include "engine/core/component.hpp"

namespace games::duck_block {

/// Marks a block of the tower: with a rigid body beside it, the object is a block the players
/// may touch. A block that has fallen below the pedestal's top (world y 0) is gone at once.
struct c_game_1_block_each : engine::Behaviour<c_game_1_block_each> {
    void update() override;
};

}  // namespace games::duck_block
