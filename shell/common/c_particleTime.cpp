#include "shell/common/c_particleTime.hpp"

#include "engine/anim/particle_system.hpp"
#include "engine/core/object.hpp"

namespace shell {

void c_particleTime::awake() {
    ps = object().get_component<engine::ParticleSystem>();
}

engine::Routine c_particleTime::IE_particle(float t) {
    // The routine runs on the caller, so the effect may be gone when the wait ends.
    engine::Ref<c_particleTime> self(this);
    if (!ps) ps = object().get_component<engine::ParticleSystem>();
    object().set_active(false);
    object().set_active(true);
    co_await engine::wait_real_seconds(t);
    if (c_particleTime* me = self.get())
        if (engine::ParticleSystem* p = me->ps.get()) p->stop();
}

}  // namespace shell
