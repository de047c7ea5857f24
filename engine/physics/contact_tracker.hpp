#pragma once
// Internal to engine/physics: which colliders touch, and the callbacks when that changes.
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/collision.hpp"

namespace engine {
class Scene;
struct Collider;
}  // namespace engine

namespace engine::detail {

class ContactTracker {
  public:
    /// Reads the touching pairs after a step and raises enter and exit callbacks.
    void update(btCollisionDispatcher& dispatcher, Scene& scene);
    /// Drops a collider that is going away; it gets no more callbacks.
    void forget(const Collider& c);

  private:
    struct Touch {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        glm::vec3 velocity_a{0}, velocity_b{0};  // at the first contact point, before the step
        std::vector<ContactPoint> points;        // normals point toward a
    };
    std::vector<Touch> gather(btCollisionDispatcher& dispatcher) const;
    void raise(const Touch& t, bool enter, Scene& scene) const;

    std::vector<Touch> current_;
};

}  // namespace engine::detail
