// The game-backend wrapper on two devices in one process, sharing an in-process service or
// reaching partyd on loopback.
#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

#include "server/store.hpp"
#include "tests/backend/partyd_process.hpp"
#include "tests/network/backend_fixture.hpp"

namespace backend_wrapper_testing {
namespace {

using network::MatchModeType;
using network::MatchType;

// Each test gets its own service in this process, and every rig it makes is another device on that
// one service, which is how two players can be matched and a test can read stored results straight
// from hub_.
class BackendWrapperTest : public ::testing::Test {
  protected:
    explicit BackendWrapperTest(server::ServiceOptions options = service_options())
        : hub_(backend::InProcessService::create(std::move(options), [this] { return now_; })) {}

    std::unique_ptr<Rig> rig() { return std::make_unique<Rig>(hub_); }

    // Declared before hub_, because the clock callback reads it through this: it has its value
    // before create() runs and is destroyed after the fixture lets go of the service. No test here
    // moves it, so service time stands at 0.
    double now_ = 0;
    std::shared_ptr<backend::InProcessService> hub_;
};

/// The main flow's service: in this process, or partyd found through the devices' settings.
class WrapperTransportTest : public ::testing::TestWithParam<std::string> {
  protected:
    // Exactly one of hub_ and partyd_ is set here. The helpers below tell the transports apart by
    // hub_ being null, so setting both would silently test the in-process service twice.
    void SetUp() override {
        if (GetParam() == "in_process")
            hub_ = backend::InProcessService::create(service_options(), [] { return 0.0; });
        else
            partyd_.emplace();
    }
    std::unique_ptr<Rig> rig() {
        if (hub_) return std::make_unique<Rig>(hub_);
        // A null hub gives the device no in-process service to talk to. Its settings must be
        // complete before the scene opens, and the port is known only from the running partyd.
        auto r = std::make_unique<Rig>(nullptr);
        r->device().settings().set_string("backend_address", "127.0.0.1");
        r->device().settings().set_int("backend_port", partyd_->port());
        r->device().open_scene("9");  // the scene's wrapper makes its client from the settings
        r->step();
        return r;
    }
    // In process the live service is asked. With partyd the test opens the database file in its
    // data directory, so the check covers what was really stored and not what a device believes it
    // sent.
    std::vector<server::MatchRecord> results(const std::string& room_token) {
        if (hub_) return hub_->service().match_results(room_token);
        return server::Store(partyd_->data_dir() / "partyd.sqlite").match_results(room_token);
    }

