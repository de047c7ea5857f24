// The props the games share: the die (its faces, its collider at the sizes the games give it,
// its rest test and, run by name, its odds), the duck and the force circle.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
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
#include "games/common/rest_watch.hpp"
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

// The rest watch judges each body by its own size, sampled every frame; by default a body rests
// once it has kept still for a fifth of a second.
TEST(RestWatch, JudgesEachBodyByItsOwnSize) {
    using games::common::BodySample;
    using Path = std::function<BodySample(double)>;
    const glm::quat level(1, 0, 0, 0);
    struct Case {
        const char* what;
        Path at;         // the body at a time (seconds)
        double rest_at;  // when the watch reports rest (seconds); -1 for not within 5 s
    };
    const double kPi = 3.14159265358979;
    auto rocking = [&](float size) {
        return [=](double t) {
            // A fraction of a unit back and forth twice a second, turning a third of a degree.
            const float a = static_cast<float>(std::sin(2 * kPi * 2 * t));
            return BodySample{
                {0.3f * a, 0, 0}, glm::angleAxis(0.005f * a, glm::vec3(0, 0, 1)), size};
        };
    };
    const std::vector<Case> cases = {
        {"a die of a third of a unit lying still",
         [&](double) {
             return BodySample{{1, 0.18f, 2}, level, 0.36f};
         },
         0.2},
        {"the life game's die of 160 units lying still",
         [&](double) {
             return BodySample{{-500, 80, 900}, level, 160};
         },
         0.2},
        {"a stick of 60 units rocking by a fraction of a unit", rocking(60), 0.2},
        {"a die of a third of a unit moving as much", rocking(0.36f), -1},
        {"rolling across the board at half its size a second",
         [&](double t) {
             return BodySample{
                 {float(0.5 * t), 0.18f, 0}, glm::angleAxis(float(t), glm::vec3(0, 0, 1)), 1};
         },
         -1},
        {"turning in place",
         [&](double t) {
             return BodySample{{0, 0, 0}, glm::angleAxis(0.6f * float(t), glm::vec3(0, 1, 0)), 1};
         },
         -1},
        {"over the top of its flight",
         [&](double t) {
             const double dt = t - 0.2;
             return BodySample{{0, float(1 - 4.9 * dt * dt), 0}, level, 0.36f};
         },
         -1},
        {"asleep in the physics engine",
         [&](double t) {
             return BodySample{{float(t), 0, 0}, level, 1, true};
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        games::common::RestWatch watch;
        double rest_at = -1;
        for (int f = 0; f <= 300 && rest_at < 0; ++f) {
            const double t = f / 60.0;
            const BodySample b = c.at(t);
            if (watch.sample(std::span(&b, 1), t)) rest_at = t;
        }
        EXPECT_NEAR(rest_at, c.rest_at, 1e-6);
    }
}

// Two bodies rest only together; whatever they do, they rest when the time allowed is out.
TEST(RestWatch, AllBodiesRestTogetherOrWhenTheTimeIsOut) {
    using games::common::BodySample;
    games::common::RestWatch watch({0.05f, 0.25, 3});
    int f = 0;
    for (; f <= 600; ++f) {
        const double t = f / 60.0;
        // The first lies still from the start; the second rolls on for a second.
        const BodySample b[2] = {{{0, 0, 0}, {1, 0, 0, 0}, 1},
                                 {{float(std::min(t, 1.0)), 0, 0}, {1, 0, 0, 0}, 1}};
        if (watch.sample(b, t)) break;
    }
    EXPECT_NEAR(f, 75, 2) << "a quarter of a second after the second stopped";
    EXPECT_FALSE(watch.timed_out());
    games::common::RestWatch limited({0.05f, 0.25, 3});
    for (f = 0; f <= 600; ++f) {
        const BodySample b{{float(f), 0, 0}, {1, 0, 0, 0}, 1};
        if (limited.sample(std::span(&b, 1), f / 60.0)) break;
    }
    EXPECT_EQ(f, 180);
    EXPECT_TRUE(limited.timed_out());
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

// Set down on a hexagonal block's top, as arctic duck's floor has it, the duck settles and then
// stays where it sits: the networked game sends its pose while it moves, and the other device
// must end on the same pose. With the axis between the belly and the top found only by a step's
// nearest points, the duck crept across the top by some ten-thousandths of a unit a second.
TEST_F(DuckTest, SetOnAHexagonalBlockItStaysWhereItSits) {
    engine::Scene& s = open_physics([](engine::Scene& sc) {
        std::vector<glm::vec3> hexagon;
        for (int k = 0; k < 6; ++k) {
            const float a = glm::radians(60.0f * static_cast<float>(k));
            for (float y : {-0.5f, 0.5f})
                hexagon.push_back({std::cos(a), y, std::sin(a)});
        }
        sc.create("block").add_component<engine::MeshCollider>().points = hexagon;
    });
    engine::Object* duck = games::common::make_duck(
        s, {0, 0.5f, 0}, 1.3f, glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    ASSERT_TRUE(duck);
    step(60);
    const glm::vec3 settled = duck->transform().position();
    step(240);
    EXPECT_LT(glm::distance(duck->transform().position(), settled), 1e-4f);
    EXPECT_NEAR(duck->transform().position().y, 0.5f + games::common::kDuckBodyHeight * 1.3f,
                0.05f);
}

}  // namespace
