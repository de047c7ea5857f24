#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace engine {

class Rigidbody;
struct Mesh;

/// The geometry a collider contributes, in its object's local units before scaling.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, ConvexHull, TriangleMesh };
    Kind kind = Kind::Box;
    glm::vec3 center{0};
    glm::vec3 half_extents{0.5f};      // box
    float radius = 0.5f;               // sphere, capsule
    float height = 2;                  // capsule, caps included
    int axis = 1;                      // capsule: 0 x, 1 y, 2 z
    std::vector<glm::vec3> points;     // convex hull, when given as points
    std::shared_ptr<const Mesh> mesh;  // convex hull of a mesh's positions otherwise

    bool operator==(const ColliderShape&) const = default;
};

/// Base of the collider components. A collider on an object with a rigid body, or below one,
/// is part of that body (children form a compound body); one without is static.
struct Collider : Component {
    /// Reports overlaps (trigger callbacks) instead of colliding.
    bool is_trigger = false;
    /// Combined with the other collider's by averaging.
    float friction = 0.6f;
    float bounciness = 0;

    /// The tag of the collider's object.
    const std::string& tag() const;
    bool compare_tag(std::string_view t) const;
    /// The rigid body this collider belongs to (on its object or an ancestor), or nullptr.
    Rigidbody* attached_rigidbody() const;
    /// The geometry in local units; the physics world applies the object's world scale.
    virtual ColliderShape shape() const = 0;

    void awake() override;
    void on_destroy() override;
};

/// Supplies the copy used when an object carrying a collider is cloned.
template <class Derived>
struct ColliderBehaviour : Collider {
    std::shared_ptr<Component> clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

/// A box centred on center with the given size along the local axes.
struct BoxCollider : ColliderBehaviour<BoxCollider> {
    glm::vec3 center{0};
    glm::vec3 size{1};
    ColliderShape shape() const override;
};

/// A sphere; its radius follows the largest axis of the world scale.
struct SphereCollider : ColliderBehaviour<SphereCollider> {
    glm::vec3 center{0};
    float radius = 0.5f;
    ColliderShape shape() const override;
};

/// A capsule along one local axis (0 x, 1 y, 2 z); height includes both caps.
struct CapsuleCollider : ColliderBehaviour<CapsuleCollider> {
    glm::vec3 center{0};
    float radius = 0.5f;
    float height = 2;
    int direction = 1;
    ColliderShape shape() const override;
};

/// The mesh of the object's MeshFilter (or an explicit point set) as its convex hull, or, when
/// not convex, as the triangles themselves; triangles only work without a rigid body (a
/// moving body always uses the hull).
struct MeshCollider : ColliderBehaviour<MeshCollider> {
    /// Points used instead of the MeshFilter's mesh when not empty (always a hull).
    std::vector<glm::vec3> points;
    bool convex = true;
    ColliderShape shape() const override;
};

}  // namespace engine
