// Relay throughput and round-trip time through partyd on loopback, with the same messages
// relayed through a Redis server's publish and subscribe as the reference. Rooms of two
// clients; every message goes to both members, its sender included, as the game relay does.
// Both servers' clients speak their wire by hand on bare sockets once set up, so that the
// client threads cost each side alike; the servers' own CPU time per relay is reported too.
// Run: bench_relay (partyd from the build; redis-server from PATH, skipped when missing:
// apt-get install redis-server).
#include <utility>  // before Boost.Asio: g++ 12 in C++20 mode needs it first

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstdint>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "tests/support/child_process.hpp"
#include "tests/support/ws_flood.hpp"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kPayloadBytes = 64;  // about a board game's move message

using Child = testing_support::ChildProcess;

/// A free loopback port, for servers that cannot be told to choose one.
std::uint16_t free_port(asio::io_context& io) {
    tcp::acceptor a(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    return a.local_endpoint().port();
}

/// One benchmark client: sends relay payloads, counts its own echoes and their round trips.
class Client {
  public:
    virtual ~Client() = default;
    /// Starts reading; messages after this are counted.
    virtual void start() = 0;
    virtual void send_payload(const std::string& payload) = 0;

    int id = 0;
    int budget = 0;       // messages still to send this round
    int outstanding = 0;  // sent, own echo not yet back
    int window = 1;
    std::deque<Clock::time_point> sent_at;
    std::vector<double>* rtts = nullptr;
    std::function<void()> done;  // called once the round's budget has all come back

    void send_next() {
        while (budget > 0 && outstanding < window) {
            --budget;
            ++outstanding;
            sent_at.push_back(Clock::now());
            std::string p = "c" + std::to_string(id) + ":";
            p.resize(kPayloadBytes, 'x');
            send_payload(p);
        }
    }
    /// A relayed payload arrived; the client's own come back in the order it sent them.
    void on_payload(std::string_view payload) {
        std::string mine = "c" + std::to_string(id) + ":";
        if (payload.substr(0, mine.size()) != mine || sent_at.empty()) return;
        rtts->push_back(
            std::chrono::duration<double, std::micro>(Clock::now() - sent_at.front()).count());
        sent_at.pop_front();
        --outstanding;
        send_next();
        if (budget == 0 && outstanding == 0 && done) done();
    }
};

/// A partyd client already seated in a started game room. Like the Redis client it speaks
/// the wire itself on a bare socket (masked frames out, frames taken apart by hand on the way
/// in), so that neither side pays for a client library the other does without.
class PartydClient : public Client {
  public:
    explicit PartydClient(tcp::socket socket) : socket_(std::move(socket)) {}
    void start() override { read(); }
    void send_payload(const std::string& p) override {
        // Written by hand, as the Redis client writes its command (the payload needs no escape).
        write(R"({"op":"relay","text":")" + p + "\"}");
    }

  private:
    void read() {
        socket_.async_read_some(asio::buffer(chunk_), [this](beast::error_code ec, std::size_t n) {
            if (ec) return;
            inbox_.append(chunk_.data(), n);
            take_frames();
            read();
        });
    }
    /// Takes the complete frames off the front of the inbox; the service packs a burst into
    /// one frame, one message a line.
    void take_frames() {
        std::size_t at = 0;
        for (;;) {
            if (inbox_.size() - at < 2) break;
            auto byte = [&](std::size_t k) { return static_cast<unsigned char>(inbox_[at + k]); };
            std::size_t length = byte(1) & 0x7F, header = 2;
            if (length == 126) {
                if (inbox_.size() - at < 4) break;
                length = (byte(2) << 8) | byte(3);
                header = 4;
            } else if (length == 127) {
                if (inbox_.size() - at < 10) break;
                length = 0;
                for (int k = 2; k < 10; ++k)
                    length = (length << 8) | byte(k);
                header = 10;
            }
            if (inbox_.size() - at < header + length) break;
            if ((byte(0) & 0x0F) == 0x1)
                take_lines(std::string_view(inbox_).substr(at + header, length));
            at += header + length;
        }
        inbox_.erase(0, at);
    }
    void take_lines(std::string_view frame) {
        for (std::size_t start = 0; start < frame.size();) {
            std::size_t end = std::min(frame.find('\n', start), frame.size());
            std::string_view text = frame.substr(start, end - start);
            if (text == R"({"ev":"ping"})") {
                write(R"({"op":"pong"})");
            } else if (auto at = text.find(R"("text":")"); at != std::string_view::npos) {
                on_payload(text.substr(at + 8, kPayloadBytes));
            }
            start = end + 1;
        }
    }
    /// A masked text frame, as a client must send it (short texts only: every one here is).
    void write(const std::string& text) {
        std::string frame = {'\x81', static_cast<char>(0x80 | text.size())};
        const char mask[4] = {0x1B, 0x2C, 0x3D, 0x4E};
        frame.append(mask, 4);
        for (std::size_t i = 0; i < text.size(); ++i)
            frame += static_cast<char>(text[i] ^ mask[i & 3]);
        queue_.push_back(std::move(frame));
        if (queue_.size() == 1) write_front();
    }
    void write_front() {
        asio::async_write(socket_, asio::buffer(queue_.front()),
                          [this](beast::error_code ec, std::size_t) {
                              if (ec) return;
                              queue_.pop_front();
                              if (!queue_.empty()) write_front();
                          });
    }
    tcp::socket socket_;
    std::array<char, 16384> chunk_{};
    std::string inbox_;
    std::deque<std::string> queue_;
};

