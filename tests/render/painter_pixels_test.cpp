// The interface painter over the world: triangles, images and text in three languages.
#include <functional>

#include "engine/core/camera.hpp"
#include "engine/core/scene.hpp"
#include "tests/render/render_fixture.hpp"

namespace {

using testing_support::RenderTest;

/// A screen layer that draws what the test gives it.
struct Overlay final : engine::System, engine::ScreenLayer {
    // The callback runs later, inside draw(), so whatever it captures by reference must live until
    // the test has drawn its last frame.
    explicit Overlay(std::function<void(engine::Painter&)> f, int order = 0)
        : draw_fn(std::move(f)), order(order) {}
    int layer_order() const override { return order; }
    void draw(engine::Scene&, engine::Painter& p) override { draw_fn(p); }
    std::function<void(engine::Painter&)> draw_fn;
    int order;
};

// Two triangles share the diagonal from lo to hi and run anticlockwise on a screen whose y goes
// up. With a null image the rectangle is plain colour.
void rect(engine::Painter& p, glm::vec2 lo, glm::vec2 hi, glm::vec4 c,
          const engine::Image* image = nullptr) {
    // Texture coordinates follow the screen, v being 0 at the bottom edge and 1 at the top; the
    // image test needs this to find row 0 of its image at the top.
    engine::UiVertex a{lo, {0, 0}, c}, b{{hi.x, lo.y}, {1, 0}, c}, d{hi, {1, 1}, c},
        e{{lo.x, hi.y}, {0, 1}, c};
    engine::UiVertex v[] = {a, b, d, a, d, e};
    p.triangles(v, image);
}

// The corners go round from the bottom left: bottom right, top right, top left. The first two give
// the direction of writing, so another starting corner turns the text, as the rotated box below
// does.
void box_of(glm::vec2 lo, glm::vec2 hi, glm::vec2 (&out)[4]) {
    out[0] = lo, out[1] = {hi.x, lo.y}, out[2] = hi, out[3] = {lo.x, hi.y};
}

// The tagged camera clears to opaque black, so a pixel that no layer touches reads 0, 0, 0, 255
// and lit() counts nothing there.
void dark_scene(engine::Scene& s) {
    auto& o = s.create("Main Camera");
    o.set_tag("MainCamera");
    o.add_component<engine::Camera>().background = {0, 0, 0, 1};
}

class PainterTest : public RenderTest {
  protected:
    /// Pixels brighter than the dark background inside a screen rectangle.
    int lit(glm::ivec2 lo, glm::ivec2 hi) const {
        // Only the red channel is tested, so pure blue or green does not count. The upper bounds
        // are exclusive, and draw() must have run first because pixel() reads the captured frame.
        int n = 0;
        for (int y = lo.y; y < hi.y; ++y)
            for (int x = lo.x; x < hi.x; ++x)
                n += pixel(x, y).x > 100;
        return n;
    }
};

TEST_F(PainterTest, LayersDrawOverTheWorldLowestOrderFirst) {
    open(dark_scene);
    // Added in the wrong order on purpose: the order, not the adding, decides.
    device_->add_system(std::make_unique<Overlay>(
        [](engine::Painter& p) {
            rect(p, {100, 100}, {200, 200}, {0, 0, 1, 1});
        },
        5));
    device_->add_system(std::make_unique<Overlay>(
        [](engine::Painter& p) {
            rect(p, {50, 50}, {150, 150}, {1, 0, 0, 1});
        },
        -5));
    draw();
    // The squares overlap from 100 to 150 on both axes: 75 lies in the red one alone, 125 in both,
    // and 10 in neither.
    EXPECT_EQ(pixel(75, 75), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(pixel(125, 125), glm::ivec4(0, 0, 255, 255)) << "the higher layer on top";
    EXPECT_EQ(pixel(10, 10), glm::ivec4(0, 0, 0, 255));
}

TEST_F(PainterTest, ImagesAreTexturedAndAlphaAboveOneIsClamped) {
    auto image = std::make_shared<engine::Image>();
    image->width = 1, image->height = 2;  // top green, bottom red
    image->rgba = {0, 255, 0, 255, 255, 0, 0, 255};
    open(dark_scene);
    // The painter gets a raw pointer, so the lambda holds its own shared_ptr to keep the image
    // alive as long as the layer.
    device_->add_system(std::make_unique<Overlay>([image](engine::Painter& p) {
        rect(p, {0, 0}, {100, 100}, {1, 1, 1, 1}, image.get());
        rect(p, {200, 0}, {300, 100}, {1, 1, 1, 2.5f});  // unclamped alpha draws opaque
    }));
    draw();
    // Stretched over 100 pixels, the two texel centres fall at y 75 and 25. Reading at 90 and 10
    // stays on the outer side of them, away from any blend in the middle.
    EXPECT_GT(pixel(50, 90).y, 200);
    EXPECT_GT(pixel(50, 10).x, 200);
    EXPECT_EQ(pixel(250, 50), glm::ivec4(255, 255, 255, 255));
}

// One line in each language, each with real glyphs: the font covers them all.
TEST_F(PainterTest, TextInKoreanEnglishAndJapaneseHasGlyphs) {
    open(dark_scene);
    ASSERT_TRUE(renderer().has_font()) << "install fonts-noto-cjk";
    const char* lines[] = {"안녕하세요 친구", "Hello, friends", "こんにちは、友達"};
    device_->add_system(std::make_unique<Overlay>([&lines](engine::Painter& p) {
        engine::TextStyle style;
        style.size = 32;
        glm::vec2 box[4];
        for (int i = 0; i < 3; ++i) {
            // The boxes are 40 high and start at y 180, 120 and 60, which leaves 20 empty pixels
            // between neighbours.
            box_of({10, 180 - 60.0f * i}, {310, 220 - 60.0f * i}, box);
            p.text(lines[i], box, style);
        }
    }));
    draw();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(lines[i]);
        int y0 = 180 - 60 * i;
        EXPECT_GT(lit({10, y0}, {310, y0 + 40}), 300);
        // Nothing spills between the lines.
        EXPECT_EQ(lit({10, y0 - 18}, {310, y0 - 2}), 0);
    }
}

TEST_F(PainterTest, RotatedBoxesTurnTheirText) {
    open(dark_scene);
    device_->add_system(std::make_unique<Overlay>([](engine::Painter& p) {
        engine::TextStyle style;
        style.size = 28;
        // A box turned a quarter turn anticlockwise: its lines run upwards.
        glm::vec2 box[4] = {{200, 20}, {200, 220}, {160, 220}, {160, 20}};
        // The first edge runs 200 pixels up at x 200, and the box's height extends 40 pixels left
        // to x 160.
        p.text("HHHHHH", box, style);
    }));
    draw();
    EXPECT_GT(lit({160, 20}, {200, 220}), 300) << "the text lies in the turned box";
    EXPECT_EQ(lit({0, 0}, {150, 240}), 0);
    EXPECT_EQ(lit({210, 0}, {320, 240}), 0);
}

// Panels and their texts share the glyph page's batch: one draw call for the lot, and the
// panels still show plain.
TEST_F(PainterTest, PanelsAndTheirTextsDrawInOneCall) {
    open(dark_scene);
    device_->add_system(std::make_unique<Overlay>([](engine::Painter& p) {
        engine::TextStyle style;
        style.size = 16;
        glm::vec2 box[4];
        for (int i = 0; i < 10; ++i) {
            // Panels are 20 high at a step of 22, so the last spans y 208 to 228 and still fits
            // the 240-pixel screen.
            glm::vec2 lo{10, 10 + 22.0f * i}, hi{150, 30 + 22.0f * i};
            rect(p, lo, hi, {0, 0, 1, 1});
            box_of(lo, hi, box);
            p.text("Ok 좋아 よし", box, style);
        }
    }));
    draw();
    EXPECT_EQ(renderer().draw_calls(), 1);
    EXPECT_EQ(pixel(145, 12), glm::ivec4(0, 0, 255, 255));
}

TEST_F(PainterTest, ClipLimitsWhatFollowsUntilLifted) {
    open(dark_scene);
    device_->add_system(std::make_unique<Overlay>([](engine::Painter& p) {
        // The second point is the upper corner, not a size: x 100 must already be dark, while a
        // size of 100 would reach 150. The lower edge at 50 is inside the limit.
        engine::ClipRect clip{{50, 50}, {100, 100}};
        p.set_clip(&clip);
        rect(p, {0, 0}, {320, 240}, {1, 0, 0, 1});
        p.set_clip(nullptr);
        rect(p, {200, 0}, {220, 20}, {0, 1, 0, 1});
    }));
    draw();
    EXPECT_EQ(pixel(75, 75), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(pixel(49, 75), glm::ivec4(0, 0, 0, 255));
    EXPECT_EQ(pixel(100, 75), glm::ivec4(0, 0, 0, 255));
    EXPECT_EQ(pixel(210, 10), glm::ivec4(0, 255, 0, 255)) << "the limit is lifted";
}

TEST_F(PainterTest, MeasureGrowsWithTextAndLines) {
    open(dark_scene);
    auto& p = renderer().painter();
    glm::vec2 one = p.measure("가나다", 20), two = p.measure("가나다가나다", 20);
    // The doubled text may differ by a pixel, which leaves room for rounding, while each line is
    // exactly as high as the text size.
    EXPECT_NEAR(two.x, 2 * one.x, 1);
    EXPECT_FLOAT_EQ(one.y, 20);
    EXPECT_FLOAT_EQ(p.measure("a\nb", 20).y, 40);
    EXPECT_EQ(p.measure("", 20).x, 0);
}

}  // namespace
