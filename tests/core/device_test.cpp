/*
 * Records the order in which a device runs the phases of a frame, and checks that two devices in
 * one process share no state. A behaviour and a system write into one trace owned by the fixture,
 * so the order of their entries is the order of the calls. The second frame asks for a destroy and
 * a scene load in the middle of its update, which shows when each takes effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/device_fixture.hpp"

using namespace engine;

namespace {

using Trace = std::vector<std::string>;

/// Notes each phase of the frame it takes part in.
struct PhaseProbe : Behaviour<PhaseProbe> {
    Trace* trace = nullptr;
    void start() override {
        trace->push_back("start");
        // The routine waits before its first note, so frame 1 has no "routine" entry.
        start_routine(IE_tick());
    }
    void update() override {
        trace->push_back("update");
        // Both requests are deferred: the object still finishes its update and its routine in this
        // frame, and goes only after the late phase, just before the new scene is loaded.
        if (time().frame_count() == 2) {
            scene().destroy(object());
            device().load_scene("test");
            trace->push_back("after-load-request");
        }
    }
    void on_destroy() override { trace->push_back("destroy"); }
    Routine IE_tick() {
        for (;;) {
            co_await next_frame();
            trace->push_back("routine");
        }
    }
};

struct PhaseSystem : System {
    Trace* trace;
    explicit PhaseSystem(Trace* t) : trace(t) {}
    void early(Scene&) override { trace->push_back("early"); }
    void physics(Scene&) override { trace->push_back("physics"); }
    void late(Scene&) override { trace->push_back("late"); }
    void scene_loaded(Scene& s) override { trace->push_back("loaded " + s.name()); }
    void render(Scene&) override { trace->push_back("render"); }
};

class DeviceTest : public testing_support::DeviceTest {
  protected:
    Trace trace;
};

TEST_F(DeviceTest, AFrameRunsItsPhasesInOrder) {
    bool first = true;
    // The scene builder runs again on the reload. The exchange gives true on the first run only,
    // so no second probe adds its own start to the trace.
    open([&](Scene& s) {
        // The reloaded scene is empty, so the second frame's load is easy to see.
        if (!std::exchange(first, false)) return;
        s.create("probe").add_component<PhaseProbe>().trace = &trace;
    });
    // The system joins after the scene was opened, so the trace has no "loaded" entry for that
    // first load.
    device().add_system(std::make_unique<PhaseSystem>(&trace));
    step(2);
    EXPECT_EQ(trace, (Trace{"early", "start", "update", "physics", "late", "render", "early",
                            "update", "after-load-request", "routine", "physics", "late", "destroy",
                            "loaded test", "render"}));
}

TEST(Devices, TwoDevicesInOneProcessKeepTheirOwnState) {
    testing_support::TempDir a_dir, b_dir;
    auto catalog = std::make_shared<Catalog>();
    catalog->add_scene("s", [](Scene& s) { s.create("thing"); });
    auto make = [&](const std::filesystem::path& dir, std::uint64_t seed) {
        DeviceConfig c;
        c.data_dir = dir;
        c.seed = seed;
        c.echo_log = false;
        auto d = std::make_unique<Device>(c, catalog);
        d->open_scene("s");
        return d;
    };
    // Both devices get the same catalog and seed but separate folders, so a difference between
    // them comes from what is done to one alone.
    auto a = make(a_dir.path(), 1), b = make(b_dir.path(), 1);
    a->settings().set_int("heart", 3);
    // With the scale at 0, the game time of this device stands still through its three frames,
    // while the other's moves on in one.
    a->time().set_time_scale(0);
    a->input().click({5, 5});
    a->scene().find("thing")->set_name("renamed");
    a->run_frames(3);
    b->run_frames(1);
    EXPECT_EQ(b->settings().get_int("heart"), 0);
    EXPECT_EQ(b->time().frame_count(), 1);
    EXPECT_GT(b->time().time(), 0);
    EXPECT_EQ(a->time().time(), 0);
    EXPECT_FALSE(b->input().get_mouse_button(0));
    EXPECT_NE(b->scene().find("thing"), nullptr);
    // The devices have run different numbers of frames, yet their generators still agree, as each
    // has its own sequence from the seed.
    EXPECT_EQ(a->random().range(0, 1 << 30), b->random().range(0, 1 << 30)) << "same seed";
}

}  // namespace
