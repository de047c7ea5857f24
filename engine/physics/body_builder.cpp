#include "engine/physics/body_builder.hpp"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>

#include "engine/core/mesh.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine::detail {

namespace {

// Bullet keeps convex shapes this far apart; small shapes get a thinner skin.
float margin_for(glm::vec3 half_extents) {
    float smallest = std::min({half_extents.x, half_extents.y, half_extents.z});
    // A smallest half extent of 0.05 gives a margin of 0.01; one of 0.5 would give 0.1 and is held
    // at 0.04.
    return std::clamp(smallest * 0.2f, 0.0005f, 0.04f);
}

std::unique_ptr<btCollisionShape> capsule(const ColliderShape& s, glm::vec3 a) {
    int axis = std::clamp(s.axis, 0, 2);
    // The radius follows the larger of the two axes across the capsule, and the height follows the
    // axis along it.
    float radial = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
    float r = s.radius * radial;
    // Bullet wants the length between the cap centres, not the full height: height 2 and radius
    // 0.5 at scale 1 give 1. A capsule shorter than its two caps becomes a sphere instead of
    // getting a negative length.
    float h = std::max(0.0f, s.height * a[axis] - 2 * r);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
    return std::make_unique<btCapsuleShape>(r, h);
}

std::unique_ptr<btCollisionShape> hull(const ColliderShape& s, glm::vec3 scale) {
    const auto& points = s.mesh ? s.mesh->positions : s.points;
    if (points.empty()) return std::make_unique<btSphereShape>(0.001f);
    auto h = std::make_unique<btConvexHullShape>();
    glm::vec3 lo(INFINITY), hi(-INFINITY);
    for (glm::vec3 p : points) {
        glm::vec3 q = p * scale;
        h->addPoint(to_bt(q), false);
        lo = glm::min(lo, q), hi = glm::max(hi, q);
    }
    h->recalcLocalAabb();
    h->setMargin(margin_for((hi - lo) * 0.5f));
    // With its faces known, a hull lying on a face touches along the whole face at every step,
    // not at the one point a single step finds (a stick resting on one point rocks for ever).
    h->initializePolyhedralFeatures();
    return h;
}

/// Static triangles; the scale is baked into the vertices.
std::unique_ptr<btCollisionShape> triangles(const Mesh& m, glm::vec3 scale,
                                            std::vector<std::unique_ptr<btTriangleMesh>>& keep) {
    auto data = std::make_unique<btTriangleMesh>();
    const auto& p = m.positions;
    // Indices left over after the last full triple are ignored.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        auto at = [&](std::size_t k) {
            std::uint32_t idx = m.indices[i + k];
            // An index past the vertices is read as the origin instead of reading out of bounds.
            return idx < p.size() ? to_bt(p[idx] * scale) : btVector3(0, 0, 0);
        };
        data->addTriangle(at(0), at(1), at(2), true);
    }
    if (data->getNumTriangles() == 0) return std::make_unique<btSphereShape>(0.001f);
    // The shape only points at the triangle data, so the data goes into keep and must outlive the
    // shape. Moving the unique_ptr does not move the data itself.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(data.get(), true);
    keep.push_back(std::move(data));
    return shape;
}

std::unique_ptr<btCollisionShape> make_shape(const ColliderShape& s, glm::vec3 scale, bool moving,
                                             std::vector<std::unique_ptr<btTriangleMesh>>& keep) {
    glm::vec3 a = glm::abs(scale);
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            glm::vec3 he = glm::max(s.half_extents * a, glm::vec3(1e-4f));
            auto b = std::make_unique<btBoxShape>(to_bt(he));
            b->setMargin(margin_for(he));
            // A hull meets a box face to face only when both know their faces.
            b->initializePolyhedralFeatures();
            return b;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(
                std::max(1e-4f, s.radius * std::max({a.x, a.y, a.z})));
        case ColliderShape::Kind::Capsule:
            return capsule(s, a);
        case ColliderShape::Kind::ConvexHull:
            return hull(s, scale);
        case ColliderShape::Kind::TriangleMesh:
            if (moving || !s.mesh) return hull(s, scale);
            return triangles(*s.mesh, scale, keep);
    }
    return std::make_unique<btSphereShape>(0.001f);
}

