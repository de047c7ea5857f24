/*
 * Checks the path of relay messages in both directions. Incoming texts enter through
 * F_receive_data, which handles gauge speed and chat itself and hands the rest to the game
 * registered for the current scene. Outgoing texts enter through F_press_send_data, which loops
 * them back in a computer game, relays them in a started network match and drops them otherwise.
 * FakeGame, FakeChat and FakeBackend record what arrives at each end, so a test can also show that
 * a message did not reach the wrong one.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "network/relay/message.hpp"
#include "tests/network/netplay_fixture.hpp"

namespace {

using netplay_testing::FakeGame;
using netplay_testing::Rig;
using Received = std::vector<std::pair<std::string, std::string>>;

TEST(NetplayRelay, EachGameSceneHandsMessagesToItsRegisteredGameUnchanged) {
    // "2" keeps its game on the main camera, "9" on "Canvas"; both get the same texts.
    for (const char* scene : {"2", "9"}) {
        Rig rig(scene);
        rig.network_game();
        // A plain move, two keys with nothing after the colon, an unknown key and a text with no
        // colon: the game gets all of them, since judging them is its own business.
        for (const char* text : {"move:7", "time_out:", "shoot:", "unknown_key:1^2", "no colon"})
            rig.cn().F_receive_data("you", text);
        FakeGame& game = rig.game();
        // Stops the test here on a wrong count, because the entries are indexed below.
        ASSERT_EQ(game.received.size(), 5u) << scene;
        EXPECT_EQ(game.received[0], std::make_pair(std::string("you"), std::string("move:7")));
        EXPECT_EQ(game.applied_move, 7);
        // The keys without fields still carry one empty field.
        for (int i : {1, 2}) {
            EXPECT_TRUE(game.parsed[i].has_body);
            EXPECT_EQ(game.parsed[i].fields, std::vector<std::string>{""})
                << game.received[i].second;
        }
        EXPECT_EQ(game.received[4].second, "no colon");
    }
}

TEST(NetplayRelay, TheMenuDropsGameMessagesAlsoAfterReturningToIt) {
    // The menu scene has a FakeGame on its camera too, but no receiver is registered for "main",
    // so being present is not enough to get messages.
    Rig menu("main");
    menu.network_game();
    menu.cn().F_receive_data("you", "move:7");
    EXPECT_TRUE(menu.game().received.empty());

    Rig rig("9");
    rig.cn().start_routine(rig.cn().IE_quit_game(true));
    rig.step();
    ASSERT_EQ(rig.device().scene().name(), "main");
    // The scene has changed, so cn() and game() now find the menu's objects, not those of scene
    // "9".
    rig.cn().F_receive_data("you", "move:7");
    EXPECT_TRUE(rig.game().received.empty());
    EXPECT_EQ(rig.game().applied_move, -1);
}

TEST(NetplayRelay, TheGameIsLookedUpAnewForEveryMessage) {
    Rig rig("9");
    rig.network_game();
    engine::Object& canvas = *rig.device().scene().find("Canvas");
    rig.cn().F_receive_data("you", "move:1");
    rig.device().scene().destroy(*canvas.get_component<FakeGame>());
    // The frame lets the destruction take effect before the next message.
    rig.step();
    // A registered scene whose game is missing drops the message with a log line.
    rig.cn().F_receive_data("you", "move:2");
    EXPECT_TRUE(rig.log().contains("no game receives relay messages in scene \"9\""));
    FakeGame& replacement = canvas.add_component<FakeGame>();
    rig.cn().F_receive_data("you", "move:3");
    // The new game gets only move:3; the message dropped in between is not kept for it.
    EXPECT_EQ(replacement.received, (Received{{"you", "move:3"}}));
}

TEST(NetplayRelay, SendLoopsBackInAComputerGameBeforeItReturns) {
    Rig rig("9");
    rig.computer_game();
    rig.cn().F_press_send_data("move:3");
    // move:3 is applied by the time the call returns, with no step between.
    EXPECT_EQ(rig.game().applied_move, 3);
    // Re-entrant: the game sends from inside its receive method, and that is applied too.
    rig.cn().F_press_send_data("ping:");
    // Looped-back messages carry an empty sender. FakeGame records "ping:" before it sends its
    // answer, so "pong:" comes last although it is handled inside the first call.
    EXPECT_EQ(rig.game().received, (Received{{"", "move:3"}, {"", "ping:"}, {"", "pong:"}}));
    EXPECT_TRUE(rig.backend().sent.empty());
}

TEST(NetplayRelay, SendRelaysOnceTheMatchIsOnAndDropsOtherwise) {
    Rig rig("9");
    rig.cn().F_press_send_data("move:1");  // local play
    // The conditions are switched on one at a time, so just the third send meets them all.
    rig.cn().bo_1device = false;
    rig.cn().bo_network = true;
    rig.cn().F_press_send_data("move:2");  // network, match not started yet
    rig.cn().bo_match_ok = true;
    rig.cn().F_press_send_data("move:3");
    EXPECT_EQ(rig.backend().sent, std::vector<std::string>{"move:3"});
    // The game applies a move only when the relay brings it back.
    EXPECT_TRUE(rig.game().received.empty());
}

TEST(NetplayRelay, ChatGoesToTheBubbleUnderTheSenderOrUnderTheOwnNicknameAgainstTheComputer) {
    Rig net("9");
    net.network_game();
    net.cn().F_receive_data("you", "chat:Hello^0");
    EXPECT_EQ(net.chat().shown, std::vector<std::string>{"you: Hello"});

    Rig ai("9");
    ai.computer_game();
    std::vector<std::string> replies;
    // Stands in for the computer's chat routine and records the line id it is given, the field
    // after the "^". The co_return makes it a routine that ends at once.
    ai.cn().chat_ai = [&replies](std::string line_id) -> engine::Routine {
        replies.push_back(line_id);
        co_return;
    };
    ai.cn().F_press_send_data("chat:Thank you^15");
    EXPECT_EQ(ai.chat().shown, std::vector<std::string>{"me: Thank you"});
    EXPECT_EQ(replies, std::vector<std::string>{"15"});
    EXPECT_TRUE(net.game().received.empty());
    EXPECT_TRUE(ai.game().received.empty());
}

TEST(NetplayRelay, OwnGaugeSpeedMessagesSetTheSpeedWithinItsRange) {
    Rig rig("9");
    rig.network_game();
    const std::string me = rig.cn().nickname;
    // Speeds are limited to 0.01 up to 10: 1E+07 becomes 10 and 1E-07 becomes 0.01. Spaces around
    // the number and the exponent form are accepted.
    for (auto [text, speed] :
         std::vector<std::pair<std::string, float>>{{"fl_gage_speed:0.01", 0.01f},
                                                    {"fl_gage_speed: 2.5 ", 2.5f},
                                                    {"fl_gage_speed:1E+07", 10.0f},
                                                    {"fl_gage_speed:1E-07", 0.01f}}) {
        rig.cn().F_receive_data(me, text);
        EXPECT_FLOAT_EQ(rig.cn().fl_gage_speed, speed) << text;
    }
    // Another device's speed would change every player's turns: it is ignored.
    rig.cn().F_receive_data(me + "-peer", "fl_gage_speed:0.01");
    EXPECT_FLOAT_EQ(rig.cn().fl_gage_speed, 0.01f);
    // The own speed goes back to 1 first, so that a peer's 0.01 would show if it were taken over.
    rig.cn().F_receive_data(me, "fl_gage_speed:1");
    rig.cn().F_receive_data(me + "-peer", "fl_gage_speed:0.01");
    EXPECT_FLOAT_EQ(rig.cn().fl_gage_speed, 1);
    EXPECT_TRUE(rig.log().contains("another device's gauge speed"));
    EXPECT_TRUE(rig.game().received.empty());
}

TEST(NetplayRelay, BadFrameLevelMessagesAreIgnoredAndLogged) {
    // Speeds that are empty, not a number, not finite, zero, negative, written with a comma or
    // followed by a second field, then chats with other than two fields.
    for (const char* text :
         {"fl_gage_speed:", "fl_gage_speed:fast", "fl_gage_speed:0.5^1", "fl_gage_speed:-2",
          "fl_gage_speed:0", "fl_gage_speed:1,5", "fl_gage_speed:NaN", "fl_gage_speed:inf",
          "chat:", "chat:hello", "chat:a^b^c"}) {
        // A fresh device for each text, so the speed, the bubble and the log line can only come
        // from that text.
        Rig rig("9");
        rig.network_game();
        // Sent under the own nickname, so a speed is refused for its text and not for its sender.
        rig.cn().F_receive_data(rig.cn().nickname, text);
        EXPECT_FLOAT_EQ(rig.cn().fl_gage_speed, 1) << text;
        EXPECT_TRUE(rig.chat().shown.empty()) << text;
        EXPECT_TRUE(rig.game().received.empty()) << text;
        EXPECT_TRUE(rig.log().contains(std::string("ignored relay message \"") + text)) << text;
    }
}

TEST(NetplayRelay, AnyTextIsHandledWithoutFault) {
    // Pieces of the frame-level keys and separators, put together at random.
    const std::vector<std::string> pieces{
        "fl_gage_speed", "chat", ":", "^", "1", ".", "-", "E+", "x", " ", "\xff\xfe", "\0", ""};
    Rig rig("9");
    rig.network_game();
    // The fixed seed yields the same sequence of texts on every run, so a failure can be repeated.
    std::mt19937 random(7);
    int to_game = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        // Joins up to seven pieces; a count of zero gives the empty text, which must be handled
        // too.
        for (int n = static_cast<int>(random() % 8); n > 0; --n)
            text += pieces[random() % pieces.size()];
        auto m = network::relay::parse_message(text);
        // A key alone does not make a message frame-level: "chat" without a colon has no body and
        // goes to the game.
        bool frame_level = m.has_body && (m.key == "fl_gage_speed" || m.key == "chat");
        to_game += frame_level ? 0 : 1;
        rig.cn().F_receive_data("you", text);
        ASSERT_TRUE(std::isfinite(rig.cn().fl_gage_speed));
        ASSERT_GT(rig.cn().fl_gage_speed, 0);
    }
    EXPECT_EQ(static_cast<int>(rig.game().received.size()), to_game);
}

TEST(NetplayRelay, VectorsTravelAsThreeCultureIndependentFields) {
    Rig rig("9");
    // All three values are exact as floats, so the round trip can be compared for equality. The
    // last is large enough to be written with an exponent.
    const glm::vec3 v{1.5f, -0.25f, 1e7f};
    std::string text = rig.cn().F_vector3_to_string(v);
    EXPECT_EQ(text, "1.5^-0.25^1E+07");
    auto m = network::relay::parse_message("pos:" + text);
    ASSERT_EQ(m.fields.size(), 3u);
    auto back = rig.cn().F_string_to_vector3(m.fields[0], m.fields[1], m.fields[2]);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, v);
    // One unreadable part, a decimal comma or an empty field, gives no vector at all rather than a
    // partly filled one.
    EXPECT_FALSE(rig.cn().F_string_to_vector3("1,5", "0", "0"));
    EXPECT_FALSE(rig.cn().F_string_to_vector3("1", "", "0"));
}

}  // namespace
