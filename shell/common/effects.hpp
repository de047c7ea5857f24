#pragma once
#include <string_view>

#include <glm/glm.hpp>

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace shell {

/// Effect spawn: a copy of the template "particle/" + nm at pos, with the template's own
/// rotation and its local scale multiplied by scl; nullptr when there is no such template.
/// Removing it is left to the template's own components (c_autodestroy and the like).
engine::Object* spawn_effect(engine::Scene& scene, std::string_view nm, glm::vec3 pos, float scl);
/// Effect spawn with rotation: as above, with the copy's Euler angles set to rot (degrees)
/// before the scale is multiplied.
engine::Object* spawn_effect(engine::Scene& scene, std::string_view nm, glm::vec3 pos,
                             glm::vec3 rot, float scl);
/// Effect spawn at an object: the copy takes the position and rotation of obj, and its local
/// scale becomes (sc, sc, sc).
engine::Object* spawn_effect_at(engine::Scene& scene, std::string_view nm,
                                const engine::Object& obj, float sc);

}  // namespace shell
