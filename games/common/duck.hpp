#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Catalog;
class Object;
class Scene;
}  // namespace engine

namespace games::common {

/// The duck the tower and ice games balance: "g_duck", one dynamic body whose children "body",
/// "head" and "beak" are its colliders (a flat-bellied box under a round body, a ball of a
/// head, the beak pointing along its forward axis), with two eyes that only show.
inline constexpr const char* kDuckTemplate = "prefab/common/g_duck";
inline constexpr const char* kDuckName = "g_duck";
/// At scale one the duck stands one unit tall, its own position at the middle of its body this
/// far above its feet: a duck sitting on a floor at height 0 stays above 0 and reads as fallen
/// only when it drops over an edge.
inline constexpr float kDuckBodyHeight = 0.28f;

/// Registers the duck's template with its mesh and materials.
void add_duck(engine::Catalog& catalog);

/// A duck height world units tall standing with its feet at the position, its beak along the
/// rotation's forward axis; nullptr without the template. Its colliders follow the scale.
engine::Object* make_duck(engine::Scene& scene, glm::vec3 feet, float height,
                          glm::quat rotation = glm::quat(1, 0, 0, 0));

}  // namespace games::common