/// How much of a body a child shape makes and where: its volume and its centroid.
struct Solid {
    float volume = 0;
    glm::vec3 centroid{0};
};

/// A convex polyhedron's volume and centroid in its own frame: its faces fanned into
/// tetrahedra that meet at its middle. Empty for a flat one.
std::optional<Solid> polyhedron_solid(const btConvexPolyhedron& p) {
    const btVector3 apex = p.m_localCenter;
    btScalar volume = 0;
    btVector3 moment(0, 0, 0);
    for (int f = 0; f < p.m_faces.size(); ++f) {
        const auto& idx = p.m_faces[f].m_indices;
        for (int k = 1; k + 1 < idx.size(); ++k) {
            const btVector3 &a = p.m_vertices[idx[0]], &b = p.m_vertices[idx[k]],
                            &c = p.m_vertices[idx[k + 1]];
            const btScalar v = std::abs((a - apex).dot((b - apex).cross(c - apex))) / 6;
            volume += v;
            moment += v * (apex + a + b + c) / 4;
        }
    }
    if (!(volume > 1e-12f)) return std::nullopt;
    return Solid{volume, to_glm(moment / volume)};
}

/// A child shape placed in its body: a polyhedron (a box or a hull) by its own volume and
/// centroid, so that a half-round stick balances low in its round side; a sphere or a capsule
/// by its bounding box, whose middle is its own.
Solid solid_of(const btCollisionShape& shape, const btTransform& place) {
    const auto* poly =
        shape.isPolyhedral()
            ? static_cast<const btPolyhedralConvexShape&>(shape).getConvexPolyhedron()
            : nullptr;
    if (poly)
        if (auto s = polyhedron_solid(*poly)) return {s->volume, to_glm(place(to_bt(s->centroid)))};
    btVector3 lo, hi;
    shape.getAabb(place, lo, hi);
    const glm::vec3 size = to_glm(hi - lo);
    return {std::max(size.x * size.y * size.z, 1e-12f), to_glm((lo + hi) * 0.5f)};
}

// Owns the parts of a new shape until adopt moves them into the entry; the old shape stays whole
// in the meantime.
struct BuiltShape {
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::vector<std::unique_ptr<btTriangleMesh>> triangles;
    glm::vec3 center_of_mass{0};
    float friction = 0.6f, bounciness = 0, smallest_extent = 1;
};

/// The children of a compound; a body's are placed around their volume-weighted centroid, the
/// way a solid of even density balances.
BuiltShape build_shape(const std::vector<ChildKey>& keys, bool for_body) {
    BuiltShape out;
    out.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(keys.size()));
    std::vector<btTransform> places;
    glm::vec3 weighted(0);
    float total = 0, friction = 0, bounce = 0;
    out.smallest_extent = INFINITY;
    for (const ChildKey& k : keys) {
        auto shape = make_shape(k.shape, k.scale, for_body, out.triangles);
        glm::vec3 origin = k.position + k.rotation * (k.shape.center * k.scale);
        btTransform place(to_bt(k.rotation), to_bt(origin));
        btVector3 lo, hi;
        shape->getAabb(place, lo, hi);
        glm::vec3 size = to_glm(hi - lo);
        const Solid solid = solid_of(*shape, place);
        weighted += solid.volume * solid.centroid;
        total += solid.volume;
        friction += k.friction, bounce += k.bounciness;
        out.smallest_extent = std::min({out.smallest_extent, size.x, size.y, size.z});
        places.push_back(place);
        out.children.push_back(std::move(shape));
    }
    if (!keys.empty()) {
        out.friction = friction / keys.size();
        out.bounciness = bounce / keys.size();
        if (for_body) out.center_of_mass = weighted / total;
    } else {
        out.smallest_extent = 0;
    }
    for (std::size_t i = 0; i < places.size(); ++i) {
        places[i].setOrigin(places[i].getOrigin() - to_bt(out.center_of_mass));
        out.compound->addChildShape(places[i], out.children[i].get());
    }
    return out;
}

