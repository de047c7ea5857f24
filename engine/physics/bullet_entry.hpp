#pragma once
// Internal to engine/physics: the Bullet side of the scene's bodies. Never included by game code.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/collider.hpp"

namespace engine {
class Rigidbody;
}

namespace engine::detail {

inline btVector3 to_bt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion to_bt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 to_glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat to_glm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

/// One collider's place in a body, as last built; a change of any field rebuilds the shape.
struct ChildKey {
    const Collider* collider = nullptr;
    ColliderShape shape;
    glm::vec3 scale{1};
    glm::vec3 position{0};  // in the body's frame (world units, body rotation removed)
    glm::quat rotation{1, 0, 0, 0};
    float friction = 0, bounciness = 0;
    /// The sum of the transform versions between the collider and the body: the pose above
    /// is recomputed only when it changes.
    std::uint64_t chain_version = 0;
    bool operator==(const ChildKey&) const = default;
};

/// The rigid-body settings last handed to Bullet.
struct BodySettings {
    float mass = 1, drag = 0, angular_drag = 0;
    bool gravity = true, kinematic = false;
    std::uint8_t constraints = 0;
    bool operator==(const BodySettings&) const = default;
};

/// A Bullet collision object mirrored from the scene: a rigid body with its colliders, a static
/// collider or a trigger.
struct BodyEntry {
    enum class Kind { Body, Static, Trigger };
    Kind kind = Kind::Static;
    const void* owner = nullptr;       // the rigid body or collider it mirrors
    Rigidbody* rigidbody = nullptr;    // for Kind::Body
    std::vector<Collider*> colliders;  // by compound child index
    std::vector<ChildKey> keys;
    // Declared so that each goes before what it uses: object, shapes, triangle data.
    std::vector<std::unique_ptr<btTriangleMesh>> triangles;  // data of triangle-mesh children
    std::unique_ptr<btCompoundShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> child_shapes;
    std::unique_ptr<btCollisionObject> object;
    BodySettings settings;
    bool in_world = false;
    /// The centre of mass in the object's frame (world units, object rotation removed).
    glm::vec3 center_of_mass{0};
    /// The object's world pose when last read or written; a difference means it was moved.
    glm::vec3 seen_position{0};
    glm::quat seen_rotation{1, 0, 0, 0};
    /// Velocities before the current step, for the relative velocity of contacts.
    glm::vec3 pre_velocity{0}, pre_angular{0}, pre_center{0};
    std::uint64_t generation = 0;

    btRigidBody* body() const { return btRigidBody::upcast(object.get()); }
    /// The velocity of the body at a world point before the current step.
    glm::vec3 pre_velocity_at(glm::vec3 p) const {
        return pre_velocity + glm::cross(pre_angular, p - pre_center);
    }
    Collider* collider_at(int child) const {
        if (colliders.empty()) return nullptr;
        return child >= 0 && static_cast<std::size_t>(child) < colliders.size() ? colliders[child]
                                                                                : colliders[0];
    }
};

}  // namespace engine::detail
