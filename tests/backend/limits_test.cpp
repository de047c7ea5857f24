// Time limits, storage and configuration of the service, on the in-process transport whose
// clock the test steps.
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/backend/websocket_link.hpp"
#include "server/partyd_config.hpp"
#include "tests/backend/backend_fixture.hpp"
#include "tests/backend/transports.hpp"
#include "tests/support/temp_dir.hpp"

namespace backend_testing {
namespace {

using nlohmann::json;

// GoogleTest builds a new fixture for each test, so every test starts with its own service and
// clock, and time moves only when a test adds to now.
class LimitsTest : public ::testing::Test {
  protected:
    /// Steps the service's clock a second at a time, the listed players polling each second.
    void pass_seconds(int seconds, std::vector<Player*> polling) {
        // Polling between one-second steps lets the listed players respond as time passes. A
        // player left off the list stays connected but silent, which is how a test simulates a
        // hung device.
        for (int i = 0; i < seconds; ++i) {
            backend_.now += 1;
            for (auto* p : polling)
                p->client->poll();
        }
    }
    InProcessBackend backend_;
};

TEST_F(LimitsTest, PlayerWhoStopsAnsweringPingsGoesOffline) {
    Player a(backend_.connector()), b(backend_.connector());
    start_match(a, b, "ping");
    pass_seconds(10, {&a, &b});  // both answer the pings
    EXPECT_FALSE(a.has(EventKind::PlayerOffline));
    // The count starts from b's last poll at second 10. Sixteen silent seconds are enough for the
    // ping limit, while a keeps polling and so receives the notice.
    pass_seconds(16, {&a});  // b's device hangs
    ASSERT_TRUE(a.has(EventKind::PlayerOffline));
    EXPECT_EQ(a.last(EventKind::PlayerOffline)->code, "408");
    EXPECT_EQ(a.last(EventKind::PlayerOffline)->reason, "ping_timeout");
    EXPECT_EQ(a.last(EventKind::PlayerOffline)->nickname, "pingB");
    // This is b's first poll since it went silent, so what happened to its links reaches its event
    // list only now.
    b->poll();
    EXPECT_TRUE(b.has(EventKind::IngameLeft, "503"));  // b learns its links are gone
    EXPECT_FALSE(b->in_game_server());
}

TEST_F(LimitsTest, IdleConnectionIsToldAndClosed) {
    server::ServiceOptions o = test_options();
    o.idle_seconds = 30;
    InProcessBackend backend(o);
    Player a(backend.connector());
    enter(a, "idle-a", "idleA");
    // The loop runs one second past the 30-second limit. Polling each second doesn't count as
    // activity, or the connection would never become idle.
    for (int i = 0; i < 31; ++i) {
        backend.now += 1;
        a->poll();
    }
    // The order matters: the service's own notice comes first, then the client's report that the
    // link has closed.
    auto errors = a.of(EventKind::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].code, "408");
    EXPECT_EQ(errors[0].error, "idle_timeout");
    EXPECT_EQ(errors[1].error, "link_lost");
    EXPECT_FALSE(a->initialised());
    EXPECT_TRUE(a->initialise());  // a new link logs in again
    EXPECT_EQ(a->login("idle-a", "idle-a").code, "200");
}

TEST_F(LimitsTest, MatchNobodyJoinsIsDissolved) {
    Player a(backend_.connector()), b(backend_.connector());
    enter(a, "stale-a", "staleA");
    enter(b, "stale-b", "staleB");
    request(a, "2026-01-01T00:00:04.000Z");
    request(b, "2026-01-01T00:00:04.000Z");
    join_found_match(a);  // b never comes
    EXPECT_EQ(backend_.service().game_room_count(), 1u);
    // Both players keep polling, so neither falls to the ping timeout and the reason checked below
    // can only come from the join limit.
    pass_seconds(61, {&a, &b});
    EXPECT_EQ(backend_.service().game_room_count(), 0u);
    ASSERT_TRUE(a.has(EventKind::PlayerOffline, "408"));
    EXPECT_EQ(a.last(EventKind::PlayerOffline)->reason, "never_joined");
    EXPECT_FALSE(a.has(EventKind::GameStart));
}

TEST_F(LimitsTest, RateLimitRefillsWithTime) {
    // A raw link shows every answer frame, so the replies can be counted by code.
    RawClient r(backend_.connector()->connect_main());
    // The clock stands still during a flood, so the whole batch counts against one instant. The
    // token belongs to no session, so a message that passes the limiter is answered 401 and one
    // that is refused 429.
    auto flood = [&](int messages) {
        for (int i = 0; i < messages; ++i)
            r.link->send(json{{"op", "user_info"}, {"token", "x"}}.dump());
        std::vector<std::string> got;
        r.link->receive(got);
        std::map<std::string, int> codes;
        for (auto& t : got)
            ++codes[json::parse(t).value("code", "")];
        return codes;
    };
    // A burst of 60 passes; the rest of the run gets one refusal.
    EXPECT_EQ(flood(80), (std::map<std::string, int>{{"401", 60}, {"429", 1}}));
    backend_.now += 1;  // 30 more a second
    // The first flood used up the allowance, so one second gives back exactly 30: the 31st message
    // is refused again.
    EXPECT_EQ(flood(31), (std::map<std::string, int>{{"401", 30}, {"429", 1}}));
}

TEST(StorageTest, AccountsSurviveARestartAndKeepOnlyHashes) {
    testing_support::TempDir dir;
    server::ServiceOptions o = test_options();
    o.database = dir.path() / "backend.sqlite";
    const std::string password = "s3cret-Pass";
    {
        // The inner scope destroys the first backend before the second opens the same database
        // file, which makes this a restart.
        InProcessBackend first(o);
        Player a(first.connector());
        ASSERT_EQ(a->sign_up("keep-a", password).code, "201");
        ASSERT_EQ(a->login("keep-a", password).code, "200");
        ASSERT_EQ(a->create_nickname("keepA").code, "201");
    }
    InProcessBackend second(o);
    Player a(second.connector());
    EXPECT_EQ(a->login("keep-a", "keep-a").code, "401");
    ASSERT_EQ(a->login("keep-a", password).code, "200");
    EXPECT_EQ(a->user_info().data["row"]["nickname"], "keepA");
    server::Store store(o.database);
    auto account = store.account("keep-a");
    ASSERT_TRUE(account);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(account->password_hash.rfind("$argon2id$", 0), 0u);
    // Only the owner may read the database and its folder.
    for (const auto& p : {o.database, dir.path()}) {
        struct stat st {};
        ASSERT_EQ(::stat(p.c_str(), &st), 0);
        // The mask 077 keeps the group and other bits: mode 0600 gives 0, while 0640 would give
        // 040 and fail.
        EXPECT_EQ(st.st_mode & 077, 0u) << p;
    }
    // The password itself is in none of the database's files.
    for (auto& f : std::filesystem::directory_iterator(dir.path())) {
        // The second backend still has the database open, so any side files SQLite keeps next to
        // it are searched too.
        std::ifstream in(f.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        EXPECT_EQ(s.str().find(password), std::string::npos) << f.path();
    }
}

TEST(PartydConfigTest, CommandLineAndFile) {
    testing_support::TempDir dir;
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the parser reads it.
    std::ofstream(dir.path() / "cards.json")
        << R"({"cards":[{"title":"9-2","match_type":"random","match_mode":"OneOnOne",)"
        << R"("in_date":"c1","head_count":2}]})";
    // The cards path is relative and the test never changes its working directory, so it must be
    // resolved against the configuration file's folder.
    std::ofstream(dir.path() / "p.json")
        << R"({"port": 9000, "cards": "cards.json", "idle_seconds": 5})";
    std::string cfg = (dir.path() / "p.json").string();
    const char* argv[] = {"partyd", "--config", cfg.c_str(), "--port", "0"};
    server::PartydConfig config;
    std::string error;
    ASSERT_TRUE(server::parse_partyd_command_line(5, argv, config, error)) << error;
    EXPECT_EQ(config.port, 0);  // the command line wins over the file
    // Neither the file nor the command line sets an address, so this is the default.
    EXPECT_EQ(config.address, "127.0.0.1");
    EXPECT_EQ(config.service.idle_seconds, 5);
    ASSERT_EQ(config.service.cards.size(), 1u);
    EXPECT_EQ(config.service.cards[0].title, "9-2");

    struct Case {
        const char* text;
        const char* error_part;
    };
    for (auto c :
         {Case{R"({"prot": 1})", "unknown setting"}, Case{R"({"port": "x"})", "wrong type"},
          Case{"[1]", "not a JSON object"}, Case{R"({"cards": "missing.json"})", "cannot read"}}) {
        server::PartydConfig cc;
        std::string e;
        EXPECT_FALSE(server::apply_partyd_config(c.text, dir.path(), cc, e)) << c.text;
        EXPECT_NE(e.find(c.error_part), std::string::npos) << e;
    }
    std::string cards_error;
    // The other fields have the same form as in the accepted card above, so the error must name
    // match_mode.
    EXPECT_FALSE(server::parse_cards(
        R"({"cards":[{"title":"x","match_type":"random","match_mode":"Solo","in_date":"a","head_count":2}]})",
        cards_error));
    EXPECT_NE(cards_error.find("match_mode"), std::string::npos);
    // A port has 16 bits, so 65535 is the highest valid value.
    const char* bad_port[] = {"partyd", "--port", "70000"};
    EXPECT_FALSE(server::parse_partyd_command_line(3, bad_port, config, error));
}

}  // namespace
}  // namespace backend_testing

namespace backend_testing {
namespace {

TEST(WebSocketClientTest, UnreachableServiceFailsWithoutHanging) {
    // Port 1 on loopback: nothing listens there, the connection is refused at once.
    BackendClient client(std::make_shared<backend::WebSocketConnector>("127.0.0.1", 1),
                         BackendClient::Options{std::chrono::milliseconds(3000)});
    client.initialise();
    auto started = std::chrono::steady_clock::now();
    auto r = client.login("x", "x");
    EXPECT_EQ(r.code, "503");
    // The bound is below the 3000 ms given in the options, so passing shows that the refused
    // connection ended the call, not that timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_EQ(client.join_matching().code, "401");  // never logged in
    client.poll();
    EXPECT_FALSE(client.initialised());
}

}  // namespace
}  // namespace backend_testing
