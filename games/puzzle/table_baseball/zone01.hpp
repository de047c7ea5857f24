#pragma once
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace games::table_baseball {

class play2_play;

/// A trigger pocket of the field: the live ball entering it is judged by the pocket's own
/// name ("strike", "ball", "foul", "out", "1run", "2run", "3run", "homerun"), then the next
/// pitch is made ready.
struct zone01 : engine::Behaviour<zone01> {
    /// The controller on the main camera, found at start.
    engine::Ref<play2_play> c_play;

    void start() override;
    void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace games::table_baseball
