#pragma once
#include <string_view>

#include <glm/glm.hpp>

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace shell {

/// How many of a scene's units make one unit of the shared effects ("p_flower", "p_star", ...),
/// which are drawn to read well where the screen is about ten units tall at a spawn scale of
/// one. Each game's scene sets it once, from the size of its board as its camera shows it; a
/// scene that sets nothing keeps 1. The game's own effects are drawn in its own units.
void set_effect_unit(engine::Scene& scene, float unit);
float effect_unit(const engine::Scene& scene);

/// Effect spawn: a copy of the template "particle/" + nm at pos, with the template's own
/// rotation and its local scale multiplied by scl; nullptr when there is no such template.
/// Removing it is left to the template's own components (c_autodestroy and the like).
engine::Object* spawn_effect(engine::Scene& scene, std::string_view nm, glm::vec3 pos, float scl);
/// Effect spawn with rotation: as above, with the copy's Euler angles set to rot (degrees)
/// before the scale is multiplied.
engine::Object* spawn_effect(engine::Scene& scene, std::string_view nm, glm::vec3 pos,
                             glm::vec3 rot, float scl);
/// Effect spawn at an object: the copy takes the position and rotation of obj, and its local
/// scale becomes (sc, sc, sc), times the scene's unit for a shared effect.
engine::Object* spawn_effect_at(engine::Scene& scene, std::string_view nm,
                                const engine::Object& obj, float sc);

}  // namespace shell
