// Hostile clients against partyd through loopback, where the fault lies in the transport:
// each flood is bounded in count and time, and partyd serves an ordinary client after it.
#include <utility>  // before Boost.Asio: g++ 12 in C++20 mode needs it first

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <map>
#include <thread>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <gtest/gtest.h>

#include "tests/backend/backend_fixture.hpp"
#include "tests/backend/partyd_process.hpp"
#include "tests/support/ws_flood.hpp"

namespace backend_testing {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using nlohmann::json;

/// A blocking WebSocket client that reads only when asked, with a small receive buffer, as a
/// client that stops reading would leave the service.
class BlockingClient {
  public:
    BlockingClient(asio::io_context& io, std::uint16_t port) : ws_(io) {
        auto& socket = beast::get_lowest_layer(ws_).socket();
        socket.open(tcp::v4());
        socket.set_option(asio::socket_base::receive_buffer_size(4096));
        socket.connect({asio::ip::make_address("127.0.0.1"), port});
        ws_.handshake("127.0.0.1", "/");
        ws_.text(true);
    }
    json ask(json request) {
        request["rid"] = ++rid_;
        send(request);
        for (;;) {
            beast::flat_buffer b;
            ws_.read(b);
            std::string frame = beast::buffers_to_string(b.data());
            for (std::size_t start = 0; start < frame.size();) {
                std::size_t end = std::min(frame.find('\n', start), frame.size());
                json m = json::parse(frame.substr(start, end - start), nullptr, false);
                if (m.is_object() && m.value("re", -1) == rid_) return m;
                if (m.is_object() && m.contains("ev")) events.push_back(m);
                start = end + 1;
            }
        }
    }
    json await_event(const std::string& ev, const std::string& code) {
        for (;;) {
            for (const auto& e : events)
                if (e.value("ev", "") == ev && e.value("code", "") == code) return e;
            ask({{"op", "user_info"}, {"token", "-"}});  // reads what has come meanwhile
        }
    }
    void send(const json& request) { ws_.write(asio::buffer(request.dump())); }

    std::vector<json> events;

