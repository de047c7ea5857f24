// The main flows of the backend, run once through the in-process service and once through
// partyd on loopback.
#include <gtest/gtest.h>

#include "tests/backend/backend_fixture.hpp"
#include "tests/backend/partyd_process.hpp"
#include "server/protocol.hpp"
#include "tests/backend/transports.hpp"

namespace backend_testing {
namespace {

using nlohmann::json;

// Runs every test once for each transport, with the test parameter choosing the backend. Each test
// makes its own backend object, and the tests talk to it only through connectors and stored
// results, so the same expectations hold for both.
class FlowTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        if (GetParam() == "in_process")
            backend_ = std::make_unique<InProcessBackend>();
        else
            backend_ = std::make_unique<PartydBackend>();
    }
    // Player cannot be copied or moved because its handlers keep its address. Returning it as a
    // temporary works since C++17 builds it straight in the caller's variable, so this must stay a
    // plain return of a new object.
    Player player() { return Player(backend_->connector()); }
    // A bare connection to the main server, for tests that need to write the JSON themselves and
    // see the direct answer to it.
    RawClient raw() { return RawClient{backend_->connector()->connect_main()}; }

    std::unique_ptr<Backend> backend_;
};

TEST_P(FlowTest, SignUpLoginAndNicknames) {
    Player a = player(), b = player();
    EXPECT_EQ(a->login("dev-a", "dev-a").code, "401");
    EXPECT_EQ(a->sign_up("dev-a", "dev-a").code, "201");
    // The id alone decides the conflict. The second sign-up must also leave the first password in
    // place, which the two logins below confirm.
    EXPECT_EQ(a->sign_up("dev-a", "other").code, "409");
    EXPECT_EQ(a->login("dev-a", "wrong").code, "401");
    ASSERT_EQ(a->login("dev-a", "dev-a").code, "200");
    auto info = a->user_info();
    ASSERT_EQ(info.code, "200");
    // Until a nickname is created the key is absent from the row, not present with an empty value.
    EXPECT_FALSE(info.data["row"].contains("nickname"));
    EXPECT_EQ(a->create_nickname("Nickdev-a").code, "201");
    EXPECT_EQ(a->user_info().data["row"]["nickname"], "Nickdev-a");
    // Creating works once for an account; later changes go through update_nickname.
    EXPECT_EQ(a->create_nickname("Second").code, "409");

    enter(b, "dev-b", "Nickdev-b");
    auto taken = b->update_nickname("Nickdev-a");
    EXPECT_EQ(taken.code, "409");
    EXPECT_EQ(taken.error, "nickname_taken");
    EXPECT_EQ(b->update_nickname("Nickdev-b").code, "200");  // its own name again
    EXPECT_EQ(b->update_nickname("Renamed").code, "200");
    EXPECT_EQ(a->update_nickname("Nickdev-b").code, "200");  // freed by the rename

    struct Case {
        const char* nickname;
        const char* error;
    };
    // The long name has 21 characters, one over the limit. In the last case 0xC3 opens a two-byte
    // UTF-8 sequence, but 0x28 is not a continuation byte, so the text cannot be decoded.
    for (auto c : {Case{"", "nickname_empty"}, Case{"abcdefghijklmnopqrstu", "nickname_too_long"},
                   Case{"tab\there", "nickname_control_character"},
                   Case{"a:b", "nickname_reserved_character"},
                   Case{"a^b", "nickname_reserved_character"}, Case{"\xC3\x28", "invalid_utf8"}}) {
        auto r = b->update_nickname(c.nickname);
        EXPECT_EQ(r.code, "400") << c.nickname;
        EXPECT_EQ(r.error, c.error) << c.nickname;
        EXPECT_FALSE(r.message.empty());
    }
    // Twenty characters of Korean are fine: the limit counts characters, not bytes.
    EXPECT_EQ(b->update_nickname("가나다라마바사아자차카타파하가나다라마바").code, "200");
    // Reading the name back shows it was stored whole: 20 characters that take 60 bytes in UTF-8.
    EXPECT_EQ(b->user_info().data["row"]["nickname"], "가나다라마바사아자차카타파하가나다라마바");

    EXPECT_EQ(b->logout().code, "200");
    EXPECT_EQ(b->user_info().code, "401");
    // Unlike user_info just above, the push setting is accepted without a login.
    EXPECT_EQ(b->set_push(true).code, "200");
}

