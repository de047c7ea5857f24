// The networked-game frame on its own: a recording game on the networked scene, a recording
// backend wrapper standing in for the service, and the relay played by hand.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/settings.hpp"
#include "network/game/networked_game.hpp"
#include "network/relay/message.hpp"
#include "tests/network/netplay_fixture.hpp"

namespace {

using netplay_testing::Rig;

/// A networked game that records what the frame asks of it.
struct FrameGame : engine::Behaviour<FrameGame>, network::networked_game {
    engine::Ref<network::c_game_networkplay> cn;
    int entry = 2;
    int turn = 0;
    std::vector<std::string> calls;
    std::vector<int> reports;

    FrameGame() {
        frame.flower_on_win = true;
        frame.timer_key = true;
    }
    void start() override {
        cn =
            object().scene().find("Canvas/g_network")->get_component<network::c_game_networkplay>();
        entry = settings().get_int("player", 2);
        F_network_scene_start(cn.get(), entry);
    }
    /// Whether the game is settling something (a walk, a flight).
    bool settling = false;

    bool f_receive_game(const std::string&, const network::relay::Message& m) override {
        calls.push_back("own key " + m.key);
        if (m.key == "walk") settling = true;
        return true;
    }
    /// The host deals, anybody rings, the player on turn does the rest.
    int f_sender_seat(const network::relay::Message& m) const override {
        if (m.key == "deal") return 0;
        if (m.key == "bell") return any_seat;
        return turn;
    }
    bool f_settling() const override { return settling; }
    engine::Component& frame_owner() override { return *this; }
    int f_turn() const override { return turn; }
    void f_begin() override { calls.push_back("begin"); }
    void f_leave_phase() override { calls.push_back("phase end"); }
    void f_report(int seat) override { reports.push_back(seat); }
    void F_sound(const std::string& name) override { calls.push_back("sound " + name); }
    void F_particle(const std::string& name, glm::vec3, glm::vec3, float) override {
        calls.push_back("effect " + name);
    }
    int count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

std::shared_ptr<const engine::Catalog> frame_catalog() {
    auto c = std::make_shared<engine::Catalog>();
    c->add_scene("main", [](engine::Scene& s) { s.create("menu"); });
    c->add_scene("9", [](engine::Scene& s) {
        netplay_testing::build_net_scene(s, false);
        s.find("Canvas")->add_component<FrameGame>();
    });
    network::register_receiver(*c, "9", network::ReceiverLookup::on_object<FrameGame>("Canvas"));
    return c;
}

constexpr int kHearts = 5;
/// Frames of the longest wait here (the handshake's limit) and then some.
constexpr int kHandshakeFrames = 11 * 60;

/// A device in network mode from its scene start, its service a recording wrapper.
class FrameTest : public ::testing::Test {
  protected:
    void open(int players = 2) {
        rig_ = std::make_unique<Rig>("main", false, frame_catalog());
        engine::Settings& s = rig_->device().settings();
        s.set_int("network", 1);
        s.set_int("player", players);
        s.set_int("heart", kHearts);
        s.set_string("lang", "English");
        rig_->device().load_scene("9");
        rig_->step(2);
        cn().nickname = "me";
        backend().titles = {"9-" + std::to_string(players)};
    }
    Rig& rig() { return *rig_; }
    network::c_game_networkplay& cn() { return rig_->cn(); }
    netplay_testing::FakeBackend& backend() { return rig_->backend(); }
    FrameGame& game() { return *rig_->device().scene().find_object_of_type<FrameGame>(); }
    int hearts() { return rig_->device().settings().get_int("heart"); }

    /// Steps until the match has been requested, then lets the service start the game with
    /// the room's names.
    void match(std::vector<std::string> room) {
        for (int i = 0; i < 600 && backend().count_prefix("request_match") == 0; ++i)
            rig_->step();
        ASSERT_EQ(backend().count_prefix("request_match"), 1);
        backend().nickNames = std::move(room);
        backend().st_return = "게임시작";
        cn().bo_match_ok = true;
        rig_->step();
    }
    /// Hands the texts given to the relay back to this device, as from the sender.
    void relay(const std::string& sender) {
        std::vector<std::string> texts = std::move(backend().sent);
        backend().sent.clear();
        for (const auto& t : texts)
            cn().F_receive_data(sender, t);
    }
    /// A game under way: matched, seated by the list, the names shown, begun.
    void begin(std::vector<std::string> room) {
        match(room);
        relay("me");
        rig_->step(2 * 60 + 2);
        ASSERT_EQ(game().count("begin"), 1);
    }