/// A Redis client: a subscriber on the room's channel and a publisher.
class RedisClient : public Client {
  public:
    RedisClient(tcp::socket sub, tcp::socket pub, std::string channel)
        : sub_(std::move(sub)), pub_(std::move(pub)), channel_(std::move(channel)) {}
    void start() override {
        read_sub();
        read_pub();
    }
    void send_payload(const std::string& p) override {
        std::string cmd = "*3\r\n$7\r\nPUBLISH\r\n$" + std::to_string(channel_.size()) + "\r\n" +
                          channel_ + "\r\n$" + std::to_string(p.size()) + "\r\n" + p + "\r\n";
        queue_.push_back(std::move(cmd));
        if (queue_.size() == 1) write_front();
    }

  private:
    void read_sub() {
        sub_.async_read_some(asio::buffer(chunk_), [this](beast::error_code ec, std::size_t n) {
            if (ec) return;
            inbox_.append(chunk_.data(), n);
            parse_messages();
            read_sub();
        });
    }
    /// Takes the complete pushes "*3 message channel payload" off the front of the inbox.
    void parse_messages() {
        for (;;) {
            // The payload is the last bulk string of a push; its header names its length.
            std::size_t header = inbox_.find("\r\n$" + std::to_string(kPayloadBytes) + "\r\n");
            if (header == std::string::npos) return;
            std::size_t start = header + 3 + std::to_string(kPayloadBytes).size() + 2;
            if (inbox_.size() < start + kPayloadBytes + 2) return;
            on_payload(std::string_view(inbox_).substr(start, kPayloadBytes));
            inbox_.erase(0, start + kPayloadBytes + 2);
        }
    }
    void read_pub() {  // PUBLISH answers with the receiver count; nothing to keep
        pub_.async_read_some(asio::buffer(discard_), [this](beast::error_code ec, std::size_t) {
            if (!ec) read_pub();
        });
    }
    void write_front() {
        asio::async_write(pub_, asio::buffer(queue_.front()),
                          [this](beast::error_code ec, std::size_t) {
                              if (ec) return;
                              queue_.pop_front();
                              if (!queue_.empty()) write_front();
                          });
    }
    tcp::socket sub_, pub_;
    std::string channel_;
    std::array<char, 16384> chunk_{};
    std::array<char, 4096> discard_{};
    std::string inbox_;
    std::deque<std::string> queue_;
};

/// A set-up connection: blocking calls, keeping the events that came before an answer.
struct SetupLink {
    explicit SetupLink(websocket::stream<beast::tcp_stream> s) : ws(std::move(s)) {}
    websocket::stream<beast::tcp_stream> ws;
    std::vector<json> events;
    int rid = 0;

    std::deque<json> lines;  // messages of a frame not yet taken

