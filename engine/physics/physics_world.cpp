/*
 * Mirrors a scene's rigid bodies and colliders into a Bullet world, steps that world and copies
 * the resulting poses back to the transforms. Components register themselves by pointer; a sync
 * turns the live ones into BodyEntry records keyed by the component's address and drops the
 * records whose component no longer takes part. A step syncs, applies the forces gathered on the
 * bodies, simulates, writes poses back and then updates the contacts, in that order. A component
 * has to be removed before its memory goes, since the lists and records point at it.
 */
#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "engine/core/object.hpp"
#include "engine/physics/body_builder.hpp"
#include "engine/physics/bullet_entry.hpp"
#include "engine/physics/contact_tracker.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

using detail::BodyEntry;
using detail::to_bt;
using detail::to_glm;

namespace {

// Materials combine by averaging, so that one bouncy or slippery collider shows on its own.
// The callbacks are pure functions; every world sets the same ones.
btScalar average_friction(const btCollisionObject* a, const btCollisionObject* b) {
    // Friction 1.0 against 0.2 gives 0.6, where Bullet's own rule, the product, would give 0.2.
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar average_restitution(const btCollisionObject* a, const btCollisionObject* b) {
    // A ball of 0.8 on a floor of 0 still bounces with 0.4; a product would give 0.
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// A collider that fails one of these tests is left out of the sync, so its own entry goes stale or
// the body it was part of is rebuilt without it.
bool collider_live(const Collider& c) {
    return c.alive() && c.enabled() && c.object().active_in_hierarchy();
}

constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
// Leaves out the static group. Bullet files static and kinematic bodies there when they are added,
// so a trigger makes no pairs with them.
constexpr int kTriggerMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Keeps pointers to the four objects above, so it is declared after them: built last and
    // destroyed before them.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<Rigidbody*> rigidbodies;  // registration order drives every pass
    std::vector<Collider*> colliders;
    std::vector<std::unique_ptr<BodyEntry>> entries;  // in creation order
    // These pointers stay good while entries grows, because each BodyEntry sits behind its own
    // unique_ptr.
    std::unordered_map<const void*, BodyEntry*> by_owner;
    detail::ContactTracker contacts;
    // Number of the current sync. An entry stamped with an older number was not touched by it and
    // is stale.
    std::uint64_t generation = 0;
    std::vector<std::vector<Collider*>> parts;  // by index in rigidbodies
    std::vector<Collider*> overflow;            // parts of a body not registered (none expected)
    std::vector<std::pair<Collider*, BodyEntry::Kind>> singles;

    Impl() {
        gCalculateCombinedFrictionCallback = &average_friction;
        gCalculateCombinedRestitutionCallback = &average_restitution;
        world.setGravity({0, -9.81f, 0});
        // Hulls and boxes that know their faces find the axis between them by their faces: the
        // axis a step's nearest points give wavers while two of them rest on each other, and a
        // duck sitting on an ice block creeps across it.
        world.getDispatchInfo().m_enableSatConvex = true;
        world.getSolverInfo().m_numIterations = kDefaultSolverIterations;
    }
    // Entries are declared after the world and so die before it; taking them out first keeps the
    // world from holding pointers to freed objects.
    ~Impl() {
        for (auto& e : entries)
            take_out(*e);
    }

    // Does nothing for an entry that is already out, so callers can ask for it before each rebuild
    // without checking.
    void take_out(BodyEntry& e) {
        if (!e.in_world) return;
        if (auto* b = e.body())
            world.removeRigidBody(b);
        else
            world.removeCollisionObject(e.object.get());
        e.in_world = false;
    }
    // Bullet picks a body's filter group from its static and kinematic flags at the moment it is
    // added, which is why a change of settings takes the body out first.
    void put_in(BodyEntry& e) {
        if (e.in_world) return;
        if (e.kind == BodyEntry::Kind::Trigger)
            world.addCollisionObject(e.object.get(), kTriggerGroup, kTriggerMask);
        else
            world.addRigidBody(e.body());
        e.in_world = true;
    }

    // An entry of another kind, as after a collider's is_trigger was switched, is dropped and
    // replaced. A new entry has no Bullet object yet; the callers see that and build one. The
    // reference holds until the owner is dropped.
    BodyEntry& entry_for(const void* owner, BodyEntry::Kind kind) {
        if (auto it = by_owner.find(owner); it != by_owner.end() && it->second->kind == kind)
            return *it->second;
        drop(owner);
        auto e = std::make_unique<BodyEntry>();
        e->kind = kind;
        e->owner = owner;
        BodyEntry& ref = *e;
        entries.push_back(std::move(e));
        by_owner[owner] = &ref;
        return ref;
    }
    // The rigid body is unlinked before the entry is freed, or it would keep a dangling pointer.
    // That call goes through e->rigidbody, so the component must still exist here. An unknown
    // owner is ignored.
    void drop(const void* owner) {
        auto it = by_owner.find(owner);
        if (it == by_owner.end()) return;
        BodyEntry* e = it->second;
        by_owner.erase(it);
        take_out(*e);
        if (e->rigidbody) e->rigidbody->attach_body(nullptr);
        std::erase_if(entries, [e](const auto& p) { return p.get() == e; });
    }

    void sync();
    std::vector<Collider*>& parts_of(const Rigidbody& rb);
    void sync_body(Rigidbody& rb, const std::vector<Collider*>& parts);
    void sync_single(Collider& c, BodyEntry::Kind kind);
    void apply_pending(BodyEntry& e);
    void clamp_spin(BodyEntry& e);
    void write_back(BodyEntry& e);
};

// Sorts the live colliders into parts of bodies and singles, brings the entry of each up to date,
// then drops the entries this pass did not stamp.
void PhysicsWorld::Impl::sync() {
    ++generation;
    // Scratch lists live on to spare allocations at every step.
    for (auto& list : parts)
        list.clear();
    overflow.clear();
    singles.clear();
    for (Collider* c : colliders) {
        if (!collider_live(*c)) continue;
        Rigidbody* rb = c->attached_rigidbody();
        // Tested before the rigid body, so a trigger below a body gets an entry of its own and
        // never becomes part of the body's solid shape.
        if (c->is_trigger)
            singles.emplace_back(c, BodyEntry::Kind::Trigger);
        else if (rb)
            parts_of(*rb).push_back(c);
        else
            singles.emplace_back(c, BodyEntry::Kind::Static);
    }
    for (std::size_t i = 0; i < rigidbodies.size(); ++i) {
        Rigidbody* rb = rigidbodies[i];
        // A body without live colliders is synced too, with an empty list.
        if (rb->alive() && rb->object().active_in_hierarchy()) sync_body(*rb, parts_of(*rb));
    }
    for (auto& [c, kind] : singles)
        sync_single(*c, kind);
    // In creation order, so that Bullet sees the same removals on every run.
    std::vector<const void*> stale;
    // Owners are collected first because drop erases from entries, which would break a loop
    // running over it.
    for (auto& e : entries)
        if (e->generation != generation) stale.push_back(e->owner);
    for (const void* owner : stale)
        drop(owner);
}

// Lists line up with rigidbodies by index: the third body uses parts[2]. A removal shifts the
// indices, which does no harm since each sync empties the lists before filling them.
std::vector<Collider*>& PhysicsWorld::Impl::parts_of(const Rigidbody& rb) {
    auto it = std::find(rigidbodies.begin(), rigidbodies.end(), &rb);
    auto i = static_cast<std::size_t>(it - rigidbodies.begin());
    if (parts.size() < rigidbodies.size()) parts.resize(rigidbodies.size());
    return i < parts.size() ? parts[i] : overflow;
}

void PhysicsWorld::Impl::sync_body(Rigidbody& rb, const std::vector<Collider*>& parts) {
    BodyEntry& e = entry_for(&rb, BodyEntry::Kind::Body);
    e.generation = generation;
    e.rigidbody = &rb;
    const Transform& t = rb.transform();
    auto keys = detail::child_keys(t, parts, e.keys);
    // Equal keys mean the built shape still fits and is kept; a rebuild happens only for a new
    // entry or changed keys.
    if (!e.object || keys != e.keys) {
        take_out(e);
        detail::build_body(e, t, parts, std::move(keys));
    }
    if (auto s = detail::settings_of(rb); s != e.settings) {
        take_out(e);
        detail::apply_settings(e, s, world.getGravity());
    }
    // Linked only once the Bullet body is built, because attaching hands over the velocities set
    // before it existed.
    if (rb.body() != &e) rb.attach_body(&e);
    detail::follow_transform(e, t);
    put_in(e);
}

void PhysicsWorld::Impl::sync_single(Collider& c, BodyEntry::Kind kind) {
    BodyEntry& e = entry_for(&c, kind);
    e.generation = generation;
    const Transform& t = c.transform();
    auto keys = detail::child_keys(t, {&c}, e.keys);
    if (!e.object || keys != e.keys) {
        take_out(e);
        detail::build_fixed(e, c, kind, std::move(keys));
    }
    detail::follow_transform(e, t);
    put_in(e);
}

void PhysicsWorld::Impl::apply_pending(BodyEntry& e) {
    // Taken before the test below, so forces gathered on a kinematic body are discarded instead of
    // bursting out when it turns dynamic.
    Rigidbody::Pending p = e.rigidbody->take_pending();
    btRigidBody* b = e.body();
    if (!p.any || e.settings.kinematic) return;
    // Setting a velocity does not wake a sleeping body, so it is woken first.
    b->activate(true);
    // With a linear factor of (1, 0, 1), a change of (2, 5, 0) adds only (2, 0, 0).
    b->setLinearVelocity(b->getLinearVelocity() + to_bt(p.linear_direct) * b->getLinearFactor());
    b->applyTorqueImpulse(to_bt(p.angular_impulse));
    // applyTorqueImpulse applies the angular factor itself; this direct change has to do so by
    // hand.
    b->setAngularVelocity(b->getAngularVelocity() +
                          to_bt(p.angular_direct) * b->getAngularFactor());
}

// Scales the whole vector, so the axis of spin stays: with a limit of 7, a spin of (0, 6, 8) has
// length 10 and becomes (0, 4.2, 5.6).
void PhysicsWorld::Impl::clamp_spin(BodyEntry& e) {
    btRigidBody* b = e.body();
    float limit = e.rigidbody->max_angular_velocity();
    btVector3 w = b->getAngularVelocity();
    float len = w.length();
    if (len > limit && len > 0) b->setAngularVelocity(w * (limit / len));
}

void PhysicsWorld::Impl::write_back(BodyEntry& e) {
    btRigidBody* b = e.body();
    // A kinematic body takes its pose from the transform, and a sleeping one has not moved.
    if (e.settings.kinematic || !b->isActive()) return;
    Transform& t = e.rigidbody->transform();
    glm::quat rot = to_glm(b->getWorldTransform().getRotation());
    // Bullet's origin is the center of mass. With a center of (0, 1, 0) and a quarter turn about
    // z, the offset becomes (-1, 0, 0), so a body at (5, 5, 0) puts its object at (6, 5, 0).
    glm::vec3 pos = to_glm(b->getWorldTransform().getOrigin()) - rot * e.center_of_mass;
    t.set_position(pos);
    t.set_rotation(rot);
    // Read back from the transform, so that the remembered pose equals what it reports, rounding
    // included.
    e.seen_position = t.position();
    e.seen_rotation = t.rotation();
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::gravity() const {
    return to_glm(impl_->world.getGravity());
}
void PhysicsWorld::set_gravity(glm::vec3 g) {
    impl_->world.setGravity(to_bt(g));
    // Bullet hands a new world gravity only to active bodies in the world, so sleeping ones need
    // this loop.
    for (auto& e : impl_->entries)
        if (e->rigidbody && e->rigidbody->use_gravity()) e->body()->setGravity(to_bt(g));
}

int PhysicsWorld::solver_iterations() const {
    return impl_->world.getSolverInfo().m_numIterations;
}
void PhysicsWorld::set_solver_iterations(int n) {
    if (n >= 1) impl_->world.getSolverInfo().m_numIterations = n;
}

// A frame of 40 ms runs two steps of about 16.7 ms and leaves about 6.7 ms for the next call.
void PhysicsWorld::advance(Scene& scene, double scaled_seconds) {
    constexpr int kMaxStepsPerFrame = 5;
    accumulated_ += scaled_seconds;
    int taken = 0;
    // The small slack keeps frames of exactly one step from losing it to rounding.
    while (accumulated_ + 1e-9 >= kStep && taken < kMaxStepsPerFrame) {
        accumulated_ -= kStep;
        ++taken;
        // Runs before the step, so forces added in fixed updates act in that same step.
        scene.run_fixed_updates();
        step(scene);
    }
    // Drops time that cannot be caught up: after a stall of one second, five steps run and the
    // rest is cut to at most one step.
    if (taken == kMaxStepsPerFrame) accumulated_ = std::min(accumulated_, kStep);
}

void PhysicsWorld::sync(Scene&) {
    impl_->sync();
    // Ray casts search by bounding boxes, which would otherwise lag behind moved objects until the
    // next step.
    impl_->world.updateAabbs();
}

void PhysicsWorld::step(Scene& scene) {
    Impl& m = *impl_;
    m.sync();
    for (auto& e : m.entries) {
        if (auto* b = e->body()) {
            // Static bodies keep these values; a rigid body's velocities are read again below,
            // once its pending forces are in.
            e->pre_velocity = to_glm(b->getLinearVelocity());
            e->pre_angular = to_glm(b->getAngularVelocity());
            e->pre_center = to_glm(b->getCenterOfMassPosition());
        }
        if (e->kind != BodyEntry::Kind::Body) continue;
        m.apply_pending(*e);
        m.clamp_spin(*e);
        // The contact velocity counts what this step's forces added.
        e->pre_velocity = to_glm(e->body()->getLinearVelocity());
        e->pre_angular = to_glm(e->body()->getAngularVelocity());
    }
    // Zero substeps make Bullet simulate exactly the given time at once; advance does the
    // accumulating.
    m.world.stepSimulation(static_cast<btScalar>(kStep), 0, static_cast<btScalar>(kStep));
    ++steps_;
    for (auto& e : m.entries)
        if (e->kind == BodyEntry::Kind::Body) {
            // Clipped again because contacts may have added spin during the simulation.
            m.clamp_spin(*e);
            m.write_back(*e);
        }
    // Comes last, so that contact callbacks find the transforms already written back.
    m.contacts.update(m.dispatcher, scene);
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float max_distance,
                                                unsigned layer_mask, bool hit_triggers) const {
    return detail::cast_ray(impl_->world, ray, max_distance, layer_mask, hit_triggers);
}

void PhysicsWorld::add(Rigidbody& rb) {
    if (std::find(impl_->rigidbodies.begin(), impl_->rigidbodies.end(), &rb) ==
        impl_->rigidbodies.end())
        impl_->rigidbodies.push_back(&rb);
}
void PhysicsWorld::remove(Rigidbody& rb) {
    std::erase(impl_->rigidbodies, &rb);
    // Done at once, not at the next sync, which would reach through a pointer to a body that may
    // be gone by then.
    impl_->drop(&rb);
}
void PhysicsWorld::add(Collider& c) {
    if (std::find(impl_->colliders.begin(), impl_->colliders.end(), &c) == impl_->colliders.end())
        impl_->colliders.push_back(&c);
}
void PhysicsWorld::remove(Collider& c) {
    std::erase(impl_->colliders, &c);
    // Covers a collider with an entry of its own, static or trigger; parts of bodies are handled
    // below.
    impl_->drop(&c);
    impl_->contacts.forget(c);
    // A body that had this collider as a part rebuilds at the next sync; until then its shape
    // must not name it.
    for (auto& e : impl_->entries)
        for (auto*& part : e->colliders)
            if (part == &c) part = nullptr;
}

}  // namespace engine
