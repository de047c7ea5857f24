/*
 * Checks the rotation conventions, the parent and child arithmetic of transforms, and the camera's
 * mapping between world and screen. The Euler tests call the conversion functions directly, while
 * the others build a scene and read poses back from it. Comparisons allow a small tolerance, as
 * the results pass through floating-point rotations.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/camera.hpp"
#include "tests/support/device_fixture.hpp"

using namespace engine;

namespace {

void expect_near(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Euler, ReadsBackWhatWasSetInTheRangeZeroTo360) {
    // Pairs of angles set and angles expected back: -30 returns as 330, 370 as 10 and 720 as 0.
    // The x values stay within 90 degrees of zero, where the angles can be read back unchanged.
    const glm::vec3 cases[][2] = {
        {{0, 0, 0}, {0, 0, 0}},           {{30, 45, 60}, {30, 45, 60}},
        {{-30, 0, 0}, {330, 0, 0}},       {{10, -90, 370}, {10, 270, 10}},
        {{80, 200, 300}, {80, 200, 300}}, {{0, 720, 0}, {0, 0, 0}},
    };
    for (auto& [in, out] : cases) {
        SCOPED_TRACE(testing::Message() << in.x << "," << in.y << "," << in.z);
        expect_near(quat_to_euler(euler_to_quat(in)), out);
    }
}

TEST(Euler, AnglesAboveNinetyInXComeBackAsTheSameRotation) {
    glm::quat q = euler_to_quat({120, 10, 20});
    // An x of 120 comes back as a different set of angles, so the rotations are compared instead
    // of the numbers.
    glm::quat back = euler_to_quat(quat_to_euler(q));
    // The absolute value is needed because q and -q describe the same rotation.
    EXPECT_GT(std::abs(glm::dot(q, back)), 0.9999f);
}

TEST(Euler, AppliesZThenXThenY) {
    // z = 90 turns right into up; x = 90 then turns up into forward; y = 90 turns forward
    // into right.
    expect_near(euler_to_quat({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
    expect_near(euler_to_quat({90, 0, 90}) * glm::vec3(1, 0, 0), {0, 0, 1});
    expect_near(euler_to_quat({90, 90, 90}) * glm::vec3(1, 0, 0), {1, 0, 0});
    // Forward is untouched by z = 0, x = 90 turns it down, and the turn about y leaves down as it
    // is.
    expect_near(euler_to_quat({90, 90, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
}

using TransformTest = testing_support::DeviceTest;

TEST_F(TransformTest, ChildFollowsParentAndReparentingKeepsTheWorldPose) {
    Scene& s = open([](Scene& s) {
        Object& p = s.create("p");
        p.transform().set_position({10, 0, 0});
        p.transform().set_euler_angles({0, 90, 0});
        p.transform().set_local_scale({2, 2, 2});
        Object& c = s.create("c", &p);
        c.transform().set_local_position({0, 0, 1});
    });
    Object& p = *s.find("p");
    Object& c = *s.find("c");
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees about y to (2, 0, 0), then
    // moved by 10 along x.
    expect_near(c.transform().position(), {12, 0, 0});
    expect_near(c.transform().forward(), {1, 0, 0});
    c.set_parent(nullptr);
    expect_near(c.transform().position(), {12, 0, 0});
    // Without a parent the child has to carry the scale of 2 itself to keep its world pose.
    expect_near(c.transform().lossy_scale(), {2, 2, 2});
    expect_near(c.transform().euler_angles(), {0, 90, 0});
    c.set_parent(&p);
    expect_near(c.transform().local_position(), {0, 0, 1});
    expect_near(c.transform().local_scale(), {1, 1, 1});
    // Passing false keeps the local values instead of the world pose, so the local (0, 0, 1)
    // becomes the world position.
    c.set_parent(nullptr, false);
    expect_near(c.transform().position(), {0, 0, 1});
}

TEST_F(TransformTest, NegativeScaleMirrorsChildren) {
    Scene& s = open([](Scene& s) {
        Object& p = s.create("p");
        p.transform().set_local_scale({-1, 1, 1});
        s.create("c", &p).transform().set_local_position({3, 1, 0});
    });
    expect_near(s.find("c")->transform().position(), {-3, 1, 0});
    s.find("c")->transform().set_position({-5, 0, 0});
    // Setting a world position has to undo the parent's mirroring: -5 divided by -1 gives 5.
    expect_near(s.find("c")->transform().local_position(), {5, 0, 0});
}

}  // namespace

namespace {

TEST_F(TransformTest, CameraRayThroughTheScreenCentreLooksForward) {
    Scene& s = open([](Scene& s) {
        Object& cam = s.create("Main Camera");
        cam.set_tag("MainCamera");
        cam.transform().set_position({0, 10, -10});
        // Pitched 45 degrees down from 10 up and 10 back, the camera looks straight at the world
        // origin.
        cam.transform().set_euler_angles({45, 0, 0});
        cam.add_component<Camera>();
    });
    Camera* cam = Camera::main(s);
    ASSERT_NE(cam, nullptr);
    glm::ivec2 screen{1280, 720};
    // Half of 1280 x 720, so the ray must run along the camera's forward axis.
    Ray r = cam->screen_point_to_ray({640, 360}, screen);
    expect_near(r.direction, glm::normalize(glm::vec3(0, -1, 1)));
    // The origin of the world sits at the centre; a point to the right is right of centre.
    glm::vec3 centre = cam->world_to_screen_point({0, 0, 0}, screen);
    EXPECT_NEAR(centre.x, 640, 0.5f);
    EXPECT_NEAR(centre.y, 360, 0.5f);
    EXPECT_GT(cam->world_to_screen_point({1, 0, 0}, screen).x, 640);
    // Screen y grows upwards, so a higher point in the world has a larger y.
    EXPECT_GT(cam->world_to_screen_point({0, 1, 0}, screen).y, 360);
    // Passes centre with the z it got from the projection, since x and y alone would fix a ray and
    // not a point.
    expect_near(cam->screen_to_world_point(centre, screen), {0, 0, 0});
}

}  // namespace
