#pragma once
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Catalog;
}

namespace shell {

/// The marks of a right and a wrong answer.
inline constexpr const char* kMarkO = "texture/ui/o";
inline constexpr const char* kMarkX = "texture/ui/x";
/// A fully clear picture (an empty slot).
inline constexpr const char* kEmptySprite = "texture/ui/alpha";

/// The shared effects, under "particle/": drawn in each scene's unit (effects.hpp).
inline constexpr std::string_view kSharedEffects[] = {
    "p_heart", "p_flower", "p_skel", "p_rect", "p_star", "p_particle", "p_particle2"};

/// How a burst effect looks: colour, particle size and speed (units), and a pull downward (a
/// negative one lifts, as smoke).
struct BurstLook {
    glm::vec4 color;
    float size;
    float speed;
    float gravity = 0;
    float cone = 60;
    /// The particles shrink to nothing as they age (sparkles) instead of keeping their size.
    bool shrink = false;
    /// The template's own rotation (Euler degrees): the cone opens along its forward axis.
    glm::vec3 turn{0};
    /// How many particles and how long each lives (seconds, random between the two).
    int count = 24;
    glm::vec2 lifetime{0.25f, 0.35f};
};

/// Registers a short burst under the path (a template): particles thrown at once, which
/// c_autodestroy removes two seconds later.
void add_burst_effect(engine::Catalog& catalog, const std::string& path, const BurstLook& look);

/// Registers, once for every game, what several games load: the item pop's animator controller
/// "animation/itemlife" (a swell to 1.6 times its size while fading out, half a second), the
/// effects under "particle/" (p_heart, p_flower, p_skel, p_rect, p_star, p_particle,
/// p_particle2), the shared sounds under "wav/" (common_sounds.hpp, and the hearts' "heart")
/// and the pictures above.
void register_common_resources(engine::Catalog& catalog);

}  // namespace shell
