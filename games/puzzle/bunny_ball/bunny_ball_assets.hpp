#pragma once

#include <glm/vec4.hpp>

namespace engine {
class Catalog;
}

namespace games::bunny_ball {

/// The stunned rabbit's shake (a looping squash whose speed the taps raise).
inline constexpr const char* kStunController = "animation/15/rabbit_stun";
/// A message that stays a moment and fades away.
inline constexpr const char* kInfoFadeController = "animation/15/info_fade";
/// The pictures of the buttons and of the tap hint over a stunned rabbit.
inline constexpr const char* kArrowSprite = "texture/15/arrow";
inline constexpr const char* kFireSprite = "texture/15/fire";
inline constexpr const char* kTouchSprite = "texture/15/touch";

/// The colours a ball takes in the half z > 0 (player 2's) and in the half z < 0 (player 1's).
inline constexpr glm::vec4 kFarColour{0.663f, 0.396f, 0, 1};
inline constexpr glm::vec4 kNearColour{0.039f, 0.173f, 0.671f, 1};

/// Registers bunny ball's effects "p_hit" and "p_sweat_loop", its controllers and pictures.
void add_bunny_ball_assets(engine::Catalog& catalog);

}  // namespace games::bunny_ball
