#pragma once
// The odds of a game's thrown die, as the odds tests measure them: each throw settled in physics
// alone and read as the games read it, the faces counted and their shares checked.
#include <array>
#include <cstdio>

#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "games/common/die.hpp"
#include "tests/support/throw_times.hpp"

namespace testing_support {

/// How often each face 1 .. 6 came up (index 0 unused).
using FaceCounts = std::array<int, 7>;

/// Steps only the scene's physics until the games' rest watch finds the die resting, sampling
/// it after every step as the games do, then freezes and reads it; the time it took goes into
/// times when given.
inline int settle_and_read_die(engine::Scene& scene, engine::Object& die,
                               ThrowTimes* times = nullptr) {
    engine::PhysicsWorld& world = scene.extension<engine::PhysicsWorld>();
    games::common::DieRestWatch watch;
    int steps = 0;
    while (!watch.sample(die, steps * engine::PhysicsWorld::kStep)) {
        world.step(scene);
        ++steps;
    }
    if (times) times->add(steps * engine::PhysicsWorld::kStep, watch.timed_out());
    return games::common::stop_die(die);
}

/// Prints each face's count and share, and expects every share between the bounds.
inline void expect_faces_alike(const FaceCounts& faces, double lowest = 0.14,
                               double highest = 0.195) {
    int throws = 0;
    for (int f = 1; f <= 6; ++f)
        throws += faces[static_cast<std::size_t>(f)];
    ASSERT_GT(throws, 0);
    for (int f = 1; f <= 6; ++f) {
        const int n = faces[static_cast<std::size_t>(f)];
        const double share = static_cast<double>(n) / throws;
        std::printf("face %d: %d of %d (%.2f %%)\n", f, n, throws, share * 100);
        EXPECT_GT(share, lowest) << "face " << f;
        EXPECT_LT(share, highest) << "face " << f;
    }
}

}  // namespace testing_support
