/*
 * Gives a game one component through which to reach the shared helpers. The methods add the
 * component's own scene, random source and sound counter, then pass the work on; the sound
 * overloads by name and by list both end in the one that takes a clip.
 */
#include "shell/common/c_common_function.hpp"

#include "engine/core/scene.hpp"
#include "engine/physics/physics.hpp"
#include "shell/common/c_game_cam.hpp"
#include "shell/common/effects.hpp"
#include "shell/common/sound.hpp"
#include "shell/common/ui_effects.hpp"

namespace shell {

void c_common_function::F_sound(std::string_view nm) {
    F_sound(wav(*this, nm));
}

void c_common_function::F_sound(std::shared_ptr<const engine::AudioClip> ac) {
    play_three_source(scene(), in_wave, std::move(ac));
}

void c_common_function::F_sound(const std::vector<std::shared_ptr<const engine::AudioClip>>& acs) {
    if (acs.empty()) return;
    // The upper bound is exclusive, so the draw is a valid index.
    F_sound(acs[static_cast<std::size_t>(random().range(0, static_cast<int>(acs.size())))]);
}

engine::Object* c_common_function::F_particle(std::string_view nm, glm::vec3 pos, float scl) {
    return spawn_effect(scene(), nm, pos, scl);
}

engine::Object* c_common_function::f_raycast(glm::vec2 v) {
    return engine::Physics::pick(scene(), v);
}

std::vector<int> c_common_function::f_random_no_overlap(int n) {
    // This member hides the free function of the same name, so the call needs the shell::
    // qualifier.
    return shell::f_random_no_overlap(random(), n);
}

void c_common_function::F_camshake(float power, int term) {
    shell::F_camshake(*this, power, term);
}

engine::Routine c_common_function::IE_effect_ui(engine::Object& tm) {
    return shell::IE_effect_ui(tm);
}

}  // namespace shell
