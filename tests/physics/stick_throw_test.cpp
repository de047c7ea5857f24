#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/mesh.hpp"
#include "tests/physics/physics_fixture.hpp"

using namespace engine;

namespace {

constexpr int kSticks = 4;
constexpr int kRestLimitFrames = 600;  // 10 s
constexpr int kSampleFrames = 9;       // 0.15 s

/// A flattened half-round stick along z, flat side down: the shape of a throwing stick.
std::vector<glm::vec3> stick_points(float length, float width, float height) {
    std::vector<glm::vec3> pts;
    const int segments = 8;
    for (int i = 0; i <= segments; ++i) {
        float a = glm::pi<float>() * i / segments;
        for (float z : {-length / 2, length / 2})
            pts.push_back({width / 2 * std::cos(a), height * std::sin(a), z});
    }
    return pts;
}

void build_sticks(Scene& s) {
    testing_support::add_floor(s);
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = stick_points(2, 0.4f, 0.12f);
    for (int i = 0; i < kSticks; ++i) {
        auto& stick = s.create(std::to_string(i));
        stick.add_component<Rigidbody>();
        auto& body = s.create("yut", &stick);
        body.add_component<MeshFilter>().mesh = mesh;
        body.add_component<MeshCollider>();
    }
}

class StickThrowTest : public testing_support::PhysicsTest {
  protected:
    Object& stick(int i) { return find(std::to_string(i)); }

    /// Puts the sticks at their throw points and gives each a random push and spin.
    void throw_sticks() {
        Random& rnd = device().random();
        float power = rnd.range(0.5f, 2.0f);
        for (int i = 0; i < kSticks; ++i) {
            Transform& t = stick(i).transform();
            t.set_position({(i - 1.5f) * 0.6f, 1.5f, -2});
            t.set_euler_angles(
                {float(rnd.range(-30, 30)), float(rnd.range(-30, 30)), float(rnd.range(-30, 30))});
            auto& rb = *stick(i).get_component<Rigidbody>();
            rb.set_velocity(glm::vec3(0));
            rb.set_angular_velocity(glm::vec3(0));
            rb.add_force(t.right() * power * 120.0f + glm::vec3(0, 0, 150) * power);
            rb.add_torque(t.forward() * rnd.range(-2000.0f, 2000.0f));
        }
    }

    /// Frames until every stick stays within 0.1 units of where it was one sample earlier, or
    /// -1 when they still move after the limit.
    int frames_to_rest() {
        std::array<glm::vec3, kSticks> last{};
        bool sampled = false;
        for (int f = kSampleFrames; f <= kRestLimitFrames; f += kSampleFrames) {
            step(kSampleFrames);
            bool still = sampled;
            for (int i = 0; i < kSticks; ++i) {
                glm::vec3 p = stick(i).transform().position();
                glm::vec3 d = glm::abs(p - last[i]);
                if (d.x > 0.1f || d.y > 0.1f || d.z > 0.1f) still = false;
                last[i] = p;
            }
            if (still) return f;
            sampled = true;
        }
        return -1;
    }
};

TEST_F(StickThrowTest, ThrownSticksComeToRestWithinTheLimit) {
    open_physics(build_sticks, 20261227);
    step();
    int rested = 0, total_frames = 0;
    const int throws = 1000;
    for (int n = 0; n < throws; ++n) {
        throw_sticks();
        int f = frames_to_rest();
        if (f > 0) ++rested, total_frames += f;
        for (int i = 0; i < kSticks; ++i)
            ASSERT_GT(stick(i).transform().position().y, -0.5f);
    }
    EXPECT_GE(rested, throws * 99 / 100);
    RecordProperty("mean_rest_frames", total_frames / std::max(rested, 1));
}

TEST_F(StickThrowTest, ThrowsRepeatWithTheSameSeed) {
    std::vector<glm::vec3> first;
    for (int run = 0; run < 2; ++run) {
        open_physics(build_sticks, 7);
        step();
        throw_sticks();
        step(120);
        for (int i = 0; i < kSticks; ++i) {
            glm::vec3 p = stick(i).transform().position();
            if (run == 0)
                first.push_back(p);
            else
                EXPECT_EQ(p, first[i]) << "stick " << i;
        }
    }
}

}  // namespace