TEST_P(FlowTest, CardListHasTypedRowsForTheTenGames) {
    Player a = player();
    enter(a, "dev-a", "A");
    ASSERT_TRUE(a->request_cards().ok());
    ASSERT_TRUE(poll_until({&a}, [&] { return a.has(EventKind::CardList, "200"); }));
    // This reference points into the player's event list, which may move its elements when a poll
    // adds one, so nothing may poll while it is in use.
    const json& rows = a.last(EventKind::CardList)->rows;
    ASSERT_EQ(rows.size(), 10u);
    std::vector<std::string> titles;
    // Each value is wrapped in an object keyed by its type: S for text, N for a number written as
    // text, BOOL for a plain boolean. That is why the head count is compared with "2" and not 2.
    for (auto& row : rows) {
        titles.push_back(row["matchTitle"]["S"]);
        EXPECT_EQ(row["matchType"]["S"], "random");
        EXPECT_EQ(row["matchModeType"]["S"], "OneOnOne");
        EXPECT_EQ(row["matchHeadCount"]["N"], "2");
        EXPECT_EQ(row["enable_sandbox"]["BOOL"], false);
        EXPECT_TRUE(row["inDate"]["S"].is_string());
    }
    // The order of the rows is part of the check, as whole vectors are compared.
    EXPECT_EQ(titles, (std::vector<std::string>{"0-2", "2-2", "3-2", "4-2", "5-2", "7-2", "8-2",
                                                "9-2", "14-2", "19-2"}));
}

TEST_P(FlowTest, TwoPlayersMatchRelayChatAndEnd) {
    Player a = player(), b = player();
    start_match(a, b, "m");
    // One session list for both, the same order on both.
    auto la = a.last(EventKind::SessionList)->sessions,
         lb = b.last(EventKind::SessionList)->sessions;
    ASSERT_EQ(la.size(), 2u);
    ASSERT_EQ(lb.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(la[i].session, lb[i].session);
        EXPECT_EQ(la[i].nickname, lb[i].nickname);
    }
    EXPECT_NE(la[0].session, la[1].session);

    a->send_relay("deck:1^2^3");
    a->send_relay("turn:0");
    b->send_relay("bell:");
    // Bytes that break careless text handling: 0xFF never occurs in UTF-8 and 0x00 ends a C
    // string.
    std::vector<std::uint8_t> binary{0xFF, 0x00, 0x7F};
    b->send_relay(std::span<const std::uint8_t>(binary));
    // Two relays from each player make four, and both players wait for all four because senders
    // get their own back.
    ASSERT_TRUE(poll_until({&a, &b}, [&] {
        return a.of(EventKind::Relay).size() == 4 && b.of(EventKind::Relay).size() == 4;
    }));
    auto ra = a.of(EventKind::Relay), rb = b.of(EventKind::Relay);
    // A's two come in A's order, for both; each device sees its own messages too.
    auto texts = [](const std::vector<Event>& rs) {
        std::vector<std::string> t;
        for (auto& r : rs)
            t.push_back(r.nickname + ">" + r.bytes_text());
        return t;
    };
    EXPECT_EQ(texts(ra), texts(rb));
    // Gives the place of an entry in A's list, or the list's size if it is absent. How the two
    // senders interleave is not fixed, so only entries of the same sender are compared by place.
    auto order_of = [&](const std::string& s) {
        auto t = texts(ra);
        return std::find(t.begin(), t.end(), s) - t.begin();
    };
    EXPECT_LT(order_of("mA>deck:1^2^3"), order_of("mA>turn:0"));
    // The binary entry is joined from pieces because a zero byte inside a literal would cut the
    // string short there.
    EXPECT_LT(order_of("mB>bell:"),
              order_of(std::string("mB>") + "\xFF" + std::string(1, '\0') + "\x7F"));
    for (auto& r : ra) {
        // Finds the session-list entry whose nickname matches the relay's sender. The list may
        // hold the players in either order, so both places are tried.
        auto seat = r.nickname == "mA"       ? la[0].nickname == "mA" ? la[0] : la[1]
                          : la[0].nickname == "mB" ? la[0]
                                             : la[1];
        EXPECT_EQ(r.session, seat.session);
    }

    ASSERT_TRUE(b->chat("안녕").ok());
    ASSERT_TRUE(
        poll_until({&a, &b}, [&] { return a.has(EventKind::Chat) && b.has(EventKind::Chat); }));
    EXPECT_EQ(a.last(EventKind::Chat)->text, "안녕");
    EXPECT_EQ(a.last(EventKind::Chat)->nickname, "mB");
    EXPECT_EQ(b.last(EventKind::Chat)->nickname, "mB");

    // Which session wins does not matter here, only that both reports name the same one, so the
    // lower id is taken.
    std::vector<backend::SessionId> sorted{la[0].session, la[1].session};
    std::sort(sorted.begin(), sorted.end());
    ASSERT_TRUE(a->match_end({sorted[0]}, {sorted[1]}).ok());
    ASSERT_TRUE(b->match_end({sorted[0]}, {sorted[1]}).ok());
    ASSERT_TRUE(poll_until({&a, &b}, [&] {
        return a.has(EventKind::MatchResult, "200") && b.has(EventKind::MatchResult, "200");
    }));
    std::string room = a.last(EventKind::MatchAnswer)->room_token;
    auto stored = backend_->results(room);
    // One stored report for each player, kept under the room token even though the two agree.
    ASSERT_EQ(stored.size(), 2u);
    for (auto& r : stored) {
        EXPECT_EQ(r.winners, std::vector<backend::SessionId>{sorted[0]});
        EXPECT_EQ(r.losers, std::vector<backend::SessionId>{sorted[1]});
        // The card is start_match's default, which this test did not override.
        EXPECT_EQ(r.card, "2026-01-01T00:00:07.000Z");
    }

    ASSERT_TRUE(a->leave_ingame().ok());
    ASSERT_TRUE(poll_until({&a, &b}, [&] {
        return a.has(EventKind::IngameLeft, "200") && b.has(EventKind::PlayerOffline);
    }));
    // A player who leaves on purpose is announced with 200; a lost connection is announced with
    // 503, as the cut-connection test expects.
    EXPECT_EQ(b.last(EventKind::PlayerOffline)->nickname, "mA");
    EXPECT_EQ(b.last(EventKind::PlayerOffline)->code, "200");
    EXPECT_FALSE(a->in_game_server());
    ASSERT_TRUE(a->leave_matching().ok());
    ASSERT_TRUE(poll_until({&a}, [&] { return a.has(EventKind::MatchingLeft, "200"); }));
    EXPECT_EQ(a->logout().code, "200");
}