    json next() {
        while (lines.empty()) {
            beast::flat_buffer b;
            ws.read(b);
            std::string frame = beast::buffers_to_string(b.data());
            for (std::size_t start = 0; start < frame.size();) {
                std::size_t end = std::min(frame.find('\n', start), frame.size());
                lines.push_back(json::parse(frame.substr(start, end - start), nullptr, false));
                start = end + 1;
            }
        }
        json m = std::move(lines.front());
        lines.pop_front();
        return m;
    }
    json ask(json request) {
        request["rid"] = ++rid;
        ws.write(asio::buffer(request.dump()));
        for (;;) {
            json m = next();
            if (m.is_object() && m.value("re", -1) == rid) return m;
            events.push_back(std::move(m));
        }
    }
    json await_event(const char* ev, const char* code) {
        auto is = [&](const json& m) {
            return m.is_object() && m.value("ev", "") == ev && m.value("code", "") == code;
        };
        for (auto& e : events)
            if (is(e)) return e;
        for (;;)
            if (json m = next(); is(m)) return m;
    }
};

/// A WebSocket to partyd on loopback, from the given loopback source address (partyd limits
/// its password checks per address; the login benchmark stands for many players).
websocket::stream<beast::tcp_stream> open_ws(asio::io_context& io, std::uint16_t port,
                                             const char* from = nullptr) {
    websocket::stream<beast::tcp_stream> ws(io);
    auto& socket = beast::get_lowest_layer(ws).socket();
    socket.open(tcp::v4());
    if (from) socket.bind(tcp::endpoint(asio::ip::make_address(from), 0));
    socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    beast::get_lowest_layer(ws).socket().set_option(tcp::no_delay(true));
    ws.handshake("127.0.0.1", "/");
    ws.text(true);
    return ws;
}

/// The clients of one room size on one server, built once and reused by its benchmarks.
struct World {
    std::vector<std::unique_ptr<Client>> clients;
};

World partyd_world(asio::io_context& io, std::uint16_t port, int rooms, int& serial) {
    World w;
    const std::string card = "2026-01-01T00:00:07.000Z";
    for (int r = 0; r < rooms; ++r) {
        std::vector<SetupLink> mains;
        std::vector<std::string> tokens;
        for (int k = 0; k < 2; ++k) {
            SetupLink m{open_ws(io, port)};
            std::string id = "bench" + std::to_string(++serial);
            m.ask({{"op", "sign_up"}, {"id", id}, {"password", id}});
            std::string token = m.ask({{"op", "login"}, {"id", id}, {"password", id}})["token"];
            m.ask({{"op", "create_nickname"},
                   {"token", token},
                   {"nickname", "b" + std::to_string(serial)}});
            m.ask({{"op", "join_matching"}, {"token", token}});
            m.ask({{"op", "create_room"}, {"token", token}});
            m.ask({{"op", "request_match"}, {"token", token}, {"in_date", card}});
            mains.push_back(std::move(m));
            tokens.push_back(token);
        }
        std::vector<SetupLink> games;
        for (int k = 0; k < 2; ++k) {
            json found = mains[k].await_event("match_answer", "200");
            SetupLink g{open_ws(io, found["port"])};
            g.ask({{"op", "join_ingame"}, {"token", tokens[k]}});
            g.ask({{"op", "join_game_room"}, {"room_token", found["room_token"]}});
            games.push_back(std::move(g));
        }
        // The second join started the game before its answer came back. One more answer
        // reads everything sent before it, so that the bare socket starts at a frame's edge.
        for (auto& g : games) {
            g.ask({{"op", "user_info"}, {"token", "-"}});
            w.clients.push_back(
                std::make_unique<PartydClient>(beast::get_lowest_layer(g.ws).release_socket()));
        }
        for (auto& m : mains)
            m.ws.close(websocket::close_code::normal);
    }
    return w;
}

void redis_command(tcp::socket& s, const std::string& cmd, std::string_view reply_end) {
    asio::write(s, asio::buffer(cmd));
    std::string got;
    while (got.find(reply_end) == std::string::npos) {
        char buf[512];
        std::size_t n = s.read_some(asio::buffer(buf));
        got.append(buf, n);
    }
}

