/*
 * Connects collider components to the scene's PhysicsWorld and describes their geometry. A
 * collider registers in awake and leaves in on_destroy, and in between shape() builds a fresh
 * description from the current fields at each call, so edits to the fields show up in the next
 * one. World scale is not applied here.
 */
#include "engine/physics/collider.hpp"

#include "engine/core/mesh.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

const std::string& Collider::tag() const {
    return object().tag();
}
bool Collider::compare_tag(std::string_view t) const {
    return object().compare_tag(t);
}
Rigidbody* Collider::attached_rigidbody() const {
    return object().get_component_in_parent<Rigidbody>();
}

void Collider::awake() {
    scene().extension<PhysicsWorld>().add(*this);
}
void Collider::on_destroy() {
    scene().extension<PhysicsWorld>().remove(*this);
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    // A size of (2, 1, 1) becomes half extents of (1, 0.5, 0.5).
    s.half_extents = size * 0.5f;
    return s;
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.axis = direction;
    return s;
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::ConvexHull;
    if (!points.empty()) {
        s.points = points;
    } else if (auto* mf = object().get_component<MeshFilter>(); mf && mf->mesh) {
        // The mesh is shared, and shapes compare it by pointer, so editing its vertices in place
        // leaves the description equal.
        s.mesh = mf->mesh;
        // A mesh without indices has no triangles and stays a hull even when convex is off.
        if (!convex && !mf->mesh->indices.empty()) s.kind = ColliderShape::Kind::TriangleMesh;
    }
    return s;
}

Object& Collision::object() const {
    return collider->object();
}
const std::string& Collision::tag() const {
    return collider->tag();
}

}  // namespace engine
