// The connection and matchmaking routines against a recording backend: how many routines run,
// the time limits, the matching gauge and the computer fallback.
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/core/random.hpp"
#include "engine/ui/toggle.hpp"
#include "network/play/ai_tables.hpp"
#include "tests/network/netplay_fixture.hpp"

namespace netplay_testing {
namespace {

std::string waiting_text(Rig& r) {
    return r.cn()
        .g_waiting->find_child("te_network_waiting")
        ->get_component<engine::ui::Text>()
        ->text;
}

// Expected lines go through the scene's own c_text, so the comparisons hold in whichever language
// the device runs.
std::string localised(Rig& r, const char* key) {
    return r.g_network().get_component<shell::c_text>()->f_text(key);
}

TEST(NetplayLogin, LoginAndSignUpRoutinesStayOneEachWhileLoginFailsOnAnExistingAccount) {
    Rig r("9");
    auto& b = r.backend();
    b.login_ok = false;
    // FakeBackend answers "ok" to a sign-up only for status "200"; with "409" it leaves "fail" and
    // reports the status, which the routine reads as an account that can log in.
    b.signup_status = "409";  // the account exists
    r.cn().start_routine(r.cn().IE_start(false));
    // At 60 frames a second a look falls every 30 frames, so 300 frames hold ten. The bounds of 9
    // and 11 leave room for one look at either edge.
    r.step(60 * 5);  // ten half-second looks
    const int signups = b.count_prefix("signup:");
    EXPECT_GE(signups, 9);
    // The one extra login is the attempt made at the start, before any sign-up. Two login routines
    // running side by side would break this sum.
    EXPECT_LE(signups, 11);
    // Each look's sign-up finds the account and tries one login itself.
    EXPECT_EQ(b.count_prefix("login:"), signups + 1);
    r.cn().start_routine(r.cn().IE_login());  // a second start while one runs adds nothing
    EXPECT_EQ(b.count_prefix("login:"), signups + 1);

    b.login_ok = true;  // the service answers again: the account still logs in
    // One half-second interval plus a frame, enough for the next look to find the login working.
    r.step(31);
    EXPECT_EQ(r.cn().phase, "LoginOk");
    const auto calls = b.calls.size();
    // Four more intervals pass without a new call, which shows that the repeating routines ended
    // on success.
    r.step(120);
    EXPECT_EQ(b.calls.size(), calls);
}

TEST(NetplayLogin, ALoginThatNeverSucceedsGivesUpAndMatchingEndsWithIt) {
    Rig r("9");
    auto& b = r.backend();
    b.login_ok = false;
    // Status "500" does not mean an existing account, so no look retries the login and the count
    // stays at the first attempt.
    b.signup_status = "500";
    r.cn().start_routine(r.cn().IE_start(true));
    // A hundred looks take 3000 frames; 3060 leave a second's margin for the routine to give up
    // and write its line.
    r.step(60 * 51);  // a hundred half-second looks
    EXPECT_EQ(b.count_prefix("signup:"), 100);
    EXPECT_EQ(b.count_prefix("login:"), 1);
    // IE_start(true) goes on to matching after a login, so matching has to stop when the login
    // gives up rather than wait forever.
    EXPECT_EQ(b.count("connect_matching"), 0);
    EXPECT_TRUE(r.cn().phase.empty());
    EXPECT_EQ(waiting_text(r), localised(r, "서버에 연결할 수 없습니다."));
    r.step(60);
    EXPECT_EQ(b.count_prefix("signup:"), 100);
}

TEST(NetplayLogin, ConnectionWaitsEndAfterTheirTimeLimitWithALineInTheWaitingPanel) {
    {
        Rig r("9");
        r.backend().initialise_ok = false;
        r.cn().start_routine(r.cn().IE_start(true));
        // Eleven seconds pass the time limit. At most 12 initialise calls in 660 frames means the
        // attempts are spaced out, not repeated every frame.
        r.step(60 * 11);
        EXPECT_EQ(waiting_text(r), localised(r, "서버에 연결할 수 없습니다."));
        EXPECT_FALSE(r.cn().isBackendInitialize);
        EXPECT_EQ(r.backend().count_prefix("login:"), 0);
        EXPECT_LE(r.backend().count("initialise"), 12);
    }
    {
        Rig r("9");
        // Joining leaves the mailbox st_return empty, so the routine waits for an answer until its
        // limit. The login had succeeded, hence the phase stays at "LoginOk".
        r.backend().join_answers = false;
        r.cn().start_routine(r.cn().IE_start(true));
        r.step(60 * 11);
        EXPECT_EQ(waiting_text(r), localised(r, "매칭서버에 연결할 수 없습니다."));
        EXPECT_FALSE(r.cn().isConnectInGameServer);
        EXPECT_EQ(r.cn().phase, "LoginOk");
    }
}

/// A networked scene's matching gauge (one second long) and quick-match toggle, connected.
struct MatchingRig : Rig {
    // Connects the gauge, the toggle and the network flags before IE_start(true), so the routine
    // finds them all from its first frame. The toggle starts off, so a test has to switch quick
    // match on itself.
    MatchingRig() : Rig("9") {
        auto& gauge = device().scene().create("networkgage", &g_network());
        cn().networkgage = &gauge.add_component<engine::Animator>();
        cn().networkgage->controller = network::time_gage_controller(1.0f);
        cn().quickmatch = &engine::ui::add_toggle(g_network(), "quickmatch", "", {}, false);
        cn().bo_1device = false;
        cn().bo_network = true;
        cn().nickname = nickname;
        cn().start_routine(cn().IE_start(true));
        step(2);  // the matching routine sees the login on the next frame
    }
    engine::Animator& gauge() { return *cn().networkgage; }
};

TEST(NetplayMatch, QuickMatchTurnedOnAfterTheGaugeRanOutStartsTheComputerGame) {
    MatchingRig r;
    ASSERT_EQ(r.cn().phase, "메칭서버접속");
    EXPECT_TRUE(r.cn().isConnectInGameServer);
    EXPECT_EQ(r.backend().count("match_list"), 1);
    EXPECT_FLOAT_EQ(r.gauge().speed, 0.75f);
    r.cn().quickmatch->set_is_on(true);
    r.cn().F_check_quickmatch();  // the gauge still runs: nothing yet
    EXPECT_FALSE(r.cn().bo_ai);
    // Switched off again before the gauge ends; left on, the computer game would start by itself
    // when time runs out.
    r.cn().quickmatch->set_is_on(false);
    r.step(90);  // 1 s at 0.75 is 80 frames
    EXPECT_GE(r.gauge().normalized_time(), 1);
    EXPECT_FALSE(r.cn().bo_ai);  // quick match was off

    r.cn().quickmatch->set_is_on(true);
    r.cn().F_check_quickmatch();
    // The fallback swaps the network flag for the computer one and counts as a running match. It
    // fills in both nicknames and leaves the matching server once.
    EXPECT_TRUE(r.cn().bo_ai);
    EXPECT_FALSE(r.cn().bo_network);
    EXPECT_TRUE(r.cn().bo_match_ok);
    EXPECT_EQ(r.backend().st_return, "게임시작");
    EXPECT_EQ(r.backend().nickNames.size(), 2u);
    EXPECT_EQ(r.backend().count("leavematching"), 1);
    r.step(2);  // the quit routine ends at once and does not log out
    EXPECT_EQ(r.backend().count("logout"), 0);
    EXPECT_EQ(r.backend().st_return, "게임시작");
}

TEST(NetplayMatch, AMatchFoundAsTheGaugeRunsOutLeavesNoComputerFallback) {
    MatchingRig r;
    r.cn().quickmatch->set_is_on(true);
    // A frame adds 0.75 / 60 = 0.0125, so the loop stops between 0.98 and 0.9925, just short of
    // the end.
    while (r.gauge().normalized_time() < 0.98f)
        r.step();
    r.gauge().object().set_active(false);  // what the in-game start does on a match
    // Thirty frames carry on past the moment the gauge would have run out; switched off, it must
    // not trigger the fallback, even when the check is called directly.
    r.step(30);
    EXPECT_FALSE(r.cn().bo_ai);
    EXPECT_TRUE(r.backend().nickNames.empty());
    r.cn().F_check_quickmatch();
    EXPECT_FALSE(r.cn().bo_ai);

    MatchingRig unmatched;  // the same without a match: the fallback comes by itself
    unmatched.cn().quickmatch->set_is_on(true);
    unmatched.step(90);
    EXPECT_TRUE(unmatched.cn().bo_ai);
}

TEST(NetplayMatch, ComputerNicknamesAndSeatsAreDrawnEvenly) {
    const auto& table = network::ai_nickname_table();
    const std::vector<std::string> fixed{
        "test",     "Nick",       "nick1234", "기본",         "어쩔",       "막국수",
        "냉면좋아", "nickk14kj5", "nick몰라", "ufo",          "통닭",       "라면먹어",
        "받아킹",   "오징어",     "현재",     "아몬드",       "동꼬",       "짜장면",
        "만두",     "독수리",     "오전7시",  "학교가기싫다", "내가이긴다", "1등",
        "공부해",   "귀요미",     "게임기",   "천재",         "짬뽕짜장",   "응아니야",
        "유치원",   "엑스",       "보드게임", "king",         "knight",     "gogo"};
    // The listed names must open the table in this order; entries after them are free to change as
    // long as they are neither empty nor repeated.
    EXPECT_TRUE(std::equal(fixed.begin(), fixed.end(), table.begin()));
    // A repeated name would be drawn more often than the rest.
    EXPECT_EQ(std::set<std::string>(table.begin(), table.end()).size(), table.size());
    for (const auto& n : table)
        EXPECT_FALSE(n.empty());

    Rig r("9");
    // Since "king" stands in the table, the check below that the computer never gets the player's
    // own name is a real one.
    r.nickname = "king";  // a player who took one of the computer's names
    r.computer_game();
    // A fixed seed gives the same draws on every run, so the tolerances below cannot fail by
    // chance.
    r.device().random().seed(20261227);
    // Names outside the table are "Nick" and three pairs of digit and letter, for example
    // Nick1a2b3c.
    const std::regex made_up("Nick[0-9][a-z][0-9][a-z][0-9][a-z]");
    const int draws = 1000;
    int from_table = 0, human_first = 0;
    std::set<std::string> seen;
    for (int k = 0; k < draws; ++k) {
        auto& b = r.backend();
        // Emptied so that the size check sees only the two names of this draw.
        b.nickNames.clear();
        r.cn().F_ready_ai();
        const std::string& ai = r.cn().nickname_ai;
        const bool listed = std::find(table.begin(), table.end(), ai) != table.end();
        ASSERT_TRUE(listed || std::regex_match(ai, made_up)) << ai;
        ASSERT_NE(ai, r.nickname);
        if (listed) {
            ++from_table;
            seen.insert(ai);
        }
        ASSERT_EQ(b.nickNames.size(), 2u);
        const int ai_seat = r.cn().aiturn;
        ASSERT_TRUE(ai_seat == 0 || ai_seat == 1);
        EXPECT_EQ(b.nickNames[static_cast<std::size_t>(ai_seat)], ai);
        // With two seats, 1 - ai_seat is the human's: computer on 1 puts the player on 0.
        EXPECT_EQ(b.nickNames[static_cast<std::size_t>(1 - ai_seat)], r.nickname);
        if (ai_seat == 1) ++human_first;
        r.step();
    }
    // For 1000 even draws the standard deviation is about 16, so 60 allows nearly four of them.
    EXPECT_NEAR(from_table, draws / 2, 60);
    EXPECT_NEAR(human_first, draws / 2, 60);
    EXPECT_GE(seen.size(), 55u);  // about 500 draws from 65 entries reach nearly all
}

TEST(NetplayChatAi, ALineSentOnTheComputersTurnIsAnsweredOnlyAfterIt) {
    int answered = 0;
    const int games = 40;
    for (int seed = 1; seed <= games; ++seed) {
        Rig r("9");
        r.computer_game();
        r.device().random().seed(static_cast<std::uint64_t>(seed));
        r.cn().nickname_ai = "ufo";
        r.cn().aiturn = 1;
        r.cn().turn = 1;
        r.cn().ai_min = r.cn().ai_max = 0.5f;  // answers 1.5 s after the line
        r.cn().F_press_send_data("chat:hi^1");
        // Four seconds are well past the 1.5 second delay, yet the computer still has the turn, so
        // its answer is held back.
        r.step(60 * 4);
        ASSERT_EQ(r.chat().shown.size(), 1u);  // the human's own line only
        // The turn passes to the human in seat 0, and a held answer may now appear within two
        // frames.
        r.cn().turn = 0;
        r.step(2);
        if (r.chat().shown.size() == 2) {
            ++answered;
            const std::string& reply = r.chat().shown[1];
            bool allowed = false;
            for (int id : {3, 9, 11, 17, 18})
                allowed = allowed ||
                          reply == "ufo: " + localised(r, ("chat" + std::to_string(id)).c_str());
            EXPECT_TRUE(allowed) << reply;
        }
        ASSERT_LE(r.chat().shown.size(), 2u);
    }
    // Whether an answer comes is left to chance, so over 40 seeds between 11 and 29 answers are
    // accepted.
    EXPECT_GT(answered, games / 4);
    EXPECT_LT(answered, games * 3 / 4);
}

TEST(NetplayMatch, TheRequestTakesTheCardOfTheSceneAndPlayerCount) {
    struct Case {
        std::vector<std::string> titles;
        int players;
        std::string request;  // the call made, or none
    };
    // A title reads scene-players and the request carries the card's index: in scene "9" with two
    // players, "9-2" is third in the list, giving request_match:2.
    for (const auto& c : std::vector<Case>{
             {{"2-2", "9-4", "9-2"}, 2, "request_match:2"},
             {{"2-2", "9-4", "9-2"}, 4, "request_match:1"},
             {{"2-2", "7-2"}, 2, "request_match:0"},  // no card of its own: the first
             {{}, 2, ""},                             // no cards: nothing requested
         }) {
        Rig r("9");
        r.device().settings().set_int("player", c.players);
        r.backend().titles = c.titles;
        r.cn().F_press_request_match();
        EXPECT_EQ(r.backend().count_prefix("request_match:"), c.request.empty() ? 0 : 1);
        if (!c.request.empty()) {
            EXPECT_EQ(r.backend().count(c.request), 1) << c.request;
        }
    }
}

TEST(NetplayMatch, TheInviteNamesThePlayerOfTheSceneInput) {
    Rig r("9");
    // The entry is only added under g_network and never assigned to if_invite_name, so
    // F_press_invite has to find it in the scene.
    auto& input = engine::ui::add_input_field(r.g_network(), "invite_name", "", {});
    input.set_text("duck");
    r.cn().F_press_invite();
    EXPECT_EQ(r.backend().count("invite:duck"), 1);
}

}  // namespace
}  // namespace netplay_testing
