/*
 * Forwards scene-level physics calls to the PhysicsWorld held as an extension of each scene, so no
 * state lives here. Screen queries narrow step by step: pick finds a camera, raycast_from_screen
 * makes a ray, and raycast runs it.
 */
#include "engine/physics/physics.hpp"

#include "engine/core/device.hpp"

namespace engine {

std::optional<RaycastHit> Physics::raycast(Scene& scene, const Ray& ray, float max_distance,
                                           unsigned layer_mask, bool hit_triggers) {
    auto& world = scene.extension<PhysicsWorld>();
    // Must precede the query: the ray tests Bullet's mirrored objects, which could otherwise lag
    // behind transforms moved since the last step.
    world.sync(scene);
    return world.raycast(ray, max_distance, layer_mask, hit_triggers);
}

std::optional<RaycastHit> Physics::raycast_from_screen(const Camera& camera, glm::vec2 point,
                                                       float max_distance, unsigned layer_mask) {
    Ray ray = camera.screen_point_to_ray(point, camera.device().screen_size());
    // The hit_triggers argument stays at its default here.
    return raycast(camera.scene(), ray, max_distance, layer_mask);
}

// Null means either no main camera or no hit.
Object* Physics::pick(Scene& scene, glm::vec2 point) {
    Camera* cam = Camera::main(scene);
    if (!cam) return nullptr;
    auto hit = raycast_from_screen(*cam, point);
    return hit ? hit->object : nullptr;
}

glm::vec3 Physics::gravity(Scene& scene) {
    return scene.extension<PhysicsWorld>().gravity();
}
void Physics::set_gravity(Scene& scene, glm::vec3 g) {
    scene.extension<PhysicsWorld>().set_gravity(g);
}

int Physics::solver_iterations(Scene& scene) {
    return scene.extension<PhysicsWorld>().solver_iterations();
}
void Physics::set_solver_iterations(Scene& scene, int n) {
    scene.extension<PhysicsWorld>().set_solver_iterations(n);
}

void PhysicsSystem::physics(Scene& scene) {
    // Frame time is passed unsplit; drag is converted for the fixed PhysicsWorld::kStep.
    scene.extension<PhysicsWorld>().advance(scene, scene.device().time().delta_time());
}

}  // namespace engine
