/*
 * Measures the cost of a device frame in two synthetic scenes and of bursts of settings writes.
 * The frame benchmarks register a scene in a private catalog, open it on a fresh device and step
 * once before timing, so the work of the first frame stays out of the result. Small behaviours
 * supply the load: per-frame updates, timed waits and conditions polled on other objects.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_system.hpp"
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
        // 200 groups of one parent and nine children make 2,000 objects; the child with j == 0
        // spins, which gives 200 spinners, and each parent carries one waiting routine.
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
    device.step();
    for (auto _ : state)
        device.step();
}
BENCHMARK(BM_FrameOf2000Objects)->Unit(benchmark::kMicrosecond);

/// A game piece that bobs and turns forever, as board pieces and cards do between moves.
std::shared_ptr<const AnimatorController> bobbing() {
    auto clip = std::make_shared<Clip>();
    clip->name = "bob";
    clip->loop = true;
    clip->add(Property::Position, {keyframe(0, glm::vec3(0)), keyframe(0.5f, glm::vec3(0, 0.2f, 0)),
                                   keyframe(1, glm::vec3(0))});
    // The last argument names the child this track scales, so it must match the "top" object
    // created under each piece; the position track above has no name and moves the piece itself.
    clip->add(Property::Scale, {keyframe(0, glm::vec3(1)), keyframe(1, glm::vec3(1.1f))}, "top");
    return std::make_shared<AnimatorController>(AnimatorController::of_clip(clip));
}

/// Watches the next piece through a handle, as a game's routine waits on a board object.
struct Watcher : Behaviour<Watcher> {
    Ref<Object> next;
    Routine IE_watch() {
        for (;;) {
            Ref<Object> o = next;
            // A handle that is empty or whose object is gone ends the wait through !o, before the
            // transform is touched. The pause that follows keeps the endless loop from running on
            // without yielding when the condition already holds.
            co_await wait_until([o] { return !o || o->transform().local_position().y > 0.15f; });
            co_await wait_seconds(0.25);
        }
    }
    void start() override { start_routine(IE_watch()); }
};

/// One frame of a busy board: 400 animated pieces of six objects, each with a routine waiting
/// on another piece, beside 2,000 still objects (squares, labels, decorations).
void BM_FrameOfABusyGameScene(benchmark::State& state) {
    auto catalog = std::make_shared<Catalog>();
    auto controller = bobbing();
    catalog->add_scene("bench", [controller](Scene& s) {
        std::vector<Object*> pieces;
        // Each piece has a "top" and four parts, six objects in all, so 400 pieces make 2,400; the
        // 100 rows of one parent and 19 squares add 2,000 still ones.
        for (int i = 0; i < 400; ++i) {
            Object& piece = s.create("piece" + std::to_string(i));
            piece.add_component<Animator>().controller = controller;
            piece.add_component<Watcher>();
            s.create("top", &piece);
            for (int j = 0; j < 4; ++j)
                s.create("part" + std::to_string(j), &piece);
            pieces.push_back(&piece);
        }
        // Linked in a second pass because a piece's successor must exist first; the remainder
        // closes the ring, so piece 399 watches piece 0.
        for (std::size_t i = 0; i < pieces.size(); ++i)
            pieces[i]->get_component<Watcher>()->next = pieces[(i + 1) % pieces.size()]->ref();
        for (int i = 0; i < 100; ++i) {
            Object& row = s.create("row" + std::to_string(i));
            for (int j = 0; j < 19; ++j)
                s.create("square" + std::to_string(j), &row);
        }
    });
    DeviceConfig config;
    config.echo_log = false;
    Device device(config, catalog);
    // Added by hand because this scene has Animators; the benchmark above has none and does
    // without the system.
    device.add_system(std::make_unique<AnimationSystem>());
    device.open_scene("bench");
    device.step();
    for (auto _ : state)
        device.step();
}
BENCHMARK(BM_FrameOfABusyGameScene)->Unit(benchmark::kMicrosecond);

void BM_SettingsWrites(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "pg-bench-settings";
    // Clears what an interrupted run may have left, so the database starts out empty.
    std::filesystem::remove_all(dir);
    Log log({}, false);
    Settings s(dir / "s.sqlite", log);
    // One iteration is 1,000 writes over 50 keys, 20 for each. "key0" receives 0, 50 and so on up
    // to 950, then 0 again in the next iteration, so a write never repeats the value its key
    // already holds.
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i)
            s.set_int("key" + std::to_string(i % 50), i);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsWrites)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main, so it stands outside the unnamed namespace; the BENCHMARK lines have registered
// their functions by the time it runs.
BENCHMARK_MAIN();
