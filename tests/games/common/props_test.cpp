// The props the games share: the die (its faces, its collider at the sizes the games give it,
// its rest test and, run by name, its odds), the duck and the force circle.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/rect_transform.hpp"
#include "games/common/die.hpp"
#include "games/common/duck.hpp"
#include "games/common/force_circle.hpp"
#include "games/common/props.hpp"
#include "tests/physics/physics_fixture.hpp"

namespace {

using games::common::kDieEdge;

class DieTest : public testing_support::PhysicsTest {
  protected:
    void SetUp() override { also_register(games::common::add_common_props); }
    /// A scene with a wide floor whose top is at y = 0, gravity as strong for the die's size
    /// as at scale one (the big boards set their scene's gravity so).
    engine::Scene& open_board(float scale = 1, std::uint64_t seed = 1) {
        engine::Scene& s =
            open_physics([](engine::Scene& sc) { testing_support::add_floor(sc, 5000); }, seed);
        engine::Physics::set_gravity(s, glm::vec3(0, -9.81f * scale, 0));
        return s;
    }
    engine::Rigidbody& body(engine::Object& die) { return *die.get_component<engine::Rigidbody>(); }
    /// Steps until the die lies still; the frames it took, or -1 when it still moves after 3 s.
    int frames_to_stillness(engine::Object& die, float scale) {
        for (int f = 1; f <= 180; ++f) {
            step();
            const float v = glm::length(body(die).velocity()) / scale;
            const float w = glm::length(body(die).angular_velocity());
            if (v < 0.005f && w < 0.05f) return f;
        }
        return -1;
    }
};

TEST_F(DieTest, TheFaceHighestAboveTheBoardIsRead) {
    engine::Scene& s = open_board();
    engine::Object* plain = s.instantiate(games::common::kDieTemplate);
    ASSERT_TRUE(plain);
    games::common::stop_die(*plain);
    for (int face = 1; face <= 6; ++face) {
        SCOPED_TRACE(face);
        // The turn that brings the face's outward direction to the top.
        glm::vec3 out = plain->find_child(std::to_string(face))->transform().local_position();
        glm::quat turn = glm::rotation(glm::normalize(out), glm::vec3(0, 1, 0)) *
                         glm::inverse(games::common::die_turn());
        engine::Object* die = games::common::make_die(s, {0, kDieEdge, 0}, turn);
        ASSERT_TRUE(die);
        EXPECT_EQ(die->name(), "dice");
        EXPECT_EQ(games::common::die_face(*die), face);
        // Opposite faces add up to seven.
        glm::vec3 top = die->find_child(std::to_string(face))->transform().position();
        glm::vec3 bottom = die->find_child(std::to_string(7 - face))->transform().position();
        EXPECT_NEAR(top.y - bottom.y, kDieEdge, 1e-4f);
        EXPECT_EQ(games::common::stop_die(*die), face);
        EXPECT_TRUE(body(*die).is_kinematic());
        s.destroy(*die);
    }
}

TEST_F(DieTest, ASpinAboutItsRightAndUpTurnsTheDieAboutTheCornerOnTheLaunchAxis) {
    engine::Scene& s = open_board();
    for (glm::vec3 angles :
         {glm::vec3(0), glm::vec3(90, 0, 0), glm::vec3(37, 211, 305), glm::vec3(270, 45, 180)}) {
        SCOPED_TRACE(angles.x + angles.y + angles.z);
        const glm::quat launcher = engine::euler_to_quat(angles);
        const glm::vec3 forward = launcher * glm::vec3(0, 0, 1);
        engine::Object* die = games::common::make_die(s, {0, 10, 0}, launcher);
        ASSERT_TRUE(die);
        const glm::vec3 right = games::common::die_right(*die);
        const glm::vec3 up = games::common::die_up(*die);
        EXPECT_NEAR(glm::length(right), 1, 1e-5f);
        EXPECT_NEAR(glm::length(up), 1, 1e-5f);
        EXPECT_NEAR(glm::dot(right, up), 0, 1e-5f);
        // The launch axis runs through two opposite corners: each face's middle lies as far
        // along it as the others, a third of the corner diagonal.
        for (int face = 1; face <= 6; ++face) {
            const glm::vec3 out = die->find_child(std::to_string(face))->transform().position() -
                                  die->transform().position();
            EXPECT_NEAR(std::abs(glm::dot(glm::normalize(out), forward)), 1 / std::sqrt(3.0f),
                        1e-4f)
                << face;
        }
        // Equal torques about the two spin the die about the launch axis.
        body(*die).add_torque(right + up);
        step();
        const glm::vec3 spin = body(*die).angular_velocity();
        ASSERT_GT(glm::length(spin), 0);
        EXPECT_NEAR(glm::dot(glm::normalize(spin), forward), 1, 1e-3f);
        s.destroy(*die);
        step();
    }
}

TEST_F(DieTest, TheColliderFollowsTheScaleGivenAtRunTime) {
    struct Case {
        const char* game;
        float scale;
    };
    for (const Case& k :
         {Case{"two dice on the city board", 1}, Case{"the life game's die", 1000},
          Case{"the knight's die of 60 units", games::common::die_scale_for_edge(60)}}) {
        SCOPED_TRACE(k.game);
        engine::Scene& s = open_board(k.scale);
        engine::Object* die =
            games::common::make_die(s, {0, 3 * kDieEdge, 0}, glm::quat(1, 0, 0, 0));
        ASSERT_TRUE(die);
        step();
        // Scaled after it was made, as a game does with the die it has just thrown.
        die->transform().set_local_scale(glm::vec3(k.scale));
        die->transform().set_position({0, 3 * kDieEdge * k.scale, 0});
        ASSERT_GT(frames_to_stillness(*die, k.scale), 0);
        const float half = kDieEdge * k.scale / 2;
        EXPECT_NEAR(die->transform().position().y, half, half * 0.05f) << "rests on its own size";
    }
}

TEST_F(DieTest, TheRestWatchComparesTwoSlotsBelowTheHeight) {
    using Watch = games::common::DieRestWatch;
    struct Case {
        const char* what;
        std::vector<glm::vec3> samples;
        int rest_at;  // the sample (from 1) that reports rest, 0 for none
    };
    const std::vector<glm::vec3> still(4, glm::vec3(5, 30, 7));
    std::vector<glm::vec3> rolling;
    for (int i = 0; i < 6; ++i)
        rolling.push_back({0.3f * static_cast<float>(i), 30, 0});
    const std::vector<glm::vec3> high(6, glm::vec3(0, 120, 0));
    for (const Case& k :
         {Case{"lying still", still, 2}, Case{"rolling on", rolling, 0},
          Case{"held above the height", high, 0},
          Case{"rolling along z is not at rest", {{0, 30, 0}, {0, 30, 9}}, 0},
          Case{"settling after a roll", {{0, 30, 0}, {1, 30, 0}, {1.05f, 30, 0}}, 3}}) {
        SCOPED_TRACE(k.what);
        Watch w;
        int rest_at = 0;
        for (std::size_t i = 0; i < k.samples.size() && !rest_at; ++i)
            if (w.sample(k.samples[i])) rest_at = static_cast<int>(i) + 1;
        EXPECT_EQ(rest_at, k.rest_at);
    }
    // However it moves, the die counts as resting at the last sample allowed.
    Watch w(Watch::Limits{98, 0.1f, 50});
    int n = 0;
    while (!w.sample({static_cast<float>(n), 500, 0}))
        ++n;
    EXPECT_EQ(w.samples(), 50);
}

/// A game's routine that throws the die from a launcher, waits for it to rest and reads it.
struct Thrower : engine::Behaviour<Thrower> {
    engine::Ref<engine::Object> die;
    int face = 0;
    engine::Routine IE_throw() {
        co_await games::common::IE_wait_die_rest(die);
        face = games::common::stop_die(*die);
    }
};

TEST_F(DieTest, AGameRoutineWaitsForTheDieToRestAndReadsIt) {
    const float scale = 1000;
    engine::Scene& s = open_board(scale);
    engine::Object* die =
        games::common::make_die(s, {0, 150, 0}, glm::quat(glm::vec3(0.3f, 0.2f, 0.7f)), scale);
    body(*die).add_force(glm::vec3(1, 0, 0) * 10.0f * 4000.0f);
    auto& thrower = s.create("thrower").add_component<Thrower>();
    thrower.die = die->ref();
    engine::RoutineHandle h = thrower.start_routine(thrower.IE_throw());
    for (int f = 0; f < 600 && h.running(); ++f)
        step();
    ASSERT_FALSE(h.running()) << "still waiting after 10 s";
    EXPECT_EQ(thrower.face, games::common::die_face(*die));
    EXPECT_TRUE(body(*die).is_kinematic());
    EXPECT_LT(die->transform().position().y, 98.0f);
}

// Over many seeded throws at the board's scale every face comes up about as often, and every
// die lies still within 3 s (slow: run it by name).
TEST_F(DieTest, DISABLED_SixThousandThrowsShowEachFaceFairlyAndRestWithinThreeSeconds) {
    engine::Scene& s = open_board(1, 2026);
    engine::Random& rnd = device().random();
    constexpr int kThrows = 6000;
    std::array<int, 7> seen{};
    int slowest = 0;
    for (int i = 0; i < kThrows; ++i) {
        // As the city board throws: a launcher 1.2 units above the board turned at random, a
        // push along its forward direction as strong as the circle was grown.
        glm::vec3 angles(float(rnd.range(0, 360)), float(rnd.range(0, 360)),
                         float(rnd.range(0, 360)));
        glm::quat turn = engine::euler_to_quat(angles);
        engine::Object* die = games::common::make_die(s, {0, 1.2f, 0}, turn);
        glm::vec3 forward = turn * glm::vec3(0, 0, 1);
        body(*die).add_force(forward * rnd.range(0.2f, 1.0f) * 4000.0f);
        const int frames = frames_to_stillness(*die, 1);
        EXPECT_GT(frames, 0) << "throw " << i << " still moves after 3 s";
        slowest = std::max(slowest, frames);
        ++seen[static_cast<std::size_t>(games::common::stop_die(*die))];
        s.destroy(*die);
        step();
    }
    std::cout << "slowest rest: " << slowest / 60.0 << " s\n";
    for (int face = 1; face <= 6; ++face) {
        const double share = static_cast<double>(seen[static_cast<std::size_t>(face)]) / kThrows;
        std::cout << "face " << face << ": " << share * 100 << " %\n";
        EXPECT_GE(share, 0.14) << face;
        EXPECT_LE(share, 0.195) << face;
    }
}

}  // namespace

