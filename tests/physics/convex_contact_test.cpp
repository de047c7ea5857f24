// Convex hulls on boxes: where a hull's mass lies, and how it comes to rest at the scale of a
// board of hundreds of units.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/mesh.hpp"
#include "engine/core/random.hpp"
#include "tests/physics/physics_fixture.hpp"
#include "tests/physics/stick_scene.hpp"

using namespace engine;

namespace {

class ConvexContactTest : public testing_support::PhysicsTest {};

/// A hull body named name from the points, at a position and rotation.
Object& add_hull(Scene& s, const std::string& name, std::vector<glm::vec3> points, glm::vec3 at,
                 glm::quat turn = glm::quat(1, 0, 0, 0)) {
    Object& o = s.create(name);
    o.transform().set_position(at);
    o.transform().set_rotation(turn);
    o.add_component<Rigidbody>();
    s.create("hull", &o).add_component<MeshCollider>().points = std::move(points);
    return o;
}

// A wedge (a right triangle 1 wide and 3 tall, drawn out along z) stood on its base and
// leaned 26 degrees over the far corner of its base, slowed so that only where its mass lies
// decides. Its own centroid, a third of the way in from the upright side, still lies inside
// the base, so it settles back; the middle of its bounding box lies beyond the corner, and a
// body balanced there would tip over.
TEST_F(ConvexContactTest, AHullBalancesAtItsOwnCentroid) {
    open_physics([](Scene& s) {
        testing_support::add_floor(s);
        std::vector<glm::vec3> wedge;
        for (float z : {-0.5f, 0.5f})
            for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 3)})
                wedge.push_back({p.x - 1, p.y, z});  // the far corner of the base at the origin
        const glm::quat lean = glm::angleAxis(glm::radians(-26.0f), glm::vec3(0, 0, 1));
        add_hull(s, "wedge", wedge, {0, 0.02f, 0}, lean)
            .get_component<Rigidbody>()
            ->set_angular_drag(4);
    });
    step(600);
    const glm::vec3 up = find("wedge").transform().up();
    EXPECT_GT(up.y, 0.999f) << "back on its base, not " << up.x << ", " << up.y << ", " << up.z;
}

/// The largest distance any end of the sticks moved over the last window of frames, in stick
/// lengths.
class StillnessMeter {
  public:
    explicit StillnessMeter(float length, std::size_t window) : length_(length), window_(window) {}
    float sample(const std::array<Object*, testing_support::kSticks>& sticks) {
        std::array<glm::vec3, 2 * testing_support::kSticks> ends;
        for (std::size_t i = 0; i < sticks.size(); ++i) {
            const Transform& t = sticks[i]->transform();
            ends[2 * i] = t.position() + t.forward() * (length_ / 2);
            ends[2 * i + 1] = t.position() - t.forward() * (length_ / 2);
        }
        history_.push_back(ends);
        if (history_.size() > window_) history_.pop_front();
        float most = 0;
        for (const auto& before : history_)
            for (std::size_t k = 0; k < ends.size(); ++k)
                most = std::max(most, glm::distance(before[k], ends[k]));
        return history_.size() < window_ ? INFINITY : most / length_;
    }

  private:
    float length_;
    std::size_t window_;
    std::deque<std::array<glm::vec3, 2 * testing_support::kSticks>> history_;
};

// Yut's sticks as the game has them: half-round rods 60 units long on a thick mat under a
// gravity of 2400. Thrown in heaps, onto their round sides and across each other, every throw
// lies still (no end of a stick moving more than 4 % of its length in a quarter of a second)
// within two seconds. A hull that touched the mat at one point a step rocked on its round side,
// or jittered on another stick, for up to the whole ten seconds in one throw of five.
TEST_F(ConvexContactTest, HalfRoundSticksAtTheScaleOfABoardComeToRest) {
    constexpr float kLength = 60;
    open_physics([](Scene& s) {
        Physics::set_gravity(s, {0, -2400, 0});
        Object& mat = s.create("mat");
        mat.transform().set_position({0, -100, 0});
        mat.add_component<BoxCollider>().size = {900, 200, 900};
        const auto points = testing_support::stick_points(kLength, 12, 5);
        for (int i = 0; i < testing_support::kSticks; ++i) {
            Object& stick = add_hull(s, std::to_string(i), points, glm::vec3(0, -1000, 0));
            stick.get_component<Rigidbody>()->set_max_angular_velocity(40);
            stick.get_component<Rigidbody>()->set_angular_drag(0.8f);
            stick.get_component<Rigidbody>()->set_drag(0.3f);
        }
    });
    std::array<Object*, testing_support::kSticks> sticks;
    for (int i = 0; i < testing_support::kSticks; ++i)
        sticks[static_cast<std::size_t>(i)] = &find(std::to_string(i));
    Random& rnd = device().random();
    int slowest = 0;
    for (int n = 0; n < 24; ++n) {
        for (int i = 0; i < testing_support::kSticks; ++i) {
            Transform& t = sticks[static_cast<std::size_t>(i)]->transform();
            // Close together, so that they land on each other; round side down half the time.
            t.set_position({(i - 1.5f) * 14, 40.0f + 15 * i, rnd.range(-10.0f, 10.0f)});
            t.set_euler_angles({rnd.range(-20.0f, 20.0f), rnd.range(0.0f, 360.0f),
                                rnd.range(0.0f, 1.0f) < 0.5f ? 180.0f : 0.0f});
            auto& rb = *sticks[static_cast<std::size_t>(i)]->get_component<Rigidbody>();
            rb.set_velocity({rnd.range(-150.0f, 150.0f), -200, rnd.range(-150.0f, 150.0f)});
            rb.set_angular_velocity(t.forward() * rnd.range(-30.0f, 30.0f));
        }
        StillnessMeter meter(kLength, 15);
        int frames = 1;
        for (; frames <= 600; ++frames) {
            step();
            if (meter.sample(sticks) < 0.04f) break;
        }
        slowest = std::max(slowest, frames);
        EXPECT_LE(frames, 120) << "throw " << n << ": " << frames;
    }
    RecordProperty("slowest_rest_frames", slowest);
}

}  // namespace