    std::shared_ptr<backend::InProcessService> hub_;
    std::optional<backend_testing::PartydProcess> partyd_;
};

TEST(MatchCardRows, TypedValuesAreReadAndNamesMatchWhateverTheCase) {
    // Builds a row in the typed form the service uses: each value is wrapped in an object whose
    // key names its type, and a number is carried as text. The sandbox value stays raw JSON so
    // that a case can put a string or a number under BOOL.
    auto row = [](const char* type, const char* mode, nlohmann::json sandbox) {
        return nlohmann::json{
            {"matchTitle", {{"S", "9-2"}}},   {"matchType", {{"S", type}}},
            {"matchModeType", {{"S", mode}}}, {"inDate", {{"S", "2026-01-01"}}},
            {"matchHeadCount", {{"N", "2"}}}, {"enable_sandbox", {{"BOOL", sandbox}}}};
    };
    struct Case {
        const char* type;
        const char* mode;
        nlohmann::json sandbox;
        MatchType want_type;
        MatchModeType want_mode;
        bool want_sandbox;
    };
    // An unknown type or an empty mode becomes None and the card is kept. The sandbox flag is
    // stricter than the names: JSON true and the exact text "True" count, while "true" and the
    // number 1 are read as false.
    for (const auto& c : std::vector<Case>{
             {"Random", "OneOnOne", true, MatchType::Random, MatchModeType::OneOnOne, true},
             {"random", "oneonone", false, MatchType::Random, MatchModeType::OneOnOne, false},
             {"mmr", "MELEE", "True", MatchType::MMR, MatchModeType::Melee, true},
             {"Point", "teamOnTeam", "true", MatchType::Point, MatchModeType::TeamOnTeam, false},
             {"lottery", "", 1, MatchType::None, MatchModeType::None, false},
         }) {
        auto m = network::match_info_from_row(row(c.type, c.mode, c.sandbox));
        ASSERT_TRUE(m) << c.type;
        EXPECT_EQ(m->matchType, c.want_type) << c.type;
        EXPECT_EQ(m->matchModeType, c.want_mode) << c.mode;
        EXPECT_EQ(m->isSandBoxEnable, c.want_sandbox) << c.sandbox.dump();
        EXPECT_EQ(m->title, "9-2");
        EXPECT_EQ(m->inDate, "2026-01-01");
        EXPECT_EQ(m->headCount, "2");
    }
    // Mistyped entries stay empty; a row that is no object is no card.
    auto odd = network::match_info_from_row(
        {{"matchTitle", {{"N", "9"}}}, {"matchType", "random"}, {"matchHeadCount", {{"N", 2}}}});
    // Each entry is wrong in its own way: the title is under N instead of S, the type is a bare
    // string without a wrapper, and the head count is a JSON number where text is expected. None
    // of them costs the card itself.
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->title, "");
    EXPECT_EQ(odd->matchType, MatchType::None);
    EXPECT_EQ(odd->headCount, "");
    EXPECT_FALSE(network::match_info_from_row(nlohmann::json::array({1, 2})));
}

TEST(MatchOutcome, EachModeNamesItsWinnersAndNoSessionIsBoth) {
    using V = std::vector<backend::SessionId>;
    struct Case {
        MatchModeType mode;
        V w, winners, losers;
    };
    // The order of the input matters one on one: the first session wins, the second loses and a
    // third is ignored. {7, 7} gives winner 7 and no loser, so a repeated id never lands on both
    // sides. In a melee everyone listed is a winner; the team mode and None name nobody.
    for (const auto& c : std::vector<Case>{
             {MatchModeType::OneOnOne, {7, 3}, {7}, {3}},
             {MatchModeType::OneOnOne, {7, 3, 9}, {7}, {3}},
             {MatchModeType::OneOnOne, {7}, {7}, {}},
             {MatchModeType::OneOnOne, {7, 7}, {7}, {}},
             {MatchModeType::OneOnOne, {}, {}, {}},
             {MatchModeType::Melee, {1, 2, 3}, {1, 2, 3}, {}},
             {MatchModeType::TeamOnTeam, {1, 2}, {}, {}},
             {MatchModeType::None, {1, 2}, {}, {}},
         }) {
        auto r = network::match_outcome(c.mode, c.w);
        EXPECT_EQ(r.winners, c.winners) << static_cast<int>(c.mode) << " " << c.w.size();
        EXPECT_EQ(r.losers, c.losers) << static_cast<int>(c.mode) << " " << c.w.size();
    }
}

class CardListTest : public BackendWrapperTest {
  protected:
    // Static because it supplies the base class's constructor argument, before the fixture's own
    // members exist. "Random" and "random" are both used so that the test shows the two spellings
    // giving the same type.
    static server::ServiceOptions options() {
        auto o = service_options();
        o.cards = {{"9-2", "Random", "OneOnOne", "card-9", 2, true},
                   {"3-2", "random", "Melee", "card-3", 2, false},
                   {"5-4", "MMR", "TeamOnTeam", "card-5", 4, false}};
        return o;
    }
    CardListTest() : BackendWrapperTest(options()) {}
};

TEST_F(CardListTest, CardsAreLoadedAndTheRequestTakesTheCardsMode) {
    auto a = rig();
    a->enter("cards-a", "cardA");
    a->connect_matching();
    // A leftover card is planted so that the empty list right after the call proves the old cards
    // were dropped, and the later count of three cannot include it.
    network::MatchInfo old;
    old.title = "old";
    a->cb().set_matchInfos({old});
    a->cb().F_GetMatchList();
    EXPECT_TRUE(a->cb().matchInfos().empty());  // emptied before the answer comes
    ASSERT_TRUE(step_until({a.get()}, [&] { return a->cb().matchInfos().size() == 3; }));
    const auto& cards = a->cb().matchInfos();
    EXPECT_EQ(cards[0].title, "9-2");
    EXPECT_EQ(cards[0].inDate, "card-9");
    EXPECT_EQ(cards[0].matchType, MatchType::Random);
    EXPECT_EQ(cards[1].matchType, MatchType::Random);
    EXPECT_EQ(cards[2].matchType, MatchType::MMR);
    EXPECT_EQ(cards[1].matchModeType, MatchModeType::Melee);
    EXPECT_EQ(cards[2].headCount, "4");
    EXPECT_TRUE(cards[0].isSandBoxEnable);
    EXPECT_FALSE(cards[1].isSandBoxEnable);
    EXPECT_TRUE(a->log().contains("매칭카드 리스트 불러오기 성공 : 3"));
    EXPECT_TRUE(a->dev_log_has("매칭카드 리스트 불러오기 성공 : 3"));

    a->cb().F_matching_room();
    ASSERT_TRUE(step_until({a.get()}, [&] { return !a->cb().st_return.empty(); }));
    // The service takes the type and mode back under its own spelling of them.
    a->cb().F_request_match(1);
    // Checked before any step: the mode is taken from card 1, the melee card, at the moment of the
    // request and not from the service's answer.
    EXPECT_EQ(a->cb().nowModeType, MatchModeType::Melee);
    ASSERT_TRUE(step_until({a.get()}, [&] { return a->log().contains("매칭신청"); }));
    EXPECT_TRUE(a->dev_log_has("매칭신청"));
    a->cb().F_cancel_match();
    ASSERT_TRUE(step_until({a.get()}, [&] { return a->log().contains("매칭취소"); }));
    // A card index outside the list requests nothing.
    a->cb().st_return = "stale";
    // With three cards the valid indexes are 0 to 2, so 3 is the first one past the end. The call
    // still clears the mailbox, which is why it was filled with "stale" first.
    a->cb().F_request_match(3);
    EXPECT_EQ(a->cb().st_return, "");
    // Still the mode of the earlier request on card 1: a refused index leaves it untouched.
    EXPECT_EQ(a->cb().nowModeType, MatchModeType::Melee);
    EXPECT_TRUE(a->log().contains("no match card 3 among 3"));
}

// One long flow, run once for each transport. Every stage builds on the one before: the match
// gives the room token and records, the result needs both players still in the room, and leaving
// comes last.
TEST_P(WrapperTransportTest, OneOnOneMatchRelaysChatsReportsTheRealWinnerAndLeaves) {
    auto a = rig(), b = rig();
    start_match(*a, *b, "yut");
    for (Rig* r : {a.get(), b.get()}) {
        EXPECT_TRUE(r->cn().bo_match_ok);
        EXPECT_FALSE(r->cn().networkgage->object().active_self());
        EXPECT_FALSE(r->cb().serverAddress.empty());
        EXPECT_EQ(r->cb().nowModeType, MatchModeType::OneOnOne);
        EXPECT_TRUE(r->log().contains("게임방 접속"));
        ASSERT_EQ(r->cb().sessionIdList.size(), 2u);
        // The session list is in ascending order of id, which says nothing about who won. The
        // result check further down relies on this.
        EXPECT_LT(r->cb().sessionIdList[0], r->cb().sessionIdList[1]);
    }
    EXPECT_EQ(a->cb().roomToken, b->cb().roomToken);
    // Both devices must hold the nicknames in the same order, since a seat number is an index into
    // that list and has to mean the same player on each.
    EXPECT_EQ(a->cb().nickNames, b->cb().nickNames);
    auto nicks = a->cb().nickNames;
    ASSERT_EQ(nicks.size(), 2u);
    // Which player comes first is up to the service, so the order is not fixed here. The size
    // check above is needed first, because this form of is_permutation reads as many expected
    // names as there are actual ones.
    EXPECT_TRUE(std::is_permutation(nicks.begin(), nicks.end(),
                                    std::vector<std::string>{"yutA", "yutB"}.begin()));

    // The relay: each message reaches both devices, the sender's own with its own nickname.
    a->cn().bo_1device = b->cn().bo_1device = false;
    a->cn().bo_network = b->cn().bo_network = true;
    a->cn().F_press_send_data("move:3");
    // The sender is waited for as well: its own message also comes back through the relay, and the
    // checks below read both lists with back(), which needs them non-empty.
    ASSERT_TRUE(step_until({a.get(), b.get()}, [&] {
        return !a->game().received.empty() && !b->game().received.empty();
    }));
    using Got = std::pair<std::string, std::string>;
    EXPECT_EQ(a->game().received.back(), (Got{"yutA", "move:3"}));
    EXPECT_EQ(b->game().received.back(), (Got{"yutA", "move:3"}));
    EXPECT_EQ(b->game().applied_move, 3);
    EXPECT_TRUE(b->log().contains("데이터전송 yutA("));
    b->cn().F_press_send_data("move:5");
    ASSERT_TRUE(step_until({a.get()}, [&] { return a->game().applied_move == 5; }));

    // The room chat goes to both bubbles under the sender's nickname.
    b->cn().F_press_ChatToGameRoom("안녕");
    ASSERT_TRUE(step_until({a.get(), b.get()},
                           [&] { return !a->chat().shown.empty() && !b->chat().shown.empty(); }));
    EXPECT_EQ(a->chat().shown.back(), "yutB: 안녕");
    EXPECT_EQ(b->chat().shown.back(), "yutB: 안녕");

    // The winner is the seat whose session id is the larger, so session order would name
    // the other player. Both devices report it.
    const auto& records = a->cb().room_records();
    ASSERT_EQ(records.size(), 2u);
    // With sessions 4 and 9 in seats 0 and 1, won is 1, the winner is 9 and the loser 4. A wrapper
    // that sent the ascending session list as it stands would name 4 the winner and fail below.
    const int won = records[1].session > records[0].session ? 1 : 0;
    const backend::SessionId winner = records[won].session, loser = records[1 - won].session;
    for (Rig* r : {a.get(), b.get()}) {
        r->cn().st_nicks = nicks;
        // Cleared before the report so that the wait below can end only on a new answer, not on
        // text left by an earlier call.
        r->cb().st_return.clear();
        r->cb().F_send_session(r->cn().st_nicks, won);
    }
    ASSERT_TRUE(step_until({a.get(), b.get()}, [&] {
        return a->cb().st_return == "게임 결과" && b->cb().st_return == "게임 결과";
    }));
    auto stored = results(a->cb().roomToken);
    // The service keeps one record for each report, so two devices give two records, and both must
    // name the same winner and loser.
    ASSERT_EQ(stored.size(), 2u);
    for (const auto& m : stored) {
        EXPECT_EQ(m.winners, std::vector<backend::SessionId>{winner});
        EXPECT_EQ(m.losers, std::vector<backend::SessionId>{loser});
    }

    // A leaves: the other device learns it and tells the room, itself included.
    a->cb().st_return.clear();
    a->cb().F_LeaveGameServer();
    // Two separate events are awaited: A's own confirmation, and the notice B sends to the room
    // once it learns that A has gone.
    ASSERT_TRUE(step_until({a.get(), b.get()}, [&] {
        return a->cb().st_return == "leavegameserver" &&
               b->game().received.back().second == "player_leave:yutA";
    }));
    // The notice carries B's nickname as sender, because B relayed it and received its own copy;
    // the player who left is named in the text.
    EXPECT_EQ(b->game().received.back().first, "yutB");
    a->cb().st_return.clear();
    a->cb().F_LeaveMatchMakingServer();
    ASSERT_TRUE(step_until({a.get()}, [&] { return a->cb().st_return == "leavematching"; }));
    a->cb().F_LogOut();
    // No step comes between the call and the check: logging out is answered at once, unlike the
    // two leave calls, which need steps for their answers.
    EXPECT_EQ(a->cb().st_return, "logout");
}

INSTANTIATE_TEST_SUITE_P(Transports, WrapperTransportTest,
                         ::testing::Values("in_process", "partyd"),
                         [](const auto& info) { return info.param; });

TEST_F(BackendWrapperTest, TheWinnerIsFoundByNicknameWhenTheSeatsDifferFromTheServiceOrder) {
    auto a = rig(), b = rig();
    start_match(*a, *b, "yut");
    const auto& records = a->cb().room_records();
    ASSERT_EQ(records.size(), 2u);
    // The handshake seated the players the other way round: seat 1 is the service's first.
    a->cb().st_return.clear();
    // The nicknames are passed in reverse, so seat 1 holds the first record's name. If the records
    // are X with session 4 and Y with 9, the call gives {Y, X} and 1, meaning X and session 4;
    // using 1 directly as an index into the records would pick 9.
    a->cb().F_send_session({records[1].nickname, records[0].nickname}, 1);
    ASSERT_TRUE(step_until({a.get()}, [&] { return a->cb().st_return == "게임 결과"; }));
    auto stored = hub_->service().match_results(a->cb().roomToken);
    // Only A reports in this test, so one record is expected, not two.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].winners, std::vector<backend::SessionId>{records[0].session});
    EXPECT_EQ(stored[0].losers, std::vector<backend::SessionId>{records[1].session});
}

TEST_F(BackendWrapperTest, ResultWithoutAValidSeatNamesNobody) {
    auto a = rig(), b = rig();
    start_match(*a, *b, "yut");
    a->cb().st_return.clear();
    // Seats 0 and 1 exist, so 2 is out of range. The report is still sent and stored with both
    // sides empty. The log speaks of 2 players although the nickname list is empty, so that count
    // does not come from the list.
    a->cb().F_send_session({}, 2);
    ASSERT_TRUE(step_until({a.get()}, [&] { return a->cb().st_return == "게임 결과"; }));
    auto stored = hub_->service().match_results(a->cb().roomToken);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0].winners.empty());
    EXPECT_TRUE(stored[0].losers.empty());
    EXPECT_TRUE(a->log().contains("seat 2 is not one of 2 players"));
}

