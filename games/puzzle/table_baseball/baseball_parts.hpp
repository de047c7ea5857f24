#pragma once
// What the builders of table baseball's scene share: the field's measures and a coloured part.
#include <glm/glm.hpp>

namespace engine {
class Object;
}

namespace games::table_baseball {

/// The field: fair and foul ground x -38..38, z -64..64, the batter toward -z.
inline constexpr float kFieldHalfWidth = 38, kFieldHalfLength = 64;
inline constexpr float kBallRadius = 1.6f;
/// The plate, and where a right-handed batter's rig turns (a left-handed one stands mirrored).
inline constexpr glm::vec3 kPlate{0, 0, -56};
inline constexpr glm::vec3 kBatterAt{-6.5f, 0, -56};

/// A child of parent, at a place in the parent's units, with a mesh ("mesh/box", "mesh/sphere"...)
/// in a colour.
engine::Object& add_part(engine::Object& parent, const char* name, const char* mesh, glm::vec3 at,
                         glm::vec3 size, glm::vec4 colour);

}  // namespace games::table_baseball
