#pragma once
#include <glm/glm.hpp>

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace games::table_soccer {

class c_game_12_soccer;

/// The soccer pan's scale: the rods' local units are hundredths of the table's.
inline constexpr float kPanScale = 100;
/// The height of the rods' axes above the felt.
inline constexpr float kRodHeight = 34;
/// How far a handle's middle lies from the table's middle line along the rod at rest.
inline constexpr float kHandleReach = 154;

/// The colour of each side's figures, handles and texts.
inline constexpr glm::vec4 kSideColours[2] = {{0.25f, 0.5f, 1, 1}, {1, 0.38f, 0.25f, 1}};

/// "soccer_pan" at the origin, scaled kPanScale, with the six rods "stick<side>_0<n>" of n
/// figures each: kinematic bodies whose figures are child colliders tagged "0", each with a
/// handle that the controller's press and release are bound to.
engine::Object& build_soccer_pan(engine::Scene& s, c_game_12_soccer& ctl);

}  // namespace games::table_soccer
