// Two devices in one process talk through the sample lines; the texts they are asked to show
// from the other device may be anything.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/utf8.hpp"
#include "network/chat/chat_line.hpp"
#include "tests/network/chat_fixture.hpp"

namespace {

using chat_testing::ChatRig;
using chat_testing::relay;
using Lines = std::vector<std::string>;

// The sample line is turned into text on the sender's device and travels as that text, so the
// Korean greeting must appear unchanged on the English device.
TEST(ChatExchange, TwoDevicesSeeEachOthersLinesInTheSendersLanguage) {
    ChatRig kim("kim", "Korean");
    ChatRig bob("bob", "English");
    for (ChatRig* d : {&kim, &bob}) {
        d->begin_network_game();
        d->press(d->button());
        // The list opens in a quarter of a second; the wait lets it reach full size, since a press
        // aims at the middle of the row's rectangle on screen.
        d->seconds(0.5f);
    }
    kim.press(*kim.list().find_child("0"));
    relay(kim, {&kim, &bob});
    bob.press(*bob.list().find_child("15"));
    relay(bob, {&kim, &bob});
    // The same line back from the other side is a repeat: shown once.
    kim.press(kim.button());
    kim.seconds(0.5f);
    bob.press(bob.button());
    bob.seconds(0.5f);
    bob.press(*bob.list().find_child("15"));
    relay(bob, {&kim, &bob});

    // Newest line on top, the same on both devices, because the relay also returns each line to
    // its sender.
    const Lines want{"bob: Thank you", "kim: 안녕하세요", "", ""};
    EXPECT_EQ(kim.lines(), want);
    EXPECT_EQ(bob.lines(), want);
    for (ChatRig* d : {&kim, &bob}) {
        EXPECT_EQ(d->bubble_scale(), 1);
        // Four seconds open plus a quarter of a second to close fit within 4.5.
        d->seconds(4.5f);
        EXPECT_EQ(d->bubble_scale(), 0);
    }
}

TEST(ChatExchange, ChatMessagesWithAnUnknownLineIdAreIgnored) {
    ChatRig rig;
    rig.begin_network_game();
    // Ids run from 0 to 21 in plain digits. So 22 is just past the end, 01 is refused although 1
    // is valid, and the last is too large for an integer.
    for (const char* text : {"chat:Hi^22", "chat:Hi^-1", "chat:Hi^01", "chat:Hi^ 1", "chat:Hi^",
                             "chat:Hi^x", "chat:Hi^100000000000000000000"}) {
        rig.cn().F_receive_data("you", text);
        EXPECT_TRUE(rig.log().contains(std::string("ignored relay message \"") + text)) << text;
    }
    EXPECT_EQ(rig.lines(), (Lines{"", "", "", ""}));
    // The largest accepted id. The text shown is the message's own, not looked up by the id.
    rig.cn().F_receive_data("you", "chat:Hi^21");
    EXPECT_EQ(rig.lines(), (Lines{"you: Hi", "", "", ""}));
}

TEST(ChatExchange, AnyTextIsShownWithinTheBubbleWithoutFault) {
    ChatRig rig;
    rig.begin_network_game();
    const std::string long_latin(100000, 'a');
    std::string long_korean;
    for (int i = 0; i < 5000; ++i)
        long_korean += "한";
    const std::vector<std::pair<std::string, std::string>> shown{
        {"you", long_latin},
        {"", long_korean},
        {"you", ""},
        {long_latin, "x"},
        {"you", "\xff\xfe\x80 broken \xe3\x81"},
        {"you", "a\nb\tc"},
        {"you", "😀 あ 가"},
    };
    for (const auto& [nm, st] : shown) {
        rig.bubble().F_show_chat(nm, st);
        rig.step();
        const std::string top = rig.lines()[0];
        // Every code point takes at least one unit of width, so their number can never exceed the
        // width, even where wide characters take two.
        EXPECT_LE(engine::code_point_count(top), static_cast<std::size_t>(network::kChatLineWidth));
    }
    EXPECT_EQ(rig.lines()[0], "you: 😀 あ 가");
    rig.seconds(5);
    EXPECT_EQ(rig.bubble_scale(), 0);
}

TEST(ChatExchange, LinesAreShortenedToTheBubbleWidthWithoutSplittingACharacter) {
    struct Case {
        std::string nm, st;
        int width;
        std::string want;
    };
    // A line that fits exactly is kept whole: "bob: abcde" is 10 wide. A longer one gives up three
    // units for the dots, so "bob: abcdefgh" keeps 7 of 10. With emoji at width 11, 8 units
    // remain, 5 go to "bob: " and one emoji takes 2; the last unit stays unused rather than
    // splitting the next.
    const std::vector<Case> cases{
        {"bob", "Thank you", 60, "bob: Thank you"},
        {"bob", "abcdefgh", 10, "bob: ab..."},
        {"bob", "abcde", 10, "bob: abcde"},
        // Wide characters take two units: "김: " is 4 wide, then two of "가" and "...".
        {"김", "가나다라", 10, "김: 가..."},
        {"bob", "😀😀😀😀", 11, "bob: 😀..."},
        // A malformed byte is one unit and passes as it stands.
        {"b", "\xff\xff\xff\xff\xff\xff\xff\xff", 10, "b: \xff\xff\xff\xff..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(network::chat_line(c.nm, c.st, c.width), c.want) << c.want;
}

}  // namespace
