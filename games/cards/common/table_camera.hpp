#pragma once
#include <glm/glm.hpp>

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace games::cards {

/// The main camera looking straight down from `position` on a card table, with the game's
/// texts (`c_text`), its three sound sources "as0".."as2" and the light over the table. The
/// game adds its controller to the object returned.
engine::Object& f_make_table_camera(engine::Scene& s, glm::vec3 position, glm::vec4 background,
                                    float ambient);

}  // namespace games::cards