World redis_world(asio::io_context& io, std::uint16_t port, int rooms, int& serial) {
    World w;
    tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), port);
    for (int r = 0; r < rooms; ++r) {
        std::string channel = "room" + std::to_string(++serial);
        for (int k = 0; k < 2; ++k) {
            tcp::socket sub(io), pub(io);
            sub.connect(ep);
            pub.connect(ep);
            sub.set_option(tcp::no_delay(true));
            pub.set_option(tcp::no_delay(true));
            redis_command(sub,
                          "*2\r\n$9\r\nSUBSCRIBE\r\n$" + std::to_string(channel.size()) + "\r\n" +
                              channel + "\r\n",
                          ":1\r\n");
            w.clients.push_back(
                std::make_unique<RedisClient>(std::move(sub), std::move(pub), channel));
        }
    }
    return w;
}

/// Runs one round: every client sends its share with up to `window` messages of its own in
/// flight, and at most `active_limit` clients sending at once (all of them for throughput; a
/// few for round trips, so that the one client thread does not queue the answers it measures).
void run_round(asio::io_context& io, World& w, int messages, int window, std::size_t active_limit,
               std::vector<double>& rtts) {
    const std::size_t n = w.clients.size();
    int each = std::max(1, messages / static_cast<int>(n));
    std::size_t next = 0, finished = 0, active = 0;
    std::function<void()> launch = [&] {
        while (active < active_limit && next < n) {
            ++active;
            w.clients[next++]->send_next();
        }
    };
    for (auto& c : w.clients) {
        c->budget = each;
        c->window = window;
        c->rtts = &rtts;
        c->done = [&] {
            ++finished;
            --active;
            launch();
        };
    }
    launch();
    auto deadline = Clock::now() + std::chrono::seconds(60);
    while (finished < n && Clock::now() < deadline)
        io.run_one_for(std::chrono::milliseconds(100));
    for (auto& c : w.clients)
        c->done = nullptr;
}

/// partyd's I/O threads for the run: PARTYD_IO_THREADS, or its own default.
int io_threads() {
    const char* v = std::getenv("PARTYD_IO_THREADS");
    return v ? std::atoi(v) : 0;
}

/// Client threads of the benchmark (PARTYD_BENCH_CLIENTS, 4 by default), each with its share
/// of the rooms, so that one client thread does not limit both servers alike.
int client_threads() {
    const char* v = std::getenv("PARTYD_BENCH_CLIENTS");
    return v ? std::max(1, std::atoi(v)) : 4;
}

