// UTF-8 decoding and text layout with the real font (no window needed).
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/catalog.hpp"
#include "app/runtime.hpp"
#include "engine/core/device.hpp"
#include "engine/core/log.hpp"
#include "engine/core/settings.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/widget_click.hpp"
#include "engine/render/font.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/core/utf8.hpp"
#include "shell/text/text_lookup.hpp"

namespace {

using engine::decode_utf8;

// Each byte that cannot be decoded becomes one U+FFFD, and decoding goes on at the next byte. The
// three bytes of a surrogate therefore give three marks, and the valid letter after a bad byte is
// kept.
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
    // The four characters take 1, 2, 3 and 4 bytes in UTF-8, so each length of sequence makes the
    // round trip.
    for (char32_t cp : {U'a', U'é', U'한', U'😀'}) {
        auto round = decode_utf8(engine::encode_utf8(cp));
        ASSERT_EQ(round.size(), 1u);
        EXPECT_EQ(round[0], cp);
    }
}

class LayoutTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use font_
    // without checking it.
    void SetUp() override {
        font_ = engine::Font::open(log_);
        ASSERT_TRUE(font_) << "install fonts-noto-cjk";
    }
    // Text is laid out at size 20, and the expected heights and widths in these tests count on
    // that.
    engine::TextLayout lay(std::string_view text, glm::vec2 box,
                           engine::TextAlign align = engine::TextAlign::UpperLeft) {
        engine::TextStyle style;
        style.size = 20;
        style.align = align;
        return engine::layout_text(*font_, text, box, style);
    }
    // Declared before the font, which is opened with it, so that the log is destroyed after the
    // font.
    engine::Log log_{{}, false};
    std::unique_ptr<engine::Font> font_;
};

TEST_F(LayoutTest, OneGlyphPerCodePointSpacesTakeRoomButNoGlyph) {
    auto l = lay("한 글", {1000, 100});
    ASSERT_EQ(l.glyphs.size(), 2u);
    EXPECT_EQ(l.glyphs[0].code, U'한');
    EXPECT_EQ(l.glyphs[1].code, U'글');
    // The advance is measured at the raster size and scaled to layout units. A gap larger than
    // this one advance can only come from the space.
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
        {"가나다라마바사", 50, 0},        // a Korean word wider than the box breaks inside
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
    // y goes up and one line is 20 high in a box of 100, so its bottom is at 100 - 20 = 80 at the
    // top, 40 in the middle and 0 at the foot.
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

/// The lines of a text laid out from the left edge: a glyph not right of the one before starts a
/// new line.
std::vector<std::u32string> lines_of(const engine::TextLayout& l) {
    std::vector<std::u32string> lines;
    float last_x = 0;
    for (const auto& g : l.glyphs) {
        // Equal x must count as a new line too: when a line holds a single glyph, the next one
        // starts at the same place. Origins 0, 20, 40, 0, 20 give lines of three and two.
        if (lines.empty() || g.origin.x <= last_x) lines.emplace_back();
        lines.back() += g.code;
        last_x = g.origin.x;
    }
    return lines;
}

/// What a reader of Japanese or Korean never wants to see: a line that starts with closing
/// punctuation or a small kana, or that ends with opening punctuation.
std::string misplaced_in(const std::vector<std::u32string>& lines) {
    const std::u32string no_start = U"、。，．」』）】〉》ゃゅょっぁァャュョッー…！？,.)!?";
    const std::u32string no_end = U"「『（【〈《(";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        // The first line is exempt, as no break comes before it, and so is the end of the last
        // line below. The search stops at the first fault, and an empty result means none was
        // found.
        if (i > 0 && no_start.find(lines[i].front()) != std::u32string::npos)
            return "line " + std::to_string(i + 1) + " starts with " +
                   engine::encode_utf8(lines[i].front());
        if (i + 1 < lines.size() && no_end.find(lines[i].back()) != std::u32string::npos)
            return "line " + std::to_string(i + 1) + " ends with " +
                   engine::encode_utf8(lines[i].back());
    }
    return "";
}

TEST_F(LayoutTest, NoLineStartsWithClosingPunctuationOrSmallKanaNorEndsWithAnOpening) {
    const char* texts[] = {
        "ちょっと待って、「はい」と言った。それから（少し）考えた。",
        "キャッチャーは、ボールをしっかりキャッチ！ジャンプ、ジャンプ。",
        "윷을 던져 말을 움직이세요. 먼저 네 말을 모두 내보내면(골인) 이깁니다, 그렇죠?",
    };
    // The advance of a full-width character at the size that lay() uses, so the widths below are
    // counted in characters.
    const float glyph = static_cast<float>(font_->advance(U'あ', 20));
    for (const char* text : texts) {
        std::size_t codes = 0;
        // Spaces get no glyph, so the other code points are what the layout must return at every
        // width, however the lines are moved to keep the rules.
        for (char32_t c : decode_utf8(text))
            codes += c != U' ';
        // Every width from a few characters to a whole line, so that each character of the
        // text comes to the end of a line once.
        for (float width = 3 * glyph; width < 30 * glyph; width += glyph / 3) {
            auto l = lay(text, {width, 1000});
            EXPECT_EQ(misplaced_in(lines_of(l)), "") << text << " at " << width;
            EXPECT_EQ(l.glyphs.size(), codes) << "nothing lost: " << text;
            for (const auto& g : l.glyphs)
                EXPECT_LE(g.origin.x, width) << text;
        }
    }
}

