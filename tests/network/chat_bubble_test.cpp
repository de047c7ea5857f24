// The chat bubble on one device: the lines shown, the repeat rule, the collapse time, the
// chat-view toggle, the scale animation, the buttons and the back key.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/network/chat_fixture.hpp"

namespace {

using chat_testing::ChatRig;
using Lines = std::vector<std::string>;

TEST(ChatBubble, StartsCollapsedAndShowsTheButtonOnceTheGameHasBegun) {
    ChatRig rig;
    EXPECT_EQ(rig.bubble_scale(), 0);
    EXPECT_EQ(rig.list_scale(), 0);
    EXPECT_FALSE(rig.button().active_self());
    EXPECT_EQ(rig.bubble().cn.get(), &rig.cn());
    // The network-play object shows its chat lines in this bubble.
    EXPECT_EQ(rig.cn().cc.get(), static_cast<network::chat_link*>(&rig.bubble()));
    rig.seconds(1);
    EXPECT_FALSE(rig.button().active_self());
    rig.begin_network_game();
    EXPECT_TRUE(rig.button().active_self());
}

TEST(ChatBubble, TheSameLineTwiceInARowIsShownOnceAndKeepsItsTime) {
    ChatRig rig;
    rig.begin_network_game();
    rig.cn().F_receive_data("you", "chat:Hello^0");
    rig.seconds(1);
    // The same text again, also from the other player, changes nothing.
    rig.cn().F_receive_data("you", "chat:Hello^0");
    rig.cn().F_receive_data("me", "chat:Hello^0");
    EXPECT_EQ(rig.lines(), (Lines{"you: Hello", "", "", ""}));
    // The bubble closes 4 s after the first one: the repeats did not renew the time.
    rig.seconds(3.1f);
    EXPECT_LT(rig.bubble_scale(), 1);
    rig.seconds(0.3f);
    EXPECT_EQ(rig.bubble_scale(), 0);
    // After another line the text counts as new again.
    rig.cn().F_receive_data("you", "chat:Thank you^15");
    rig.cn().F_receive_data("you", "chat:Hello^0");
    EXPECT_EQ(rig.lines(), (Lines{"you: Hello", "you: Thank you", "you: Hello", ""}));
}

TEST(ChatBubble, TwoLinesWithinFourSecondsAreBothShownAndTheBubbleStaysFourSecondsAfterTheSecond) {
    ChatRig rig;
    rig.begin_network_game();
    rig.cn().F_receive_data("you", "chat:Hello^0");
    rig.seconds(2);
    EXPECT_EQ(rig.bubble_scale(), 1);
    rig.cn().F_receive_data("me", "chat:Go ahead.^1");
    EXPECT_EQ(rig.lines(), (Lines{"me: Go ahead.", "you: Hello", "", ""}));
    rig.seconds(3.9f);
    EXPECT_EQ(rig.bubble_scale(), 1);
    rig.seconds(0.4f);
    EXPECT_EQ(rig.bubble_scale(), 0);
    // Five lines: the oldest falls off the bottom.
    for (const char* text : {"chat:a^2", "chat:b^3", "chat:c^4"})
        rig.cn().F_receive_data("you", text);
    EXPECT_EQ(rig.lines(), (Lines{"you: c", "you: b", "you: a", "me: Go ahead."}));
}

TEST(ChatBubble, WithTheViewOffLinesAreDroppedButTheTimeIsRenewed) {
    ChatRig rig;
    rig.begin_network_game();
    rig.cn().F_receive_data("you", "chat:Hello^0");
    rig.press(rig.button());
    rig.seconds(0.5f);
    ASSERT_EQ(rig.list_scale(), 1);
    rig.press(*rig.list().find_child("Toggle"));
    ASSERT_FALSE(rig.bubble().t_chat->is_on());
    rig.seconds(0.5f);
    // At 1.5 s a line comes in unseen; the bubble stays open until 4 s after it.
    rig.cn().F_receive_data("you", "chat:Cheer up!^14");
    EXPECT_EQ(rig.lines(), (Lines{"you: Hello", "", "", ""}));
    rig.seconds(3.9f);
    EXPECT_EQ(rig.bubble_scale(), 1);
    rig.seconds(0.4f);
    EXPECT_EQ(rig.bubble_scale(), 0);
    // The dropped line was not remembered: with the view on again it shows.
    rig.bubble().t_chat->set_is_on(true);
    rig.cn().F_receive_data("you", "chat:Cheer up!^14");
    EXPECT_EQ(rig.lines(), (Lines{"you: Cheer up!", "you: Hello", "", ""}));
    EXPECT_GT(rig.bubble_scale(), 0);
}

TEST(ChatBubble, OpensAndClosesAtFourUnitsASecondAndANewAnimationReplacesTheRunningOne) {
    ChatRig rig;
    rig.begin_network_game();
    rig.bubble().F_show_chat("you", "Hello");
    // A quarter of a second from closed to open: the request moves it at once, then each frame.
    rig.step(10);
    EXPECT_NEAR(rig.bubble_scale(), 11.0f / 15, 1e-4f);
    rig.step(4);
    EXPECT_EQ(rig.bubble_scale(), 1);
    EXPECT_EQ(rig.bubble_object().transform().local_scale(), glm::vec3(1, 1, 1));

    // The chat button pressed twice in quick succession: one animation, to the mirrored value.
    rig.bubble().F_press_chat();
    rig.step(5);
    const float halfway = rig.list_scale();
    ASSERT_GT(halfway, 0.3f);
    ASSERT_LT(halfway, 0.5f);
    rig.bubble().F_press_chat();
    rig.seconds(1);
    EXPECT_FLOAT_EQ(rig.list_scale(), 1 - halfway);

    // The bubble pressed: it collapses although its time is not up.
    rig.press(rig.bubble_object());
    rig.seconds(0.3f);
    EXPECT_EQ(rig.bubble_scale(), 0);
}

TEST(ChatBubble, ASampleLinePressedClosesTheListAndSendsTheLineWithItsId) {
    ChatRig rig;
    rig.begin_network_game();
    rig.press(rig.button());
    rig.seconds(0.5f);
    rig.press(*rig.list().find_child("15"));
    EXPECT_EQ(rig.backend().sent, std::vector<std::string>{"chat:Thank you^15"});
    rig.seconds(0.5f);
    EXPECT_EQ(rig.list_scale(), 0);
    // Nothing shows until the relay brings the line back.
    EXPECT_EQ(rig.lines(), (Lines{"", "", "", ""}));

    // Against the computer the line comes straight back under the own nickname.
    ChatRig ai("kim");
    ai.computer_game();
    ai.cn().bo_network_gamestart = true;
    ai.step();
    ai.press(ai.button());
    ai.seconds(0.5f);
    ai.press(*ai.list().find_child("0"));
    EXPECT_EQ(ai.lines(), (Lines{"kim: Hello", "", "", ""}));
}

TEST(ChatBubble, TheBackKeyClosesAnOpenListAndNothingElse) {
    ChatRig rig;
    rig.begin_network_game();
    rig.press(rig.button());
    rig.seconds(0.5f);
    ASSERT_EQ(rig.list_scale(), 1);
    rig.press_back();
    EXPECT_FALSE(rig.back_dialog_shown());
    rig.seconds(0.5f);
    EXPECT_EQ(rig.list_scale(), 0);
    // The list closed, the next back press opens the dialog and leaves the list alone.
    rig.press_back();
    EXPECT_TRUE(rig.back_dialog_shown());
    rig.seconds(0.5f);
    EXPECT_EQ(rig.list_scale(), 0);
}

}  // namespace