TEST_P(FlowTest, RelaysSentAtOnceReachBothInOneOrderWithRisingStamps) {
    Player a = player(), b = player();
    start_match(a, b, "o");
    // Texts the relay must carry byte for byte: quotes, backslashes, every control character
    // JSON escapes, DEL and text beyond ASCII.
    std::vector<std::string> sent_a = {"say:\"hi\" \\ \\\"", "ctl:\b\f\n\r\t\x01\x1f\x7f",
                                       "kr:한국어 jp:日本語 \u2028"};
    std::vector<std::string> sent_b;
    for (int i = 0; i < 20; ++i) {
        sent_a.push_back("a:" + std::to_string(i));
        sent_b.push_back("b:" + std::to_string(i));
    }
    // Both send their whole share before either reads: over partyd the two connections are
    // served by threads of their own, so the relays meet in the service at once.
    for (std::size_t i = 0; i < sent_a.size(); ++i) {
        a->send_relay(sent_a[i]);
        if (i < sent_b.size()) b->send_relay(sent_b[i]);
    }
    const std::size_t total = sent_a.size() + sent_b.size();
    // The total is 43: three special texts and twenty numbered ones from A, and twenty from B.
    // Each player must receive all of them.
    ASSERT_TRUE(poll_until({&a, &b}, [&] {
        return a.of(EventKind::Relay).size() == total && b.of(EventKind::Relay).size() == total;
    }));
    auto ra = a.of(EventKind::Relay), rb = b.of(EventKind::Relay);
    std::vector<std::string> got_a, got_b;
    for (std::size_t i = 0; i < total; ++i) {
        EXPECT_EQ(ra[i].bytes_text(), rb[i].bytes_text()) << i;
        // Equal stamps on both sides mean a relay is stamped once for the room, not separately for
        // each receiver.
        EXPECT_EQ(ra[i].stamp, rb[i].stamp) << i;
        if (i > 0) {
            // Stamps may repeat, as relays handled close together can share one, so this asks only
            // that they never go back.
            EXPECT_GE(ra[i].stamp, ra[i - 1].stamp) << i;
        }
        (ra[i].nickname == "oA" ? got_a : got_b).push_back(ra[i].bytes_text());
    }
    EXPECT_EQ(got_a, sent_a);  // each sender's own order, and its texts unchanged
    EXPECT_EQ(got_b, sent_b);
}

