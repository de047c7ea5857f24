#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace engine {

class Catalog;

/// Where particles live once emitted.
enum class SimulationSpace { Local, World };

/// What an emitter does: how many particles, how they start and how they change with age.
/// Sizes, speeds, the spawn radius and gravity are in the emitter's own units: they follow the
/// world scale of the object that shows it (its hierarchy's scale), so one effect reads alike
/// on a board one unit wide and on one a thousand units wide.
struct ParticleDescription {
    float duration = 1;  // seconds of one emission cycle
    bool looping = true;
    bool play_on_awake = true;
    float rate = 10;  // particles per second
    struct Burst {
        float time = 0;
        int count = 0;
    };
    std::vector<Burst> bursts;  // per cycle
    glm::vec2 lifetime{1, 1};   // seconds, random between the two
    glm::vec2 speed{5, 5};      // units per second
    glm::vec2 size{1, 1};
    glm::vec4 color{1};
    /// Size factor over the normalized age, as (age, factor) pairs; empty keeps the size.
    std::vector<std::pair<float, float>> size_over_life;
    /// Colour factor over the normalized age; empty keeps the colour.
    std::vector<std::pair<float, glm::vec4>> color_over_life;
    /// Multiple of 9.81 units per second squared, downward.
    float gravity = 0;
    /// Particles leave along local +z within this cone (degrees), from a sphere of this radius.
    float cone_angle = 25;
    float radius = 0;
    SimulationSpace space = SimulationSpace::Local;
    int max_particles = 1000;
    std::uint32_t seed = 1;
};

/// One particle; its position is in the emitter's space (see ParticleSystem::space()), its size
/// in the emitter's units.
struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    float start_size = 1, size = 1;
    glm::vec4 start_color{1}, color{1};
    float age = 0, lifetime = 1;
    /// World-space particles: the emitter's world scale at their birth, which they keep.
    float scale = 1;
};

/// An emitter simulated by the AnimationSystem with scaled time. Restarts when its object is
/// activated again. The renderer reads particles().
class ParticleSystem : public Behaviour<ParticleSystem> {
  public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleDescription d) : description(std::move(d)) {}
    ParticleSystem(const ParticleSystem& o)
        : Behaviour<ParticleSystem>(o), description(o.description) {}

    ParticleDescription description;

    /// Starts emitting from the beginning of a cycle.
    void play();
    /// Stops emitting; the particles in flight live out their time.
    void stop();
    /// Removes every particle.
    void clear() { particles_.clear(); }
    /// Emits n particles at once.
    void emit(int n);
    bool is_emitting() const { return emitting_; }
    /// Emitting or with particles still in flight.
    bool is_alive() const { return emitting_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    SimulationSpace space() const { return description.space; }
    /// A particle's position in the world.
    glm::vec3 world_position(const Particle& p) const;
    /// A particle's size in the world: local particles follow the emitter's scale as it is,
    /// world ones keep the scale they were born with.
    float world_size(const Particle& p) const;
    /// The emitter's world scale: the largest of its hierarchy's scale on the three axes.
    float world_scale() const;

    void on_enable() override;
    void on_disable() override { clear(); }
    void advance(float dt);

  private:
    void emit_one();
    void age_particles(float dt);

    std::vector<Particle> particles_;
    std::mt19937 rng_{1};
    bool emitting_ = false;
    float cycle_time_ = 0;
    float to_emit_ = 0;
    std::size_t next_burst_ = 0;
};

/// Registers an effect template under "particle/" + name: an object with a particle system
/// following the description.
void register_effect(Catalog& catalog, const std::string& name, ParticleDescription d);

}  // namespace engine