// The object is pointed at the new compound before the assignments below free the old one. The
// compound, the children and the triangle data are then replaced in that order, so that each user
// goes before what it uses. Bullet keeps the address of e, so the entry must not move in memory
// while the object is in use.
void adopt(BodyEntry& e, BuiltShape& built, std::vector<ChildKey> keys,
           std::vector<Collider*> colliders) {
    e.object->setCollisionShape(built.compound.get());
    e.object->setFriction(built.friction);
    e.object->setRestitution(built.bounciness);
    e.object->setUserPointer(&e);
    e.shape = std::move(built.compound);
    e.child_shapes = std::move(built.children);
    e.triangles = std::move(built.triangles);
    e.center_of_mass = built.center_of_mass;
    e.keys = std::move(keys);
    e.colliders = std::move(colliders);
}

}  // namespace

namespace {
/// The pose of t in body's frame, composed down the hierarchy so that it does not drift as the
/// body moves (world poses would differ in the last bits from step to step).
void relative_pose(const Transform& body, const Transform& t, glm::vec3& pos, glm::quat& rot) {
    glm::mat4 m(1);
    glm::quat r(1, 0, 0, 0);
    // Walks up from t and stops below body, whose own pose is left out; when t is body itself, the
    // result is the identity.
    for (const Transform* x = &t; x && x != &body;) {
        m = x->local_matrix() * m;
        r = x->local_rotation() * r;
        Object* up = x->object().parent();
        x = up ? &up->transform() : nullptr;
    }
    // The local matrices leave out the body's own scale, so it is applied here to get world units.
    pos = body.lossy_scale() * glm::vec3(m[3]);
    rot = r;
}
}  // namespace

// Versions only grow, so a write to a transform on an unchanged chain changes the sum. The body's
// own version is left out, so moving the body does not make its colliders' poses stale.
std::uint64_t chain_version(const Transform& body, const Transform& t) {
    std::uint64_t sum = 0;
    for (const Transform* x = &t; x && x != &body;) {
        sum += x->version();
        Object* up = x->object().parent();
        x = up ? &up->transform() : nullptr;
    }
    return sum;
}

std::vector<ChildKey> child_keys(const Transform& body, const std::vector<Collider*>& parts,
                                 const std::vector<ChildKey>& previous) {
    std::vector<ChildKey> keys;
    keys.reserve(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Collider* c = parts[i];
        const Transform& t = c->transform();
        ChildKey k;
        k.collider = c;
        k.shape = c->shape();
        k.scale = t.lossy_scale();
        k.chain_version = chain_version(body, t);
        const ChildKey* old = i < previous.size() ? &previous[i] : nullptr;
        // Previous keys are matched by index, so a collider that changed its position in the list
        // is computed afresh. The world scale is compared too, because the body's scale affects
        // the position but its version is not in the sum. A copied pose is equal to the last bit,
        // which keeps an unchanged key equal to its predecessor.
        if (old && old->collider == c && old->chain_version == k.chain_version &&
            old->scale == k.scale) {
            k.position = old->position;
            k.rotation = old->rotation;
        } else {
            relative_pose(body, t, k.position, k.rotation);
        }
        k.friction = c->friction;
        k.bounciness = c->bounciness;
        keys.push_back(std::move(k));
    }
    return keys;
}

// parts and keys must be in the same order, and e.kind must already be Body, since
// follow_transform reads it. An existing Bullet body is reused and only gets the new shape.
void build_body(BodyEntry& e, const Transform& t, const std::vector<Collider*>& parts,
                std::vector<ChildKey> keys) {
    BuiltShape built = build_shape(keys, true);
    if (!e.object) {
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, built.compound.get());
        e.object = std::make_unique<btRigidBody>(info);
    }
    float thin = built.smallest_extent;
    adopt(e, built, std::move(keys), parts);
    // Thin, fast bodies (sticks) are swept so that they cannot pass through the floor.
    if (thin > 0) {
        // With a thinnest extent of 0.1, sweeping starts once a step moves the body more than
        // 0.05, using a sphere of radius 0.04.
        e.object->setCcdMotionThreshold(thin * 0.5f);
        e.object->setCcdSweptSphereRadius(thin * 0.4f);
    }
    // The negative mass also tells apply_settings that no settings are in force, so a rebuild does
    // not count as a kinematic change and the velocities survive.
    e.settings.mass = -1;  // the inertia follows the new shape
    // Forced, because the centre of mass may have shifted although the transform did not move.
    follow_transform(e, t, true);
}

