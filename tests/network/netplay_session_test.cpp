/*
 * Drives the network-play object through turns and matches frame by frame, with a recording
 * backend in place of the service. A test first picks the mode (network, computer or, with neither
 * call, local), then starts a routine and steps the rig. A started routine runs up to its first
 * wait at once, so some checks come before any step. Requests appear in calls, relayed texts in
 * sent, and texts that reach the game in received. The test answers a request by writing
 * st_return, which the routines empty beforehand so that an old answer cannot count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/network/netplay_fixture.hpp"

namespace {

using netplay_testing::Rig;
using Calls = std::vector<std::string>;

/// Frames of one gauge run at speed 1 (the overlay's ten-second turn at 60 frames a second).
constexpr int kGaugeFrames = 600;
/// Frames of one service time limit.
constexpr int kTimeoutFrames = static_cast<int>(network::kServiceAnswerTimeout * 60);

int count_of(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}

engine::Animator& gauge(Rig& rig) {
    return *rig.cn().im_time_gage->get_component<engine::Animator>();
}

TEST(NetplaySession, LocalPlaySendsNothingAndItsGaugeAndReportDoNothing) {
    Rig rig("9");
    auto& cn = rig.cn();
    cn.st_nicks = {"1", "2"};
    cn.F_press_send_data("move:1");
    auto watcher = cn.start_routine(cn.IE_time_gage());
    // The handle is already finished when start_routine returns: in local play the watcher ends
    // without waiting for a frame.
    EXPECT_FALSE(watcher.running());
    EXPECT_FALSE(cn.im_time_gage->active_self());  // hidden at creation, never shown
    // Shown by hand so that the next call has something to hide; the gauge staying visible proves
    // that F_stop_time_gage does nothing in local play.
    cn.im_time_gage->set_active(true);
    cn.F_stop_time_gage();
    EXPECT_TRUE(cn.im_time_gage->active_self());
    rig.backend().st_return = "untouched";
    auto report = cn.start_routine(cn.IE_send_result(0));
    // Unlike the watcher, the report lasts until the next frame here, yet it sends nothing and
    // leaves both st_return and the chat list as they were.
    EXPECT_TRUE(report.running());
    rig.step();
    EXPECT_FALSE(report.running());
    EXPECT_EQ(rig.backend().st_return, "untouched");
    EXPECT_TRUE(rig.g_network().find_child("g_hide")->active_self());
    EXPECT_TRUE(rig.backend().calls.empty());
    EXPECT_TRUE(rig.game().received.empty());
}

TEST(NetplaySession, EachGaugeStartReplacesTheWatcherSoOneTimeOutIsSent) {
    Rig rig("9");
    rig.network_game();
    auto& cn = rig.cn();
    // Three turns without a time-out; each start rewinds the gauge and ends the earlier watcher.
    std::vector<engine::RoutineHandle> watchers;
    // The starts fall at frames 0, 300 and 600, and 900 frames have passed when the loop ends. A
    // gauge that was not rewound would run out at frame 600, and earlier watchers left alive could
    // send time-outs of their own.
    for (int turn = 0; turn < 3; ++turn) {
        watchers.push_back(cn.start_routine(cn.IE_time_gage()));
        EXPECT_TRUE(cn.im_time_gage->active_self());
        rig.step(kGaugeFrames / 2);
    }
    EXPECT_FALSE(watchers[0].running());
    EXPECT_FALSE(watchers[1].running());
    EXPECT_EQ(count_of(rig.backend().sent, "time_out:"), 0);
    // The third gauge has run 300 of its 600 frames, so 301 more take it just past the end.
    rig.step(kGaugeFrames / 2 + 1);
    EXPECT_EQ(count_of(rig.backend().sent, "time_out:"), 1);
    EXPECT_TRUE(rig.log().contains("out"));
    // Another full run's length shows that a spent watcher does not send again.
    rig.step(kGaugeFrames);
    EXPECT_EQ(count_of(rig.backend().sent, "time_out:"), 1);
}

TEST(NetplaySession, AHiddenGaugeDoesNotRunOutUntilShownAndRestarted) {
    Rig rig("9");
    rig.computer_game();
    auto& cn = rig.cn();
    auto stopped = cn.start_routine(cn.IE_time_gage());
    rig.step(kGaugeFrames / 2);
    cn.F_stop_time_gage();
    EXPECT_FALSE(cn.im_time_gage->active_self());
    // The watcher notices the hidden gauge on the next frame, so its handle is checked after one
    // step and not straight after the stop.
    rig.step();
    EXPECT_FALSE(stopped.running()) << "the watcher ends with its gauge";
    rig.step(2 * kGaugeFrames);
    EXPECT_TRUE(rig.game().received.empty());
    cn.start_routine(cn.IE_time_gage());
    rig.step(kGaugeFrames + 1);
    // In a computer game the watcher's "time_out:" loops back to the game, one empty field.
    ASSERT_EQ(rig.game().received.size(), 1u);
    for (const auto& m : rig.game().parsed) {
        EXPECT_EQ(m.key, "time_out");
        EXPECT_EQ(m.fields, std::vector<std::string>{""});
    }
}

/// Hands what each device gave its relay to every device of the room, the sender included.
void relay(Rig& from, std::vector<Rig*> room) {
    // Taking the texts out before delivery keeps anything this device sends while receiving out of
    // the list being walked; it stays in sent for the next relay. The clear() is there because a
    // moved-from vector has no guaranteed contents.
    std::vector<std::string> texts = std::move(from.backend().sent);
    from.backend().sent.clear();
    for (const std::string& text : texts)
        for (Rig* to : room)
            to->cn().F_receive_data(from.nickname, text);
}

TEST(NetplaySession, KeyMSlowsOnlyThisDevicesGaugeFromTheNextGaugeStart) {
    Rig a("9"), b("9");
    a.nickname = "alice";
    b.nickname = "bob";
    a.network_game();
    b.network_game();
    b.cn().start_routine(b.cn().IE_time_gage());  // a turn under way on the other device
    a.device().input().type_text("m");
    a.step();
    b.step();
    EXPECT_FLOAT_EQ(a.cn().fl_gage_speed, 0.01f);
    EXPECT_EQ(a.backend().sent, std::vector<std::string>{"fl_gage_speed:0.01"});
    EXPECT_FLOAT_EQ(b.cn().fl_gage_speed, 1);
    relay(a, {&a, &b});
    // The other device keeps its own speed: a peer's speed would set everyone's turns.
    EXPECT_FLOAT_EQ(a.cn().fl_gage_speed, 0.01f);
    EXPECT_FLOAT_EQ(b.cn().fl_gage_speed, 1);
    // With the single step above this makes 601 frames, so the turn on b runs out at normal speed
    // in spite of the message from a.
    b.step(kGaugeFrames);
    EXPECT_EQ(b.backend().sent, std::vector<std::string>{"time_out:"});
    a.backend().sent.clear();
    // The slow speed takes effect at this device's next gauge start.
    a.cn().start_routine(a.cn().IE_time_gage());
    EXPECT_FLOAT_EQ(gauge(a).speed, 0.01f);
    // Twenty seconds at speed 0.01 advance a ten-second gauge by 0.2 s, or 0.02 of its length:
    // under the 0.03 limit below and far from a time-out.
    a.step(2 * kGaugeFrames);
    EXPECT_TRUE(a.backend().sent.empty());
    EXPECT_LT(gauge(a).normalized_time(), 0.03f);
}

TEST(NetplaySession, ResultReportWaitsForTheServiceThenLeavesAndHidesTheChatList) {
    Rig rig("9");
    rig.network_game();
    rig.cn().st_nicks = {"me", "you"};
    // A leftover text that must not pass for the service's answer: starting the report empties it,
    // and 30 frames later the report is still waiting.
    rig.backend().st_return = "ok";
    rig.cn().start_routine(rig.cn().IE_send_result(1));
    EXPECT_EQ(rig.backend().calls, Calls{"session:2:1"});
    EXPECT_EQ(rig.backend().st_return, "");
    rig.step(30);
    EXPECT_EQ(rig.backend().calls, Calls{"session:2:1"});
    EXPECT_TRUE(rig.g_network().find_child("g_hide")->active_self());
    // This text ends the wait; leaving the matching server and hiding the chat list both follow
    // within one frame.
    rig.backend().st_return = "게임 결과";
    rig.step();
    EXPECT_EQ(rig.backend().calls, (Calls{"session:2:1", "leavematching"}));
    EXPECT_FALSE(rig.g_network().find_child("g_hide")->active_self());
}

TEST(NetplaySession, ResultReportGoesOnAfterTheTimeLimitWithoutAnAnswer) {
    Rig rig("9");
    rig.network_game();
    rig.cn().start_routine(rig.cn().IE_send_result(0));
    // The limit is 600 frames (10 s at 60 a second). Checking at frame 598 and again at 601
    // brackets it without depending on the exact frame on which the wait expires.
    rig.step(kTimeoutFrames - 2);
    EXPECT_EQ(rig.backend().count("leavematching"), 0);
    rig.step(3);
    EXPECT_EQ(rig.backend().count("leavematching"), 1);
    EXPECT_FALSE(rig.g_network().find_child("g_hide")->active_self());
    const std::string line = "no answer to the match result within 10 s; going on";
    EXPECT_TRUE(rig.log().contains(line));
    // The same words must also reach the first text under g_test_log, not just the log.
    EXPECT_EQ(rig.cn().g_test->find_child("g_test_log/0")->get_component<engine::ui::Text>()->text,
              line);
}

TEST(NetplaySession, ResultInAComputerGameOnlyHidesTheChatList) {
    Rig rig("9");
    rig.computer_game();
    rig.backend().st_return = "게임시작";
    rig.cn().start_routine(rig.cn().IE_send_result(0));
    // Emptied at the start without any wait. Stepping past the time limit afterwards shows that no
    // request follows later either.
    EXPECT_EQ(rig.backend().st_return, "");
    EXPECT_FALSE(rig.g_network().find_child("g_hide")->active_self());
    rig.step(kTimeoutFrames + 10);
    EXPECT_TRUE(rig.backend().calls.empty());
}

/// A network game that has begun, leaving with the return button.
struct QuitCase {
    const char* name;
    bool answered;  // the service answers each step, or never
};

TEST(NetplaySession, QuitLeavesBothServersAndLogsOutThenLoadsTheMenu) {
    for (QuitCase c : {QuitCase{"answered", true}, QuitCase{"never answered", false}}) {
        SCOPED_TRACE(c.name);
        Rig rig("9");
        rig.network_game();
        rig.cn().bo_network_gamestart = true;
        auto& b = rig.backend();
        rig.cn().start_routine(rig.cn().IE_quit_game(true));
        // Each pair holds the request expected next and the answer that ends its wait.
        const std::vector<std::pair<std::string, std::string>> steps{
            {"leavematching", "leavematching"},
            {"leavegameserver", "leavegameserver"},
            {"logout", "logout"}};
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // Request i is already out when its pass begins: start_routine sends the first, and
            // the closing steps of each pass send the one after it.
            ASSERT_EQ(b.calls.size(), i + 1);
            EXPECT_EQ(b.calls.back(), steps[i].first);
            EXPECT_EQ(b.st_return, "");  // emptied before each call
            // Without an answer, 598 frames stay inside the 600-frame limit and the 3 frames below
            // cross it. The next request goes out during those 3, so its own 598 frames again end
            // just short of its limit.
            rig.step(c.answered ? 5 : kTimeoutFrames - 2);
            EXPECT_EQ(b.calls.size(), i + 1);  // still waiting
            if (c.answered) b.st_return = steps[i].second;
            rig.step(c.answered ? 1 : 3);
        }
        EXPECT_EQ(rig.device().scene().name(), "main");
        // A missing answer is logged but does not keep the player from the menu; an answered quit
        // must log neither line.
        EXPECT_EQ(rig.log().contains("no answer to logging out within 10 s"), !c.answered);
        EXPECT_EQ(rig.log().contains("no answer to leaving the matching server"), !c.answered);
    }
}

TEST(NetplaySession, QuitBeforeTheGameBeganLoadsTheMenuAtOnceAndStillLeavesMatching) {
    Rig rig("9");
    rig.network_game();
    // bo_network_gamestart was left unset, so the routine makes this one request and does not wait
    // for its answer.
    rig.cn().start_routine(rig.cn().IE_quit_game(true));
    EXPECT_EQ(rig.backend().calls, Calls{"leavematching"});
    rig.step();
    EXPECT_EQ(rig.device().scene().name(), "main");

    Rig local("9");
    local.cn().start_routine(local.cn().IE_quit_game(true));
    local.step();
    EXPECT_EQ(local.device().scene().name(), "main");
}

TEST(NetplaySession, QuitWithoutTheMenuEndsTheGameAndStaysInTheScene) {
    Rig rig("9");
    rig.computer_game();
    rig.cn().bo_network_gamestart = true;
    auto quit = rig.cn().start_routine(rig.cn().IE_quit_game(false));
    for (const char* answer : {"leavematching", "leavegameserver", "logout"}) {
        // The answer has to be written after the request it belongs to, since st_return is emptied
        // before each one; hence one answer per frame instead of all three up front.
        rig.backend().st_return = answer;
        rig.step();
    }
    EXPECT_FALSE(quit.running());
    EXPECT_FALSE(rig.cn().bo_network_gamestart);
    EXPECT_EQ(rig.backend().calls, (Calls{"leavematching", "leavegameserver", "logout"}));
    EXPECT_EQ(rig.device().scene().name(), "9");
}

}  // namespace
