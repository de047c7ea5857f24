/*
 * Holds a body's settings and motion and passes them to the Bullet body while one is attached.
 * awake registers with the PhysicsWorld, whose sync builds the body and links it through
 * attach_body; until then the velocities live in the fields here. Setters for mass, drag and the
 * like only store a value for the world to read later, while forces gather in pending_ until the
 * next step takes them.
 */
#include "engine/physics/rigidbody.hpp"

#include <cmath>
#include <utility>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/bullet_entry.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

namespace {
// A non-finite value would spoil the simulation for good (and Bullet's broadphase with it).
bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

using detail::to_bt;
using detail::to_glm;

// The copy starts with the source's current velocities, read from its Bullet body if it has one.
// The link, queued forces and sleep request are left at their defaults, so the two do not share a
// body.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Behaviour<Rigidbody>(o),
      mass_(o.mass_),
      drag_(o.drag_),
      angular_drag_(o.angular_drag_),
      use_gravity_(o.use_gravity_),
      kinematic_(o.kinematic_),
      constraints_(o.constraints_),
      max_angular_velocity_(o.max_angular_velocity_),
      velocity_(o.velocity()),
      angular_velocity_(o.angular_velocity()) {}

Rigidbody::~Rigidbody() = default;

void Rigidbody::awake() {
    scene().extension<PhysicsWorld>().add(*this);
}
void Rigidbody::on_destroy() {
    scene().extension<PhysicsWorld>().remove(*this);
}

void Rigidbody::attach_body(detail::BodyEntry* b) {
    if (b == body_) return;
    if (body_) {
        // Keep the motion for a body that comes back (its object reactivated).
        velocity_ = velocity();
        angular_velocity_ = angular_velocity();
    }
    body_ = b;
    if (!body_) return;
    // These setters reach the new body because body_ is already set. sleep comes last, since a
    // nonzero velocity would wake the body again.
    set_velocity(velocity_);
    set_angular_velocity(angular_velocity_);
    if (sleep_requested_) sleep();
}

void Rigidbody::set_mass(float m) {
    // Zero, negative and NaN masses become a tiny positive one, because add_force divides by the
    // mass.
    mass_ = m > 0 ? m : 1e-7f;
}
void Rigidbody::set_drag(float d) {
    drag_ = d < 0 ? 0 : d;
}
void Rigidbody::set_angular_drag(float d) {
    angular_drag_ = d < 0 ? 0 : d;
}
void Rigidbody::set_use_gravity(bool g) {
    use_gravity_ = g;
}
void Rigidbody::set_constraints(std::uint8_t c) {
    constraints_ = c;
}
void Rigidbody::set_max_angular_velocity(float w) {
    max_angular_velocity_ = w < 0 ? 0 : w;
}

void Rigidbody::set_kinematic(bool k) {
    if (k == kinematic_) return;
    kinematic_ = k;
    // Either way the body stops; the world applies the rest at its next step.
    set_velocity(glm::vec3(0));
    set_angular_velocity(glm::vec3(0));
    pending_ = {};
}

glm::vec3 Rigidbody::velocity() const {
    return body_ ? to_glm(body_->body()->getLinearVelocity()) : velocity_;
}
// velocity_ keeps the full value, while the Bullet body gets it scaled by the linear factor, which
// zeroes frozen axes. Only a nonzero velocity wakes the body.
void Rigidbody::set_velocity(glm::vec3 v) {
    if (!finite(v)) return;
    velocity_ = v;
    if (!body_) return;
    body_->body()->setLinearVelocity(to_bt(v) * body_->body()->getLinearFactor());
    if (glm::dot(v, v) > 0) body_->body()->activate(true);
}
glm::vec3 Rigidbody::angular_velocity() const {
    return body_ ? to_glm(body_->body()->getAngularVelocity()) : angular_velocity_;
}
void Rigidbody::set_angular_velocity(glm::vec3 w) {
    if (!finite(w)) return;
    angular_velocity_ = w;
    if (!body_) return;
    body_->body()->setAngularVelocity(to_bt(w) * body_->body()->getAngularFactor());
    if (glm::dot(w, w) > 0) body_->body()->activate(true);
}

// Each mode becomes a velocity change, summed until the next step. For f = 120 and mass 2, Force
// adds 120 / 60 / 2 = 1, Acceleration 2, Impulse 60 and VelocityChange 120. The mass at the time
// of the call counts.
void Rigidbody::add_force(glm::vec3 f, ForceMode mode) {
    if (kinematic_ || !finite(f)) return;
    const auto dt = static_cast<float>(PhysicsWorld::kStep);
    switch (mode) {
        case ForceMode::Force:
            pending_.linear_direct += f * dt / mass_;
            break;
        case ForceMode::Acceleration:
            pending_.linear_direct += f * dt;
            break;
        case ForceMode::Impulse:
            pending_.linear_direct += f / mass_;
            break;
        case ForceMode::VelocityChange:
            pending_.linear_direct += f;
            break;
    }
    pending_.any = true;
}

// Mass-dependent modes go to angular_impulse, because the inertia comes in only when apply_pending
// hands it to Bullet; the others are plain changes of spin. A torque of 60 as Force queues an
// impulse of 1.
void Rigidbody::add_torque(glm::vec3 t, ForceMode mode) {
    if (kinematic_ || !finite(t)) return;
    const auto dt = static_cast<float>(PhysicsWorld::kStep);
    switch (mode) {
        case ForceMode::Force:
            pending_.angular_impulse += t * dt;
            break;
        case ForceMode::Acceleration:
            pending_.angular_direct += t * dt;
            break;
        case ForceMode::Impulse:
            pending_.angular_impulse += t;
            break;
        case ForceMode::VelocityChange:
            pending_.angular_direct += t;
            break;
    }
    pending_.any = true;
}

// The rotation at the time of the call fixes the world direction; turning the body before the step
// does not change it.
void Rigidbody::add_relative_force(glm::vec3 f, ForceMode mode) {
    add_force(rotation() * f, mode);
}
void Rigidbody::add_relative_torque(glm::vec3 t, ForceMode mode) {
    add_torque(rotation() * t, mode);
}

bool Rigidbody::is_sleeping() const {
    if (!body_) return sleep_requested_;
    return body_->body()->getActivationState() == ISLAND_SLEEPING;
}
// Without a body only the request is kept, and attach_body carries it out later.
void Rigidbody::sleep() {
    sleep_requested_ = true;
    if (!body_ || kinematic_) return;
    btRigidBody* b = body_->body();
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
}
void Rigidbody::wake_up() {
    sleep_requested_ = false;
    if (body_) body_->body()->activate(true);
}

// Only the transform changes here, so position() of an attached body reports the old pose until
// the world syncs.
void Rigidbody::move_position(glm::vec3 p) {
    transform().set_position(p);
}
void Rigidbody::move_rotation(glm::quat q) {
    transform().set_rotation(q);
}

glm::vec3 Rigidbody::position() const {
    if (!body_) return transform().position();
    const btTransform& w = body_->body()->getWorldTransform();
    // Takes off the rotated centre of mass offset, as write_back does, to get from Bullet's origin
    // to the object's.
    return to_glm(w.getOrigin()) - to_glm(w.getRotation()) * body_->center_of_mass;
}
glm::quat Rigidbody::rotation() const {
    return body_ ? to_glm(body_->body()->getWorldTransform().getRotation())
                 : transform().rotation();
}

}  // namespace engine
