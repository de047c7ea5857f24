#pragma once
// Four throwing sticks on a floor, shared by the stick tests and the physics benchmark.
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/device.hpp"
#include "engine/core/mesh.hpp"
#include "engine/physics/physics.hpp"

namespace testing_support {

constexpr int kSticks = 4;
constexpr int kRestLimitFrames = 600;  // 10 s
constexpr int kSampleFrames = 9;       // 0.15 s

/// A flattened half-round stick along z, flat side down.
inline std::vector<glm::vec3> stick_points(float length, float width, float height) {
    std::vector<glm::vec3> pts;
    const int segments = 8;
    for (int i = 0; i <= segments; ++i) {
        float a = glm::pi<float>() * i / segments;
        for (float z : {-length / 2, length / 2})
            pts.push_back({width / 2 * std::cos(a), height * std::sin(a), z});
    }
    return pts;
}

/// A floor whose top is at y = 0 and the sticks "0" .. "3", each a body with a child "yut"
/// carrying the mesh collider.
inline void build_sticks(engine::Scene& s) {
    auto& floor = s.create("floor");
    floor.transform().set_position({0, -0.5f, 0});
    floor.add_component<engine::BoxCollider>().size = {100, 1, 100};
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->positions = stick_points(2, 0.4f, 0.12f);
    for (int i = 0; i < kSticks; ++i) {
        auto& stick = s.create(std::to_string(i));
        stick.add_component<engine::Rigidbody>();
        auto& body = s.create("yut", &stick);
        body.add_component<engine::MeshFilter>().mesh = mesh;
        body.add_component<engine::MeshCollider>();
    }
}

inline engine::Object& stick(engine::Scene& s, int i) {
    return *s.find(std::to_string(i));
}

/// Puts the sticks at their throw points and gives each a random push and spin.
inline void throw_sticks(engine::Device& d) {
    engine::Random& rnd = d.random();
    float power = rnd.range(0.5f, 2.0f);
    for (int i = 0; i < kSticks; ++i) {
        engine::Object& o = stick(d.scene(), i);
        engine::Transform& t = o.transform();
        t.set_position({(i - 1.5f) * 0.6f, 1.5f, -2});
        t.set_euler_angles(
            {float(rnd.range(-30, 30)), float(rnd.range(-30, 30)), float(rnd.range(-30, 30))});
        auto& rb = *o.get_component<engine::Rigidbody>();
        rb.set_velocity(glm::vec3(0));
        rb.set_angular_velocity(glm::vec3(0));
        rb.add_force(t.right() * power * 120.0f + glm::vec3(0, 0, 150) * power);
        rb.add_torque(t.forward() * rnd.range(-2000.0f, 2000.0f));
    }
}

/// Frames until every stick stays within 0.1 units of where it was one sample earlier, or -1
/// when they still move after the limit.
inline int frames_to_rest(engine::Device& d) {
    std::array<glm::vec3, kSticks> last{};
    bool sampled = false;
    for (int f = kSampleFrames; f <= kRestLimitFrames; f += kSampleFrames) {
        d.run_frames(kSampleFrames);
        bool still = sampled;
        for (int i = 0; i < kSticks; ++i) {
            glm::vec3 p = stick(d.scene(), i).transform().position();
            glm::vec3 dist = glm::abs(p - last[i]);
            if (dist.x > 0.1f || dist.y > 0.1f || dist.z > 0.1f) still = false;
            last[i] = p;
        }
        if (still) return f;
        sampled = true;
    }
    return -1;
}

}  // namespace testing_support