/// The servers and the worlds built on them.
class Bench {
  public:
    explicit Bench(const std::string& partyd_path) {
        dir_ =
            std::filesystem::temp_directory_path() / ("bench-relay-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "partyd.json")
            << R"({"password_ops": 1, "password_mem_kib": 8, "messages_per_second": 1e9,)"
            << R"( "message_burst": 1e9, "room_join_seconds": 600, "max_connections": 100000,)"
            << R"( "max_connections_per_address": 100000, "ping_interval_seconds": 600,)"
            << R"( "ping_timeout_seconds": 1200, "io_threads": )" << io_threads() << "}";
        partyd_.emplace(
            std::vector<std::string>{partyd_path, "--config", (dir_ / "partyd.json").string(),
                                     "--data-dir", dir_.string(), "--port", "0"},
            true);
        std::string line = partyd_->first_line();
        if (auto colon = line.rfind(':');
            colon != std::string::npos && line.find("listening") != std::string::npos)
            partyd_port_ = static_cast<std::uint16_t>(std::stoi(line.substr(colon + 1)));
        redis_port_ = free_port(io_);
        redis_.emplace(
            std::vector<std::string>{"redis-server", "--port", std::to_string(redis_port_),
                                     "--save", "", "--appendonly", "no", "--bind", "127.0.0.1",
                                     "--maxclients", "10000"},
            false);
        for (int i = 0; i < 100 && !redis_up(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ~Bench() {
        lanes_.clear();
        partyd_.reset();
        redis_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    bool partyd_up() const { return partyd_port_ != 0; }
    bool redis_up() {
        beast::error_code ec;
        tcp::socket s(io_);
        s.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), redis_port_), ec);
        return !ec;
    }

    /// Runs the benchmark on the world of the server and room count, building it when needed.
    void run(benchmark::State& state, bool redis, int window, std::size_t active_limit) {
        const int rooms = static_cast<int>(state.range(0));
        if (redis ? !redis_up() : !partyd_up()) {
            state.SkipWithError(redis ? "redis-server is not available" : "partyd did not start");
            return;
        }
        auto& lanes = world(redis, rooms);
        const int messages = window == 1 ? std::max(4000, 4 * rooms) : 20000;
        std::vector<double> rtts;
        Child& server = redis ? *redis_ : *partyd_;
        double cpu_before = server.cpu_seconds();
        for (auto _ : state) {
            // Every client thread runs its share of the rooms at once.
            std::vector<std::vector<double>> lane_rtts(lanes.size());
            std::vector<std::thread> threads;
            std::size_t clients = 0;
            for (auto& lane : lanes)
                clients += lane->world.clients.size();
            for (std::size_t k = 0; k < lanes.size(); ++k) {
                World& w = lanes[k]->world;
                if (w.clients.empty()) continue;
                int share = static_cast<int>(messages * w.clients.size() / clients);
                std::size_t active = std::max<std::size_t>(
                    1, active_limit == SIZE_MAX ? SIZE_MAX : active_limit / lanes.size());
                threads.emplace_back([&, k, share, active] {
                    run_round(lanes[k]->io, lanes[k]->world, share, window, active, lane_rtts[k]);
                });
            }
            for (auto& t : threads)
                t.join();
            for (auto& r : lane_rtts)
                rtts.insert(rtts.end(), r.begin(), r.end());
        }
        double server_cpu = server.cpu_seconds() - cpu_before;
        std::sort(rtts.begin(), rtts.end());
        auto pct = [&](double p) {
            return rtts.empty() ? 0 : rtts[static_cast<std::size_t>(p * (rtts.size() - 1))];
        };
        state.SetItemsProcessed(static_cast<std::int64_t>(rtts.size()));
        state.counters["relays_per_s"] =
            benchmark::Counter(static_cast<double>(rtts.size()), benchmark::Counter::kIsRate);
        state.counters["rtt_p50_us"] = pct(0.5);
        state.counters["rtt_p99_us"] = pct(0.99);
        // The client threads may be the bottleneck of these runs; the server's own CPU time per
        // relay says how far the server itself would go.
        state.counters["server_cpu_us_per_relay"] =
            rtts.empty() ? 0 : server_cpu * 1e6 / static_cast<double>(rtts.size());
    }

  private:
    /// One client thread's connections and their io_context.
    struct Lane {
        asio::io_context io;
        World world;
    };

    std::vector<std::unique_ptr<Lane>>& world(bool redis, int rooms) {
        if (world_redis_ != redis || world_rooms_ != rooms) {
            lanes_.clear();
            int id = 0;
            for (int k = 0; k < client_threads(); ++k) {
                auto lane = std::make_unique<Lane>();
                int share = rooms / client_threads() + (k < rooms % client_threads() ? 1 : 0);
                lane->world = redis ? redis_world(lane->io, redis_port_, share, serial_)
                                    : partyd_world(lane->io, partyd_port_, share, serial_);
                for (auto& c : lane->world.clients) {
                    c->id = ++id;
                    c->start();
                }
                lanes_.push_back(std::move(lane));
            }
            world_redis_ = redis;
            world_rooms_ = rooms;
        }
        return lanes_;
    }

    asio::io_context io_;
    std::filesystem::path dir_;
    std::optional<Child> partyd_, redis_;
    std::uint16_t partyd_port_ = 0, redis_port_ = 0;
    std::vector<std::unique_ptr<Lane>> lanes_;
    bool world_redis_ = false;
    int world_rooms_ = 0;
    int serial_ = 0;
};

}  // namespace

/// partyd on a data folder of its own with the given settings, and one room of two players
/// relaying on it; ended when this goes.
struct PartydWithRoom {
    PartydWithRoom(const std::string& partyd_path, const std::string& name,
                   const std::string& config, Child::Errors errors)
        : dir(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "partyd.json") << config;
        partyd.emplace(
            std::vector<std::string>{partyd_path, "--config", (dir / "partyd.json").string(),
                                     "--data-dir", dir.string(), "--port", "0"},
            true, errors);
        std::string line = partyd->first_line();
        auto colon = line.rfind(':');
        if (colon == std::string::npos || line.find("listening") == std::string::npos) return;
        port = static_cast<std::uint16_t>(std::stoi(line.substr(colon + 1)));
        int serial = 0;
        room = partyd_world(io, port, 1, serial);
        int id = 0;
        for (auto& c : room.clients) {
            c->id = ++id;
            c->start();
        }
    }
    ~PartydWithRoom() {
        room.clients.clear();
        partyd.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    std::optional<Child> partyd;
    std::uint16_t port = 0;
    asio::io_context io;
    World room;
};

/// Logins at partyd's default password cost from many players at once, beside one room that
/// relays: logins per second through the hashing pool, and the room's round trips before and
/// while the logins run.
void login_beside_relay(benchmark::State& state, const std::string& partyd_path) {
    const int players = static_cast<int>(state.range(0));
    PartydWithRoom p(partyd_path, "bench-login",
                     R"({"messages_per_second": 1e9, "message_burst": 1e9, "room_join_seconds": )"
                     R"(600, "ping_interval_seconds": 600, "ping_timeout_seconds": 1200})",
                     Child::Errors::Shown);
    if (!p.port) {
        state.SkipWithError("partyd did not start");
        return;
    }
    auto& io = p.io;
    auto& room = p.room;
    auto port = p.port;
    // The players' accounts, each player on a loopback address of its own.
    std::vector<std::string> sources;
    std::vector<std::unique_ptr<SetupLink>> links;
    for (int k = 0; k < players; ++k) {
        sources.push_back("127.0.1." + std::to_string(1 + k));
        links.push_back(std::make_unique<SetupLink>(open_ws(io, port, sources.back().c_str())));
        std::string name = "login" + std::to_string(k);
        links.back()->ask({{"op", "sign_up"}, {"id", name}, {"password", name}});
    }
    std::vector<double> quiet, busy;
    for (auto _ : state) {
        run_round(io, room, 2000, 1, 1, quiet);
        std::atomic<bool> stop{false};
        std::atomic<int> logins{0}, refused{0};
        std::vector<std::thread> threads;
        auto started = Clock::now();
        for (int k = 0; k < players; ++k)
            threads.emplace_back([&, k] {
                std::string name = "login" + std::to_string(k);
                while (!stop)
                    if (links[k]
                            ->ask({{"op", "login"}, {"id", name}, {"password", name}})
                            .value("code", "") == "200")
                        ++logins;
            });
        run_round(io, room, 20000, 1, 1, busy);
        stop = true;
        for (auto& t : threads)
            t.join();
        double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        state.counters["logins_per_s"] = logins / seconds;
        state.counters["refused_per_s"] = refused / seconds;
    }
    auto p99 = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[static_cast<std::size_t>(0.99 * (v.size() - 1))];
    };
    state.counters["relay_rtt_p99_us_quiet"] = p99(quiet);
    state.counters["relay_rtt_p99_us_logins"] = p99(busy);
    links.clear();
}

