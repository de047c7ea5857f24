// Hostile clients against the service itself, through hand-made connections with addresses,
// on a clock the test steps and with password hashes that run when the test says.
#include <sqlite3.h>
#include <sys/stat.h>

#include <deque>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "server/names.hpp"
#include "server/service.hpp"
#include "tests/backend/backend_fixture.hpp"
#include "tests/backend/transports.hpp"
#include "tests/support/temp_dir.hpp"

namespace backend_testing {
namespace {

using nlohmann::json;

/// The service with connections the test makes by hand.
class Wire {
  public:
    struct Conn {
        server::ConnectionId id = 0;
        std::vector<json> got;
        bool closed = false;
        int rid = 0;
        /// The answer to request `rid`, if it came.
        json answer(int r) const {
            for (const auto& m : got)
                if (m.contains("re") && m["re"] == r) return m;
            return {};
        }
        std::size_t count(std::string_view code) const {
            std::size_t n = 0;
            for (const auto& m : got)
                n += m.value("code", "") == code;
            return n;
        }
    };

    explicit Wire(server::ServiceOptions o = test_options(), bool hold_hashes = false)
        : service_(
              std::move(o), [this] { return now; },
              [this](std::string_view line) { log.emplace_back(line); }) {
        if (hold_hashes)
            service_.set_hash_runner(
                [this](std::function<void()> work, std::function<void()> done) {
                    held.push_back([work = std::move(work), done = std::move(done)] {
                        work();
                        done();
                    });
                });
    }

    Conn& connect(const std::string& address = "192.0.2.1") {
        auto& c = conns_.emplace_back();
        c.id = service_.connect(
            {[&c](std::shared_ptr<const std::string> t) { c.got.push_back(json::parse(*t)); },
             [&c] { c.closed = true; }, address});
        return c;
    }
    /// Sends a request with a fresh request id and returns that id.
    int send(Conn& c, json request) {
        request["rid"] = ++c.rid;
        service_.receive(c.id, request.dump());
        return c.rid;
    }
    json ask(Conn& c, json request) { return c.answer(send(c, std::move(request))); }
    void run_held_hashes() {
        auto jobs = std::move(held);
        held.clear();
        for (auto& j : jobs)
            j();
    }
    server::Service& service() { return service_; }

    double now = 0;
    std::vector<std::string> log;
    std::vector<std::function<void()>> held;