TEST_F(BackendWrapperTest, RelayThatIsNotUtf8IsDecodedWithReplacementAndLogged) {
    auto a = rig(), b = rig();
    start_match(*a, *b, "yut");
    // 0xFF can never occur in UTF-8, and 0xC3 starts a two-byte character that is cut off by the
    // end of the message. The x between them is valid and must survive.
    const std::vector<std::uint8_t> bad{'n', 'o', 't', 'e', ':', 0xFF, 'x', 0xC3};
    // Sent through the client directly, since the point is to hand the other device raw bytes
    // rather than text.
    ASSERT_TRUE(b->cb().client()->send_relay(std::span<const std::uint8_t>(bad)).ok());
    ASSERT_TRUE(step_until({a.get()}, [&] { return !a->game().received.empty(); }));
    // Each bad byte becomes one U+FFFD, written here as EF BF BD, and the text around it is kept.
    EXPECT_EQ(a->game().received.back().second, "note:\xEF\xBF\xBDx\xEF\xBF\xBD");
    EXPECT_EQ(a->game().received.back().first, "yutB");
    EXPECT_TRUE(a->log().contains("is not UTF-8"));
}

TEST_F(BackendWrapperTest, InvitationIsStoredAndAccepted) {
    auto a = rig(), b = rig();
    a->enter("inv-a", "invA");
    b->enter("inv-b", "invB");
    a->connect_matching();
    b->connect_matching();
    a->cb().F_matching_room();
    ASSERT_TRUE(step_until({a.get()}, [&] { return !a->cb().st_return.empty(); }));
    a->cb().F_invite("invB");
    // B's room token arrives with the invitation, before B has accepted anything; accepting
    // further down relies on what was stored here.
    ASSERT_TRUE(step_until({a.get(), b.get()}, [&] { return !b->cb().roomToken.empty(); }));
    EXPECT_TRUE(a->log().contains("유저초대"));
    EXPECT_FALSE(b->cb().roomId.empty());
    EXPECT_TRUE(b->log().contains(b->cb().roomId));
    b->cn().F_press_accept_invite();
    ASSERT_TRUE(step_until({a.get(), b.get()}, [&] {
        return a->log().contains("입장") && b->log().contains("userList: 2");
    }));
}

