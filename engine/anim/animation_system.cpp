#include "engine/anim/animation_system.hpp"

#include "engine/anim/animation.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/core/device.hpp"

namespace engine {

namespace {
template <class T>
void advance_all(Scene& scene, float dt) {
    // An earlier one may switch a later one off or destroy it (an event deactivating or
    // destroying an object): it is skipped.
    scene.for_each_in_play<T>([&](T& c) { scene.guard(c, "advance", [&] { c.advance(dt); }); });
}
}  // namespace

void AnimationSystem::late(Scene& scene) {
    float dt = scene.device().time().delta_time();
    advance_all<Animator>(scene, dt);
    advance_all<Animation>(scene, dt);
    advance_all<TimelinePlayer>(scene, dt);
    advance_all<ParticleSystem>(scene, dt);
}

void register_controller(Catalog& catalog, std::string path, AnimatorController controller) {
    catalog.add_resource<AnimatorController>(std::move(path), std::move(controller));
}

}  // namespace engine
