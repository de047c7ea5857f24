#pragma once

namespace engine {
class Catalog;
}

namespace shell {

/// The marks of a right and a wrong answer.
inline constexpr const char* kMarkO = "texture/ui/o";
inline constexpr const char* kMarkX = "texture/ui/x";
/// A fully clear picture (an empty slot).
inline constexpr const char* kEmptySprite = "texture/ui/alpha";

/// Registers, once for every game, what several games load: the item pop's animator controller
/// "animation/itemlife" (a swell to 1.6 times its size while fading out, half a second), the
/// effects under "particle/" (p_heart, p_flower, p_skel, p_rect, p_star, p_particle,
/// p_particle2), the shared sounds under "wav/" (common_sounds.hpp, and the hearts' "heart")
/// and the pictures above.
void register_common_resources(engine::Catalog& catalog);

}  // namespace shell