TEST_P(FlowTest, CutConnectionTellsTheOtherPlayer) {
    Player a = player();
    // Held by pointer so that the test can destroy the whole client, and its connection with it,
    // while A is still playing.
    auto b = std::make_unique<Player>(backend_->connector());
    start_match(a, *b, "cut");
    b.reset();  // the device is gone without leaving
    ASSERT_TRUE(poll_until({&a}, [&] { return a.has(EventKind::PlayerOffline); }));
    // The pointer is good only until the next poll that adds an event, so it is read before A's
    // relay is awaited.
    const Event* off = a.last(EventKind::PlayerOffline);
    EXPECT_EQ(off->nickname, "cutB");
    EXPECT_EQ(off->code, "503");
    // The room goes on for the one left: its own relay still comes back.
    a->send_relay("player_leave:cutB");
    ASSERT_TRUE(poll_until({&a}, [&] { return a.has(EventKind::Relay); }));
}

TEST_P(FlowTest, StampingCannotBeForged) {
    const std::string card = "2026-01-01T00:00:05.000Z";
    Player b = player();
    enter(b, "st-b", "stB");
    // A hand-made client that plays the whole flow and then claims to be B in its relay.
    RawClient f = raw();
    ASSERT_EQ(f.ask(json{{"op", "sign_up"}, {"id", "st-f"}, {"password", "st-f"}})["code"], "201");
    std::string token = f.ask(json{{"op", "login"}, {"id", "st-f"}, {"password", "st-f"}})["token"];
    for (json op :
         {json{{"op", "create_nickname"}, {"nickname", "stF"}}, json{{"op", "join_matching"}},
          json{{"op", "create_room"}}, json{{"op", "request_match"}, {"in_date", card}}}) {
        op["token"] = token;
        // Any success code will do, because the steps do not share one: a new nickname, for
        // example, answers 201. The steps keep this order since each one builds on those before
        // it.
        ASSERT_TRUE(protocol::is_success(f.ask(op)["code"].get<std::string>())) << op.dump();
    }
    // F is already queued on this card, so B's request completes the pair. F's match then arrives
    // as an event, not as the answer to its request.
    request(b, card);
    join_found_match(b);
    json found = f.await_event("match_answer", "200");
    ASSERT_TRUE(found.is_object());
    // The game runs on a second connection, to the address named in the match. The token from the
    // first connection carries the login over.
    RawClient in_game{backend_->connector()->connect(found["address"], found["port"])};
    ASSERT_EQ(in_game.ask(json{{"op", "join_ingame"}, {"token", token}})["code"], "200");
    ASSERT_EQ(
        in_game.ask(json{{"op", "join_game_room"}, {"room_token", found["room_token"]}})["code"],
        "200");
    ASSERT_TRUE(poll_until({&b}, [&] { return b.has(EventKind::GameStart); }));
    auto sessions = b.last(EventKind::SessionList)->sessions;
    auto b_seat = sessions[0].nickname == "stB" ? sessions[0] : sessions[1];
    auto f_seat = sessions[0].nickname == "stF" ? sessions[0] : sessions[1];
    // The message claims B's nickname and session. The service must ignore both and stamp the
    // relay with the seat of the connection it came from, so B sees stF.
    in_game.link->send(
        json{{"op", "relay"}, {"text", "x"}, {"nickname", "stB"}, {"session", b_seat.session}}
            .dump());
    ASSERT_TRUE(poll_until({&b}, [&] { return b.has(EventKind::Relay); }));
    EXPECT_EQ(b.last(EventKind::Relay)->nickname, "stF");
    EXPECT_EQ(b.last(EventKind::Relay)->session, f_seat.session);
    // Someone else's room token does not seat a stranger.
    Player c = player();
    enter(c, "st-c", "stC");
    RawClient stranger{backend_->connector()->connect(found["address"], found["port"])};
    // Logs the same account in again over a short-lived connection, just to get its token as text.
    // The token has to outlive that connection, because the next request uses it.
    std::string ct = RawClient{backend_->connector()->connect_main()}.ask(
        json{{"op", "login"}, {"id", "st-c"}, {"password", "st-c"}})["token"];
    // Joining the server itself succeeds, so the 403 that follows can only concern membership of
    // the room.
    ASSERT_EQ(stranger.ask(json{{"op", "join_ingame"}, {"token", ct}})["code"], "200");
    auto refused =
        stranger.ask(json{{"op", "join_game_room"}, {"room_token", found["room_token"]}});
    EXPECT_EQ(refused["code"], "403");
    EXPECT_EQ(refused["error"], "not_a_member");
}