namespace {

class ForceCircle : public testing_support::DeviceTest {
  protected:
    void SetUp() override {
        also_register(games::common::add_common_props);
        open([](engine::Scene& s) { engine::ui::add_canvas(s); });
        device().add_system(std::make_unique<engine::AnimationSystem>());
        step();
    }
};

TEST_F(ForceCircle, GrowsUnderTheCanvasAtTheFingerAndItsScaleIsThePower) {
    engine::Scene& s = device().scene();
    engine::Object* circle = games::common::show_force_circle(s, {300, 200});
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->parent(), s.find("Canvas"));
    EXPECT_EQ(circle->tag(), games::common::kForceCircleTag);
    EXPECT_EQ(s.find_all_with_tag(games::common::kForceCircleTag).size(), 1u);
    auto* rt = circle->get_component<engine::ui::RectTransform>();
    EXPECT_NEAR(rt->screen_position().x, 300, 0.5f);
    EXPECT_NEAR(rt->screen_position().y, 200, 0.5f);
    step();
    const float early = games::common::force_circle_power(circle, 0);
    EXPECT_NEAR(early, 0.4f, 0.05f);
    step(30);
    const float half = games::common::force_circle_power(circle, 0);
    EXPECT_GT(half, 1.0f) << "grows while held";
    EXPECT_LT(half, 1.4f);
    step(60);
    EXPECT_FLOAT_EQ(games::common::force_circle_power(circle, 0), 2.0f) << "and stays full";
    EXPECT_FLOAT_EQ(games::common::force_circle_power(nullptr, 0.6f), 0.6f);
}

}  // namespace