// kind matters only when the object is first created; a later rebuild keeps the Bullet object it
// has.
void build_fixed(BodyEntry& e, Collider& c, BodyEntry::Kind kind, std::vector<ChildKey> keys) {
    BuiltShape built = build_shape(keys, false);
    if (!e.object) {
        if (kind == BodyEntry::Kind::Trigger) {
            e.object = std::make_unique<btCollisionObject>();
            e.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // Always awake, so that resting bodies inside still count as overlapping.
            e.object->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            // A mass of zero makes the body static in Bullet.
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, built.compound.get());
            e.object = std::make_unique<btRigidBody>(info);
        }
    }
    adopt(e, built, std::move(keys), {&c});
    follow_transform(e, c.transform(), true);
}

BodySettings settings_of(const Rigidbody& rb) {
    return {rb.mass(),        rb.drag(),         rb.angular_drag(),
            rb.use_gravity(), rb.is_kinematic(), rb.constraints()};
}

namespace {
// Drag d removes d x step of the velocity each step; Bullet's damping is the fraction lost per
// second, so convert at the fixed step.
float damping_for(float drag) {
    // With a step of 0.02 s and 50 steps a second, for instance, a drag of 1 keeps 0.98 per step
    // and gives a damping of about 0.636. A drag so large that a step would remove more than all
    // velocity is held at a full stop.
    double keep = std::max(0.0, 1.0 - drag * PhysicsWorld::kStep);
    return static_cast<float>(std::clamp(1.0 - std::pow(keep, PhysicsWorld::kStepRate), 0.0, 1.0));
}
btVector3 free_axes(std::uint8_t c, int first_bit) {
    // A set bit locks its axis with a factor of 0. Bits 0 to 2 hold x, y and z of the movement and
    // bits 3 to 5 those of the rotation, so a value of 2 gives the linear factors (1, 0, 1).
    auto f = [&](int i) { return (c & (1 << (first_bit + i))) ? btScalar(0) : btScalar(1); };
    return {f(0), f(1), f(2)};
}
}  // namespace

void apply_settings(BodyEntry& e, const BodySettings& s, btVector3 gravity) {
    btRigidBody* b = e.body();
    bool kinematic_changed = s.kinematic != e.settings.kinematic && e.settings.mass >= 0;
    int flags = b->getCollisionFlags();
    if (s.kinematic) {
        b->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        b->setMassProps(0, btVector3(0, 0, 0));
        b->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet reads a mass of zero as static, so a dynamic body keeps a tiny one.
        float mass = std::max(s.mass, 1e-7f);
        btVector3 inertia(mass, mass, mass);
        // A compound without children has no extent to take an inertia from, so the mass itself
        // serves on each axis.
        if (e.shape->getNumChildShapes() > 0) e.shape->calculateLocalInertia(mass, inertia);
        b->setMassProps(mass, inertia);
        // A body that was kinematic still has deactivation disabled, and activate does not lift
        // that state; without the forced change it would never sleep again.
        if (b->getActivationState() == DISABLE_DEACTIVATION) b->forceActivationState(ACTIVE_TAG);
        b->activate(true);
    }
    // setMassProps sets only the local inertia; this brings the world-space tensor in line with
    // it.
    b->updateInertiaTensor();
    if (s.gravity) {
        b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(gravity);
    } else {
        // Without this flag Bullet would give the body the world's gravity again when it is added
        // to the world.
        b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(btVector3(0, 0, 0));
    }
    b->setDamping(damping_for(s.drag), damping_for(s.angular_drag));
    b->setLinearFactor(free_axes(s.constraints, 0));
    b->setAngularFactor(free_axes(s.constraints, 3));
    // Velocities from before the switch do not carry over into the other mode.
    if (kinematic_changed) {
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
    }
    e.settings = s;
}