TEST_P(FlowTest, BadInputIsAnsweredAndHarmsNoOne) {
    Player a = player(), b = player();
    start_match(a, b, "bad");
    Player c = player();
    enter(c, "bad-device-c", "badC");
    RawClient r = raw();
    ASSERT_EQ(r.ask(json{{"op", "sign_up"}, {"id", "bad-r"}, {"password", "bad-r"}})["code"],
              "201");

    struct Case {
        std::string text;
        const char* code;
        const char* error;
    };
    std::vector<Case> cases = {
        {"{not json", "400", "malformed_json"},
        {"[1,2,3]", "400", "malformed_json"},
        {R"({"op":"teleport","rid":1})", "400", "unknown_operation"},
        {R"({"rid":2})", "400", "missing_operation"},
        {R"({"op":"user_info","token":"0000","rid":3})", "401", "bad_token"},
        {R"({"op":"user_info","token":7,"rid":4})", "400", "missing_field"},
        {R"({"op":"relay","text":"hi","rid":5})", "403", "not_in_room"},
        {R"({"op":"chat","text":"hi","rid":6})", "403", "not_in_room"},
        {R"({"op":"join_game_room","room_token":"abc","rid":7})", "403", "not_in_ingame"},
        {R"({"op":"login","id":"bad-device-c","rid":8})", "400", "missing_field"},
        {R"({"op":"sign_up","id":"x\u0001","password":"p","rid":9})", "400",
         "id_control_character"},
    };
    for (const auto& c : cases) {
        json answer = r.ask(c.text);
        EXPECT_EQ(answer.value("code", ""), c.code) << c.text.substr(0, 60);
        EXPECT_EQ(answer.value("error", ""), c.error) << c.text.substr(0, 60);
        EXPECT_FALSE(answer.value("message", "").empty());
    }

    // Logged in and on an in-game server, but in no room: the relay is refused.
    auto login = r.ask(json{{"op", "login"}, {"id", "bad-r"}, {"password", "bad-r"}});
    ASSERT_EQ(login["code"], "200");
    // Once logged in a message may be longer than the service reads: it is refused, its
    // request id answered (before a login partyd closes a frame that long).
    json too_long =
        r.ask(R"({"op":"user_info","rid":77,"token":")" + std::string(5000, 't') + "\"}");
    EXPECT_EQ(too_long.value("code", ""), "413");
    EXPECT_EQ(too_long.value("error", ""), "message_too_large");
    EXPECT_EQ(too_long.value("re", 0), 77);
    RawClient in_game{backend_->connector()->connect(a.last(EventKind::MatchAnswer)->address,
                                                     a.last(EventKind::MatchAnswer)->port)};
    EXPECT_EQ(in_game.ask(json{{"op", "join_ingame"}, {"token", login["token"]}})["code"], "200");
    EXPECT_EQ(in_game.ask(json{{"op", "join_game_room"},
                               {"room_token", a.last(EventKind::MatchAnswer)->room_token}})["code"],
              "403");
    EXPECT_EQ(in_game.ask(json{{"op", "relay"}, {"text", "x"}})["code"], "403");
    EXPECT_EQ(in_game.ask(json{{"op", "match_end"}, {"winners", {1}}})["code"], "403");

    // A flood past the rate limit is refused (one answer for the run).
    int refused = 0;
    for (int i = 0; i < 150; ++i)
        in_game.link->send(R"({"op":"chat","text":"spam"})");
    std::vector<std::string> got;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (refused == 0 && std::chrono::steady_clock::now() < deadline) {
        in_game.link->receive(got);
        for (auto& t : got)
            refused += t.find("\"429\"") != std::string::npos;
        in_game.link->wait(std::chrono::milliseconds(10));
    }
    EXPECT_GT(refused, 0);

    // Nothing of that reached the room or the accounts.
    a->send_relay("still:here");
    ASSERT_TRUE(poll_until({&a, &b}, [&] { return b.has(EventKind::Relay); }));
    EXPECT_EQ(b.of(EventKind::Relay).size(), 1u);
    EXPECT_EQ(b.last(EventKind::Relay)->bytes_text(), "still:here");
    EXPECT_FALSE(b.has(EventKind::Chat));
    EXPECT_EQ(c->user_info().data["row"]["nickname"], "badC");
}

