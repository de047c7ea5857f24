/*
 * Checks where rectangles end up on the screen and which points they contain. One test works out
 * the canvas scale with a bare Canvas; the others build a small scene, look objects up by name and
 * compare results in pixels, with y upwards from the bottom left. No test steps a frame between
 * changing a window size, rotation or scale and reading the result, so the geometry has to follow
 * at once.
 */
#include <gtest/gtest.h>

#include "tests/ui/ui_fixture.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

void expect_near(glm::vec2 got, glm::vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
}

TEST(CanvasScale, FollowsTheWindowByTheMatchRule) {
    struct Case {
        Canvas::ScaleMode mode;
        float match;
        glm::ivec2 screen;
        float scale;
    };
    using M = Canvas::ScaleMode;
    // The reference is 1280 by 720. For 2560 by 720 the ratios are 2 and 1, and halfway between
    // their logarithms is the square root of 2, where a plain average would give 1.5.
    const Case cases[] = {
        {M::ScaleWithScreenSize, 0, {1280, 720}, 1},
        {M::ScaleWithScreenSize, 0, {2560, 1440}, 2},
        {M::ScaleWithScreenSize, 0, {640, 1440}, 0.5f},         // width decides
        {M::ScaleWithScreenSize, 1, {640, 1440}, 2},            // height decides
        {M::ScaleWithScreenSize, 0.5f, {2560, 720}, 1.41421f},  // halfway, logarithmically
        {M::ScaleWithScreenSize, 0, {0, 0}, 1},                 // a minimised window
        {M::ConstantPixelSize, 0, {2560, 1440}, 1.5f},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        canvas.scale_mode = c.mode;
        canvas.match_width_or_height = c.match;
        canvas.constant_scale = 1.5f;
        EXPECT_NEAR(canvas.scale_for(c.screen), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

class Layout : public ui_testing::UiTest {};

TEST_F(Layout, AnchorsHoldAtTwoWindowSizes) {
    open_ui([](Scene& s) {
        Canvas& canvas = add_canvas(s);
        canvas.match_width_or_height = 0;
        RectTransform& corner = add_rect(canvas.object(), "corner");
        corner.pivot = {1, 1};
        corner.anchor_at({1, 1}, {-10, -10}, {100, 50});
        RectTransform& bar = add_rect(canvas.object(), "bar");
        bar.pivot = {0.5f, 0};
        bar.stretch({0, 0}, {1, 0}, {20, 0, 20, 0});
        // Both anchors lie on the bottom edge, so the stretch itself gives no height and
        // size_delta.y supplies all of it. With the pivot at 0 the bar grows upwards from the
        // edge.
        bar.size_delta.y = 40;
    });
    struct Case {
        glm::ivec2 screen;
        glm::vec2 corner_bl, corner_tr, bar_bl, bar_tr;
    };
    // At 1920 by 1080 the corner's gap of 10 becomes 15 and its 100 by 50 becomes 150 by 75: 1920
    // - 15 = 1905, and 1905 - 150 = 1755.
    const Case cases[] = {
        {{1280, 720}, {1170, 660}, {1270, 710}, {20, 0}, {1260, 40}},
        {{1920, 1080}, {1755, 990}, {1905, 1065}, {30, 0}, {1890, 60}},  // scaled by 1.5
        {{1280, 1024}, {1170, 964}, {1270, 1014}, {20, 0}, {1260, 40}},  // taller: top moves
    };
    for (const Case& c : cases) {
        device().set_screen_size(c.screen);
        std::string at = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
        auto corner = find("corner").get_component<RectTransform>()->screen_corners();
        auto bar = find("bar").get_component<RectTransform>()->screen_corners();
        expect_near(corner[0], c.corner_bl, "corner bottom left at " + at);
        expect_near(corner[2], c.corner_tr, "corner top right at " + at);
        expect_near(bar[0], c.bar_bl, "bar bottom left at " + at);
        expect_near(bar[2], c.bar_tr, "bar top right at " + at);
    }
}

TEST_F(Layout, HitTestsFollowRotationScaleAndPivot) {
    open_ui([](Scene& s) {
        Canvas& canvas = add_canvas(s);
        RectTransform& panel =
            add_rect(canvas.object(), "panel", {{0.5f, 0.5f}, {0, 0}, {400, 100}});
        panel.transform().set_local_euler_angles({0, 0, 90});
        add_rect(panel.object(), "child", {{0.5f, 0.5f}, {150, 0}, {50, 50}});
    });
    auto& panel = *find("panel").get_component<RectTransform>();
    auto& child = *find("child").get_component<RectTransform>();
    // Turned a quarter: the long side now stands upright around the centre.
    EXPECT_TRUE(panel.contains_screen_point({640, 520}));
    // The panel now spans x 590 to 690 and y 160 to 560, and the child's offset of 150 to the
    // right points up. This point and (790, 360) below would be hits if the turn were ignored.
    EXPECT_FALSE(panel.contains_screen_point({800, 360}));
    expect_near(child.screen_position(), {640, 510}, "child turned with its parent");
    EXPECT_TRUE(child.contains_screen_point({640, 530}));
    EXPECT_FALSE(child.contains_screen_point({790, 360}));

    panel.transform().set_local_scale({0, 1, 1});  // collapsed: hits nothing
    EXPECT_FALSE(panel.contains_screen_point({640, 360}));
    // With one axis scaled to 0 the mapping has no inverse, and the child inherits that from its
    // parent.
    EXPECT_FALSE(child.screen_to_local({640, 510}).has_value());

    panel.transform().set_local_euler_angles({0, 0, 0});
    panel.transform().set_local_scale({-1, 1, 1});  // mirrored: the child swaps sides
    expect_near(child.screen_position(), {490, 360}, "mirrored child");
    EXPECT_TRUE(panel.contains_screen_point({830, 400}));

    // The parent is still mirrored, so the offset (-40, 20) from the middle has to become (40, 20)
    // in its space.
    child.set_screen_position({600, 380});
    expect_near(child.screen_position(), {600, 380}, "placed by screen point");
}

TEST_F(Layout, ObjectsOutsideACanvasHaveNoRectangle) {
    open_ui([](Scene& s) {
        Object& loose = s.create("loose");
        loose.add_component<RectTransform>();
    });
    auto& r = *find("loose").get_component<RectTransform>();
    EXPECT_FALSE(r.contains_screen_point({0, 0}));
    EXPECT_EQ(r.screen_corners()[2], glm::vec2(0));
}

}  // namespace