    std::unique_ptr<Rig> rig_;
};

TEST_F(FrameTest, TheNetworkStartSeatsThePlayersShowsThemAndBeginsForOneHeart) {
    open();
    EXPECT_TRUE(cn().g_waiting->active_self());
    EXPECT_FALSE(cn().bo_1device);
    match({"you", "me"});
    EXPECT_EQ(backend().sent, std::vector<std::string>{"start:you^me"});
    EXPECT_FALSE(cn().g_loading->active_self());
    relay("you");
    EXPECT_EQ(cn().st_nicks, (std::vector<std::string>{"you", "me"}));
    rig().step();
    EXPECT_FALSE(cn().g_waiting->active_self());
    EXPECT_TRUE(cn().g_match->active_self()) << "the names show before play";
    EXPECT_EQ(game().count("begin"), 0);
    EXPECT_EQ(hearts(), kHearts);
    rig().step(2 * 60 + 1);
    EXPECT_EQ(game().count("begin"), 1);
    EXPECT_TRUE(cn().bo_network_gamestart);
    EXPECT_FALSE(cn().g_match->active_self());
    EXPECT_EQ(hearts(), kHearts - 1);
    EXPECT_EQ(game().f_own_seat(), 1);
}

TEST_F(FrameTest, ALostStartEndsAfterTheHandshakeLimitWithoutAHeart) {
    open();
    // This device's room list is short, so it waits for the other device's list, which never
    // comes.
    match({"me"});
    EXPECT_TRUE(backend().sent.empty());
    rig().step(kHandshakeFrames);
    EXPECT_TRUE(game().f_start_failed());
    EXPECT_EQ(game().count("begin"), 0);
    EXPECT_EQ(hearts(), kHearts);
    EXPECT_EQ(backend().count("leavegameserver"), 1) << "the matched room is left";
    EXPECT_EQ(backend().count("leavematching"), 1);
    EXPECT_EQ(
        cn().g_waiting->find_child("te_network_waiting")->get_component<engine::ui::Text>()->text,
        "The game could not start. Go back to the main menu.");
}

TEST_F(FrameTest, AStartArrivingBeforeTheOwnListIsClearedWithItAndTheLastListSeats) {
    open();
    for (int i = 0; i < 600 && backend().count_prefix("request_match") == 0; ++i)
        rig().step();
    cn().F_receive_data("you", "start:me^you");  // early: the handshake has not begun
    match({"you", "me"});
    EXPECT_TRUE(cn().st_nicks.empty()) << "cleared by the handshake";
    cn().F_receive_data("you", "start:me^you");
    relay("me");
    EXPECT_EQ(cn().st_nicks, (std::vector<std::string>{"you", "me"})) << "the last list seats";
}

TEST_F(FrameTest, TheLeaveHandlerDecidesOnceInATwoPlayerGame) {
    open();
    begin({"me", "you"});
    cn().F_receive_data("me", "start_timer:");
    ASSERT_TRUE(cn().im_time_gage->active_self());
    cn().F_receive_data("me", "player_leave:you");
    EXPECT_EQ(game().count("phase end"), 1);
    EXPECT_EQ(game().st_winnners, std::vector<std::string>{"me"});
    EXPECT_EQ(game().reports, std::vector<int>{0}) << "the report names the winner's seat";
    EXPECT_EQ(game().count("sound s_applau_0"), 1);
    EXPECT_EQ(game().count("effect p_flower"), 1);
    EXPECT_EQ(rig().chat().shown,
              (std::vector<std::string>{"you: Left the game.", "me: Player wins !!"}));
    EXPECT_FALSE(cn().im_time_gage->active_self()) << "a decided game runs no gauge";
    cn().F_receive_data("me", "start_timer:");
    EXPECT_FALSE(cn().im_time_gage->active_self());
    // The repeats of the other devices' wrappers, and a late gauge, change nothing more.
    cn().F_receive_data("me", "player_leave:you");
    cn().F_receive_data("me", "time_out:");
    EXPECT_EQ(game().reports.size(), 1u);
    EXPECT_EQ(game().count("sound s_applau_0"), 1);
    EXPECT_EQ(game().st_winnners.front(), "me");
}

TEST_F(FrameTest, RunningOutOfTimeOnTheOwnTurnLosesAndNamesTheOther) {
    open();
    begin({"me", "you"});
    game().turn = 0;
    cn().F_receive_data("me", "time_out:");  // this device's own gauge ran out
    EXPECT_EQ(game().count("sound s_no_0"), 1);
    EXPECT_EQ(game().count("effect p_flower"), 0);
    EXPECT_EQ(game().st_winnners, std::vector<std::string>{"you"});
    EXPECT_EQ(game().reports, std::vector<int>{1});
    EXPECT_EQ(cn().st_nicks, (std::vector<std::string>{"", "you"}));
}

TEST_F(FrameTest, InAGameOfThreeTheFirstLeaveDecidesNothing) {
    open(3);
    begin({"me", "you", "him"});
    game().turn = 1;
    cn().F_receive_data("you", "time_out:");
    EXPECT_EQ(game().count("phase end"), 1) << "play stops";
    EXPECT_EQ(cn().st_nicks, (std::vector<std::string>{"me", "", "him"}));
    EXPECT_EQ(game().st_winnners, (std::vector<std::string>{"me", "him"}));
    EXPECT_TRUE(game().reports.empty());
    EXPECT_FALSE(game().f_decided());
}

TEST_F(FrameTest, LeaveAndTimeOutMessagesThatCannotBeTrueAreIgnored) {
    open();
    begin({"me", "you"});
    const char* bad[][2] = {
        {"you", "player_leave:me"},   // another device says this one has left
        {"him", "player_leave:you"},  // the sender is not seated
        {"you", "player_leave:"},    {"you", "player_leave:you^me"}, {"him", "time_out:"},
        {"you", "time_out:1"},       {"him", "start_timer:"},
    };
    for (auto& m : bad)
        cn().F_receive_data(m[0], m[1]);
    EXPECT_EQ(game().count("phase end"), 0);
    EXPECT_TRUE(game().reports.empty());
    EXPECT_EQ(cn().st_nicks, (std::vector<std::string>{"me", "you"}));
    EXPECT_TRUE(rig().log().contains("ignored relay message \"player_leave\": it names this"));
}

TEST_F(FrameTest, EveryGameKeyIsJudgedByTheSeatThatMaySendItTheOwnEchoToo) {
    open(3);
    begin({"me", "you", "him"});
    game().turn = 1;
    struct Row {
        const char* sender;
        const char* text;
        bool applied;
    };
    const Row rows[] = {
        {"you", "move:", true},   // the player on turn
        {"me", "move:", false},   // this device's own echo, off turn
        {"him", "move:", false},  // a peer off turn
        {"", "move:", false},     // an empty sender is no computer game's loop-back here
        {"stranger", "move:", false}, {"me", "deal:", true},   // the host deals
        {"you", "deal:", false},      {"him", "bell:", true},  // any seated player rings
        {"me", "bell:", true},        {"stranger", "bell:", false},
        {"you", "move", false},  // no body
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.sender) + " " + r.text);
        game().calls.clear();
        cn().F_receive_data(r.sender, r.text);
        EXPECT_EQ(game().calls.size(), r.applied ? 1u : 0u);
    }
    EXPECT_TRUE(rig().log().contains("ignored relay message \"move:\": the sender may not send"));
    // Before the first turn nobody is on turn.
    game().turn = -1;
    game().calls.clear();
    cn().F_receive_data("you", "move:");
    EXPECT_TRUE(game().calls.empty());
}

