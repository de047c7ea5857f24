#pragma once
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class ParticleSystem;
}

namespace shell {

/// Replays an effect that stays in the scene for a given time.
struct c_particleTime : engine::Behaviour<c_particleTime> {
    /// The particle system of its object.
    engine::Ref<engine::ParticleSystem> ps;

    void awake() override;
    /// Switches the object off and on (restarting the effect), waits t seconds of real time,
    /// then stops emitting; particles in flight finish. Start it as a routine of the caller:
    /// switching this object off ends the routines that its own components own.
    engine::Routine IE_particle(float t);
};

}  // namespace shell