  private:
    server::Service service_;
    std::deque<Conn> conns_;
};

json login(const std::string& id, const std::string& password) {
    return {{"op", "login"}, {"id", id}, {"password", password}};
}
json sign_up(const std::string& id) {
    return {{"op", "sign_up"}, {"id", id}, {"password", id}};
}

TEST(AbuseTest, RefusedFloodIsAnsweredOnceARunAndClosedWhenItKeepsOn) {
    Wire w;
    auto& c = w.connect();
    const std::string oversized(5000, 'x');
    // Five seconds of a pong and sixty-nine oversized messages a second: each costs a token,
    // the pong too, so past the budget they are refused for the rate, one answer a run.
    for (int second = 0; second < 5; ++second) {
        w.service().receive(c.id, protocol::pong_text);
        for (int i = 0; i < 69; ++i)
            w.service().receive(c.id, oversized);
        w.now += 1;
    }
    EXPECT_EQ(c.count("413"), 59u + 4 * 29u);
    EXPECT_EQ(c.count("429"), 5u);
    EXPECT_LE(w.log.size(), 5u);
    EXPECT_NE(w.log.back().find("more refused before"), std::string::npos);
    // The connection itself still works once it keeps to the rate.
    EXPECT_EQ(w.ask(c, {{"op", "user_info"}, {"token", "x"}})["code"], "401");
    EXPECT_FALSE(c.closed);
    // One that goes on through a whole further burst past its budget is told and closed.
    for (int i = 0; i < 200 && !c.closed; ++i)
        w.service().receive(c.id, oversized);
    EXPECT_TRUE(c.closed);
    EXPECT_EQ(c.got.back().value("error", ""), "flood");
    EXPECT_EQ(c.count("429"), 6u + 1u);  // the run's answer and the closing event
}

TEST(AbuseTest, ConnectionThatNeverLogsInIsClosedAtItsDeadline) {
    server::ServiceOptions o = test_options();
    o.login_seconds = 30;
    Wire w(o);
    auto& idle = w.connect();
    auto& player = w.connect();
    ASSERT_EQ(w.ask(player, sign_up("dl-a"))["code"], "201");
    ASSERT_EQ(w.ask(player, login("dl-a", "dl-a"))["code"], "200");
    for (int i = 0; i < 31; ++i) {
        w.now += 1;
        w.service().receive(idle.id, protocol::pong_text);  // answers pings, nothing more
        w.service().receive(player.id, protocol::pong_text);
        w.service().tick();
    }
    EXPECT_TRUE(idle.closed);
    ASSERT_FALSE(idle.got.empty());
    EXPECT_EQ(idle.got.back().value("error", ""), "login_timeout");
    EXPECT_FALSE(player.closed);
}

TEST(AbuseTest, PasswordChecksWaitForTheWorkersAndABoundedQueue) {
    server::ServiceOptions o = test_options();
    o.max_pending_hashes = 2;
    Wire w(o, true);
    auto& a = w.connect("192.0.2.1");
    auto& b = w.connect("192.0.2.2");
    auto& c = w.connect("192.0.2.3");
    int ra = w.send(a, sign_up("q-a"));
    int rb = w.send(b, sign_up("q-b"));
    EXPECT_TRUE(a.answer(ra).is_null());  // the hash has not run: no answer yet
    json busy = w.ask(c, sign_up("q-c"));
    EXPECT_EQ(busy["code"], "503");
    EXPECT_EQ(busy["error"], "busy");
    w.run_held_hashes();
    EXPECT_EQ(a.answer(ra)["code"], "201");
    EXPECT_EQ(b.answer(rb)["code"], "201");
    // A login answers when its check has run, and a connection gone meanwhile gets nothing.
    int la = w.send(a, login("q-a", "q-a"));
    auto& gone = w.connect("192.0.2.4");
    w.send(gone, login("q-b", "q-b"));
    w.service().disconnect(gone.id);
    w.run_held_hashes();
    EXPECT_EQ(a.answer(la)["code"], "200");
    EXPECT_TRUE(gone.got.empty());
    EXPECT_TRUE(w.ask(c, sign_up("q-c")).is_null());  // room again: queued, not refused
    w.run_held_hashes();
    EXPECT_EQ(c.count("201"), 1u);
}

TEST(AbuseTest, FailedLoginsBackOffPerAccountAndPerAddress) {
    server::ServiceOptions o = test_options();
    o.login_failures_per_account = 3;
    o.login_failures_per_address = 6;
    Wire w(o);
    auto& setup = w.connect("198.51.100.9");
    for (const char* id : {"bo-a", "bo-b", "bo-c"})
        ASSERT_EQ(w.ask(setup, sign_up(id))["code"], "201");
    auto& attacker = w.connect("203.0.113.5");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(w.ask(attacker, login("bo-a", "guess"))["code"], "401");
    // The account now waits, even for its right password and from another address.
    auto& owner = w.connect("198.51.100.7");
    json held = w.ask(owner, login("bo-a", "bo-a"));
    EXPECT_EQ(held["code"], "429");
    EXPECT_EQ(held["error"], "login_throttled");
    w.now += 1.5;
    EXPECT_EQ(w.ask(owner, login("bo-a", "bo-a"))["code"], "200");
    // The attacker's address runs out across accounts (unknown ones too).
    for (const char* id : {"bo-b", "bo-b", "nobody"})
        EXPECT_EQ(w.ask(attacker, login(id, "guess"))["code"], "401");
    EXPECT_EQ(w.ask(attacker, login("bo-c", "bo-c"))["code"], "429");
    EXPECT_EQ(w.ask(owner, login("bo-c", "bo-c"))["code"], "200");  // others are not held
    // Each further failure doubles the wait.
    w.now += 1.5;
    EXPECT_EQ(w.ask(attacker, login("bo-c", "guess"))["code"], "401");
    w.now += 1.5;
    EXPECT_EQ(w.ask(attacker, login("bo-c", "bo-c"))["code"], "429");
    w.now += 1;
    EXPECT_EQ(w.ask(attacker, login("bo-c", "bo-c"))["code"], "200");
}

/// Two players matched into one started room, each with its in-game connection.
struct Room {
    Wire::Conn* game[2] = {nullptr, nullptr};
    std::vector<std::uint64_t> sessions;  // seat order of the session list
    std::string token;
};

Room start_room(Wire& w, const std::string& prefix) {
    Room room;
    std::string tokens[2];
    Wire::Conn* mains[2];
    for (int k = 0; k < 2; ++k) {
        std::string id = prefix + std::to_string(k);
        mains[k] = &w.connect();
        w.ask(*mains[k], sign_up(id));
        tokens[k] = w.ask(*mains[k], login(id, id))["token"];
        for (json op : {json{{"op", "create_nickname"}, {"nickname", id}},
                        json{{"op", "join_matching"}}, json{{"op", "create_room"}},
                        json{{"op", "request_match"}, {"in_date", "2026-01-01T00:00:07.000Z"}}}) {
            op["token"] = tokens[k];
            w.send(*mains[k], op);
        }
    }
    for (int k = 0; k < 2; ++k) {
        std::string room_token;
        for (const auto& m : mains[k]->got)
            if (m.value("ev", "") == "match_answer" && m.value("code", "") == "200")
                room_token = m["room_token"];
        room.token = room_token;
        room.game[k] = &w.connect();
        w.send(*room.game[k], {{"op", "join_ingame"}, {"token", tokens[k]}});
        w.send(*room.game[k], {{"op", "join_game_room"}, {"room_token", room_token}});
    }
    for (const auto& m : room.game[0]->got)
        if (m.value("ev", "") == "session_list" && m["sessions"].size() == 2) {
            room.sessions.clear();
            for (const auto& s : m["sessions"])
                room.sessions.push_back(s["session"]);
        }
    return room;
}

json report(std::vector<std::uint64_t> winners, std::vector<std::uint64_t> losers) {
    return {{"op", "match_end"}, {"winners", winners}, {"losers", losers}};
}

TEST(AbuseTest, MatchResultIsWhatTheReportsAgreeOn) {
    Wire w;
    Room honest = start_room(w, "hr");
    ASSERT_EQ(honest.sessions.size(), 2u);
    auto [s0, s1] = std::pair{honest.sessions[0], honest.sessions[1]};
    std::uint64_t stranger = start_room(w, "st").sessions.at(0);

    struct Case {
        const char* what;
        json request;
    };
    for (const auto& c :
         {Case{"one session in both lists", report({s0}, {s0})},
          Case{"a seat left out", report({s0}, {})}, Case{"a seat twice", report({s0, s0}, {s1})},
          Case{"another room's session", report({s0, stranger}, {s1})},
          Case{"not a list", json{{"op", "match_end"}, {"winners", s0}}},
          Case{"not session ids",
               json{{"op", "match_end"}, {"winners", {s0}}, {"losers", {"x"}}}}}) {
        json answer = w.ask(*honest.game[0], c.request);
        EXPECT_EQ(answer.value("code", ""), "400") << c.what;
        EXPECT_EQ(answer.value("error", ""), "bad_report") << c.what;
    }
    EXPECT_FALSE(w.service().match_outcome(honest.token).has_value());

    using Status = server::MatchOutcome::Status;
    w.send(*honest.game[0], report({s1}, {s0}));
    json again = w.ask(*honest.game[0], report({s0}, {s1}));  // the reporter changes his mind
    EXPECT_EQ(again["code"], "409");
    EXPECT_EQ(again["error"], "already_reported");
    EXPECT_EQ(w.service().match_outcome(honest.token)->status, Status::Reported);
    w.send(*honest.game[1], report({s1}, {s0}));
    auto agreed = w.service().match_outcome(honest.token);
    ASSERT_TRUE(agreed);
    EXPECT_EQ(agreed->status, Status::Agreed);
    EXPECT_EQ(agreed->winners, std::vector<std::uint64_t>{s1});
    EXPECT_EQ(agreed->losers, std::vector<std::uint64_t>{s0});
    EXPECT_EQ(agreed->reports, 2);

    // The loser of another room names himself the winner: the room is disputed, with no winner.
    Room forged = start_room(w, "fr");
    auto [f0, f1] = std::pair{forged.sessions.at(0), forged.sessions.at(1)};
    w.send(*forged.game[0], report({f0}, {f1}));
    w.send(*forged.game[1], report({f1}, {f0}));
    auto disputed = w.service().match_outcome(forged.token);
    ASSERT_TRUE(disputed);
    EXPECT_EQ(disputed->status, Status::Disputed);
    EXPECT_TRUE(disputed->winners.empty());
    EXPECT_EQ(w.service().match_results(forged.token).size(), 2u);  // both reports are kept
}

TEST(AbuseTest, NicknamesThatLookAlikeOrShowNothingAreRefused) {
    Wire w;
    auto& owner = w.connect();
    w.ask(owner, sign_up("nk-a"));
    std::string owner_token = w.ask(owner, login("nk-a", "nk-a"))["token"];
    for (const char* taken : {"Σοφία", "Иван", "Ëlan", "Bob"})  // the last one stays
        ASSERT_EQ(
            w.ask(owner,
                  {{"op", "update_nickname"}, {"token", owner_token}, {"nickname", taken}})["code"],
            "200")
            << taken;
    auto& other = w.connect();
    w.ask(other, sign_up("nk-b"));
    std::string token = w.ask(other, login("nk-b", "nk-b"))["token"];
    auto nickname = [&](const std::string& name) {
        return w.ask(other, {{"op", "create_nickname"}, {"token", token}, {"nickname", name}});
    };
    struct Case {
        const char* nickname;
        const char* code;
        const char* error;
    };
    for (const auto& c : {
             Case{"bob", "409", "nickname_taken"}, Case{"BOB", "409", "nickname_taken"},
             Case{"Bob\u200B", "400", "nickname_invisible_character"},  // zero-width space
             Case{"\u202EboB", "400", "nickname_invisible_character"},  // right-to-left override
             Case{"B\u00ADob", "400", "nickname_invisible_character"},  // soft hyphen
             Case{"\u3164", "400", "nickname_invisible_character"},     // Hangul filler
             Case{"Bo\uFE0Fb", "400", "nickname_invisible_character"},  // variation selector
             Case{"   ", "400", "nickname_blank"},
             Case{"\u3000\u00A0", "400", "nickname_blank"},  // ideographic and no-break space
         }) {
        json answer = w.ask(other, json::parse(std::string(R"({"op":"create_nickname","token":")") +
                                               token + R"(","nickname":")" + c.nickname + "\"}"));
        EXPECT_EQ(answer.value("code", ""), c.code) << c.nickname;
        EXPECT_EQ(answer.value("error", ""), c.error) << c.nickname;
    }
    // Only the last of the owner's names is taken; names with inner spaces and other scripts
    // stay free, and the owner may change the case of his own.
    EXPECT_EQ(nickname("ΣΟΦΊΑ")["code"], "201");
    EXPECT_EQ(
        w.ask(other, {{"op", "update_nickname"}, {"token", token}, {"nickname", "Bo b"}})["code"],
        "200");
    EXPECT_EQ(
        w.ask(other, {{"op", "update_nickname"}, {"token", token}, {"nickname", "иван"}})["code"],
        "200");
    EXPECT_EQ(
        w.ask(owner,
              {{"op", "update_nickname"}, {"token", owner_token}, {"nickname", "BOB"}})["code"],
        "200");
    EXPECT_EQ(
        w.ask(owner,
              {{"op", "update_nickname"}, {"token", owner_token}, {"nickname", "ИВАН"}})["code"],
        "409");
}

TEST(AbuseTest, NicknamesReadAsOneNameAreOneAccount) {
    Wire w;
    auto& c = w.connect();
    std::string tokens[2];
    for (int k = 0; k < 2; ++k) {
        std::string id = "nr-" + std::to_string(k);
        w.ask(c, sign_up(id));
        tokens[k] = w.ask(c, login(id, id))["token"];
    }
    auto set = [&](int k, const std::string& name) {
        return w.ask(c, {{"op", "update_nickname"}, {"token", tokens[k]}, {"nickname", name}})
            .value("code", "");
    };
    struct Case {
        const char* what;
        std::string first, second;
        bool one_name;
    };
    const Case cases[] = {
        {"composed and decomposed", "Jos\u00E9", "Jose\u0301", true},
        {"title-case and small digraph", "\u01C5emal", "\u01C6EMAL", true},
        {"Kelvin sign and k", "\u212Aim", "kim", true},
        {"Cyrillic look-alike", "Nick", "Ni\u0441k", true},
        {"Greek look-alike capitals", "HOPE", "\u0397\u039FPE", true},
        {"capital I and small l", "NickI", "Nickl", true},
        {"capital I and small i", "NickI", "nicki", true},
        {"full-width letters", "\uFF22\uFF4F\uFF42", "bob", true},
        {"case of Hangul-free Cyrillic", "\u0418\u0432\u0430\u043D", "\u0438\u0432\u0430\u043D",
         true},
        {"an inner space", "Bob", "Bo b", false},
        {"one more letter", "Nick", "Nicky", false},
        {"another word of another script", "\uD55C\uAD6D", "\u65E5\u672C", false},
    };
    for (const auto& k : cases) {
        ASSERT_EQ(set(0, k.first), "200") << k.what;
        EXPECT_EQ(set(1, k.second), k.one_name ? "409" : "200") << k.what;
        // Each moves on to a name of its own, so that the next case starts free.
        ASSERT_EQ(set(0, "free-0"), "200");
        ASSERT_EQ(set(1, "free-1"), "200");
    }
}

TEST(AbuseTest, StoredNicknamesGainTheNewKeyOnOpen) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "old.sqlite";
    {
        // A database whose keys an older folding made: "José" composed and decomposed, and
        // "ǅemal", were three names then.
        server::Store store(file);
        ASSERT_TRUE(store.ok());
        const std::pair<const char*, const char*> names[] = {
            {"old-a", "Jos\u00E9"}, {"old-b", "Jose\u0301"}, {"old-c", "\u01C5emal"}};
        for (auto [id, name] : names) {
            ASSERT_EQ(store.add_account({id, "x", "", "2026-01-01T00:00:00.000Z"}),
                      server::Store::Write::Ok);
            // A key of the old kind: each unlike the others.
            ASSERT_EQ(store.set_nickname(id, name, {id, id}), server::Store::Write::Ok);
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version=0", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    server::Store store(file);
    ASSERT_TRUE(store.ok());
    using server::nickname_keys;
    // The older of the two "José" keeps the key; the other keeps its name, with no key.
    EXPECT_EQ(store.add_account({"new-a", "x", "", "2026-01-01T00:00:00.000Z"}),
              server::Store::Write::Ok);
    EXPECT_EQ(store.set_nickname("new-a", "JOS\u00C9", nickname_keys("JOS\u00C9")),
              server::Store::Write::Conflict);
    EXPECT_EQ(store.set_nickname("new-a", "D\u017DEMAL", nickname_keys("D\u017DEMAL")),
              server::Store::Write::Conflict);
    EXPECT_EQ(store.set_nickname("new-a", "Jose", nickname_keys("Jose")), server::Store::Write::Ok);
    EXPECT_EQ(store.account("old-b")->nickname, "Jose\u0301");
}

TEST(AbuseTest, StrangersCannotLockTheOwnerOutFromAKnownAddress) {
    server::ServiceOptions o = test_options();
    Wire w(o);
    auto& setup = w.connect("198.51.100.9");
    ASSERT_EQ(w.ask(setup, sign_up("lo-a"))["code"], "201");
    auto& owner = w.connect("198.51.100.7");
    ASSERT_EQ(w.ask(owner, login("lo-a", "lo-a"))["code"], "200");
    // Two hundred addresses guess in turn, five times each, between the owner's logins.
    int owner_failed = 0, throttled = 0;
    for (int round = 0; round < 5; ++round)
        for (int k = 0; k < 200; ++k) {
            auto& stranger = w.connect("203.0.113." + std::to_string(k));
            throttled += w.ask(stranger, login("lo-a", "guess"))["code"] == "429";
            if (k % 20 == 0) owner_failed += w.ask(owner, login("lo-a", "lo-a"))["code"] != "200";
            w.now += 0.01;
        }
    EXPECT_EQ(owner_failed, 0);
    // The account's limit across addresses still holds the strangers back, and an owner on an
    // address the account has not logged in from before.
    EXPECT_GT(throttled, 0);
    auto& new_place = w.connect("198.51.100.77");
    EXPECT_EQ(w.ask(new_place, login("lo-a", "lo-a"))["code"], "429");
    // One address's failures hold back only that address with the account.
    auto& typo = w.connect("198.51.100.8");
    ASSERT_EQ(w.ask(typo, sign_up("lo-b"))["code"], "201");
    ASSERT_EQ(w.ask(typo, login("lo-b", "lo-b"))["code"], "200");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w.ask(typo, login("lo-b", "typo"))["code"], "401");
    EXPECT_EQ(w.ask(typo, login("lo-b", "lo-b"))["code"], "429");
    EXPECT_EQ(w.ask(owner, login("lo-b", "lo-b"))["code"], "200");
}

TEST(AbuseTest, UnknownIdIsCheckedAgainstAHashAsARealOneIs) {
    Wire w(test_options(), true);
    auto& c = w.connect();
    ASSERT_EQ(w.ask(c, sign_up("uk-a")), json());  // waits for its hash
    w.run_held_hashes();
    // Both wait for a password check; neither is answered before it has run.
    int unknown = w.send(c, login("uk-nobody", "guess"));
    int known = w.send(c, login("uk-a", "guess"));
    EXPECT_TRUE(c.answer(unknown).is_null());
    EXPECT_TRUE(c.answer(known).is_null());
    EXPECT_EQ(w.held.size(), 2u);
    w.run_held_hashes();
    for (int rid : {unknown, known}) {
        EXPECT_EQ(c.answer(rid).value("code", ""), "401");
        EXPECT_EQ(c.answer(rid).value("error", ""), "wrong_credentials");
    }
}

TEST(AbuseTest, DisplacedMatchingConnectionIsTold) {
    Wire w;
    auto& first = w.connect();
    w.ask(first, sign_up("dm-a"));
    std::string token = w.ask(first, login("dm-a", "dm-a"))["token"];
    w.ask(first, {{"op", "create_nickname"}, {"token", token}, {"nickname", "dmA"}});
    w.send(first, {{"op", "join_matching"}, {"token", token}});
    auto& second = w.connect();
    w.send(second, {{"op", "join_matching"}, {"token", token}});
    auto event = [](const Wire::Conn& c, const char* ev) {
        for (const auto& m : c.got)
            if (m.value("ev", "") == ev) return m;
        return json();
    };
    json told = event(first, "matching_left");
    EXPECT_EQ(told.value("code", ""), "409");
    EXPECT_EQ(told.value("error", ""), "replaced");
    EXPECT_EQ(event(second, "matching_joined").value("code", ""), "200");
    // The account's events go to the new connection alone.
    std::size_t seen = first.got.size();
    w.send(second, {{"op", "create_room"}, {"token", token}});
    EXPECT_EQ(event(second, "room_created").value("code", ""), "200");
    EXPECT_EQ(first.got.size(), seen);
}

}  // namespace
}  // namespace backend_testing
