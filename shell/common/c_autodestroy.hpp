#pragma once
#include "engine/core/component.hpp"

namespace shell {

/// Removes an effect or pop object after two countdowns in frames of a 60-per-second clock,
/// run on scaled time: when the first runs out the object's particle system stops (or, without
/// one, the object goes), when the second runs out too the object is destroyed.
struct c_autodestroy : engine::Behaviour<c_autodestroy> {
    /// Frames until the effect stops emitting; set it on a fresh copy for another duration.
    float in_n = 20;
    /// Frames from then until the object is destroyed.
    float in_n2 = 20;

    void update() override;

  private:
    void stop_or_destroy();
};

}  // namespace shell