namespace {

class DuckTest : public testing_support::PhysicsTest {
  protected:
    void SetUp() override { also_register(games::common::add_common_props); }
};

TEST_F(DuckTest, OneBodyOfThreePartsStandsAtItsSizeAndLyingDownStaysAboveTheFloor) {
    for (float height : {1.0f, 30.0f, 60.0f}) {
        SCOPED_TRACE(height);
        engine::Scene& s = open_physics(
            [height](engine::Scene& sc) { testing_support::add_floor(sc, 20 * height); });
        engine::Physics::set_gravity(s, {0, -9.81f * height, 0});
        engine::Object* duck = games::common::make_duck(s, {3 * height, 0, 0}, height);
        ASSERT_TRUE(duck);
        EXPECT_EQ(duck->name(), "g_duck");
        EXPECT_EQ(s.find("g_duck"), duck);
        auto* body = duck->get_component<engine::Rigidbody>();
        ASSERT_TRUE(body);
        for (const char* part : {"body", "head", "beak"}) {
            const engine::Object* p = duck->find_child(part);
            ASSERT_TRUE(p) << part;
            const auto* c = p->get_component<engine::Collider>();
            ASSERT_TRUE(c) << part;
            EXPECT_EQ(c->attached_rigidbody(), body) << part;
        }
        step(120);
        const glm::vec3 up = duck->transform().rotation() * glm::vec3(0, 1, 0);
        EXPECT_GT(up.y, 0.99f) << "sits upright";
        EXPECT_NEAR(duck->transform().position().y, games::common::kDuckBodyHeight * height,
                    0.05f * height);
        // Seen from above, the crown of its head is its top, height units above the floor.
        const glm::vec3 crown = duck->find_child("head")->transform().position();
        auto hit =
            engine::Physics::raycast(s, engine::Ray{{crown.x, 2 * height, crown.z}, {0, -1, 0}});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->name(), "head");
        EXPECT_NEAR(hit->point.y, height, 0.05f * height);
        // Knocked over onto its side, it lies on the floor without reading as fallen below it.
        body->add_torque({0, 0, 12}, engine::ForceMode::VelocityChange);
        body->add_force(glm::vec3(0, 2, 0) * height, engine::ForceMode::VelocityChange);
        step(180);
        EXPECT_LT((duck->transform().rotation() * glm::vec3(0, 1, 0)).y, 0.5f) << "knocked over";
        EXPECT_GT(duck->transform().position().y, 0.1f * height);
    }
}

}  // namespace
