#pragma once
// Internal to engine/physics: turning colliders and rigid bodies into Bullet objects.
#include <optional>
#include <vector>

#include "engine/core/camera.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/bullet_entry.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine::detail {

/// The place of each collider in the frame of the object whose transform is body; poses of
/// unchanged chains are taken from the previous keys.
std::vector<ChildKey> child_keys(const Transform& body, const std::vector<Collider*>& parts,
                                 const std::vector<ChildKey>& previous);
/// (Re)builds a rigid body's compound shape; keeps the Bullet body and its motion when it exists.
void build_body(BodyEntry& e, const Transform& t, const std::vector<Collider*>& parts,
                std::vector<ChildKey> keys);
/// (Re)builds a static collider or a trigger.
void build_fixed(BodyEntry& e, Collider& c, BodyEntry::Kind kind, std::vector<ChildKey> keys);
/// The settings of a rigid body as Bullet should have them.
BodySettings settings_of(const Rigidbody& rb);
/// Hands a rigid body's settings to Bullet; the body must be out of the world.
void apply_settings(BodyEntry& e, const BodySettings& s, btVector3 gravity);
/// Moves the Bullet object when the scene moved the transform since it was last seen.
void follow_transform(BodyEntry& e, const Transform& t, bool force = false);
/// The closest hit along a ray.
std::optional<RaycastHit> cast_ray(const btCollisionWorld& world, const Ray& ray,
                                   float max_distance, unsigned layer_mask, bool hit_triggers);

}  // namespace engine::detail
