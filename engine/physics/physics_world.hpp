#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/camera.hpp"
#include "engine/core/scene.hpp"

namespace engine {

class Rigidbody;
struct Collider;

/// What a ray cast found first.
struct RaycastHit {
    Collider* collider = nullptr;
    /// The collider's object.
    Object* object = nullptr;
    /// The rigid body the collider belongs to, or nullptr.
    Rigidbody* rigidbody = nullptr;
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;
};

/// The simulation of one scene: bodies, static and trigger colliders mirrored from the scene's
/// components, stepped by the PhysicsSystem. Kept as a scene extension.
class PhysicsWorld : public SceneExtension {
  public:
    /// Steps per second of scaled time.
    static constexpr double kStepRate = 60;
    static constexpr double kStep = 1.0 / kStepRate;

    PhysicsWorld();
    ~PhysicsWorld() override;

    glm::vec3 gravity() const;
    void set_gravity(glm::vec3 g);
    /// Bullet's default: enough for loose bodies; tall stacks under strong gravity need more.
    static constexpr int kDefaultSolverIterations = 10;
    /// Constraint solver passes per step.
    int solver_iterations() const;
    /// A count below one is ignored (the count stays).
    void set_solver_iterations(int n);

    /// Advances by scaled seconds: runs the fixed updates and one simulation step per whole
    /// step of accumulated time (at most a few per call).
    void advance(Scene& scene, double scaled_seconds);
    /// One fixed step: brings the simulation up to date with the scene, simulates, writes the
    /// bodies back and delivers the contact callbacks.
    void step(Scene& scene);
    /// Brings the simulation up to date with the scene without stepping (ray casts do this).
    void sync(Scene& scene);
    /// Fixed steps taken since the world was made.
    std::int64_t steps() const { return steps_; }

    std::optional<RaycastHit> raycast(const Ray& ray, float max_distance, unsigned layer_mask,
                                      bool hit_triggers) const;

    // Called by the components.
    void add(Rigidbody& rb);
    void remove(Rigidbody& rb);
    void add(Collider& c);
    void remove(Collider& c);

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
    double accumulated_ = 0;
    std::int64_t steps_ = 0;
};

}  // namespace engine
