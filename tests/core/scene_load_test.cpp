/*
 * Checks that a scene change is only requested during a frame and carried out at its end, and that
 * an unknown name changes nothing. Leaver reports through pointers to the test's locals, which
 * outlive the scene it belongs to.
 */
#include <gtest/gtest.h>

#include "tests/support/device_fixture.hpp"

using namespace engine;

namespace {

/// On its first update asks for another scene, then notes that it kept running.
struct Leaver : Behaviour<Leaver> {
    int* after_request = nullptr;
    bool* destroyed = nullptr;
    void update() override {
        device().load_scene("next");
        ++*after_request;
        // Touches the object after the request, which is valid only because the old scene is not
        // torn down yet.
        object().set_name("still here");
    }
    void on_destroy() override { *destroyed = true; }
};

using SceneLoadTest = testing_support::DeviceTest;

TEST_F(SceneLoadTest, LoadTakesEffectAtTheEndOfTheFrameAndCodeAfterTheRequestRuns) {
    int after = 0;
    bool destroyed = false;
    also_register(
        [](Catalog& c) { c.add_scene("next", [](Scene& s) { s.create("next-thing"); }); });
    open([&](Scene& s) {
        auto& l = s.create("leaver").add_component<Leaver>();
        l.after_request = &after;
        l.destroyed = &destroyed;
    });
    // Taken from the old scene, so that the handle can be seen to empty when that scene goes.
    Ref<Object> old = device().scene().find("leaver")->ref();
    step();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(old);
    EXPECT_EQ(device().scene().name(), "next");
    EXPECT_NE(device().scene().find("next-thing"), nullptr);
}

TEST_F(SceneLoadTest, AnUnknownSceneIsRefusedAndTheCurrentOneStays) {
    open([](Scene& s) { s.create("here"); });
    EXPECT_FALSE(device().load_scene("nowhere"));
    // Runs a frame end, where a wrongly queued change would take effect.
    step();
    EXPECT_EQ(device().scene().name(), "test");
    EXPECT_TRUE(device().log().contains("no scene named \"nowhere\""));
}

}  // namespace
