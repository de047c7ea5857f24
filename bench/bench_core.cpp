/*
 * Measures two costs of the engine core: stepping a populated scene and writing settings. The
 * frame benchmark builds its scene in code, runs one step untimed, then times further steps of the
 * same device. The settings benchmark writes to a store in a temporary directory that is cleared
 * beforehand, so values left by an earlier run play no part.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/device.hpp"

using namespace engine;

namespace {

struct Spinner : Behaviour<Spinner> {
    void update() override { transform().rotate({0, 1, 0}); }
};

struct Waiter : Behaviour<Waiter> {
    Routine IE_loop() {
        for (;;) {
            co_await wait_seconds(0.5);
            co_await next_frame();
        }
    }
    void start() override { start_routine(IE_loop()); }
};

/// One frame of a scene of 2,000 objects (every tenth spinning) with 200 waiting routines.
void BM_FrameOf2000Objects(benchmark::State& state) {
    auto catalog = std::make_shared<Catalog>();
    catalog->add_scene("bench", [](Scene& s) {
        // Each of the 200 groups adds itself and nine children, 2,000 objects in all; the first
        // child of each group spins, which makes 200 spinners.
        for (int i = 0; i < 200; ++i) {
            Object& group = s.create("group" + std::to_string(i));
            group.add_component<Waiter>();
            for (int j = 0; j < 9; ++j) {
                Object& o = s.create("o" + std::to_string(j), &group);
                if (j == 0) o.add_component<Spinner>();
            }
        }
    });
    DeviceConfig config;
    config.echo_log = false;
    Device device(config, catalog);
    device.open_scene("bench");
    // This step keeps first-frame work out of the timed loop.
    device.step();
    for (auto _ : state)
        device.step();
}
BENCHMARK(BM_FrameOf2000Objects)->Unit(benchmark::kMicrosecond);

void BM_SettingsWrites(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "pg-bench-settings";
    std::filesystem::remove_all(dir);
    Log log({}, false);
    Settings s(dir / "s.sqlite", log);
    // One iteration is 1,000 writes over 50 keys, so the reported time covers them all and each
    // key is written 20 times.
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i)
            s.set_int("key" + std::to_string(i % 50), i);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsWrites)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