/// Keeps the texts the menu draws, with their boxes and styles.
struct TextRecorder : engine::Painter {
    struct Drawn {
        std::string text;
        glm::vec2 box;
        engine::TextStyle style;
    };
    std::vector<Drawn> drawn;
    // Has to be set before anything is measured, since measure() dereferences it without a check.
    const engine::Font* font = nullptr;
    void triangles(std::span<const engine::UiVertex>, const engine::Image*) override {}
    void text(std::string_view utf8, const glm::vec2 (&c)[4],
              const engine::TextStyle& style) override {
        // The text is copied because a string_view does not own it. Width and height are the
        // lengths of the two edges from the first corner, so a turned or scaled box still gives
        // its true size.
        drawn.push_back(
            {std::string(utf8), {glm::length(c[1] - c[0]), glm::length(c[3] - c[0])}, style});
    }
    glm::vec2 measure(std::string_view utf8, float size) const override {
        return engine::measure_text(*font, utf8, size);
    }
};

TEST_F(LayoutTest, TheJapaneseYutRulesInTheMenuDetailPanelBreakAsJapaneseDoes) {
    testing_support::TempDir dir;
    app::RuntimeOptions o;
    o.data_dir = dir.path();
    o.echo_log = false;
    o.language = "Japanese";
    auto device = app::make_device(o, app::game_catalog());
    device->open_scene("main");
    // Lets the menu run before the click, and the three frames after it give the panel time to
    // fill in its text.
    device->run_frames(2);
    testing_support::click_uncovered(*device, device->scene().find("bu_game9"));
    device->run_frames(3);
    engine::Object* exp = device->scene().find("te_game_exp");
    ASSERT_TRUE(exp);
    const std::string rules = exp->get_component<engine::ui::Text>()->text;
    // The Japanese comma shows that the rules came up in the chosen language; without it, the
    // check of the line breaks could pass on text that has none of these marks.
    ASSERT_NE(rules.find("、"), std::string::npos) << "the Japanese rules";
    TextRecorder painter;
    painter.font = font_.get();
    device->system<engine::ui::UiSystem>()->draw(device->scene(), painter);
    const TextRecorder::Drawn* shown = nullptr;
    // The panel's text is found by its full content. The pointer leads into painter.drawn, which
    // must not grow while it is in use.
    for (const auto& d : painter.drawn)
        if (d.text == rules) shown = &d;
    ASSERT_TRUE(shown) << "the panel draws the rules";
    // Lays the rules out again with the box and style the panel passed to the painter, so the
    // breaks are those of the real width and text size.
    auto l = engine::layout_text(*font_, shown->text, shown->box, shown->style);
    // With only a line or two there would hardly be a break to judge, and the next check would
    // pass without showing much.
    EXPECT_GT(l.line_count, 3);
    EXPECT_EQ(misplaced_in(lines_of(l)), "");
}

// Korean breaks at the spaces between its words, and inside a word only when the word is wider
// than the line: the Korean rules of yut and city trading at widths from a narrow column, where
// some words must break, to a wide panel.
TEST_F(LayoutTest, KoreanBreaksAtSpacesAndInsideAWordOnlyWhenItIsWiderThanTheLine) {
    for (const char* game : {"9", "8"}) {
        const std::string text = shell::text_for(game, "Korean");
        ASSERT_NE(text, shell::kComingSoon);
        // Each code point but the spaces and line ends, with the word it belongs to.
        std::vector<std::u32string> words(1);
        std::vector<std::size_t> word_of;
        for (char32_t c : decode_utf8(text)) {
            if (c == U' ' || c == U'\n') {
                if (!words.back().empty()) words.emplace_back();
                continue;
            }
            words.back() += c;
            word_of.push_back(words.size() - 1);
        }
        auto utf8 = [](const std::u32string& w) {
            std::string out;
            for (char32_t c : w)
                out += engine::encode_utf8(c);
            return out;
        };
        for (float width : {60.0f, 110.0f, 200.0f, 320.0f, 480.0f, 700.0f}) {
            SCOPED_TRACE(std::string("game ") + game + " at " + std::to_string(int(width)));
            auto l = lay(text, {width, 5000});
            ASSERT_EQ(l.glyphs.size(), word_of.size()) << "nothing lost";
            const auto lines = lines_of(l);
            std::size_t at = 0;  // the first glyph of the line
            for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
                at += lines[i].size();
                const std::size_t word = word_of[at];
                if (word_of[at - 1] != word) continue;  // the line ends between words
                const float wide = engine::measure_text(*font_, utf8(words[word]), 20).x;
                EXPECT_GT(wide, width) << "a word that fits breaks inside: " << utf8(words[word]);
            }
            EXPECT_EQ(misplaced_in(lines), "");
        }
    }
    // Two words where the second does not fit: it goes whole to the next line.
    const float first = engine::measure_text(*font_, "가나다 라마", 20).x;
    auto l = lay("가나다 라마바사", {first, 100});
    EXPECT_EQ(lines_of(l), (std::vector<std::u32string>{U"가나다", U"라마바사"}));
}

TEST_F(LayoutTest, GlyphsRenderWithInk) {
    for (char32_t c : {U'A', U'한', U'あ', U'漢'}) {
        auto g = font_->render(c, 32);
        int ink = 0;
        // Counts only pixels more than half covered, so a faint smear does not pass for a glyph.
        for (auto a : g.alpha)
            ink += a > 128;
        EXPECT_GT(ink, 20) << static_cast<unsigned>(c);
    }
    // A code point the font lacks still draws something (a box), never nothing.
    auto missing = font_->render(0x10FFFD, 32);
    // The code point is in a private-use range. Only the width is checked, as the shape of the box
    // is up to the font.
    EXPECT_GT(missing.width, 0);
}

}  // namespace
