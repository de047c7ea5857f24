/*
 * Checks what the UI system asks a painter to draw: call order, screen corners, colours, textures
 * and clip rectangles. Each Drawing test builds a scene through open_ui, may change the screen
 * size or feed input, then calls paint, which runs one draw into a fresh RecordingPainter whose
 * call list is compared with worked-out numbers. The positions assume a 1280 by 720 reference with
 * y pointing up, so the middle is (640, 360) at scale 1. The Fill test needs no scene and calls
 * fill_triangles directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "tests/ui/ui_fixture.hpp"

using namespace engine::ui;
using engine::ClipRect;
using engine::Object;
using engine::Scene;
using T = engine::InputEvent::Type;

namespace {

/// Keeps every call in order, as the real renderer would receive them.
class RecordingPainter : public engine::Painter {
  public:
    // One entry serves all three kinds of call; fields a call does not carry keep their defaults.
    // Vertices and text are copied because the span and the string_view need not outlive the call,
    // while the texture is a borrowed pointer, good for comparing addresses.
    struct Call {
        std::string kind;  // "triangles", "text" or "clip"
        std::vector<engine::UiVertex> vertices;
        const engine::Image* texture = nullptr;
        std::string text;
        std::array<glm::vec2, 4> corners{};
        engine::TextStyle style;
        // Empty on a clip call when the painter was given null, which lifts the clipping; kind
        // tells that apart from calls that carry no clip.
        std::optional<ClipRect> clip;
    };
    void triangles(std::span<const engine::UiVertex> v, const engine::Image* texture) override {
        calls.push_back({"triangles", {v.begin(), v.end()}, texture, {}, {}, {}, {}});
    }
    void text(std::string_view utf8, const glm::vec2 (&c)[4], const engine::TextStyle& s) override {
        calls.push_back({"text", {}, nullptr, std::string(utf8), {c[0], c[1], c[2], c[3]}, s, {}});
    }
    // A made-up but repeatable measure: half the size per byte, not per character, and one line
    // high whatever the text holds. "OK" at size 60 gives 60 by 60, while "위" with its three UTF-8
    // bytes gives 90 by 60.
    glm::vec2 measure(std::string_view utf8, float size) const override {
        return {utf8.size() * size / 2, size};
    }
    void set_clip(const ClipRect* clip) override {
        Call c{"clip", {}, nullptr, {}, {}, {}, {}};
        if (clip) c.clip = *clip;
        calls.push_back(c);
    }
    std::vector<std::string> kinds() const {
        std::vector<std::string> out;
        for (auto& c : calls)
            out.push_back(c.kind == "text" ? "text " + c.text : c.kind);
        return out;
    }
    std::vector<Call> calls;
};

glm::vec2 low_corner(const std::vector<engine::UiVertex>& v) {
    // Starts far beyond the screen positions used here, so the first vertex replaces it; an empty
    // list would return 1e9 and fail the comparison.
    glm::vec2 lo{1e9f};
    for (auto& x : v)
        lo = glm::min(lo, x.position);
    return lo;
}
glm::vec2 high_corner(const std::vector<engine::UiVertex>& v) {
    glm::vec2 hi{-1e9f};
    for (auto& x : v)
        hi = glm::max(hi, x.position);
    return hi;
}

class Drawing : public ui_testing::UiTest {
  protected:
    // Draws the scene as it stands without stepping a frame, so a test must step first when queued
    // input should show.
    RecordingPainter paint() {
        RecordingPainter p;
        ui().draw(device().scene(), p);
        return p;
    }
};

TEST_F(Drawing, CanvasesAndSiblingsDrawInOrderWithTheirCorners) {
    open_ui([](Scene& s) {
        // Created first but given the higher sort order, so its text has to come last; creation
        // order alone would put it first.
        Canvas& top = add_canvas(s, "top");
        top.sort_order = 1;
        add_text(top.object(), "te_top", "위", {{0.5f, 0.5f}, {0, 0}, {100, 40}});
        Canvas& c = add_canvas(s);
        c.match_width_or_height = 0;
        Image& panel =
            add_image(c.object(), "panel", {{0.5f, 0.5f}, {0, 0}, {400, 200}}, {1, 0, 0, 1});
        add_button(panel.object(), "bu", "OK", {{0.5f, 0.5f}, {0, 0}, {200, 100}});
        add_image(c.object(), "hidden", {}).object().set_active(false);
    });
    device().set_screen_size({2560, 1440});  // twice the reference size
    RecordingPainter p = paint();
    EXPECT_EQ(p.kinds(),
              (std::vector<std::string>{"triangles", "triangles", "text OK", "text 위"}));
    // The scale is 2 and the middle is (1280, 720): 400 by 200 becomes 800 by 400, so x runs from
    // 880 to 1680 and y from 520 to 920.
    EXPECT_EQ(low_corner(p.calls[0].vertices), glm::vec2(880, 520));
    EXPECT_EQ(high_corner(p.calls[0].vertices), glm::vec2(1680, 920));
    EXPECT_EQ(p.calls[0].vertices[0].color, glm::vec4(1, 0, 0, 1));
    const auto& label = p.calls[2];
    EXPECT_EQ(label.corners[0], glm::vec2(1080, 620));  // bottom left first
    EXPECT_EQ(label.corners[2], glm::vec2(1480, 820));
    EXPECT_FLOAT_EQ(label.style.size, 60 * 2);  // the builder's 0.6 of the height, scaled
    EXPECT_EQ(label.style.align, engine::TextAlign::MiddleCenter);
}

TEST_F(Drawing, TurnedTextGetsTurnedCornersAndColoursStayUnclamped) {
    open_ui([](Scene& s) {
        Canvas& c = add_canvas(s);
        Object& group = add_rect(c.object(), "group").object();
        group.add_component<CanvasGroup>().alpha = 0.5f;
        Text& t = add_text(group, "te", "a\nb", {{0.5f, 0.5f}, {0, 0}, {200, 100}}, 30);
        // An alpha above 1 shows when clamping happens: 1.5 times the group's 0.5 is 0.75, whereas
        // clamping to 1 first would give 0.5.
        t.color = {1, 1, 1, 1.5f};
        t.transform().set_local_euler_angles({0, 0, 90});
    });
    RecordingPainter p = paint();
    ASSERT_EQ(p.kinds(), std::vector<std::string>{"text a\nb"});
    const auto& c = p.calls[0];
    // From the middle the unturned corner lies at (-100, -50); a quarter turn anticlockwise makes
    // that (50, -100), so it lands on (690, 260).
    EXPECT_NEAR(c.corners[0].x, 690, 1e-3f);  // the bottom left corner turned to the right
    EXPECT_NEAR(c.corners[0].y, 260, 1e-3f);
    EXPECT_FLOAT_EQ(c.style.color.w, 0.75f);
    EXPECT_FLOAT_EQ(c.style.size, 30);
}

TEST(Fill, TheFilledPartMatchesMethodAmountAndOrigin) {
    struct Case {
        FillMethod method;
        float amount;
        int origin;
        bool clockwise;
        float area;
        glm::vec2 lo, hi;
    };
    using F = FillMethod;
    // The radial amounts are multiples of an eighth because an angle swept round the middle of a
    // square covers area in proportion at those steps; between them the share would differ from
    // the amount.
    const Case cases[] = {
        {F::None, 0.2f, 0, true, 1, {0, 0}, {1, 1}},
        {F::Horizontal, 0.3f, 0, true, 0.3f, {0, 0}, {0.3f, 1}},
        {F::Horizontal, 0.3f, 1, true, 0.3f, {0.7f, 0}, {1, 1}},
        {F::Vertical, 0.5f, 1, true, 0.5f, {0, 0.5f}, {1, 1}},
        {F::Vertical, 1.7f, 0, true, 1, {0, 0}, {1, 1}},               // clamped
        {F::Radial360, 0.25f, 2, true, 0.25f, {0.5f, 0.5f}, {1, 1}},   // from the top, clockwise
        {F::Radial360, 0.25f, 2, false, 0.25f, {0, 0.5f}, {0.5f, 1}},  // and the other way
        {F::Radial360, 0.5f, 0, true, 0.5f, {0, 0}, {0.5f, 1}},        // from the bottom
        {F::Radial360, 0.875f, 1, true, 0.875f, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        auto tri = fill_triangles(c.method, c.amount, c.origin, c.clockwise);
        // The loop below reads three points at a time, so a stray point would send it past the
        // end.
        ASSERT_EQ(tri.size() % 3, 0u);
        float area = 0;
        glm::vec2 lo{1}, hi{0};
        for (std::size_t i = 0; i < tri.size(); i += 3) {
            glm::vec2 a = tri[i + 1] - tri[i], b = tri[i + 2] - tri[i];
            // Half the cross product, made positive so that winding does not matter. Overlapping
            // triangles would count twice and push the sum past the expected area.
            area += std::abs(a.x * b.y - a.y * b.x) / 2;
        }
        for (auto p : tri)
            lo = glm::min(lo, p), hi = glm::max(hi, p);
        std::string what = "method " + std::to_string(static_cast<int>(c.method)) + " amount " +
                           std::to_string(c.amount) + " origin " + std::to_string(c.origin);
        EXPECT_NEAR(area, c.area, 1e-4f) << what;
        EXPECT_NEAR(lo.x, c.lo.x, 1e-4f) << what;
        EXPECT_NEAR(lo.y, c.lo.y, 1e-4f) << what;
        EXPECT_NEAR(hi.x, c.hi.x, 1e-4f) << what;
        EXPECT_NEAR(hi.y, c.hi.y, 1e-4f) << what;
    }
    EXPECT_TRUE(fill_triangles(FillMethod::Radial360, 0, 0, true).empty());
}

TEST_F(Drawing, AnImageDrawsItsSpriteAndFill) {
    auto picture = std::make_shared<engine::Image>();
    also_register([&](engine::Catalog& c) {
        c.add_resource<engine::Sprite>("texture/18/item/1_05", engine::Sprite{"1_05", picture});
    });
    open_ui([](Scene& s) {
        Canvas& c = add_canvas(s);
        Image& im = add_image(c.object(), "im", {{0.5f, 0.5f}, {0, 0}, {200, 100}});
        im.fill_method = FillMethod::Horizontal;
        im.fill_amount = 0.5f;
    });
    auto& im = *find("im").get_component<Image>();
    EXPECT_TRUE(im.set_sprite("texture/18/item/1_05"));
    EXPECT_EQ(im.sprite_name(), "1_05");
    EXPECT_FALSE(im.set_sprite("texture/none"));
    EXPECT_EQ(im.sprite_name(), "1_05");  // a missing path keeps the sprite
    RecordingPainter p = paint();
    ASSERT_EQ(p.calls.size(), 1u);
    EXPECT_EQ(p.calls[0].texture, picture.get());
    EXPECT_EQ(low_corner(p.calls[0].vertices), glm::vec2(540, 310));
    EXPECT_EQ(high_corner(p.calls[0].vertices), glm::vec2(640, 410));
    // The texture is cut along with the shape: if the whole picture were squeezed into the half, u
    // would reach 1.
    for (auto& v : p.calls[0].vertices)
        EXPECT_LE(v.uv.x, 0.5f);
}

TEST_F(Drawing, ScrollListsClipTheirRowsAndSkipHiddenOnes) {
    open_ui([](Scene& s) {
        Canvas& c = add_canvas(s);
        ScrollRect& list =
            add_scroll_list(c.object(), "list", {{0.5f, 0.5f}, {0, 0}, {300, 200}}, 1000);
        Object& content = *list.object().find_child("Viewport/Content");
        // Row i has its middle 50 + 100i below the content's top. With the view at y 260 to 460,
        // row 0 fills 360 to 460, row 1 fills 260 to 360, and row 2 merely touches the edge at
        // 260, which counts as hidden.
        for (int i = 0; i < 10; ++i)
            add_text(content, "row", std::to_string(i),
                     {{0.5f, 1}, {0, -50 - 100.0f * i}, {300, 100}});
        add_text(c.object(), "after", "after", {{0.5f, 0.5f}, {0, 300}, {100, 40}});
    });
    RecordingPainter p = paint();
    EXPECT_EQ(p.kinds(), (std::vector<std::string>{
                             "triangles",
                             "triangles",
                             "clip",
                             "text 0",
                             "text 1",
                             "clip",
                             "text after",
                         }));
    ASSERT_TRUE(p.calls[2].clip.has_value());
    EXPECT_EQ(p.calls[2].clip->min, glm::vec2(490, 260));
    EXPECT_EQ(p.calls[2].clip->max, glm::vec2(790, 460));
    EXPECT_FALSE(p.calls[5].clip.has_value());  // lifted for what follows the list
}

TEST_F(Drawing, WidgetsShowTheirStateThroughTheirGraphic) {
    open_ui([](Scene& s) {
        Canvas& c = add_canvas(s);
        add_button(c.object(), "bu", "", {{0.5f, 0.5f}, {0, 0}, {200, 100}});
        add_toggle(c.object(), "to", "", {{0.5f, 0.5f}, {0, 200}, {200, 50}}, false);
    });
    step();
    // Paints anew on each call and reads the button, which was created first and so draws first;
    // at throws if nothing was drawn.
    auto colour_of_first = [&] { return paint().calls.at(0).vertices.at(0).color; };
    EXPECT_EQ(colour_of_first(), glm::vec4(1));
    mouse(T::MouseMove, {640, 360});
    mouse(T::MouseDown, {640, 360});
    step();
    auto& b = *find("bu").get_component<Button>();
    EXPECT_EQ(colour_of_first(), b.pressed_tint);
    mouse(T::MouseUp, {640, 360});
    step();
    EXPECT_EQ(colour_of_first(), glm::vec4(1));
    b.interactable = false;
    // No step since the flag changed: the tint is worked out from the state at the time of
    // drawing.
    EXPECT_EQ(colour_of_first(), b.disabled_tint);
    // The toggle is off: its background is drawn, its check mark is not.
    EXPECT_EQ(paint().kinds(), (std::vector<std::string>{"triangles", "triangles"}));
}

}  // namespace
