#pragma once
#include <glm/glm.hpp>

namespace engine {
class Catalog;
class Object;
class Scene;
}  // namespace engine

namespace games::common {

/// The force circle of a throw being aimed: a canvas picture tagged "monster" that grows while
/// it exists (its animator, "animation/8/im_circle", takes its scale from 0.4 to 2 in a second
/// and holds it there). The throw's power is its x scale when the finger lifts.
inline constexpr const char* kForceCircleTemplate = "prefab/8/im_circle";
inline constexpr const char* kForceCircleController = "animation/8/im_circle";
inline constexpr const char* kForceCircleTag = "monster";

/// Registers the circle's template and its growth controller.
void add_force_circle(engine::Catalog& catalog);

/// A new circle under the scene's "Canvas", centred on the screen point (pixels, origin at
/// the bottom left); nullptr without a canvas or the template.
engine::Object* show_force_circle(engine::Scene& scene, glm::vec2 screen_point);
/// The circle's power: its x scale, or the fallback when there is no circle.
float force_circle_power(const engine::Object* circle, float fallback);

}  // namespace games::common
