// A headless device running a small throw-and-pick scene the way a board game drives the engine:
// a touch picks a box through the main camera, a release throws the sticks, a routine waits
// for them to rest and reads them, and another routine waits for a clip's progress.
#include <gtest/gtest.h>

#include <array>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "tests/physics/physics_fixture.hpp"
#include "tests/physics/stick_scene.hpp"

using namespace engine;

namespace {

/// The scene's controller: picks on mouse down, throws on key "t", reads the sticks at rest.
struct ThrowTable : Behaviour<ThrowTable> {
    std::string picked;
    int flat_up = -1;  // sticks showing their flat side, once read
    std::int64_t read_frame = -1, popped_frame = -1;

    void start() override { start_routine(IE_wait_pop()); }
    void update() override {
        if (input().get_mouse_button_down(0))
            if (Object* o = Physics::pick(scene(), input().mouse_position())) picked = o->name();
        if (input().input_string() == "t") {
            testing_support::throw_sticks(device());
            flat_up = -1;
            start_routine(IE_read_when_still());
        }
    }
    Routine IE_read_when_still() {
        std::array<glm::vec3, testing_support::kSticks> last{};
        double thrown = time().time();
        for (bool sampled = false;; sampled = true) {
            co_await wait_seconds(0.15);
            bool still = sampled;
            for (int i = 0; i < testing_support::kSticks; ++i) {
                glm::vec3 p = testing_support::stick(scene(), i).transform().position();
                glm::vec3 d = glm::abs(p - last[i]);
                still = still && d.x <= 0.1f && d.y <= 0.1f && d.z <= 0.1f;
                last[i] = p;
            }
            if (still || time().time() - thrown > 10) break;
        }
        flat_up = 0;
        for (int i = 0; i < testing_support::kSticks; ++i)
            if (testing_support::stick(scene(), i).transform().up().y < 0) ++flat_up;
        read_frame = time().frame_count();
    }
    Routine IE_wait_pop() {
        Animator* a = scene().find("pop")->get_component<Animator>();
        co_await wait_until([a] { return a->normalized_time() >= 1; });
        popped_frame = time().frame_count();
    }
};

void build_table(Scene& s) {
    testing_support::build_sticks(s);
    auto& cam = s.create("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0, 8, -8});
    cam.transform().look_at({0, 0, 0});
    cam.add_component<Camera>();
    auto& crate = s.create("crate");
    crate.transform().set_position({3, 0.5f, 2});
    crate.add_component<BoxCollider>();
    auto clip = std::make_shared<Clip>();
    clip->add(Property::Scale, {keyframe(0, glm::vec3(0)), keyframe(0.5f, glm::vec3(1))});
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"pop", clip, 1}};
    s.create("pop").add_component<Animator>().controller = controller;
    s.create("table").add_component<ThrowTable>();
}

class PlayTest : public testing_support::PhysicsTest {};

TEST_F(PlayTest, TouchPicksThrowIsReadAtRestAndClipProgressIsSeen) {
    open_physics(build_table, 99);
    device().add_system(std::make_unique<AnimationSystem>());
    step();
    auto& table = *device().scene().find("table")->get_component<ThrowTable>();
    Camera& cam = *Camera::main(device().scene());
    glm::vec3 at = cam.world_to_screen_point({3, 0.5f, 2}, device().screen_size());
    device().input().click({at.x, at.y});
    step(2);
    EXPECT_EQ(table.picked, "crate");

    device().input().type_text("t");
    step(2);
    for (int i = 0; i < 650 && table.read_frame < 0; ++i)
        step();
    ASSERT_GT(table.read_frame, 0);
    EXPECT_EQ(table.popped_frame, 31);  // thirty frames of the clip, seen one frame later
    EXPECT_GE(table.flat_up, 0);
    EXPECT_LE(table.flat_up, 4);
    for (int i = 0; i < testing_support::kSticks; ++i)
        EXPECT_NEAR(testing_support::stick(device().scene(), i).transform().position().y, 0.1f,
                    0.12f);
}

}  // namespace