TEST_F(BackendWrapperTest, FailedAccountCallsLeaveFailOrTheCode) {
    auto a = rig(), b = rig();
    a->cb().F_start(true);
    a->cb().F_Login("nobody", "nobody");
    EXPECT_EQ(a->cb().st_return, "fail");
    // The mailbox says just "fail", so the reason has to be read from the code in BRO: 401 for an
    // unknown account here, 409 for a taken id below.
    EXPECT_EQ(a->cb().BRO.code, "401");
    EXPECT_TRUE(a->log().contains("F_login실패: 401"));
    a->enter("fail-a", "failA");
    EXPECT_EQ(a->cb().j_userinfo.value("nickname", ""), "failA");
    a->cb().F_SignUp("fail-a", "fail-a");
    EXPECT_EQ(a->cb().st_return, "fail");
    EXPECT_EQ(a->cb().BRO.code, "409");
    a->cb().F_CreateNickname("again");
    EXPECT_EQ(a->cb().st_return, "fail");

    b->enter("fail-b", "failB");
    b->cb().F_UpdateNickname("failA");
    // Unlike the calls above, a refused rename leaves the code itself in the mailbox. The stored
    // user info must keep the old nickname until a rename succeeds.
    EXPECT_EQ(b->cb().st_return, "409");
    EXPECT_EQ(b->cb().j_userinfo.value("nickname", ""), "failB");
    b->cb().F_UpdateNickname("newB");
    EXPECT_EQ(b->cb().st_return, "ok");
    EXPECT_EQ(b->cb().j_userinfo.value("nickname", ""), "newB");

    // Not on the matching server: the room is refused, and the room routine still hears of it.
    b->cn().cb = &b->cb();
    b->cn().isConnectInGameServer = true;
    b->cb().F_matching_room();
    ASSERT_TRUE(step_until({b.get()}, [&] { return !b->cb().st_return.empty(); }));
    // The mailbox gets the event's name although no room was made, so this value alone does not
    // mean success; the 403 appears in the log.
    EXPECT_EQ(b->cb().st_return, "OnMatchMakingRoomCreate");
    EXPECT_TRUE(b->log().contains("방생성 실패: 403"));

    // A second login reads the stored nickname into the network-play object.
    b->cn().nickname.clear();
    // The nickname was emptied just before, so the value checked below can only have come from
    // this login, and it must be the renamed one.
    b->cb().F_Login("fail-b", "fail-b");
    EXPECT_EQ(b->cb().st_return, "ok");
    EXPECT_EQ(b->cn().nickname, "newB");
    EXPECT_TRUE(b->dev_log_has("F_login성공: newB"));
    // Logged out, a logout leaves the mailbox empty.
    b->cb().F_LogOut();
    EXPECT_EQ(b->cb().st_return, "logout");
    b->cb().F_LogOut();
    EXPECT_EQ(b->cb().st_return, "");
}

