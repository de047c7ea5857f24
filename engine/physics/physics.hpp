#pragma once
#include <limits>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/camera.hpp"
#include "engine/core/system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

/// Queries on a scene's physics world.
struct Physics {
    /// Every layer but 2 ("ignore ray cast").
    static constexpr unsigned kDefaultLayers = ~(1u << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// The first collider along the ray within max_distance whose object's layer is in the
    /// mask; triggers count unless hit_triggers is false.
    static std::optional<RaycastHit> raycast(Scene& scene, const Ray& ray,
                                             float max_distance = kInfinity,
                                             unsigned layer_mask = kDefaultLayers,
                                             bool hit_triggers = true);
    /// The same for the ray from a camera through a screen point (pixels, origin bottom left).
    static std::optional<RaycastHit> raycast_from_screen(const Camera& camera, glm::vec2 point,
                                                         float max_distance = kInfinity,
                                                         unsigned layer_mask = kDefaultLayers);
    /// The object under a screen point seen by the scene's main camera, or nullptr.
    static Object* pick(Scene& scene, glm::vec2 point);
    static glm::vec3 gravity(Scene& scene);
    static void set_gravity(Scene& scene, glm::vec3 g);
    /// The scene's constraint solver passes per physics step (10 unless the scene sets it): a
    /// tall stack under strong gravity needs more to stand. A count below one is ignored.
    static int solver_iterations(Scene& scene);
    static void set_solver_iterations(Scene& scene, int n);
};

/// Steps the loaded scene's physics world in the physics hook of the frame, at
/// PhysicsWorld::kStepRate steps per second of scaled time.
class PhysicsSystem : public System {
  public:
    void physics(Scene& scene) override;
};

}  // namespace engine
