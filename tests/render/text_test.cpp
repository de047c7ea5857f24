// UTF-8 decoding and text layout with the real font (no window needed).
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/render/font.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/core/utf8.hpp"

namespace {

using engine::decode_utf8;

TEST(Utf8, DecodesByCodePointAndReplacesBadBytes) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string want;
    };
    const Case cases[] = {
        {"ascii", "Hi", U"Hi"},
        {"korean", "한글", U"한글"},
        {"japanese and emoji", "あ😀", U"あ😀"},
        {"lone continuation byte",
         "a\x80"
         "b",
         U"a\uFFFDb"},
        {"truncated sequence at the end", "a\xE3\x81", U"a\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead byte",
         "\xFF"
         "a",
         U"\uFFFDa"},
    };
    for (const auto& c : cases) {
        auto got = decode_utf8(c.bytes);
        EXPECT_EQ(std::u32string(got.begin(), got.end()), c.want) << c.what;
    }
    for (char32_t cp : {U'a', U'é', U'한', U'😀'}) {
        auto round = decode_utf8(engine::encode_utf8(cp));
        ASSERT_EQ(round.size(), 1u);
        EXPECT_EQ(round[0], cp);
    }
}

class LayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        font_ = engine::Font::open(log_);
        ASSERT_TRUE(font_) << "install fonts-noto-cjk";
    }
    engine::TextLayout lay(std::string_view text, glm::vec2 box,
                           engine::TextAlign align = engine::TextAlign::UpperLeft) {
        engine::TextStyle style;
        style.size = 20;
        style.align = align;
        return engine::layout_text(*font_, text, box, style);
    }
    engine::Log log_{{}, false};
    std::unique_ptr<engine::Font> font_;
};

TEST_F(LayoutTest, OneGlyphPerCodePointSpacesTakeRoomButNoGlyph) {
    auto l = lay("한 글", {1000, 100});
    ASSERT_EQ(l.glyphs.size(), 2u);
    EXPECT_EQ(l.glyphs[0].code, U'한');
    EXPECT_EQ(l.glyphs[1].code, U'글');
    EXPECT_GT(l.glyphs[1].origin.x,
              l.glyphs[0].origin.x + font_->advance(U'한', l.raster) * l.scale);
}

TEST_F(LayoutTest, LinesBreakAtNewlinesSpacesAndBetweenEastAsianCharacters) {
    float word = engine::measure_text(*font_, "Hello", 20).x;
    struct Case {
        const char* text;
        float width;
        int lines;
    };
    const Case cases[] = {
        {"Hello\nWorld", 1000, 2},
        {"Hello World", word * 1.5f, 2},  // breaks at the space
        {"Hello World", word * 3, 1},
        {"가나다라마바사", 50, 0},        // breaks between Hangul: more than one line
        {"Supercalifragilistic", 30, 0},  // a word wider than the box breaks anywhere
    };
    for (const auto& c : cases) {
        auto l = lay(c.text, {c.width, 100});
        if (c.lines) {
            EXPECT_EQ(l.line_count, c.lines) << c.text;
            continue;
        }
        EXPECT_GT(l.line_count, 1) << c.text;
        for (const auto& g : l.glyphs)
            EXPECT_LE(g.origin.x, c.width) << c.text;
    }
}

TEST_F(LayoutTest, AlignmentPlacesTheBlockInTheBox) {
    using A = engine::TextAlign;
    glm::vec2 box{400, 100};
    float w = engine::measure_text(*font_, "Hi", 20).x;
    struct Case {
        A align;
        float left, bottom;
    };
    const Case cases[] = {
        {A::UpperLeft, 0, 80},
        {A::MiddleCenter, (400 - w) / 2, 40},
        {A::LowerRight, 400 - w, 0},
    };
    for (const auto& c : cases) {
        auto l = lay("Hi", box, c.align);
        ASSERT_FALSE(l.glyphs.empty());
        EXPECT_NEAR(l.glyphs[0].origin.x, c.left, 0.5f) << static_cast<int>(c.align);
        EXPECT_NEAR(l.glyphs[0].origin.y, c.bottom, 0.5f) << static_cast<int>(c.align);
    }
}

TEST_F(LayoutTest, GlyphsRenderWithInk) {
    for (char32_t c : {U'A', U'한', U'あ', U'漢'}) {
        auto g = font_->render(c, 32);
        int ink = 0;
        for (auto a : g.alpha)
            ink += a > 128;
        EXPECT_GT(ink, 20) << static_cast<unsigned>(c);
    }
    // A code point the font lacks still draws something (a box), never nothing.
    auto missing = font_->render(0x10FFFD, 32);
    EXPECT_GT(missing.width, 0);
}

}  // namespace
