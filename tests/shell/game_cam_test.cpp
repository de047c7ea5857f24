/*
 * Checks the game camera's shake, field-of-view kick, zoom bar, pinch and mouse pan. The component
 * is driven by direct calls, by bar values or by input events pushed before a step, and results
 * are read from the camera's transform and lens. Frames last 1/60 s, so the expected values are
 * tied to exact frame numbers.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/camera.hpp"
#include "engine/ui/builders.hpp"
#include "shell/common/c_game_cam.hpp"
#include "tests/support/device_fixture.hpp"

using namespace engine;
using shell::c_game_cam;

namespace {

class GameCamTest : public testing_support::DeviceTest {
  protected:
    // Looked up on each call, because a test may open another scene, which would leave a stored
    // reference dangling.
    c_game_cam& cam() { return *device().scene().find("Main Camera")->get_component<c_game_cam>(); }
    void SetUp() override {
        open([](Scene& s) {
            Object& o = s.create("Main Camera");
            o.set_tag("MainCamera");
            o.transform().set_position({0, 60, -10});
            o.add_component<Camera>().field_of_view = 60;
            o.add_component<c_game_cam>();
            auto& canvas = engine::ui::add_canvas(s);
            // The bar covers 100 down to 20 degrees, so 0.5 matches the camera's 60: 100 - 80 *
            // 0.5. Setting it without notice keeps the zoom from counting as used.
            engine::ui::add_scrollbar(canvas.object(), "s_zoom", {{0.5f, 0}, {0, 40}, {400, 30}})
                .set_value_without_notify(0.5f);
        });
        step();  // start
    }
};

TEST_F(GameCamTest, ShakeMovesOnlyUpAndAlongZAndShrinksToNothing) {
    struct Case {
        int n, t, first_reach, quiet_from;
        float unit;  // world units of one step
    };
    for (Case c : {Case{10, 50, 4, 41, 1}, Case{2, 10, 4, 9, 1}, Case{10, 50, 4, 41, 0.1f}}) {
        SCOPED_TRACE(std::to_string(c.n) + " at a unit of " + std::to_string(c.unit));
        cam().fl_shake_unit = c.unit;
        glm::vec3 home = cam().transform().position();
        cam().f_shake(c.n, c.t);
        for (int frame = 1; frame <= c.t; ++frame) {
            step();
            // The offset in steps: whole numbers of the unit.
            glm::vec3 off = (cam().transform().position() - home) / c.unit;
            EXPECT_EQ(off.x, 0);
            EXPECT_NEAR(off.y, std::round(off.y), 1e-3f);
            EXPECT_NEAR(off.z, std::round(off.z), 1e-3f);
            // The integer division makes the shake fade in stages. For n = 10 and t = 50, frame 2
            // gives 48 / 10 = 4, so offsets run from -4 to 3, and frame 41 gives 9 / 10 = 0, so
            // the camera is still from there on.
            int reach = frame == 1 ? c.first_reach : (c.t - frame) / c.n;
            EXPECT_GE(std::round(off.y), -reach);
            EXPECT_LE(std::round(off.y), std::max(0, reach - 1));
            EXPECT_GE(std::round(off.z), -reach);
            EXPECT_LE(std::round(off.z), std::max(0, reach - 1));
            if (frame >= c.quiet_from) {
                EXPECT_EQ(off, glm::vec3(0));
            }
        }
        EXPECT_FALSE(cam().bo_camshake);
        // Compared exactly: the shake must end on the starting position itself, with no rounding
        // left over to build up over repeated shakes.
        EXPECT_EQ(cam().transform().position(), home);
    }
}

TEST_F(GameCamTest, FieldOfViewKickSwingsAndDiesAway) {
    cam().start_routine(cam().IE_shake(1.5f, 7));
    // The sign alternates and the size shrinks by a seventh of 1.5 each time: 60 - 1.5 * 6/7 =
    // 58.71, then 60 + 1.5 * 5/7 = 61.07, down to 60.
    const float want[] = {58.71f, 61.07f, 59.14f, 60.64f, 59.57f, 60.21f, 60.0f};
    for (float w : want) {
        EXPECT_NEAR(cam().cm->field_of_view, w, 0.01f);
        step();  // 1/60 s passes each 0.01 s wait
    }
    EXPECT_FLOAT_EQ(cam().cm->field_of_view, 60);
}

TEST_F(GameCamTest, ZoomBarAndPinchLimits) {
    ASSERT_TRUE(cam().s_zoom);
    engine::ui::Scrollbar& bar = *cam().s_zoom;
    bar.set_value(0);
    EXPECT_FLOAT_EQ(cam().cm->field_of_view, 100);
    bar.set_value(1);
    EXPECT_FLOAT_EQ(cam().cm->field_of_view, 20);
    EXPECT_TRUE(cam().b_zoom);
    // Lowered by hand to show that a later move of the bar raises it again.
    cam().b_zoom = false;
    bar.set_value(0.5f);
    EXPECT_FLOAT_EQ(cam().cm->field_of_view, 60);
    EXPECT_TRUE(cam().b_zoom);

    cam().cm->orthographic = true;
    cam().fl_camfov = 1000;  // as taken from an orthographic camera's size at the start
    bar.set_value(0.75f);
    EXPECT_FLOAT_EQ(cam().cm->orthographic_size, 625);
    // An orthographic camera zooms through its size alone; the field of view keeps its last value.
    EXPECT_FLOAT_EQ(cam().cm->field_of_view, 60);

    cam().F_pan_start({0, 0}, {100, 0});
    cam().F_pan({0, 0}, {700, 0});
    // Spreading the two points from 100 to 700 apart lowers the camera from its starting height of
    // 60 to 50.
    EXPECT_FLOAT_EQ(cam().transform().position().y, 50);
}

TEST_F(GameCamTest, NoZoomBarInTheSceneLeavesTheViewAlone) {
    open([](Scene& s) {
        Object& o = s.create("Main Camera");
        o.set_tag("MainCamera");
        o.add_component<Camera>().field_of_view = 60;
        o.add_component<c_game_cam>();
    });
    step();
    EXPECT_FALSE(cam().s_zoom);
    // With no bar to read, the call must leave both the lens and the zoom flag untouched.
    cam().f_change_zoom();
    EXPECT_FLOAT_EQ(cam().cm->field_of_view, 60);
    EXPECT_FALSE(cam().b_zoom);
}

TEST_F(GameCamTest, MouseDragsThePlaneAndTypingPMakesItPinch) {
    cam().bo_touch_pan = true;
    device().input().push({InputEvent::Type::MouseDown, Key::None, 0, 0, {100, 100}, {}});
    // The press gets a frame of its own, so the drag is measured from (100, 100).
    step();
    device().input().push({InputEvent::Type::MouseMove, Key::None, 0, 0, {172, 136}, {}});
    step();
    // 600 units for a whole screen height of 720 pixels: 72 px is 60 units, 36 px 30 units.
    EXPECT_NEAR(cam().transform().position().x, -60, 1e-3);
    // The camera moves against the pointer, and z starts at -10: -10 - 30 = -40.
    EXPECT_NEAR(cam().transform().position().z, -40, 1e-3);
    device().input().push({InputEvent::Type::MouseUp, Key::None, 0, 0, {172, 136}, {}});
    device().input().type_text("p");
    step();
    EXPECT_TRUE(cam().b_touch_zoom);
    EXPECT_FALSE(cam().bo_touch);
}

}  // namespace