TEST_P(FlowTest, InvitationMakesAPartyThatMatchesAtOnce) {
    Player a = player(), b = player();
    enter(a, "inv-a", "invA");
    enter(b, "inv-b", "invB");
    for (Player* p : {&a, &b}) {
        ASSERT_TRUE((*p)->join_matching().ok());
        ASSERT_TRUE(poll_until({p}, [&] { return p->has(EventKind::MatchingJoined, "200"); }));
    }
    ASSERT_TRUE(a->create_room().ok());
    ASSERT_TRUE(poll_until({&a}, [&] { return a.has(EventKind::RoomCreated, "200"); }));
    ASSERT_TRUE(a->invite("nobody").ok());
    ASSERT_TRUE(poll_until({&a}, [&] { return a.has(EventKind::InviteSent, "404"); }));
    ASSERT_TRUE(a->invite("invB").ok());
    ASSERT_TRUE(poll_until({&a, &b}, [&] {
        return a.has(EventKind::InviteSent, "200") && b.has(EventKind::Invited);
    }));
    // Copied out because the polls below add events to B's list, and a pointer into it could then
    // be left dangling.
    const Event inv_event = *b.last(EventKind::Invited);
    const Event* inv = &inv_event;
    EXPECT_EQ(inv->nickname, "invA");
    EXPECT_EQ(inv->room_id, a.last(EventKind::RoomCreated)->room_id);
    // A wrong token is refused without using up the invitation, as the real token is still
    // accepted right after.
    ASSERT_TRUE(b->accept_invite(inv->room_id, "forged").ok());
    ASSERT_TRUE(poll_until({&b}, [&] { return b.has(EventKind::InviteAnswered, "403"); }));
    ASSERT_TRUE(b->accept_invite(inv->room_id, inv->room_token).ok());
    ASSERT_TRUE(poll_until({&a, &b}, [&] {
        return b.has(EventKind::InviteAnswered, "200") && a.has(EventKind::RoomUserJoined) &&
               b.has(EventKind::RoomUserList) &&
               b.last(EventKind::RoomUserList)->nicknames.size() == 2;
    }));
    EXPECT_EQ(b.last(EventKind::RoomUserList)->nicknames,
              (std::vector<std::string>{"invA", "invB"}));
    // Only A asks, yet both are matched, because the party already fills a two-player game. The
    // type and mode are written in another letter case than elsewhere and must still be accepted.
    ASSERT_TRUE(a->request_match("2026-01-01T00:00:00.000Z", "Random", "oneonone").ok());
    ASSERT_TRUE(poll_until({&a, &b}, [&] {
        return a.has(EventKind::MatchAnswer, "200") && b.has(EventKind::MatchAnswer, "200");
    }));
    EXPECT_EQ(a.last(EventKind::MatchAnswer)->room_token,
              b.last(EventKind::MatchAnswer)->room_token);
}

TEST_P(FlowTest, CancelledRequestIsNotMatched) {
    Player a = player(), b = player(), c = player();
    enter(a, "can-a", "canA");
    enter(b, "can-b", "canB");
    enter(c, "can-c", "canC");
    request(a, "2026-01-01T00:00:02.000Z");
    ASSERT_TRUE(a->cancel_match().ok());
    // The cancellation has to be confirmed before B asks for the same card. Otherwise B could be
    // paired with A's request while it is still queued.
    ASSERT_TRUE(poll_until({&a}, [&] { return a.has(EventKind::MatchAnswer, "204"); }));
    request(b, "2026-01-01T00:00:02.000Z");
    request(c, "2026-01-01T00:00:03.000Z");  // another game's card
    // There is no event to wait for when nothing should happen, so the players are polled for a
    // while to give a wrong match time to show up.
    settle({&a, &b, &c});
    EXPECT_FALSE(a.has(EventKind::MatchAnswer, "200"));
    EXPECT_FALSE(b.has(EventKind::MatchAnswer, "200"));
    EXPECT_FALSE(c.has(EventKind::MatchAnswer, "200"));
    // A can still make requests after cancelling, and an unknown card is answered with 404 instead
    // of being queued.
    ASSERT_TRUE(a->request_match("no-such-card", "random", "OneOnOne").ok());
    ASSERT_TRUE(poll_until({&a}, [&] { return a.has(EventKind::MatchAnswer, "404"); }));
}

// The strings serve both as the choice made in SetUp and as the ending of each test's name.
// GoogleTest allows only letters, digits and underscores there, so a new transport needs a name of
// that form.
INSTANTIATE_TEST_SUITE_P(Transports, FlowTest, ::testing::Values("in_process", "partyd"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace backend_testing