/// Round trips of one room's relays, each client sending one move every `interval` (within
/// the service's default rate) with one in flight, for `length`.
void paced_relays(asio::io_context& io, World& w, Clock::duration length, Clock::duration interval,
                  std::vector<double>& rtts) {
    for (auto& c : w.clients) {
        c->rtts = &rtts;
        c->window = 1;
        c->done = nullptr;
    }
    auto end = Clock::now() + length;
    auto next = Clock::now();
    while (Clock::now() < end) {
        if (Clock::now() >= next) {
            for (auto& c : w.clients)
                if (c->outstanding == 0) {
                    c->budget = 1;
                    c->send_next();
                }
            next += interval;
        }
        io.run_one_until(std::min(next, end));
    }
    // The last echoes; one missing after this counts as the length of the whole run.
    auto drain = Clock::now() + std::chrono::seconds(1);
    for (auto& c : w.clients)
        while (c->outstanding > 0 && Clock::now() < drain)
            io.run_one_until(drain);
    for (auto& c : w.clients)
        for (int k = 0; k < c->outstanding; ++k)
            rtts.push_back(std::chrono::duration<double, std::micro>(length).count());
}

/// Eight connections from one address flood partyd, not logged in, each kind for 5 s, while
/// a room of two players relays beside them at partyd's default limits: the room's round
/// trips before and during the flood, and partyd's CPU during it.
void flood_beside_relay(benchmark::State& state, const std::string& partyd_path) {
    const auto kind = static_cast<testing_support::WsFlood>(state.range(0));
    PartydWithRoom p(partyd_path, "bench-flood",
                     R"({"password_ops": 1, "password_mem_kib": 8, "room_join_seconds": 600,)"
                     R"( "ping_interval_seconds": 600, "ping_timeout_seconds": 1200, )"
                     R"("io_threads": )" +
                         std::to_string(io_threads()) + "}",
                     Child::Errors::Discarded);
    if (!p.port) {
        state.SkipWithError("partyd did not start");
        return;
    }
    auto& io = p.io;
    auto& room = p.room;
    auto port = p.port;
    Child& partyd = *p.partyd;
    const auto interval = std::chrono::milliseconds(40);  // 25 moves a second a player
    const std::string burst = testing_support::ws_flood_burst(kind);
    std::vector<double> quiet, busy;
    double cpu_share = 0;
    int connections = 0;
    for (auto _ : state) {
        paced_relays(io, room, std::chrono::seconds(2), interval, quiet);
        std::atomic<bool> stop{false};
        std::atomic<int> opened{0};
        std::vector<std::thread> flooders;
        double cpu_before = partyd.cpu_seconds();
        auto started = Clock::now();
        for (int k = 0; k < 8; ++k)
            flooders.emplace_back(
                [&] { opened += testing_support::ws_flood_until(port, "127.0.0.2", burst, stop); });
        paced_relays(io, room, std::chrono::seconds(5), interval, busy);
        double cpu = partyd.cpu_seconds() - cpu_before;
        double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        stop = true;
        for (auto& t : flooders)
            t.join();
        cpu_share = cpu / seconds;
        connections = opened;
    }
    auto percentile = [](std::vector<double>& v, double p) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[static_cast<std::size_t>(p * (v.size() - 1))];
    };
    state.SetLabel(testing_support::ws_flood_name(kind));
    state.counters["quiet_p99_us"] = percentile(quiet, 0.99);
    state.counters["flood_p50_us"] = percentile(busy, 0.5);
    state.counters["flood_p99_us"] = percentile(busy, 0.99);
    state.counters["flood_max_us"] = busy.empty() ? 0 : *std::max_element(busy.begin(), busy.end());
    state.counters["relays"] = static_cast<double>(busy.size());
    state.counters["server_cpu_pct"] = 100 * cpu_share;
    state.counters["flood_connections"] = connections;
}

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // PARTYD_BIN runs another build of partyd (an older one, to compare).
    static const std::string partyd_path =
        std::getenv("PARTYD_BIN") ? std::getenv("PARTYD_BIN") : PARTYD_PATH;
    benchmark::RegisterBenchmark("login_beside_relay/partyd",
                                 [](benchmark::State& s) { login_beside_relay(s, partyd_path); })
        ->Arg(32)
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    for (auto kind : testing_support::kWsFloods)
        benchmark::RegisterBenchmark(
            "flood_beside_relay/partyd",
            [](benchmark::State& s) { flood_beside_relay(s, partyd_path); })
            ->Arg(static_cast<int>(kind))
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    Bench bench(partyd_path);
    for (int rooms : {1, 100, 1000})
        for (bool redis : {false, true}) {
            std::string server = redis ? "redis_pubsub" : "partyd";
            benchmark::RegisterBenchmark(
                ("throughput/" + server).c_str(),
                [&bench, redis](benchmark::State& s) { bench.run(s, redis, 16, SIZE_MAX); })
                ->Arg(rooms)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(
                ("round_trip/" + server).c_str(),
                [&bench, redis](benchmark::State& s) { bench.run(s, redis, 1, 4); })
                ->Arg(rooms)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
