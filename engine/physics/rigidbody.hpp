#pragma once
#include <cstdint>
#include <memory>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.hpp"

namespace engine {

namespace detail {
struct BodyEntry;
}

/// How a force or torque changes a body's motion.
enum class ForceMode {
    Force,           ///< mass-dependent, spread over one physics step
    Acceleration,    ///< mass-independent, spread over one physics step
    Impulse,         ///< mass-dependent, at once
    VelocityChange,  ///< mass-independent, at once
};

/// Axes a body may not move along or turn about; combine with |.
enum RigidbodyConstraints : std::uint8_t {
    FreezeNone = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePositionZ = 4,
    FreezeRotationX = 8,
    FreezeRotationY = 16,
    FreezeRotationZ = 32,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

/// A simulated body. Its colliders are those on its object and on its descendants that have no
/// rigid body of their own. A dynamic body moves its transform after every physics step;
/// setting the transform moves the body.
class Rigidbody : public Behaviour<Rigidbody> {
  public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& o);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void set_mass(float m);
    /// Linear drag: the velocity shrinks by drag x step each step.
    float drag() const { return drag_; }
    void set_drag(float d);
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float d);
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool g);
    /// A kinematic body is moved only by its transform; making a body kinematic or dynamic
    /// again stops it.
    bool is_kinematic() const { return kinematic_; }
    void set_kinematic(bool k);
    std::uint8_t constraints() const { return constraints_; }
    void set_constraints(std::uint8_t c);
    /// Radians per second; spin beyond it is clipped.
    float max_angular_velocity() const { return max_angular_velocity_; }
    void set_max_angular_velocity(float w);

    glm::vec3 velocity() const;
    void set_velocity(glm::vec3 v);
    /// Radians per second about the world axes.
    glm::vec3 angular_velocity() const;
    void set_angular_velocity(glm::vec3 w);

    void add_force(glm::vec3 force, ForceMode mode = ForceMode::Force);
    /// A force along the body's own axes.
    void add_relative_force(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void add_torque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    void add_relative_torque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

    bool is_sleeping() const;
    void sleep();
    void wake_up();

    /// Moves the body to a world pose through its transform (kinematic bodies sweep there in the
    /// next step, pushing what is in the way; dynamic ones are placed there).
    void move_position(glm::vec3 p);
    void move_rotation(glm::quat q);
    /// The body's world pose as the simulation sees it.
    glm::vec3 position() const;
    glm::quat rotation() const;

    void awake() override;
    void on_destroy() override;

    // Used by the physics world.
    struct Pending {
        glm::vec3 linear_direct{0};    // velocity change, already divided by mass where due
        glm::vec3 angular_impulse{0};  // divided by the inertia when applied
        glm::vec3 angular_direct{0};   // angular velocity change
        bool any = false;
    };
    Pending take_pending() { return std::exchange(pending_, {}); }
    detail::BodyEntry* body() const { return body_; }
    /// Links the Bullet body; a new one takes the velocities set before it existed.
    void attach_body(detail::BodyEntry* b);

  private:
    void refresh_body();

    float mass_ = 1;
    float drag_ = 0;
    float angular_drag_ = 0.05f;
    bool use_gravity_ = true;
    bool kinematic_ = false;
    std::uint8_t constraints_ = FreezeNone;
    float max_angular_velocity_ = 7;
    bool sleep_requested_ = false;
    glm::vec3 velocity_{0}, angular_velocity_{0};  // used until the body exists
    Pending pending_;
    detail::BodyEntry* body_ = nullptr;  // owned by the scene's physics world
};

}  // namespace engine