TEST_F(FrameTest, AComputerGameLoopsItsMovesBackForEverySeat) {
    open();
    match({"me", "Nick3a5b9c"});
    cn().bo_ai = true;
    relay("me");
    rig().step(2 * 60 + 2);
    ASSERT_EQ(game().count("begin"), 1);
    for (int seat : {0, 1}) {
        game().turn = seat;
        game().calls.clear();
        cn().F_press_send_data("move:");
        EXPECT_EQ(game().calls, std::vector<std::string>{"own key move"})
            << "applied before the send returns, on seat " << seat;
    }
}

TEST_F(FrameTest, MessagesWaitWhileTheGameSettlesAndApplyInArrivalOrder) {
    open();
    begin({"me", "you"});
    game().turn = 1;
    game().settling = true;
    cn().F_receive_data("you", "move:");
    cn().F_receive_data("me", "start_timer:");
    cn().F_receive_data("him", "move:");  // refused when its turn comes
    cn().F_receive_data("you", "player_leave:you");
    rig().step(3);
    EXPECT_TRUE(game().calls.size() == 1 && game().calls[0] == "begin") << "nothing applied yet";
    EXPECT_FALSE(cn().im_time_gage->active_self());
    game().settling = false;
    // A message arriving after the settling ended but before the waiting ones were applied
    // goes behind them.
    cn().F_receive_data("you", "move:");
    EXPECT_EQ(game().count("own key move"), 0);
    rig().step();
    EXPECT_EQ(game().calls, (std::vector<std::string>{"begin", "own key move", "phase end",
                                                      "effect p_flower", "sound s_applau_0"}))
        << "the leave came first; the second move, from a player who has left, is refused";
    EXPECT_TRUE(game().f_decided());
}

