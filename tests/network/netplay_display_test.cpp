/*
 * Exercises the network-play object on one simulated device: its overlay, its developer tools, the
 * settings it writes and the calls it hands to the backend wrapper. Every test builds a Rig of its
 * own on scene "9" or "main", so no state passes between tests and their order is free. A test
 * calls the object directly or feeds it typed keys and frames, then reads back label texts, active
 * flags, scales, the log and the wrapper's recorded calls. Labels are found by child name, which
 * ties these tests to the names the overlay is built with.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/network/netplay_fixture.hpp"

namespace {

using netplay_testing::Rig;
using Calls = std::vector<std::string>;

// The path must lead to a child that carries a Text, since both lookups are dereferenced.
std::string text_at(engine::Object& root, const std::string& path) {
    return root.find_child(path)->get_component<engine::ui::Text>()->text;
}

engine::ui::Text& add_label(engine::Object& parent, const std::string& name, std::string text) {
    return engine::ui::add_text(parent, name, std::move(text), {});
}

TEST(NetplayDisplay, CreationFollowsTheDeveloperMarkerAndHidesTheGaugeOutsideTheMenu) {
    Rig release("9");
    EXPECT_FALSE(release.cn().g_test->active_self());
    EXPECT_EQ(release.device().settings().get_int("heart"), 0);
    EXPECT_FALSE(release.cn().F_dev());
    EXPECT_FALSE(release.cn().im_time_gage->active_self());
    EXPECT_TRUE(release.cn().ct);
    EXPECT_TRUE(release.cn().st_user.empty());

    // The second argument sets the developer marker. With it the panel stays up and the hearts
    // start at 100, against 0 above.
    Rig dev("9", true);
    EXPECT_TRUE(dev.cn().F_dev());
    EXPECT_TRUE(dev.cn().g_test->active_self());
    EXPECT_EQ(dev.device().settings().get_int("heart"), 100);

    Rig menu("main");
    EXPECT_TRUE(menu.cn().im_time_gage->active_self());
}

TEST(NetplayDisplay, DeveloperKeysActOnASingleTypedLetter) {
    Rig rig("9");
    auto& cn = rig.cn();
    auto& matching = rig.g_network().add_component<engine::Animator>();
    // Connected by hand so that the "s" key below has an animator whose speed it can raise.
    cn.networkgage = &matching;
    // Each call is followed by one frame, so its whole text arrives in that frame and the next
    // call counts as separate typing.
    auto type = [&](const char* text) {
        rig.device().input().type_text(text);
        rig.step();
    };
    type("hm");  // two letters in one frame are no developer key
    // Neither the heart reset of "h" nor the gauge change of "m" may have happened.
    EXPECT_EQ(rig.device().settings().get_int("heart"), 0);
    EXPECT_FLOAT_EQ(cn.fl_gage_speed, 1);
    type("h");
    EXPECT_EQ(rig.device().settings().get_int("heart"), 500);
    EXPECT_TRUE(rig.log().contains("heart reseted 500heart"));
    type("g");
    EXPECT_TRUE(rig.log().contains("hash:Ab3="));
    type("s");
    EXPECT_FLOAT_EQ(matching.speed, 10);
    type("m");  // local play: the speed changes here and nothing is sent
    EXPECT_FLOAT_EQ(cn.fl_gage_speed, 0.01f);
    EXPECT_TRUE(rig.backend().sent.empty());
}

TEST(NetplayDisplay, TheClientIsPolledEachFrameOnceTheMatchingServerIsJoined) {
    Rig rig("9");
    rig.step(3);
    EXPECT_TRUE(rig.backend().calls.empty());
    // Without this flag the three frames above polled nothing. With it two frames give two pairs,
    // events before callbacks each time.
    rig.cn().isConnectInGameServer = true;
    rig.step(2);
    EXPECT_EQ(rig.backend().calls,
              (Calls{"pump_events", "pump_callbacks", "pump_events", "pump_callbacks"}));
}

TEST(NetplayDisplay, NicknamesFillTheMatchPanelAndTheGivenTexts) {
    struct Case {
        const char* name;
        bool network;
        bool with_texts;
    };
    for (Case c : {Case{"local, no texts", false, false}, Case{"local, texts", false, true},
                   Case{"network, no texts", true, false}, Case{"network, texts", true, true}}) {
        SCOPED_TRACE(c.name);
        // A fresh rig for each case, because the active flags and recorded calls of one case would
        // spoil the checks of the next.
        Rig rig("9");
        rig.device().settings().set_string("lang", "English");
        if (c.network) rig.network_game();
        auto& cn = rig.cn();
        engine::Object& names = rig.device().scene().create("g_network_names");
        std::vector<engine::ui::Text*> texts{&add_label(names, "name0", "-"),
                                             &add_label(names, "name1", "-"),
                                             &add_label(names, "name2", "-")};
        // Two names against three labels, so the surplus line is covered too: the panel blanks its
        // third line, while a given text beyond the names keeps its "-".
        const std::vector<std::string> nicks{"alice", "bob"};
        if (c.with_texts)
            cn.F_show_players_nickname(nicks, texts);
        else
            cn.F_show_players_nickname(nicks);
        EXPECT_TRUE(cn.im_match->active_self());
        EXPECT_EQ(text_at(*cn.im_match, "te_player_nick0"), "1Player : alice");
        EXPECT_EQ(text_at(*cn.im_match, "te_player_nick1"), "2Player : bob");
        EXPECT_EQ(text_at(*cn.im_match, "te_player_nick2"), "");
        // Only a network game raises the match object and sends the push call; the panel itself is
        // filled in local play as well.
        EXPECT_EQ(cn.g_match->active_self(), c.network);
        EXPECT_EQ(rig.backend().calls, c.network ? Calls{"push:on"} : Calls{});
        EXPECT_EQ(texts[0]->text, c.with_texts ? "alice" : "-");
        EXPECT_EQ(texts[1]->text, c.with_texts ? "bob" : "-");
        EXPECT_EQ(texts[2]->text, "-");
    }
}

TEST(NetplayDisplay, PlayerTextsGetTheNickname) {
    Rig rig("9");
    engine::Object& ui = rig.device().scene().create("names");
    std::vector<engine::ui::Text*> texts{&add_label(ui, "a", "-"), &add_label(ui, "b", "-")};
    // One name for two texts: the second has no nickname to take and stays as it was.
    rig.cn().F_playertext(texts, {"alice"});
    EXPECT_EQ(texts[0]->text, "alice");
    EXPECT_EQ(texts[1]->text, "-");
}

TEST(NetplayDisplay, DeveloperLogShiftsClearsAndToggles) {
    Rig rig("9");
    auto& cn = rig.cn();
    engine::Object& log = *cn.g_test->find_child("g_test_log");
    // Taken from the panel itself, so the test holds for whatever number of rows it is built with.
    const int n = static_cast<int>(log.child_count());
    ASSERT_GE(n, 2);
    for (int i = 0; i <= n; ++i)
        cn.F_print("line " + std::to_string(i));
    // n + 1 lines: the newest on top, the first one pushed out.
    EXPECT_EQ(text_at(log, "0"), "line " + std::to_string(n));
    EXPECT_EQ(text_at(log, std::to_string(n - 1)), "line 1");
    cn.F_press_test_clear();
    for (int k = 0; k < n; ++k)
        EXPECT_EQ(text_at(log, std::to_string(k)), "");
    // The same press closes and reopens: it flips the log's x scale between 0 and 1.
    cn.F_press_test_close();
    EXPECT_EQ(log.transform().local_scale().x, 0);
    cn.F_press_test_close();
    EXPECT_EQ(log.transform().local_scale().x, 1);

    // Only the object's reference is dropped. The log stays in the scene, and its rows were
    // cleared above, so an empty row 0 proves that nothing was printed.
    cn.g_test = nullptr;
    cn.F_print("nowhere");  // no panel: nothing happens
    EXPECT_EQ(text_at(log, "0"), "");
}

TEST(NetplayDisplay, ButtonsForwardToTheBackendWrapper) {
    using Press = std::function<void(network::c_game_networkplay&)>;
    const std::vector<std::pair<Press, std::string>> cases{
        {[](auto& cn) { cn.F_press_accept_invite(); }, "accept_invite"},
        {[](auto& cn) { cn.F_press_get_match_list(); }, "match_list"},
        {[](auto& cn) { cn.F_press_cancel_match(); }, "cancel_match"},
        {[](auto& cn) { cn.F_press_ChatToGameRoom("hi all"); }, "room:hi all"},
        {[](auto& cn) { cn.F_press_LeaveMatchMakingServer(); }, "leavematching"},
        {[](auto& cn) { cn.F_press_test_check(); }, "push:on"},
    };
    Rig rig("main");
    for (const auto& [press, call] : cases) {
        // One rig serves all the presses, so the record is emptied first; the comparison then
        // demands exactly one call per press.
        rig.backend().calls.clear();
        press(rig.cn());
        EXPECT_EQ(rig.backend().calls, Calls{call});
    }
    // Without a wrapper the press is logged and nothing else happens.
    rig.cn().cb = nullptr;
    rig.cn().F_press_cancel_match();
    EXPECT_TRUE(rig.log().contains("F_press_cancel_match: no backend wrapper connected"));
}

TEST(NetplayDisplay, LinksFindTheirSiblingAndReadAsNoneOnceItIsGone) {
    Rig rig("9");
    rig.network_game();
    auto& cn = rig.cn();
    // The links are looked up by interface on the object that holds the components. An interface
    // that no component there implements gives an empty link, as the relay_receiver check shows.
    cn.cb = network::LinkRef<network::backend_link>::on(rig.g_network());
    cn.cc = network::LinkRef<network::chat_link>::on(rig.g_network());
    ASSERT_EQ(cn.cb.get(), static_cast<network::backend_link*>(&rig.backend()));
    ASSERT_TRUE(cn.cc);
    EXPECT_FALSE(network::LinkRef<network::relay_receiver>::on(rig.g_network()));
    rig.device().scene().destroy(rig.backend());
    rig.device().scene().destroy(rig.chat());
    // Turns polling on, so the next frame runs the path that would call the wrapper just
    // destroyed.
    rig.cn().isConnectInGameServer = true;
    rig.step();
    EXPECT_FALSE(cn.cb);
    EXPECT_FALSE(cn.cc);
    // Sending, chat and the waits go on without them.
    cn.F_press_send_data("move:1");
    EXPECT_TRUE(rig.log().contains("F_press_send_data: no backend wrapper connected"));
    cn.F_receive_data("you", "chat:Hello^0");
    cn.bo_network_gamestart = true;
    // Reaching "main" after a single frame shows that the quit does not wait for an answer from a
    // wrapper. The scene holding cn has then been replaced, so cn must not be used after this
    // step.
    cn.start_routine(cn.IE_quit_game(true));
    rig.step();
    EXPECT_EQ(rig.device().scene().name(), "main");
}

TEST(NetplayDisplay, InviteNameIsStoredFromItsEntry) {
    Rig rig("main");
    auto& field = engine::ui::add_input_field(rig.g_network(), "invite_name", "", {});
    field.set_text("bob");
    // The method takes no argument, so the entry has to be connected before it is called.
    rig.cn().if_invite_name = &field;
    rig.cn().F_edit_invite_name();
    EXPECT_EQ(rig.device().settings().get_string("invite_name"), "bob");
}

TEST(NetplayDisplay, OverlayIsLaidOutOnScreenAndItsGaugeEmptiesOverTheTurn) {
    Rig rig("main");
    auto& cn = rig.cn();
    const glm::vec2 screen = rig.device().screen_size();
    for (engine::Object* o : {cn.im_time_gage.get(), cn.g_match.get(), cn.g_waiting.get(),
                              cn.g_loading.get(), cn.g_test.get()}) {
        ASSERT_NE(o, nullptr);
        auto corners = o->get_component<engine::ui::RectTransform>()->screen_corners();
        // Corners 0 and 2 are diagonal opposites, so their x difference is the width.
        EXPECT_GT(corners[2].x - corners[0].x, 100) << o->name();
        for (glm::vec2 corner : corners) {
            EXPECT_GE(corner.x, 0) << o->name();
            EXPECT_GE(corner.y, 0) << o->name();
            EXPECT_LE(corner.x, screen.x) << o->name();
            EXPECT_LE(corner.y, screen.y) << o->name();
        }
    }
    EXPECT_NE(rig.g_network().find_child("g_hide"), nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(cn.im_match->find_child("te_player_nick" + std::to_string(i)), nullptr);
    auto& anim = *cn.im_time_gage->get_component<engine::Animator>();
    engine::Object& fill = *cn.im_time_gage->find_child("fill");
    // Switching the gauge off and on starts its animation again from full.
    cn.im_time_gage->set_active(false);
    cn.im_time_gage->set_active(true);
    // 300 frames of 1/60 s are 5 s, half of a 10 s turn. The fill's x scale is what remains, 1 -
    // 0.5 = 0.5, and reaches 0 after the next 300.
    rig.step(300);
    EXPECT_NEAR(anim.normalized_time(), 0.5f, 1e-3f);
    EXPECT_NEAR(fill.transform().local_scale().x, 0.5f, 1e-3f);
    rig.step(300);
    EXPECT_GE(anim.normalized_time(), 1);
    EXPECT_NEAR(fill.transform().local_scale().x, 0, 1e-3f);
}

}  // namespace
