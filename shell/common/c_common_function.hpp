#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"
#include "shell/common/chance.hpp"

namespace shell {

/// The shared sound, effect, ray-pick, random, money-text and pop routines, as a component a
/// game puts on its "Canvas" and calls.
struct c_common_function : engine::Behaviour<c_common_function> {
    /// The next of the three audio sources "as0".."as2".
    int in_wave = 0;

    /// Plays the clip "wav/" + nm on the next of the three sources.
    void F_sound(std::string_view nm);
    /// Plays the clip on the next of the three sources; a null clip plays nothing.
    void F_sound(std::shared_ptr<const engine::AudioClip> ac);
    /// Plays one of the clips, drawn at random; nothing (and no draw) for an empty list.
    void F_sound(const std::vector<std::shared_ptr<const engine::AudioClip>>& acs);
    /// The effect "particle/" + nm at pos, its scale multiplied by scl; nullptr without it.
    engine::Object* F_particle(std::string_view nm, glm::vec3 pos, float scl);
    /// The object under a screen point seen by the main camera, or nullptr.
    engine::Object* f_raycast(glm::vec2 v);
    /// A permutation of 0..n-1 drawn from the device's random.
    std::vector<int> f_random_no_overlap(int n);
    /// Shuffles the list in place with the device's random and returns it.
    template <class T>
    std::vector<T>& f_randomsort(std::vector<T>& l) {
        return shell::f_randomsort(random(), l);
    }
    /// Money with thousands separators.
    static std::string f_money_string(long long m) { return shell::f_money_string(m); }
    /// Starts the main camera's field-of-view kick as a routine of this component.
    void F_camshake(float power, int term);
    /// The item pop of an interface element; start it with start_routine.
    engine::Routine IE_effect_ui(engine::Object& tm);
};

}  // namespace shell