  private:
    websocket::stream<beast::tcp_stream> ws_;
    int rid_ = 0;
};

/// Polls until the condition holds or the wall-time limit (generous: a loaded machine) passes.
bool wait_until(const std::function<bool()>& done, std::chrono::seconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

/// An ordinary player still gets in: signs up, logs in, names himself.
void ordinary_player_gets_in(PartydBackend& partyd, const std::string& id) {
    Player p(partyd.connector());
    enter(p, id, id);
}

TEST(PartydAbuseTest, ClientThatNeverReadsIsClosedWhenItsQueueIsFull) {
    PartydBackend partyd{R"("max_queued_bytes": 65536, "messages_per_second": 5000,)"
                         R"( "message_burst": 5000)"};
    ASSERT_TRUE(partyd.process().running());
    asio::io_context io;
    const std::string card = "2026-01-01T00:00:07.000Z";
    Player a(partyd.connector());
    enter(a, "nr-a", "nrA");
    request(a, card);
    // The hostile seat plays the whole way into the room, then reads nothing more.
    BlockingClient main(io, partyd.process().port());
    ASSERT_EQ(main.ask({{"op", "sign_up"}, {"id", "nr-b"}, {"password", "nr-b"}})["code"], "201");
    std::string token =
        main.ask({{"op", "login"}, {"id", "nr-b"}, {"password", "nr-b"}}).value("token", "");
    for (json op :
         {json{{"op", "create_nickname"}, {"nickname", "nrB"}}, json{{"op", "join_matching"}},
          json{{"op", "create_room"}}, json{{"op", "request_match"}, {"in_date", card}}}) {
        op["token"] = token;
        main.ask(op);
    }
    json found = main.await_event("match_answer", "200");
    BlockingClient game(io, partyd.process().port());
    ASSERT_EQ(game.ask({{"op", "join_ingame"}, {"token", token}})["code"], "200");
    game.send({{"op", "join_game_room"}, {"room_token", found["room_token"]}});
    join_found_match(a);
    ASSERT_TRUE(poll_until({&a}, [&] { return a.has(EventKind::GameStart); }));

    // Four-kilobyte moves, far more than the hostile seat's buffers and its queue hold.
    const std::string move(3900, 'm');
    auto offline = [&] {
        a->poll();
        return a.has(EventKind::PlayerOffline);
    };
    for (int i = 0; i < 2000 && !offline(); ++i) {
        a->send_relay(move);
        if (i % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(wait_until(offline, std::chrono::seconds(20)));
    EXPECT_EQ(a.last(EventKind::PlayerOffline)->nickname, "nrB");
    EXPECT_EQ(a.last(EventKind::PlayerOffline)->reason, "too_slow");
    // The room goes on for the one who reads, and the service for everyone.
    std::size_t echoes = a.of(EventKind::Relay).size();
    a->send_relay("still:here");
    ASSERT_TRUE(poll_until({&a}, [&] {
        return a.of(EventKind::Relay).size() > echoes &&
               a.last(EventKind::Relay)->bytes_text() == "still:here";
    }));
    ordinary_player_gets_in(partyd, "nr-c");
}

TEST(PartydAbuseTest, LoginFloodBesideARelayingRoom) {
    // Every client here comes from loopback: the per-address back-off is the in-process
    // tests' matter, this one floods accounts.
    PartydBackend partyd{R"("login_failures_per_address": 100000)"};
    ASSERT_TRUE(partyd.process().running());
    Player a(partyd.connector()), b(partyd.connector());
    start_match(a, b, "lf");
    std::vector<std::unique_ptr<RawClient>> flooders;
    for (int k = 0; k < 8; ++k) {
        flooders.push_back(std::make_unique<RawClient>(partyd.connector()->connect_main()));
        std::string id = "lf-v" + std::to_string(k);
        ASSERT_EQ(
            flooders.back()->ask(json{{"op", "sign_up"}, {"id", id}, {"password", id}})["code"],
            "201");
    }
    // Thirty wrong passwords from each of eight connections, while the room relays.
    std::map<std::string, int> answers;
    for (int round = 0; round < 30; ++round) {
        for (int k = 0; k < 8; ++k) {
            std::string id = "lf-v" + std::to_string(k);
            flooders[k]->link->send(
                json{{"op", "login"}, {"id", id}, {"password", "guess"}, {"rid", round}}.dump());
        }
        a->send_relay("move:" + std::to_string(round));
        std::this_thread::sleep_for(std::chrono::milliseconds(35));  // within the rate
    }
    ASSERT_TRUE(poll_until({&a, &b}, [&] { return b.of(EventKind::Relay).size() == 30; }));
    auto relays = b.of(EventKind::Relay);
    for (int round = 0; round < 30; ++round)
        EXPECT_EQ(relays[round].bytes_text(), "move:" + std::to_string(round));
    for (auto& f : flooders) {
        int answered = 0;
        EXPECT_TRUE(wait_until(
            [&] {
                std::vector<std::string> got;
                f->link->receive(got);
                for (auto& t : got) {
                    json m = json::parse(t, nullptr, false);
                    if (!m.is_object() || !m.contains("re")) continue;
                    ++answered;
                    ++answers[m.value("code", "") + " " + m.value("error", "")];
                }
                return answered == 30;
            },
            std::chrono::seconds(20)));
    }
    // Each account fails a few times, then waits: the rest are refused without a hash.
    EXPECT_GT(answers["429 login_throttled"], 0);
    EXPECT_EQ(answers["200 "], 0);
    ordinary_player_gets_in(partyd, "lf-c");
}

/// True once the server has closed the raw connection (rather than keeping it).
bool closed_by_server(int fd) {
    char buf[512];
    ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

TEST(PartydAbuseTest, ConnectionFloodAtTheDescriptorLimit) {
    // Two descriptors a connection: a limit of 64 leaves room for a handful of them.
    PartydBackend partyd{R"("io_threads": 2)", 64};
    ASSERT_TRUE(partyd.process().running());
    std::vector<int> flood;
    for (int i = 0; i < 120; ++i)
        if (int fd = testing_support::ws_raw_connect(partyd.process().port(), "127.0.0.1", 200);
            fd >= 0)
            flood.push_back(fd);
    // At the limit partyd closes what it cannot serve at once, a client from elsewhere too,
    // instead of keeping it waiting unanswered.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    int refused = 0;
    for (int fd : flood)
        refused += closed_by_server(fd);
    EXPECT_GE(refused, 120 - 32);
    int late = testing_support::ws_raw_connect(partyd.process().port(), "127.0.0.2", 200);
    ASSERT_GE(late, 0);
    EXPECT_TRUE(wait_until([&] { return closed_by_server(late); }, std::chrono::seconds(10)));
    ::close(late);
    // And it does so without spinning.
    double before = partyd.process().cpu_seconds();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_LT(partyd.process().cpu_seconds() - before, 1.0);
    for (int fd : flood)
        ::close(fd);
    // Once the flood has gone, partyd accepts again.
    bool served = wait_until(
        [&] {
            RawClient r{partyd.connector()->connect_main()};
            if (!r.link) return false;
            json answer = r.ask(json{{"op", "user_info"}, {"token", "-"}});
            return answer.is_object() && answer.value("code", "") == "401";
        },
        std::chrono::seconds(20));
    EXPECT_TRUE(served);
    ordinary_player_gets_in(partyd, "fd-c");
}

TEST(PartydAbuseTest, FloodsFromStrangersDoNotStallAnotherRoom) {
    PartydBackend partyd;  // the default limits
    ASSERT_TRUE(partyd.process().running());
    Player a(partyd.connector()), b(partyd.connector());
    start_match(a, b, "fl");
    int relays = 0;
    for (auto kind : testing_support::kWsFloods) {
        const std::string burst = testing_support::ws_flood_burst(kind);
        std::atomic<bool> stop{false};
        std::atomic<int> opened{0};
        std::vector<std::thread> flooders;
        for (int k = 0; k < 8; ++k)
            flooders.emplace_back([&] {
                opened += testing_support::ws_flood_until(partyd.process().port(), "127.0.0.2",
                                                          burst, stop);
            });
        // A second and a half of moves beside the flood, 25 a second, each one's own echo
        // timed. Asserted loosely here; bench_relay's flood_beside_relay measures it.
        using Clock = std::chrono::steady_clock;
        auto worst = Clock::duration::zero();
        for (auto end = Clock::now() + std::chrono::milliseconds(1500); Clock::now() < end;) {
            auto sent = Clock::now();
            a->send_relay("fl:" + std::to_string(++relays));
            EXPECT_TRUE(poll_until({&a, &b}, [&] {
                return a.of(EventKind::Relay).size() == static_cast<std::size_t>(relays);
            })) << testing_support::ws_flood_name(kind);
            worst = std::max(worst, Clock::now() - sent);
            std::this_thread::sleep_until(sent + std::chrono::milliseconds(40));
        }
        stop = true;
        for (auto& t : flooders)
            t.join();
        EXPECT_LT(worst, std::chrono::milliseconds(500)) << testing_support::ws_flood_name(kind);
        // The floods of small messages are closed (and come back); the long messages are
        // held to the rate by not being read.
        if (kind != testing_support::WsFlood::Parse4k) {
            EXPECT_GT(opened, 8) << testing_support::ws_flood_name(kind);
        }
    }
    ASSERT_TRUE(poll_until({&a, &b}, [&] {
        return b.of(EventKind::Relay).size() == static_cast<std::size_t>(relays);
    }));
    auto got = b.of(EventKind::Relay);
    for (int k = 0; k < relays; ++k)
        EXPECT_EQ(got[k].bytes_text(), "fl:" + std::to_string(k + 1));
    ordinary_player_gets_in(partyd, "fl-c");
}

TEST(PartydAbuseTest, HeaderOnlyConnectionsCostLittleMemory) {
    // Two thousand connections here, twice as many descriptors in partyd.
    rlimit rl{};
    ::getrlimit(RLIMIT_NOFILE, &rl);
    rl.rlim_cur = rl.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &rl);
    if (rl.rlim_cur < 4400) GTEST_SKIP() << "needs 4,400 open descriptors";
    PartydBackend partyd{R"("max_connections_per_address": 5000, "io_threads": 2)"};
    ASSERT_TRUE(partyd.process().running());
    RawClient owner{partyd.connector()->connect_main()};
    ASSERT_EQ(owner.ask(json{{"op", "sign_up"}, {"id", "hm-a"}, {"password", "hm-a"}})["code"],
              "201");
    std::string token =
        owner.ask(json{{"op", "login"}, {"id", "hm-a"}, {"password", "hm-a"}}).value("token", "");
    const std::string shown = testing_support::ws_client_frame(
        0x1, json{{"op", "user_info"}, {"token", token}, {"rid", 1}}.dump());
    // A header announcing a message of 64 KiB (allowed once logged in), and ten bytes of it.
    const std::string header =
        testing_support::ws_client_frame(0x1, std::string(65535, 'h')).substr(0, 18);
    std::vector<int> fds;
    auto open = [&](int n, bool announce) {
        for (int i = 0; i < n; ++i) {
            int fd = testing_support::ws_raw_connect(partyd.process().port(), "127.0.0.1", 10000);
            ASSERT_GE(fd, 0);
            fds.push_back(fd);
            std::string hello = std::string(testing_support::kWsUpgrade) + shown;
            ASSERT_EQ(::send(fd, hello.data(), hello.size(), MSG_NOSIGNAL),
                      static_cast<ssize_t>(hello.size()));
            std::string got;
            char buf[4096];
            while (got.find("\"re\":1") == std::string::npos) {
                ssize_t k = ::recv(fd, buf, sizeof buf, 0);
                ASSERT_GT(k, 0);
                got.append(buf, static_cast<std::size_t>(k));
            }
            if (announce) ::send(fd, header.data(), header.size(), MSG_NOSIGNAL);
        }
    };
    auto settled = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return partyd.process().resident_bytes();
    };
    std::size_t before = settled();
    open(1000, false);
    std::size_t idle = settled();
    open(1000, true);
    std::size_t announced = settled();
    // What the announcing connections cost beyond what idle ones cost: less than 8 MiB.
    EXPECT_LT(static_cast<double>(announced - idle),
              static_cast<double>(idle - before) + 8.0 * (1 << 20))
        << "before " << before << ", 1000 idle " << idle << ", 1000 more announcing " << announced;
    for (int fd : fds)
        ::close(fd);
    ordinary_player_gets_in(partyd, "hm-c");
}

TEST(PartydAbuseTest, ConnectionLimitsPerAddressAndTheLoginDeadline) {
    PartydBackend partyd{R"("max_connections_per_address": 3, "login_seconds": 1)"};
    ASSERT_TRUE(partyd.process().running());
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 3; ++i) {
        idle.push_back(std::make_unique<RawClient>(partyd.connector()->connect_main()));
        ASSERT_EQ(idle.back()->ask(json{{"op", "user_info"}, {"token", "-"}})["code"], "401");
    }
    RawClient fourth{partyd.connector()->connect_main()};
    EXPECT_TRUE(!fourth.link || fourth.ask(json{{"op", "user_info"}, {"token", "-"}}).is_null());
    // None of the three logs in: each is told and closed after its deadline.
    for (auto& c : idle) {
        EXPECT_TRUE(wait_until(
            [&] {
                std::vector<std::string> got;
                c->link->receive(got);
                for (auto& t : got)
                    c->events.push_back(json::parse(t, nullptr, false));
                return !c->link->open();
            },
            std::chrono::seconds(20)));
        bool told = false;
        for (auto& e : c->events)
            told = told || e.value("error", "") == "login_timeout";
        EXPECT_TRUE(told);
    }
    ordinary_player_gets_in(partyd, "dl-c");
}

}  // namespace
}  // namespace backend_testing
