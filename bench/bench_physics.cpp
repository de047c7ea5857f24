/*
 * Times physics in two ways, on devices built by a common helper. The tower benchmark throws the
 * sticks, lets five frames pass and then times bare world steps, leaving out the rest of the
 * frame. The throw benchmark times whole throws until the sticks rest, and reports how many frames
 * they took.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/physics/physics.hpp"
#include "tests/physics/stick_scene.hpp"

using namespace engine;

namespace {

std::unique_ptr<Device> device_with(const std::string& name, Catalog::SceneBuilder build) {
    auto catalog = std::make_shared<Catalog>();
    catalog->add_scene(name, std::move(build));
    DeviceConfig config;
    config.echo_log = false;
    auto d = std::make_unique<Device>(config, catalog);
    // Added before the scene opens, so that physics is in place by then.
    d->add_system(std::make_unique<PhysicsSystem>());
    d->open_scene(name);
    return d;
}

/// Four sticks and a tower of fifty blocks, ten layers of five.
void build_tower(Scene& s) {
    testing_support::build_sticks(s);
    for (int layer = 0; layer < 10; ++layer)
        for (int i = 0; i < 5; ++i) {
            auto& b = s.create("b" + std::to_string(layer * 5 + i));
            // Centres are 1.01 apart in x, from 3.98 to 8.02, and layers 1 apart in y, from 0.5 to
            // 9.5.
            b.transform().set_position({6 + (i - 2) * 1.01f, 0.5f + layer * 1.0f, 0});
            b.add_component<BoxCollider>();
            b.add_component<Rigidbody>();
        }
}

void BM_PhysicsStepSticksAndFiftyBlocks(benchmark::State& state) {
    auto d = device_with("tower", build_tower);
    d->run_frames(1);
    testing_support::throw_sticks(*d);
    d->run_frames(5);
    auto& world = d->scene().extension<PhysicsWorld>();
    // The world carries on from step to step and is not reset between iterations.
    for (auto _ : state)
        world.step(d->scene());
}
BENCHMARK(BM_PhysicsStepSticksAndFiftyBlocks);

void BM_StickThrowToRest(benchmark::State& state) {
    auto d = device_with("sticks", testing_support::build_sticks);
    d->run_frames(1);
    long frames = 0;
    for (auto _ : state) {
        testing_support::throw_sticks(*d);
        frames += testing_support::frames_to_rest(*d);
    }
    // The counter divides the total by the iterations: 300 frames over 3 throws would show as 100.
    state.counters["frames_per_throw"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StickThrowToRest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
