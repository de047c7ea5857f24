#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Object;
class Rigidbody;
struct Collider;

/// One point where two colliders touch, in world space; the normal points toward the receiver.
struct ContactPoint {
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float separation = 0;
};

/// What a collision callback receives: the other collider and how the two met.
struct Collision {
    /// The other collider (never null while the callback runs).
    Collider* collider = nullptr;
    /// The other collider's rigid body, or nullptr for a static collider.
    Rigidbody* rigidbody = nullptr;
    /// The other's velocity minus the receiver's at the contact, taken before the contact was
    /// resolved.
    glm::vec3 relative_velocity{0};
    std::vector<ContactPoint> contacts;

    /// The other collider's object.
    Object& object() const;
    /// The other collider's tag.
    const std::string& tag() const;
};

}  // namespace engine
