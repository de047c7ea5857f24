/*
 * Checks which object receives a press, release or click, and in what order. Input goes in through
 * mouse, finger or click, steps let the UI system handle it, and the results show up in log_,
 * written by PointerLog components as "down A", or in lists filled by handlers. A press belongs to
 * the object it began on: that object gets the release wherever it happens, and a click needs the
 * release to be on it too. Widgets are asked before the world picker, and each device keeps its
 * own pointers.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/camera.hpp"
#include "engine/ui/pointer_handlers.hpp"
#include "tests/ui/ui_fixture.hpp"

using engine::Camera;
using engine::Catalog;
using engine::Device;
using engine::DeviceConfig;
using engine::Key;
using engine::Object;
using engine::Ray;
using engine::Scene;
using namespace engine::ui;
using ui_testing::PointerLog;
using T = engine::InputEvent::Type;
using Events = std::vector<std::string>;

namespace {

class Pointers : public ui_testing::UiTest {
  protected:
    /// Two buttons side by side, "A" left of the centre and "B" right of it, logging events.
    void two_buttons() {
        open_ui([this](Scene& s) {
            Canvas& c = add_canvas(s);
            for (auto [name, x] : {std::pair{"A", -200.0f}, std::pair{"B", 200.0f}}) {
                Button& b = add_button(c.object(), name, name, {{0.5f, 0.5f}, {x, 0}, {200, 100}});
                b.object().add_component<PointerLog>(&log_);
                // n is a string owned by the handler, so it stays valid after the loop's name is
                // gone.
                b.on_click.add([this, n = std::string(name)] { clicks_.push_back(n); });
            }
        });
    }
    // Middles of the two buttons: 640 - 200 and 640 + 200 on the 1280 by 720 screen.
    static constexpr glm::vec2 kA{440, 360}, kB{840, 360};
    Events clicks_;
};

TEST_F(Pointers, AButtonUnderARotatedPanelIsHitWhereItIsDrawn) {
    std::vector<int> got;
    open_ui([&](Scene& s) {
        Canvas& c = add_canvas(s);
        Image& panel = add_image(c.object(), "panel", {{0.5f, 0.5f}, {0, 0}, {400, 100}});
        panel.transform().set_local_euler_angles({0, 0, 90});
        Button& b = add_button(panel.object(), "bu", "7", {{0.5f, 0.5f}, {150, 0}, {80, 60}});
        b.on_click.add_bound([&](int v) { got.push_back(v); }, 7);
    });
    // The button, 80 wide and 60 high, stands turned at (640, 510): 60 wide and 80 high.
    click({640, 545});  // inside only when turned
    EXPECT_EQ(got, std::vector<int>{7});
    click({675, 510});  // inside only when not turned: the panel takes it
    click({640, 300});  // elsewhere on the panel
    EXPECT_EQ(got, std::vector<int>{7});
}

TEST_F(Pointers, TheUpGoesToThePressedWidgetAndAClickNeedsBoth) {
    two_buttons();
    mouse(T::MouseMove, kA);
    mouse(T::MouseDown, kA);
    step();
    mouse(T::MouseMove, kB);
    mouse(T::MouseUp, kB);
    step();
    EXPECT_EQ(log_, (Events{"down A", "up A"}));
    EXPECT_TRUE(clicks_.empty());

    log_.clear();
    click(kB);
    EXPECT_EQ(log_, (Events{"down B", "up B", "click B"}));
    EXPECT_EQ(clicks_, Events{"B"});
}

TEST_F(Pointers, TwoFingersPressTwoButtonsAtOnce) {
    two_buttons();
    finger(T::TouchDown, 0, kA);
    finger(T::TouchDown, 1, kB);
    step();
    EXPECT_EQ(log_, (Events{"down A", "down B"}));
    // Each finger is held under its own id; with one shared pointer the second press would replace
    // the first.
    EXPECT_EQ(ui().held_pointers(), 2u);
    finger(T::TouchUp, 1, kB);
    step();
    EXPECT_EQ(clicks_, Events{"B"});  // A is still held
    finger(T::TouchUp, 0, kA);
    step();
    EXPECT_EQ(clicks_, (Events{"B", "A"}));
    EXPECT_EQ(log_, (Events{"down A", "down B", "up B", "click B", "up A", "click A"}));
}

TEST_F(Pointers, AFingersEchoedMouseEventsDoNotPressAgain) {
    two_buttons();
    // A touch screen reports the finger and, in the same frame, a mouse press at its place.
    finger(T::TouchDown, 0, kA);
    // If the echo counted as a second pointer, A would log two downs and click twice.
    mouse(T::MouseMove, kA);
    mouse(T::MouseDown, kA);
    step();
    finger(T::TouchUp, 0, kA);
    mouse(T::MouseUp, kA);
    step();
    EXPECT_EQ(clicks_, Events{"A"});
    EXPECT_EQ(log_, (Events{"down A", "up A", "click A"}));
    click(kA);  // the mouse alone still works
    EXPECT_EQ(clicks_, (Events{"A", "A"}));
}

TEST_F(Pointers, TheTopmostTargetTakesThePointer) {
    open_ui([this](Scene& s) {
        // Created first but sorted in front.
        Canvas& front = add_canvas(s, "front");
        front.sort_order = 1;
        add_image(front.object(), "front_image", {{0.5f, 0.5f}, {0, 0}, {100, 100}})
            .object()
            .add_component<PointerLog>(&log_);
        Canvas& back = add_canvas(s, "back");
        // Siblings at the same place: "over" is added later, so it lies on top until
        // raycast_target takes it out of the search.
        for (const char* name : {"under", "over"})
            add_image(back.object(), name, {{0.5f, 0.5f}, {200, 0}, {100, 100}})
                .object()
                .add_component<PointerLog>(&log_);
        // Covers the same middle point as front_image but on the canvas with the lower order, so
        // it must stay silent.
        add_image(back.object(), "behind_front", {{0.5f, 0.5f}, {0, 0}, {300, 300}})
            .object()
            .add_component<PointerLog>(&log_);
    });
    click({640, 360});
    click({840, 360});
    EXPECT_EQ(log_, (Events{"down front_image", "up front_image", "click front_image", "down over",
                            "up over", "click over"}));
    log_.clear();
    find("over").get_component<Image>()->raycast_target = false;
    click({840, 360});
    EXPECT_EQ(log_, (Events{"down under", "up under", "click under"}));
}

TEST_F(Pointers, LabelsPassPressesToTheirButtonAndGroupsCanLockThem) {
    int clicks = 0;
    open_ui([&](Scene& s) {
        Canvas& c = add_canvas(s);
        Object& group = add_rect(c.object(), "group", {{0.5f, 0.5f}, {0, 0}, {400, 400}}).object();
        group.add_component<CanvasGroup>();
        Button& b = add_button(group, "bu", "press", {{0.5f, 0.5f}, {0, 0}, {200, 100}});
        // Makes the label itself the hit, so the click has to travel up from Text to the button.
        b.object().find_child("Text")->get_component<Text>()->raycast_target = true;
        b.on_click.add([&] { ++clicks; });
    });
    click({640, 360});
    EXPECT_EQ(clicks, 1);
    auto& group = *find("group").get_component<CanvasGroup>();
    group.interactable = false;
    click({640, 360});
    EXPECT_EQ(clicks, 1);
    // Each flag is put back before the next is tested, so one lock acts at a time.
    group.interactable = true;
    find("bu").get_component<Button>()->interactable = false;
    click({640, 360});
    EXPECT_EQ(clicks, 1);
    find("bu").get_component<Button>()->interactable = true;
    group.blocks_raycasts = false;
    // Unlike the locks above, this flag takes the group out of the hit search, so the point finds
    // no widget.
    EXPECT_EQ(ui().widget_at(device().scene(), {640, 360}), nullptr);
    click({640, 360});
    EXPECT_EQ(clicks, 1);
}

/// A stand-in for the physics world: a unit sphere at the origin.
Object* pick_sphere(Scene& s, const Ray& r, int& casts) {
    ++casts;
    glm::vec3 to_centre = -r.origin;
    // along is the distance to the point on the ray nearest the centre, which holds for a
    // direction of length 1; 0 or less means the centre is not ahead. miss is how far the ray
    // passes from the centre. From (0, 0, -10) straight towards the ball, along is 10 and miss is
    // 0, a hit.
    float along = glm::dot(to_centre, r.direction);
    float miss = glm::length(to_centre - along * r.direction);
    return along > 0 && miss <= 1 ? s.find("ball") : nullptr;
}

TEST_F(Pointers, PressesWithNoWidgetGoToTheObjectUnderThem) {
    int casts = 0;
    open_ui([this](Scene& s) {
        Object& cam = s.create("cam");
        cam.set_tag("MainCamera");
        cam.add_component<Camera>();
        cam.transform().set_position({0, 0, -10});
        s.create("ball").add_component<PointerLog>(&log_);
        Canvas& c = add_canvas(s);
        add_image(c.object(), "corner", {{0, 0}, {50, 50}, {100, 100}});
    });
    ui().set_world_picker([&](Scene& s, const Ray& r) { return pick_sphere(s, r, casts); });
    click({640, 360});
    EXPECT_EQ(log_, (Events{"down ball", "up ball", "click ball"}));

    log_.clear();
    mouse(T::MouseMove, {640, 360});
    mouse(T::MouseDown, {640, 360});
    step();
    mouse(T::MouseMove, {900, 600});
    mouse(T::MouseUp, {900, 600});
    step();
    EXPECT_EQ(log_, (Events{"down ball", "up ball"}));  // released off the ball: no click

    log_.clear();
    in().click({640, 360}, 1);  // the right button is the back key, not a press on the ball
    step(2);
    EXPECT_TRUE(log_.empty());

    // Taken after the earlier clicks, so a rise could come only from the next one.
    int before = casts;
    click({50, 50});  // on the widget: the world is not asked
    EXPECT_EQ(casts, before);
    EXPECT_TRUE(log_.empty());
}

TEST_F(Pointers, APressedObjectDestroyedWhileHeldGetsNothingMore) {
    two_buttons();
    mouse(T::MouseMove, kA);
    mouse(T::MouseDown, kA);
    step();
    device().scene().destroy(find("A"));
    // Destruction waits for the end of the frame, so this step has to come before the release;
    // otherwise A could still be there to receive it.
    step();  // gone at the end of this frame
    mouse(T::MouseUp, kA);
    step();
    EXPECT_EQ(log_, Events{"down A"});
    EXPECT_EQ(ui().held_pointers(), 0u);
}

TEST_F(Pointers, DevicesInOneProcessKeepTheirOwnPointers) {
    two_buttons();
    auto catalog = std::make_shared<Catalog>();
    Events other_clicks;
    catalog->add_scene("other", [&](Scene& s) {
        Canvas& c = add_canvas(s);
        add_button(c.object(), "A", "A", {{0.5f, 0.5f}, {-200, 0}, {200, 100}}).on_click.add([&] {
            other_clicks.push_back("A");
        });
    });
    DeviceConfig config;
    config.echo_log = false;
    Device other(config, catalog);
    other.add_system(std::make_unique<UiSystem>());
    other.open_scene("other");
    // Both devices are pressed at the same point, one by touch and one by mouse. With shared
    // pointer state the mouse press could pass for the finger's echo and be lost.
    in().push({T::TouchDown, Key::None, 0, 0, kA, {}});
    other.input().click(kA);
    step();
    other.step();
    in().push({T::TouchUp, Key::None, 0, 0, kA, {}});
    step();
    other.step();
    EXPECT_EQ(clicks_, Events{"A"});
    EXPECT_EQ(other_clicks, Events{"A"});
    EXPECT_EQ(log_, (Events{"down A", "up A", "click A"}));
}

}  // namespace

namespace {

TEST_F(Pointers, HandlersBoundInTheSceneSeeThePointer) {
    std::vector<engine::PointerEvent> downs, ups;
    open_ui([&](Scene& s) {
        Canvas& c = add_canvas(s);
        Image& piece = add_image(c.object(), "piece", {{0.5f, 0.5f}, {0, 0}, {100, 100}});
        auto& h = piece.object().add_component<PointerHandlers>();
        // The event is copied because it is looked at after the frame that made it has ended.
        h.on_down.add([&](const engine::PointerEvent& e) { downs.push_back(e); });
        h.on_up.add([&](const engine::PointerEvent& e) { ups.push_back(e); });
    });
    finger(T::TouchDown, 4, {630, 350});
    step();
    finger(T::TouchMove, 4, {900, 100});
    finger(T::TouchUp, 4, {900, 100});
    step();
    ASSERT_EQ(downs.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(downs[0].pointer_id, 4);
    EXPECT_EQ(ups[0].pressed.get(), &find("piece"));  // released away from it, still its up
    EXPECT_EQ(ups[0].press_position, glm::vec2(630, 350));
    EXPECT_EQ(ups[0].position, glm::vec2(900, 100));
    // Nothing lies under (900, 100), as the piece ends at x 690, so hit is null while pressed
    // still names the piece.
    EXPECT_EQ(ups[0].hit.get(), nullptr);
}

}  // namespace