void follow_transform(BodyEntry& e, const Transform& t, bool force) {
    glm::vec3 pos = t.position();
    glm::quat rot = t.rotation();
    // The comparison is exact, so any change in the pose counts as a move.
    if (!force && pos == e.seen_position && rot == e.seen_rotation) return;
    // A broken pose (not a number) stays out of the simulation; the body keeps its place.
    bool finite =
        std::isfinite(pos.x + pos.y + pos.z) && std::isfinite(rot.x + rot.y + rot.z + rot.w);
    if (!finite) {
        e.seen_position = pos, e.seen_rotation = rot;
        return;
    }
    e.seen_position = pos;
    e.seen_rotation = rot;
    // The centre is in world units already, so it is only rotated: an object at (5, 0, 0) with its
    // centre at (0, 1, 0), turned 180 degrees about z, is placed at (5, -1, 0).
    btTransform place(to_bt(rot), to_bt(pos + rot * e.center_of_mass));
    btRigidBody* b = e.body();
    if (e.kind != BodyEntry::Kind::Body || !b) {
        e.object->setWorldTransform(place);
        return;
    }
    if (e.settings.kinematic && !force) {
        // Bullet derives the kinematic body's velocity from the previous place.
        b->setWorldTransform(place);
    } else {
        b->setCenterOfMassTransform(place);
    }
    // A sleeping body would otherwise stay asleep at its new place.
    b->activate(true);
}

namespace {
// Keeps the nearest hit that passes the trigger and layer filters. A refused hit returns the
// current fraction unchanged, so the ray is not shortened and objects behind it can still be
// found.
struct ClosestHit : btCollisionWorld::RayResultCallback {
    unsigned mask;
    bool triggers;
    Collider* collider = nullptr;
    btVector3 normal;

    ClosestHit(unsigned m, bool t) : mask(m), triggers(t) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        auto* e = static_cast<const BodyEntry*>(r.m_collisionObject->getUserPointer());
        // For a compound, Bullet passes the child index in m_triangleIndex. A triangle number may
        // arrive there for a mesh, but such an entry has a single collider and collider_at falls
        // back to the first.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        Collider* c = e ? e->collider_at(child) : nullptr;
        if (!c || (c->is_trigger && !triggers)) return m_closestHitFraction;
        int layer = c->object().layer();
        // A layer outside 0 to 31 has no bit in the mask and is never hit; testing it first also
        // keeps the shift defined.
        if (layer < 0 || layer > 31 || !(mask & (1u << layer))) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        normal = normal_in_world
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};
}  // namespace

std::optional<RaycastHit> cast_ray(const btCollisionWorld& world, const Ray& ray,
                                   float max_distance, unsigned layer_mask, bool hit_triggers) {
    // "Unlimited" is a long finite ray: Bullet needs an end point.
    float length = std::isfinite(max_distance) ? max_distance : 1e6f;
    if (!(length > 0)) return std::nullopt;
    // A unit direction makes distances come out in world units; the ray's direction must not be
    // zero, as normalizing divides by its length.
    glm::vec3 dir = glm::normalize(ray.direction);
    btVector3 from = to_bt(ray.origin), to = to_bt(ray.origin + dir * length);
    ClosestHit hit(layer_mask, hit_triggers);
    world.rayTest(from, to, hit);
    if (!hit.collider) return std::nullopt;
    RaycastHit out;
    out.collider = hit.collider;
    out.object = &hit.collider->object();
    out.rigidbody = hit.collider->attached_rigidbody();
    // The fraction runs from 0 to 1 along the ray: 0.25 of a ray of length 100 is a distance of
    // 25.
    out.distance = hit.m_closestHitFraction * length;
    out.point = ray.origin + dir * out.distance;
    out.normal = glm::normalize(to_glm(hit.normal));
    return out;
}

}  // namespace engine::detail