TEST_F(BackendWrapperTest, WithoutInternetTheStartOnlySaysSo) {
    auto a = rig();
    a->app().set_reachable(false);
    a->cb().st_return = "stale";
    a->cb().F_start(true);
    EXPECT_EQ(a->cb().st_return, "");
    EXPECT_TRUE(a->log().contains("인터넷연결안됨"));
    EXPECT_TRUE(a->dev_log_has("인터넷연결안됨"));
    EXPECT_FALSE(a->cb().client()->initialised());
    // What follows fails as the client reports.
    a->cb().F_Login("dev", "dev");
    EXPECT_EQ(a->cb().st_return, "fail");
    EXPECT_EQ(a->cb().BRO.code, "503");
    a->cb().F_connect_matching_server();
    // The failed login left "fail" in the mailbox, so the empty text shows that the connect call
    // cleared it and put no answer there.
    EXPECT_EQ(a->cb().st_return, "");
}

TEST_F(BackendWrapperTest, HashButtonMailsTheDeveloperOnTheThirdPressOnly) {
    auto a = rig();
    a->device().settings().set_string(network::kDeveloperMailKey, "dev@example.org");
    a->cb().F_press_hashkey();
    a->cb().F_press_hashkey();
    EXPECT_TRUE(a->app().opened_urls().empty());
    a->cb().F_press_hashkey();
    a->cb().F_press_hashkey();
    // Four presses, one mail: the first two open nothing, the third opens it and the fourth does
    // not open it again, though the counter goes on to 4.
    ASSERT_EQ(a->app().opened_urls().size(), 1u);
    // The body is the text shown on the label, percent-encoded: "=" becomes %3D, as a bare equals
    // sign has a meaning of its own in a query.
    EXPECT_EQ(a->app().opened_urls()[0], "mailto:dev@example.org?subject=google_hash&body=%3D");
    auto* text = a->device().scene().find("Canvas/te_hashkey")->get_component<engine::ui::Text>();
    EXPECT_EQ(text->text, "=");
    EXPECT_EQ(a->cb().in_hash_touch, 4);

    auto b = rig();
    for (int i = 0; i < 3; ++i)
        b->cb().F_press_hashkey();
    // This device has no address in its settings, so the built-in default is used. Its press count
    // is its own and starts from zero.
    ASSERT_EQ(b->app().opened_urls().size(), 1u);
    EXPECT_EQ(b->app().opened_urls()[0], std::string("mailto:") + network::kDefaultDeveloperMail +
                                             "?subject=google_hash&body=%3D");
}

}  // namespace
}  // namespace backend_wrapper_testing
