#pragma once
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace games::table_soccer {

class c_game_12_soccer;

/// On the ball: a figure (a collider tagged "0") it meets sends it off faster than it came.
class c_game_12_soccer_ball : public engine::Behaviour<c_game_12_soccer_ball> {
  public:
    /// How much of the reflected relative velocity the ball takes as a velocity change.
    float force = 1.15f;
    /// The controller on "Canvas".
    engine::Ref<c_game_12_soccer> c_12;

    void start() override;
    void on_collision_enter(const engine::Collision& c) override;
};

}  // namespace games::table_soccer
