/*
 * Builds small scenes of boxes, balls and meshes, runs the physics system for a fixed number of
 * frames, and compares where bodies end up, how fast they move and which callbacks arrived. A
 * scene must be opened through open_physics before anything is stepped or looked up, because that
 * call also adds the physics system to the device; the ray tests do this in SetUp. Forces and
 * state changes are made between calls to step, so their effect shows after the next one. Frames
 * are 1/60 s and default gravity is about 9.81, so most tolerances follow from free fall over the
 * stepped time. Callbacks are gathered by two small recording behaviours, one noting tags and the
 * other object names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

#include "engine/core/mesh.hpp"
#include "tests/physics/physics_fixture.hpp"

using namespace engine;
using testing_support::add_box;
using testing_support::add_floor;

namespace {

/// Writes down the physics callbacks its object receives.
struct ContactLog : Behaviour<ContactLog> {
    std::vector<std::string> events;
    // Filled by on_collision_enter alone, so entry i belongs to the i-th "hit" event, not to
    // events[i], once triggers are logged as well.
    std::vector<glm::vec3> relative_velocities;
    void on_trigger_enter(Collider& other) override { events.push_back("enter " + other.tag()); }
    void on_trigger_exit(Collider& other) override { events.push_back("exit " + other.tag()); }
    void on_collision_enter(const Collision& c) override {
        events.push_back("hit " + c.tag());
        relative_velocities.push_back(c.relative_velocity);
    }
};

class PhysicsWorldTest : public testing_support::PhysicsTest {};

TEST_F(PhysicsWorldTest, DroppedBoxComesToRestOnThePlane) {
    open_physics([](Scene& s) {
        add_floor(s);
        add_box(s, "box", {0, 3, 0});
        add_box(s, "flat", {3, 2, 0}, {2, 0.5f, 2}, 5);
    });
    // Four seconds, enough to fall and settle. Each body then rests at half its height: 0.5 for
    // the unit cube, 0.25 for the slab 0.5 thick, whose larger mass must make no difference.
    step(240);
    EXPECT_NEAR(find("box").transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(find("flat").transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(glm::length(get<Rigidbody>("box").velocity()), 0, 0.05f);
    EXPECT_NEAR(find("box").transform().position().x, 0, 0.01f);
}

TEST_F(PhysicsWorldTest, ForceModesGiveTheExpectedVelocityAfterOneStep) {
    // Mass 2, one step of 1/60 s, no gravity.
    struct Case {
        ForceMode mode;
        glm::vec3 push;
        float expected_vx;
    };
    // With m = 2 and dt = 1/60: 120 / 60 / 2 = 1, 120 / 60 = 2, 6 / 2 = 3, and 4 unchanged. Mass
    // matters for Force and Impulse, and the time step for Force and Acceleration, so mixing up
    // two modes changes a result.
    const std::vector<Case> cases = {
        {ForceMode::Force, {120, 0, 0}, 1},         // F dt / m
        {ForceMode::Acceleration, {120, 0, 0}, 2},  // a dt
        {ForceMode::Impulse, {6, 0, 0}, 3},         // J / m
        {ForceMode::VelocityChange, {4, 0, 0}, 4},
    };
    open_physics([&](Scene& s) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            // The unit boxes stand 3 apart and later ones move faster along +x, so the gaps grow
            // and no contact disturbs the velocities.
            auto& o = add_box(s, "b" + std::to_string(i), {i * 3.0f, 0, 0}, glm::vec3(1), 2);
            o.get_component<Rigidbody>()->set_use_gravity(false);
        }
    });
    step();
    for (std::size_t i = 0; i < cases.size(); ++i)
        get<Rigidbody>("b" + std::to_string(i)).add_force(cases[i].push, cases[i].mode);
    step();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        auto& rb = get<Rigidbody>("b" + std::to_string(i));
        EXPECT_NEAR(rb.velocity().x, cases[i].expected_vx, 1e-3f) << "case " << i;
        // The position already includes the new velocity: case 3 goes from 9 to 9 + 4/60 in the
        // same step. An integrator that moved bodies before updating their velocity would leave it
        // at 9.
        EXPECT_NEAR(find("b" + std::to_string(i)).transform().position().x,
                    i * 3.0f + cases[i].expected_vx / 60, 1e-3f);
    }
    // The force lasted one step only.
    step();
    // Had the force stayed in effect, the velocity would have grown by another 1 to 2.
    EXPECT_NEAR(get<Rigidbody>("b0").velocity().x, 1, 1e-3f);
}

// Both boxes are asked for a spin of 100. The one with no limit of its own is held to the default
// of 7, the other to the 50 it was given, so the limit belongs to the body.
TEST_F(PhysicsWorldTest, SpinIsClippedAtTheMaximumAngularVelocity) {
    open_physics([](Scene& s) {
        add_box(s, "slow", {0, 0, 0}).get_component<Rigidbody>()->set_use_gravity(false);
        auto& fast = add_box(s, "fast", {5, 0, 0});
        fast.get_component<Rigidbody>()->set_use_gravity(false);
        fast.get_component<Rigidbody>()->set_max_angular_velocity(50);
    });
    get<Rigidbody>("slow").add_torque({0, 100, 0}, ForceMode::VelocityChange);
    get<Rigidbody>("fast").add_torque({0, 100, 0}, ForceMode::VelocityChange);
    step();
    EXPECT_NEAR(glm::length(get<Rigidbody>("slow").angular_velocity()), 7, 0.01f);
    EXPECT_NEAR(glm::length(get<Rigidbody>("fast").angular_velocity()), 50, 0.1f);
}

TEST_F(PhysicsWorldTest, KinematicStopsTheBodyAndReleasingItLetsItFallAgain) {
    open_physics([](Scene& s) { add_box(s, "box", {0, 10, 0}); });
    step(30);
    auto& rb = get<Rigidbody>("box");
    // Half a second of fall gives about -4.9. Without this check, the zero velocity expected below
    // could pass on a body that never moved.
    ASSERT_LT(rb.velocity().y, -3);
    rb.set_kinematic(true);
    // Read with no step in between: turning kinematic clears the velocity at once.
    EXPECT_EQ(rb.velocity(), glm::vec3(0));
    float held = find("box").transform().position().y;
    step(30);
    EXPECT_FLOAT_EQ(find("box").transform().position().y, held);
    // A kinematic body follows its transform.
    find("box").transform().set_position({1, 8, 0});
    step();
    // Reads the body's own position, not the transform just written, to show that the step carried
    // the transform over to the body.
    EXPECT_NEAR(rb.position().y, 8, 1e-4f);
    rb.set_kinematic(false);
    // The fall speed from before the hold is not restored; the body starts again from rest. Ten
    // steps of gravity then give about -1.6.
    EXPECT_EQ(rb.velocity(), glm::vec3(0));
    step(10);
    EXPECT_LT(find("box").transform().position().y, 8);
    EXPECT_LT(rb.velocity().y, -1);
}

class SolverTest : public testing_support::PhysicsTest {
  protected:
    /// How far below its unsqueezed height the top of a column of ten 20-unit cubes rests at
    /// gravity 600 after two seconds, with the scene's solver count set to iterations (not set
    /// when 0).
    float column_sag(int iterations) {
        Scene& s = open_physics([](Scene& sc) {
            add_floor(sc, 200);
            for (int i = 0; i < 10; ++i)
                add_box(sc, "c" + std::to_string(i), {0, 10 + 20.0f * i, 0}, glm::vec3(20), 1);
        });
        // Set before the first step, so the column bears the strong gravity for its whole run.
        Physics::set_gravity(s, {0, -600, 0});
        // Zero skips the call, which leaves the scene at its default count.
        if (iterations) Physics::set_solver_iterations(s, iterations);
        step(120);
        // The top cube's centre starts at 10 + 20 * 9 = 190. A toppled column also gives a large
        // value, so the result measures collapse as well as squashing.
        return 190 - find("c9").transform().position().y;
    }
};

TEST_F(SolverTest, FortyIterationsHoldUpAColumnThatTheDefaultLetsFall) {
    const float few = column_sag(2);
    // Each call to column_sag opens a new scene, so the count has to be read before the next call
    // replaces it.
    EXPECT_EQ(Physics::solver_iterations(device().scene()), 2);
    const float bullets = column_sag(0);
    EXPECT_EQ(Physics::solver_iterations(device().scene()), PhysicsWorld::kDefaultSolverIterations);
    // This column comes last because the check on bad counts below works on its scene and expects
    // to find 40 there.
    const float many = column_sag(40);
    EXPECT_GT(few, 5.0f);
    EXPECT_GT(bullets, 5.0f) << "ten passes let the column squash or fall";
    EXPECT_LT(many, 1.0f) << "forty passes hold it up";
    // A count below one leaves the scene's count as it was.
    for (int bad : {0, -3})
        Physics::set_solver_iterations(device().scene(), bad);
    EXPECT_EQ(Physics::solver_iterations(device().scene()), 40);
}

// The pushes act on frozen and free axes alike, and the constraints must drop just the frozen
// parts: x and all spin are held, while z keeps moving and y still falls to rest at 0.5.
TEST_F(PhysicsWorldTest, FrozenAxesHold) {
    open_physics([](Scene& s) {
        add_floor(s);
        auto& o = add_box(s, "box", {0, 2, 0});
        o.get_component<Rigidbody>()->set_constraints(FreezePositionX | FreezeRotation);
    });
    auto& rb = get<Rigidbody>("box");
    rb.add_force({5, 0, 3}, ForceMode::VelocityChange);
    rb.add_torque({3, 2, 1}, ForceMode::VelocityChange);
    step(60);
    glm::vec3 p = find("box").transform().position();
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_GT(p.z, 0.5f);  // the free axis moved
    EXPECT_NEAR(p.y, 0.5f, 0.05f);
    glm::quat r = find("box").transform().rotation();
    // A quaternion and its negative are the same rotation, so w may be 1 or -1 for an unturned
    // box.
    EXPECT_NEAR(std::abs(r.w), 1, 1e-5f);
}

TEST_F(PhysicsWorldTest, TriggerReportsEnterOnceAndExitWithTheOthersTag) {
    // The zone fills y from -0.5 to 0.5 and has no Rigidbody; the ball brings the body that makes
    // the pair report. With radius 0.25 it enters when its centre passes 0.75 and leaves below
    // -0.75.
    open_physics([](Scene& s) {
        auto& zone = s.create("zone");
        zone.set_tag("zone");
        auto& box = zone.add_component<BoxCollider>();
        box.size = {4, 1, 4};
        box.is_trigger = true;
        zone.add_component<ContactLog>();
        // An overlapping zone without a body is never reported.
        auto& other = s.create("other zone");
        // Shares the first zone's tag, so a report between the two zones would show up as an extra
        // "enter zone" in the first one's log. It spans x from 1 to 2, out of the falling ball's
        // path.
        other.set_tag("zone");
        auto& wide = other.add_component<BoxCollider>();
        wide.size = {1, 1, 1};
        wide.is_trigger = true;
        other.transform().set_position({1.5f, 0, 0});
        auto& ball = s.create("ball");
        ball.set_tag("ball");
        ball.transform().set_position({0, 3, 0});
        ball.add_component<SphereCollider>().radius = 0.25f;
        ball.add_component<Rigidbody>();
        ball.add_component<ContactLog>();
    });
    step(120);  // falls through the zone and beyond
    EXPECT_EQ(get<ContactLog>("zone").events,
              (std::vector<std::string>{"enter ball", "exit ball"}));
    EXPECT_EQ(get<ContactLog>("ball").events,
              (std::vector<std::string>{"enter zone", "exit zone"}));
    EXPECT_LT(find("ball").transform().position().y, -2);  // a trigger does not stop it
}

TEST_F(PhysicsWorldTest, CollisionReportsTheRelativeVelocityToBothSides) {
    open_physics([](Scene& s) {
        auto& floor = add_floor(s);
        floor.set_tag("ground");
        floor.add_component<ContactLog>();
        auto& box = add_box(s, "box", {0, 2.5f, 0});
        box.set_tag("crate");
        box.add_component<ContactLog>();
    });
    step(120);
    auto& box = get<ContactLog>("box");
    // Asserted rather than expected, because the next line reads element 0. The exact list also
    // shows that the landing is reported once, with no second hit from a bounce.
    ASSERT_EQ(box.events, std::vector<std::string>{"hit ground"});
    // Fallen 2 units: about sqrt(2 g h) = 6.26 per second, seen upward from the box.
    glm::vec3 rel = box.relative_velocities[0];
    // Speed grows by about 0.16 per step, so the tolerance allows for roughly two steps around the
    // exact moment of impact.
    EXPECT_NEAR(rel.y, 6.26f, 0.35f);
    EXPECT_NEAR(rel.x, 0, 1e-3f);
    auto& floor = get<ContactLog>("floor");
    ASSERT_EQ(floor.events, std::vector<std::string>{"hit crate"});
    // Each side gets the other's velocity relative to its own, so the two values are opposite. The
    // floor is told although it has no Rigidbody.
    EXPECT_NEAR(floor.relative_velocities[0].y, -rel.y, 1e-4f);
}

class RayTest : public testing_support::PhysicsTest {
  protected:
    // The camera looks along +z at two boxes in line: near's front face is at z = -0.5 and far's
    // at z = 5.5. near is kinematic so that it would not fall, and far has no body at all. The
    // tests cast without stepping first, so queries must see the scene as it was built.
    void SetUp() override {
        open_physics([](Scene& s) {
            auto& cam = s.create("cam");
            cam.set_tag("MainCamera");
            cam.transform().set_position({0, 0, -10});
            cam.add_component<Camera>();
            add_box(s, "near", {0, 0, 0}).get_component<Rigidbody>()->set_kinematic(true);
            s.create("far").add_component<BoxCollider>().size = {3, 3, 1};
            s.find("far")->transform().set_position({0, 0, 6});
        });
    }
    glm::vec2 centre() { return glm::vec2(device().screen_size()) * 0.5f; }
};

TEST_F(RayTest, ScreenPointRayHitsTheNearerBoxAndMissesWhenAimedAway) {
    EXPECT_EQ(Physics::pick(device().scene(), centre()), &find("near"));
    auto hit = Physics::raycast_from_screen(*Camera::main(device().scene()), centre());
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.2f, 1e-3f);  // from the near plane, 0.3 ahead of the camera
    EXPECT_NEAR(hit->point.z, -0.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
    EXPECT_EQ(hit->rigidbody, find("near").get_component<Rigidbody>());
    // The ray through the corner of the screen passes both boxes, and a miss is reported as a null
    // object.
    EXPECT_EQ(Physics::pick(device().scene(), {0, 0}), nullptr);
}

TEST_F(RayTest, LayerMaskAndLengthLimitTheCast) {
    Scene& s = device().scene();
    Ray ray{{0, 0, -10}, {0, 0, 1}};
    find("near").set_layer(3);
    // The mask has every bit set but that of layer 3, so the cast passes through near and reaches
    // far behind it.
    auto hit = Physics::raycast(s, ray, Physics::kInfinity, ~(1u << 3));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &find("far"));
    // near's face is 9.5 from the origin of the ray: a length of 9 ends at z = -1, short of it,
    // while 9.6 gets to z = -0.4. No mask is passed here, so layer 3 counts again.
    EXPECT_FALSE(Physics::raycast(s, ray, 9));
    EXPECT_TRUE(Physics::raycast(s, ray, 9.6f));
}

// No frame is stepped between a change and the cast after it, so queries must pick up moves,
// scaling and disabled colliders by themselves. At x = 5 the ray first misses both boxes, which
// reach no further than 0.5 and 1.5.
TEST_F(RayTest, MovedOrScaledObjectsAreFoundWhereTheyAreNow) {
    Scene& s = device().scene();
    Ray ray{{5, 0, -10}, {0, 0, 1}};
    EXPECT_FALSE(Physics::raycast(s, ray));
    find("near").transform().set_position({5, 0, 0});
    auto hit = Physics::raycast(s, ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &find("near"));
    find("near").transform().set_local_scale({1, 1, 4});
    // Scaling z by 4 puts the front face at z = -2, which is 10 - 2 = 8 from the origin of the
    // ray.
    EXPECT_NEAR(Physics::raycast(s, ray)->distance, 8, 1e-3f);
    find("near").get_component<BoxCollider>()->set_enabled(false);
    EXPECT_FALSE(Physics::raycast(s, ray));
}

// The root has the Rigidbody but no collider, and its children have colliders but no bodies, so
// both shapes must join the root's body and move with it.
TEST_F(PhysicsWorldTest, ChildCollidersFormOneCompoundBody) {
    open_physics([](Scene& s) {
        add_floor(s);
        auto& root = s.create("dumbbell");
        root.transform().set_position({0, 3, 0});
        root.add_component<Rigidbody>();
        for (float x : {-1.0f, 1.0f}) {
            auto& end = s.create(x < 0 ? "left" : "right", &root);
            end.transform().set_local_position({x, 0, 0});
            end.add_component<BoxCollider>().size = glm::vec3(0.5f);
        }
    });
    step(180);
    // Resting on both ends: the root hovers a quarter unit above the floor, level.
    EXPECT_NEAR(find("dumbbell").transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(find("left").transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(find("right").transform().position().x, 1, 0.02f);
    auto hit = Physics::raycast(device().scene(), Ray{{1, 5, 0}, {0, -1, 0}});
    ASSERT_TRUE(hit);
    // A hit names the object that holds the collider, but the Rigidbody of the ancestor that
    // carries it.
    EXPECT_EQ(hit->object, &find("right"));
    EXPECT_EQ(hit->rigidbody, find("dumbbell").get_component<Rigidbody>());
}

TEST_F(PhysicsWorldTest, TimeScaleSlowsAndStopsPhysics) {
    open_physics([](Scene& s) { add_box(s, "box", {0, 10, 0}); });
    device().time().set_time_scale(0);
    step(30);
    EXPECT_FLOAT_EQ(find("box").transform().position().y, 10);
    device().time().set_time_scale(0.5f);
    step(30);
    // The 30 frames at scale 0 add no steps, and 30 frames at half speed add 15. Scaled time thus
    // changes how many steps run.
    EXPECT_EQ(device().scene().extension<PhysicsWorld>().steps(), 15);
}

TEST_F(PhysicsWorldTest, SleepingBodyStaysUntilWokenOrPushed) {
    open_physics([](Scene& s) { add_box(s, "box", {0, 10, 0}); });
    step();
    auto& rb = get<Rigidbody>("box");
    rb.sleep();
    step(20);
    EXPECT_TRUE(rb.is_sleeping());
    // The one step before sleeping moves the box by about 0.003, which the tolerance covers. Any
    // further fall would exceed it within a few frames.
    EXPECT_NEAR(find("box").transform().position().y, 10, 0.01f);
    rb.wake_up();
    step(20);
    EXPECT_FALSE(rb.is_sleeping());
    // Twenty steps of free fall cover about 0.57 units, which brings the box to roughly 9.43.
    EXPECT_LT(find("box").transform().position().y, 9.5f);
}

TEST_F(PhysicsWorldTest, DestroyedCollidersLeaveNoTrace) {
    open_physics([](Scene& s) {
        add_floor(s).add_component<ContactLog>();
        add_box(s, "box", {0, 1, 0});
    });
    step(60);
    // The box is already resting on the floor, so its fall afterwards shows that removing a
    // collider also reaches bodies that had settled on it.
    device().scene().destroy(find("floor"));
    step(60);
    EXPECT_LT(find("box").transform().position().y, -1);
    // Cast at z = 3, beside the box, where the floor was the one thing to hit.
    EXPECT_FALSE(Physics::raycast(device().scene(), Ray{{0, 5, 3}, {0, -1, 0}}));
}

}  // namespace

namespace {

using namespace engine;
using testing_support::add_box;
using testing_support::add_floor;

/// Notes enters and exits by the other's object name.
struct Overlaps : Behaviour<Overlaps> {
    std::vector<std::string> events;
    void on_trigger_enter(Collider& o) override { events.push_back("in " + o.object().name()); }
    void on_trigger_exit(Collider& o) override { events.push_back("out " + o.object().name()); }
    void on_collision_enter(const Collision& c) override {
        events.push_back("hit " + c.object().name());
    }
    void on_collision_exit(const Collision& c) override {
        events.push_back("left " + c.object().name());
    }
};

class PhysicsSceneTest : public testing_support::PhysicsTest {};

TEST_F(PhysicsSceneTest, BoxRestsOnATriangleMeshFloor) {
    open_physics([](Scene& s) {
        auto mesh = std::make_shared<Mesh>();
        mesh->positions = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
        // Both triangles are wound so that their normals point up, and they share the edge from
        // corner 0 to corner 2, the line x = z.
        mesh->indices = {0, 2, 1, 0, 3, 2};
        auto& ground = s.create("ground");
        ground.add_component<MeshFilter>().mesh = mesh;
        // Uses the triangles themselves as the surface, taken from the MeshFilter on the same
        // object, since no points are given here.
        ground.add_component<MeshCollider>().convex = false;
        // Placed on the line x = z, so it lands across the shared edge and has to be held by both
        // triangles. The ray at (-3, -3) below meets the same edge and must not slip through the
        // seam.
        add_box(s, "box", {1, 2, 1});
    });
    step(180);
    EXPECT_NEAR(find("box").transform().position().y, 0.5f, 0.03f);
    auto hit = Physics::raycast(device().scene(), Ray{{-3, 5, -3}, {0, -1, 0}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &find("ground"));
    EXPECT_NEAR(hit->point.y, 0, 1e-4f);
}

TEST_F(PhysicsSceneTest, FrozenStickWithItsColliderOffStaysAndFallsWhenReleased) {
    // The way a throw game freezes its sticks between throws and lets them go.
    open_physics([](Scene& s) {
        add_floor(s);
        auto& stick = s.create("stick");
        stick.transform().set_position({0, 2, 0});
        stick.add_component<Rigidbody>();
        s.create("yut", &stick).add_component<BoxCollider>().size = {0.4f, 0.1f, 2};
    });
    auto& rb = get<Rigidbody>("stick");
    auto& col = *find("stick").find_child("yut")->get_component<BoxCollider>();
    // The body is made kinematic as its collider goes off, so nothing has to hold it up. On
    // release both are switched back before the next step; otherwise the stick would start to fall
    // without a shape.
    rb.set_kinematic(true);
    col.set_enabled(false);
    step(30);
    EXPECT_FLOAT_EQ(find("stick").transform().position().y, 2);
    // The length of 4 ends the ray at y = 1, past the stick at 2 but above the floor, so a hit
    // could come from the disabled collider alone.
    EXPECT_FALSE(Physics::raycast(device().scene(), Ray{{0, 5, 0}, {0, -1, 0}}, 4));
    rb.set_kinematic(false);
    col.set_enabled(true);
    step(120);
    // Half of the stick's thickness of 0.1.
    EXPECT_NEAR(find("stick").transform().position().y, 0.05f, 0.02f);
    // Without its collider a dynamic body falls through the floor.
    col.set_enabled(false);
    step(30);
    EXPECT_LT(find("stick").transform().position().y, -0.5f);
}

// The trigger has no Rigidbody of its own and belongs to its parent's kinematic body. Moving the
// parent by its transform from x = -3 to 3 must still give one enter and one exit as it passes the
// ball at 0.
TEST_F(PhysicsSceneTest, TriggerUnderAKinematicRigSweepsOverABall) {
    open_physics([](Scene& s) {
        add_floor(s);
        auto& rig = s.create("rig");
        rig.transform().set_position({-3, 0.5f, 0});
        rig.add_component<Rigidbody>().set_kinematic(true);
        auto& bat = s.create("bat", &rig);
        auto& zone = bat.add_component<BoxCollider>();
        zone.is_trigger = true;
        bat.add_component<Overlaps>();
        auto& ball = s.create("ball");
        ball.transform().set_position({0, 0.25f, 0});
        ball.add_component<SphereCollider>().radius = 0.25f;
        ball.add_component<Rigidbody>();
        ball.add_component<Overlaps>();
    });
    step(10);
    for (int i = 0; i < 60; ++i) {
        find("rig").transform().translate({0.1f, 0, 0});
        step();
    }
    EXPECT_EQ(find("rig").find_child("bat")->get_component<Overlaps>()->events,
              (std::vector<std::string>{"in ball", "out ball"}));
    // The ball sees the bat too, besides its landing on the floor.
    auto& ball = get<Overlaps>("ball").events;
    // Entries are counted instead of comparing the whole list, so the test does not depend on
    // where the landing falls among them.
    EXPECT_EQ(std::count(ball.begin(), ball.end(), "in bat"), 1);
    EXPECT_EQ(std::count(ball.begin(), ball.end(), "out bat"), 1);
    EXPECT_EQ(std::count(ball.begin(), ball.end(), "hit floor"), 1);
}

TEST_F(PhysicsSceneTest, CollisionExitComesWhenABodyLeaves) {
    open_physics([](Scene& s) {
        add_floor(s);
        // Starts 0.1 above the floor, so a landing is recorded before the push.
        add_box(s, "box", {0, 0.6f, 0}).add_component<Overlaps>();
    });
    step(30);
    get<Rigidbody>("box").add_force({0, 8, 0}, ForceMode::VelocityChange);
    // At 8 per second the box is still rising after ten frames. It would be back down after about
    // 1.6 s, and a longer wait would add a second "hit floor".
    step(10);
    EXPECT_EQ(get<Overlaps>("box").events, (std::vector<std::string>{"hit floor", "left floor"}));
}

}  // namespace

namespace {

class KinematicPushTest : public testing_support::PhysicsTest {};

TEST_F(KinematicPushTest, MovingKinematicBodyPushesADynamicOne) {
    open_physics([](Scene& s) {
        testing_support::add_floor(s);
        auto& paddle = testing_support::add_box(s, "paddle", {-2, 0.5f, 0});
        paddle.get_component<Rigidbody>()->set_kinematic(true);
        testing_support::add_box(s, "box", {0, 0.5f, 0});
    });
    step(10);
    auto& paddle = *find("paddle").get_component<Rigidbody>();
    for (int i = 0; i < 60; ++i) {
        // The target is worked out from the present transform, so each move needs its own step
        // before the next. Sixty moves of 0.05 take the paddle from -2 to 1.
        paddle.move_position(find("paddle").transform().position() + glm::vec3(0.05f, 0, 0));
        step();
    }
    // The paddle arrives exactly: neither the box nor friction slows a kinematic body. Its front
    // face is then at 1.5, so the unit box must have its centre near 2 or beyond.
    EXPECT_NEAR(find("paddle").transform().position().x, 1, 1e-4f);
    EXPECT_GT(find("box").transform().position().x, 1.9f);  // pushed ahead of the paddle
}

}  // namespace

namespace {

class BadNumbersTest : public testing_support::PhysicsTest {};

// Sends NaN in by four routes: force, torque, velocity and the transform. A comparison with NaN is
// false, so the EXPECT_NEAR checks fail if any of it reaches the position.
TEST_F(BadNumbersTest, NotANumberNeitherMovesNorSpoilsABody) {
    open_physics([](Scene& s) {
        testing_support::add_floor(s);
        testing_support::add_box(s, "box", {0, 0.5f, 0});
    });
    step(5);
    const float nan = std::nanf("");
    auto& rb = *find("box").get_component<Rigidbody>();
    rb.add_force({nan, 0, 0});
    rb.add_torque({0, nan, 0}, ForceMode::Impulse);
    rb.set_velocity({0, nan, 0});
    // The y of 1 is a valid number, yet the box is expected at 0.5 afterwards. The whole position
    // is refused, not just its bad component; a box lifted to 1 would still be near 0.96 after
    // five steps.
    find("box").transform().set_position({nan, 1, 0});
    step(5);
    glm::vec3 p = find("box").transform().position();
    EXPECT_NEAR(p.x, 0, 1e-3f);
    EXPECT_NEAR(p.y, 0.5f, 0.02f);
    // Queries must also go on working, since one body with a NaN position could upset the lookup
    // for the others.
    EXPECT_TRUE(Physics::raycast(device().scene(), Ray{{0, 5, 0}, {0, -1, 0}}));
}

}  // namespace