TEST_F(FrameTest, AMessageReleasedIntoANewSettlingHoldsTheRestBack) {
    open();
    begin({"me", "you"});
    game().settling = true;
    cn().F_receive_data("me", "walk:");
    cn().F_receive_data("me", "move:");
    game().settling = false;
    rig().step();
    EXPECT_EQ(game().count("own key walk"), 1);
    EXPECT_EQ(game().count("own key move"), 0) << "the walk it started is under way";
    game().settling = false;
    rig().step();
    EXPECT_EQ(game().count("own key move"), 1);
}

TEST_F(FrameTest, AFloodDuringASettlingIsCutAtTheBound) {
    open();
    begin({"me", "you"});
    game().settling = true;
    for (std::size_t i = 0; i < network::networked_game::kHeldMessages + 3; ++i)
        cn().F_receive_data("me", "move:");
    EXPECT_TRUE(rig().log().contains("too many while the game settles"));
    game().settling = false;
    rig().step();
    EXPECT_EQ(game().count("own key move"),
              static_cast<int>(network::networked_game::kHeldMessages));
}

TEST_F(FrameTest, ASeatedPeerCannotRestartTheGaugeOrEndAnotherTurnEarly) {
    open(3);
    begin({"me", "you", "him"});
    const auto limit = static_cast<std::int64_t>(cn().f_gage_seconds(cn().fl_gage_speed) * 1000);
    ASSERT_GT(limit, 0);
    auto at = [&](std::int64_t stamp, const char* sender, const char* text) {
        cn().in_relay_stamp = stamp;
        cn().F_receive_data(sender, text);
    };
    game().turn = 1;  // "you" on turn
    at(1000, "him", "start_timer:");
    EXPECT_FALSE(cn().im_time_gage->active_self()) << "only the player on turn restarts it";
    at(2000, "you", "start_timer:");
    EXPECT_TRUE(cn().im_time_gage->active_self());
    struct Case {
        std::int64_t stamp;
        const char* sender;
        const char* text;
    };
    // Early by the stamps: "you" spoke at 2000; a leave naming him needs the same silence.
    for (const auto& c :
         {Case{2000 + limit / 2, "me", "time_out:"}, Case{2000 + limit - 1, "him", "time_out:"},
          Case{2000 + limit / 2, "him", "player_leave:you"},
          Case{2000 + limit / 2, "him", "player_leave:me"}}) {
        at(c.stamp, c.sender, c.text);
        EXPECT_EQ(game().count("phase end"), 0) << c.sender << " " << c.text;
    }
    EXPECT_TRUE(rig().log().contains("has not been silent for the turn's limit"));
    EXPECT_EQ(cn().st_nicks, (std::vector<std::string>{"me", "you", "him"}));
    // Silent for the whole limit: every device takes the time-out, whoever's gauge sent it.
    at(2000 + limit, "him", "time_out:");
    EXPECT_EQ(game().count("phase end"), 1);
    EXPECT_EQ(cn().st_nicks, (std::vector<std::string>{"me", "", "him"}));
}

TEST_F(FrameTest, MovesOfADeviceThatBeganFirstWaitForThisOnesBeginning) {
    open();
    match({"me", "you"});
    relay("me");
    rig().step();
    ASSERT_EQ(game().count("begin"), 0);
    // The other device's names pause ended a moment earlier and it moved at once.
    cn().F_receive_data("me", "move:");
    cn().F_receive_data("me", "start_timer:");
    rig().step(2 * 60);
    EXPECT_EQ(game().calls, (std::vector<std::string>{"begin", "own key move"}));
    EXPECT_TRUE(cn().im_time_gage->active_self());
}

TEST_F(FrameTest, ALeaveNamingNobodySeatedIsIgnored) {
    open(3);
    begin({"me", "you", "him"});
    game().turn = 1;
    cn().F_receive_data("you", "time_out:");
    ASSERT_EQ(game().count("phase end"), 1);
    for (const char* named : {"stranger", "you"}) {  // "you" has already run out of time
        SCOPED_TRACE(named);
        cn().F_receive_data("me", std::string("player_leave:") + named);
        EXPECT_EQ(game().count("phase end"), 1);
        EXPECT_EQ(game().st_winnners, (std::vector<std::string>{"me", "him"}));
    }
    EXPECT_TRUE(rig().log().contains("it names nobody seated in this game"));
    cn().F_receive_data("him", "player_leave:him");
    EXPECT_EQ(game().count("phase end"), 2) << "a seated player's leave still counts";
    EXPECT_EQ(cn().st_nicks, (std::vector<std::string>{"me", "", ""}));
}

}  // namespace
