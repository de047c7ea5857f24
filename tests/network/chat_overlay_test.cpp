// The chat's part of the network overlay: its objects, their places on a 1280x720 screen and
// texts that fit their widgets in every language.
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/render/font.hpp"
#include "engine/render/text_layout.hpp"
#include "network/chat/chat_line.hpp"
#include "shell/text/text_lookup.hpp"
#include "tests/network/chat_fixture.hpp"

namespace {

using chat_testing::ChatRig;

// Measures the laid-out chat scene instead of comparing stored positions. A rig builds the scene,
// rectangles are read back from the widgets' screen corners, and texts are measured with a real
// font against the widget that must hold them. The first test depends on order: the chat is shown
// and opened, then given time to settle, before any box is read. The last test checks the widgets'
// own texts, which the fitting test never reads.
struct Box {
    glm::vec2 min, max;
};

// Corners 0 and 2 are taken as diagonal opposites; the component-wise min and max give a proper
// box whichever of the two comes first.
Box box_of(const engine::Object& o) {
    auto c = o.get_component<engine::ui::RectTransform>()->screen_corners();
    return {glm::min(c[0], c[2]), glm::max(c[0], c[2])};
}

// The comparisons are strict, so boxes that only share an edge do not overlap: spans 0 to 100 and
// 100 to 200 fail on 100 < 100.
bool overlap(const Box& a, const Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST(ChatOverlay, OpenBubbleListAndButtonLieOnScreenApartFromEachOtherAndTheGauge) {
    ChatRig rig;
    rig.begin_network_game();
    rig.bubble().F_show_chat("you", "Hello");
    rig.bubble().F_press_chat();
    rig.seconds(0.5f);
    // Asserted before measuring, since the boxes below are meant to describe the fully opened
    // list, not one part way through its scaling.
    ASSERT_EQ(rig.list_scale(), 1);
    const glm::vec2 screen = rig.device().screen_size();
    engine::Object& gauge = *rig.cn().im_time_gage;
    gauge.set_active(true);
    const std::array<engine::Object*, 4> parts{&rig.bubble_object(), &rig.list(), &rig.button(),
                                               &gauge};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Box b = box_of(*parts[i]);
        EXPECT_GT(b.max.x - b.min.x, 60) << parts[i]->name();
        EXPECT_GT(b.max.y - b.min.y, 20) << parts[i]->name();
        EXPECT_GE(b.min.x, 0) << parts[i]->name();
        EXPECT_GE(b.min.y, 0) << parts[i]->name();
        EXPECT_LE(b.max.x, screen.x) << parts[i]->name();
        EXPECT_LE(b.max.y, screen.y) << parts[i]->name();
        // Starting at i + 1 compares each pair once and no part with itself: four parts give six
        // pairs.
        for (std::size_t k = i + 1; k < parts.size(); ++k)
            EXPECT_FALSE(overlap(b, box_of(*parts[k])))
                << parts[i]->name() << " and " << parts[k]->name();
    }
    // The list's lines lie inside the list.
    const Box list = box_of(rig.list());
    for (int i = 0; i < network::kChatSampleLines; ++i) {
        const Box line = box_of(*rig.list().find_child(std::to_string(i)));
        EXPECT_GE(line.min.y, list.min.y) << i;
        EXPECT_LE(line.max.x, list.max.x) << i;
    }
}

TEST(ChatOverlay, EverySampleLineAndTheToggleLabelFitTheirWidgetsInEveryLanguage) {
    engine::Log log;
    auto font = engine::Font::open(log);
    // Fatal on purpose: the lambda below dereferences the font, so going on without one would
    // crash the test.
    ASSERT_TRUE(font) << "install fonts-noto-cjk";
    ChatRig rig;
    engine::Object& list = rig.list();
    // Measures at the widget's own font size. Width is a hard limit, while height may reach one
    // and a half times the widget's: a widget 40 high accepts text up to 60 high.
    auto fits = [&](const engine::ui::Text& t, const std::string& text) {
        const glm::vec2 need = engine::measure_text(*font, text, t.font_size);
        const glm::vec2 room = t.object().get_component<engine::ui::RectTransform>()->size();
        return need.x <= room.x && need.y <= room.y * 1.5f;
    };
    for (const char* lang : {"Korean", "English", "Japanese"}) {
        for (int i = 0; i < network::kChatSampleLines; ++i) {
            // The index links widget and text: child "3" is checked with the text of key "chat3".
            const std::string text = shell::text_for("chat" + std::to_string(i), lang);
            const auto& t = *list.find_child(std::to_string(i))->get_component<engine::ui::Text>();
            EXPECT_TRUE(fits(t, text)) << lang << " " << text;
        }
        const auto& label = *list.find_child("Toggle/Label")->get_component<engine::ui::Text>();
        EXPECT_TRUE(fits(label, shell::text_for("채팅보기", lang))) << lang;
    }
    // The widest line the bubble shows, in each script.
    const auto& line = *rig.bubble().t_chat_strings[0];
    // The lines are built by chat_line, so the nickname takes its share of the width too.
    for (const std::string& widest :
         {network::chat_line("Nick1234abcd",
                             "You are doing better than you look! Please take a look."),
          network::chat_line("kim", "見かけによらずお上手ですね！見かけによらずお上手ですね！")})
        EXPECT_TRUE(fits(line, widest)) << widest;
}

TEST(ChatOverlay, TheSampleLinesTakeTheirTextsFromTheLocalisation) {
    ChatRig rig("me", "Japanese");
    // Compared with literal Japanese rather than a lookup, so a widget that kept another
    // language's text is caught.
    EXPECT_EQ(rig.list().find_child("15")->get_component<engine::ui::Text>()->text,
              "ありがとうございます");
    EXPECT_EQ(rig.list().find_child("Toggle/Label")->get_component<engine::ui::Text>()->text,
              "チャット表示");
}

}  // namespace
