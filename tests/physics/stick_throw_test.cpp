/*
 * Throws the four sticks on a floor many times over to check that they settle, then repeats one
 * seeded throw to check that it ends in the same place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/physics/physics_fixture.hpp"
#include "tests/physics/stick_scene.hpp"

using namespace engine;
using namespace testing_support;

namespace {

class StickThrowTest : public PhysicsTest {};

TEST_F(StickThrowTest, ThrownSticksComeToRestWithinTheLimit) {
    open_physics(build_sticks, 20261227);
    step();
    int rested = 0, total_frames = 0;
    const int throws = 1000;
    for (int n = 0; n < throws; ++n) {
        throw_sticks(device());
        int f = frames_to_rest(device());
        // A throw that runs into the frame limit returns -1 and is left out of the mean; up to 10
        // of the 1000 may do so.
        if (f > 0) ++rested, total_frames += f;
        for (int i = 0; i < kSticks; ++i)
            ASSERT_GT(stick(device().scene(), i).transform().position().y, -0.5f);
    }
    EXPECT_GE(rested, throws * 99 / 100);
    // The max keeps the division valid when no throw came to rest.
    RecordProperty("mean_rest_frames", total_frames / std::max(rested, 1));
}

TEST_F(StickThrowTest, ThrowsRepeatWithTheSameSeed) {
    std::vector<glm::vec3> first;
    for (int run = 0; run < 2; ++run) {
        open_physics(build_sticks, 7);
        step();
        throw_sticks(device());
        step(120);
        for (int i = 0; i < kSticks; ++i) {
            glm::vec3 p = stick(device().scene(), i).transform().position();
            if (run == 0)
                first.push_back(p);
            else
                EXPECT_EQ(p, first[i]) << "stick " << i;
        }
    }
}

}  // namespace
