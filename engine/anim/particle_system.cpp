/*
 * Simulates particles on the CPU, from emission to expiry. Each advance() first ages and removes
 * the particles in flight, then emits from bursts and from a continuous rate while the emitter is
 * on. Particles are kept either in the emitter's local space or in world space, and the world_
 * methods bring both to world terms for a reader. Random draws come from one generator that play()
 * reseeds.
 */
#include "engine/anim/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"

namespace engine {

namespace {

// Interpolates linearly between the keys around u and holds the end values outside them. With keys
// (0, 1) and (0.5, 3), u = 0.25 gives w = 0.5 and the value 2. Keys must be in order of age; two
// at the same age make a jump, since w is then 1 and nothing is divided by zero.
template <class T>
T over_life(const std::vector<std::pair<float, T>>& keys, float u, T none) {
    if (keys.empty()) return none;
    if (u <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (u <= keys[i].first) {
            auto& [t0, v0] = keys[i - 1];
            auto& [t1, v1] = keys[i];
            float w = t1 > t0 ? (u - t0) / (t1 - t0) : 1;
            return v0 + (v1 - v0) * w;
        }
    return keys.back().second;
}

}  // namespace

void ParticleSystem::play() {
    // Each play repeats the same draws, so an effect looks the same every time.
    rng_.seed(description.seed);
    emitting_ = true;
    cycle_time_ = 0;
    to_emit_ = 0;
    next_burst_ = 0;
}

void ParticleSystem::stop() {
    emitting_ = false;
}

void ParticleSystem::on_enable() {
    clear();
    emitting_ = false;
    if (description.play_on_awake) play();
}

void ParticleSystem::emit(int n) {
    for (int i = 0; i < n; ++i)
        emit_one();
}

void ParticleSystem::emit_one() {
    // At the limit new particles are dropped, not queued, so a large burst may come out short.
    if (static_cast<int>(particles_.size()) >= description.max_particles) return;
    // The distribution needs its lower bound first, so a pair given in reverse is put in order.
    auto between = [&](glm::vec2 r) {
        return std::uniform_real_distribution<float>(std::min(r.x, r.y), std::max(r.x, r.y))(rng_);
    };
    std::uniform_real_distribution<float> unit(0, 1);
    float cone = glm::radians(std::clamp(description.cone_angle, 0.0f, 180.0f));
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone's solid
    // angle instead of crowding them at the axis. At 180 degrees the cosine runs from 1 to -1, a
    // whole sphere.
    float polar = std::acos(1 - unit(rng_) * (1 - std::cos(cone)));
    float around = unit(rng_) * glm::two_pi<float>();
    glm::vec3 dir{std::sin(polar) * std::cos(around), std::sin(polar) * std::sin(around),
                  std::cos(polar)};
    Particle p;
    p.position = dir * description.radius * unit(rng_);
    p.velocity = dir * between(description.speed);
    // The floor keeps the division by lifetime in age_particles() away from zero.
    p.lifetime = std::max(1e-3f, between(description.lifetime));
    p.start_size = p.size = between(description.size);
    p.start_color = p.color = description.color;
    if (description.space == SimulationSpace::World) {
        // Local particles take the scale through their emitter's transform; these leave it
        // behind, so they keep it from their birth.
        const Transform& t = transform();
        p.scale = world_scale();
        p.position = t.transform_point(p.position);
        p.velocity = t.rotation() * p.velocity * p.scale;
    }
    particles_.push_back(p);
}

void ParticleSystem::age_particles(float dt) {
    glm::vec3 fall(0, -9.81f * description.gravity * dt, 0);
    const bool local = description.space == SimulationSpace::Local;
    // Gravity is downward in the world; local particles are scaled by their emitter's transform.
    if (local) fall = glm::inverse(transform().rotation()) * fall;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += local ? fall : fall * p.scale;
        p.position += p.velocity * dt;
        float u = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        p.size = p.start_size * over_life(description.size_over_life, u, 1.0f);
        p.color = p.start_color * over_life(description.color_over_life, u, glm::vec4(1));
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::advance(float dt) {
    // Ageing comes before emission, so particles born in this step start at age 0 and are first
    // moved in the next one.
    age_particles(dt);
    if (!emitting_ || dt <= 0) return;
    float end = cycle_time_ + dt;
    auto& bursts = description.bursts;
    while (next_burst_ < bursts.size() && bursts[next_burst_].time < end) {
        if (bursts[next_burst_].time >= cycle_time_) emit(bursts[next_burst_].count);
        ++next_burst_;
    }
    // The fraction is carried over: at a rate of 10 and a dt of 0.04, two frames add up to 0.8 and
    // emit nothing, the third reaches 1.2, emits one and keeps 0.2.
    to_emit_ += description.rate * dt;
    int whole = static_cast<int>(to_emit_);
    to_emit_ -= whole;
    emit(whole);
    cycle_time_ = end;
    if (cycle_time_ >= description.duration) {
        if (description.looping) {
            cycle_time_ = std::fmod(cycle_time_, std::max(description.duration, 1e-3f));
            next_burst_ = 0;
        } else {
            emitting_ = false;
        }
    }
}

glm::vec3 ParticleSystem::world_position(const Particle& p) const {
    return description.space == SimulationSpace::World ? p.position
                                                       : transform().transform_point(p.position);
}

float ParticleSystem::world_size(const Particle& p) const {
    // Local particles follow the emitter's present scale, world ones the scale stored at birth.
    return p.size * (description.space == SimulationSpace::World ? p.scale : world_scale());
}

float ParticleSystem::world_scale() const {
    glm::vec3 s = glm::abs(transform().lossy_scale());
    return std::max({s.x, s.y, s.z});
}

void register_effect(Catalog& catalog, const std::string& name, ParticleDescription d) {
    // Both "spark" and "particle/spark" register as "particle/spark".
    std::string path = name.rfind("particle/", 0) == 0 ? name : "particle/" + name;
    catalog.add_template(path, [d](Object& root) { root.add_component<ParticleSystem>(d); });
}

}  // namespace engine
