/*
 * Runs an effect object's two countdowns one after the other, ending the emission first and
 * removing the object later.
 */
#include "shell/common/c_autodestroy.hpp"

#include "engine/anim/particle_system.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"

namespace shell {

void c_autodestroy::update() {
    // A frame of 1/30 s counts as 2, so 20 lasts a third of a second at any frame rate.
    const float frames = 60 * time().delta_time();
    if (in_n >= 0) {
        in_n -= frames;
        if (in_n < 0) stop_or_destroy();
    }
    // The second countdown starts in the frame the first one ends.
    if (in_n < 0 && in_n2 >= 0) {
        in_n2 -= frames;
        if (in_n2 < 0) scene().destroy(object());
    }
}

void c_autodestroy::stop_or_destroy() {
    if (auto* ps = object().get_component<engine::ParticleSystem>())
        ps->stop();
    else
        scene().destroy(object());
}

}  // namespace shell
