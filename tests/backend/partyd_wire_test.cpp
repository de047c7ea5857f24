// partyd's WebSocket framing through loopback, by a client that writes raw bytes: frames
// packed behind the opening handshake and into one write, control frames, the close handshake
// and frames that break the protocol.
#include <utility>  // before Boost.Asio: g++ 12 in C++20 mode needs it first

#include <sys/socket.h>
#include <sys/time.h>

#include <optional>
#include <string>
#include <vector>

#include <boost/asio.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/backend/backend_fixture.hpp"
#include "tests/backend/partyd_process.hpp"
#include "tests/support/ws_flood.hpp"

namespace backend_testing {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using nlohmann::json;

constexpr char kUpgrade[] =
    "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";

/// A client frame (final, masked) of the opcode; `masked` false breaks the protocol.
std::string frame(unsigned opcode, const std::string& payload, bool masked = true) {
    if (masked) return testing_support::ws_client_frame(opcode, payload);
    std::string f(1, static_cast<char>(0x80 | opcode));
    f += static_cast<char>(payload.size());  // short payloads only
    const char mask[4] = {0x11, 0x22, 0x33, 0x44};
    if (masked) f.append(mask, 4);
    for (std::size_t i = 0; i < payload.size(); ++i)
        f += masked ? static_cast<char>(payload[i] ^ mask[i % 4]) : payload[i];
    return f;
}

std::string request(int rid) {
    return frame(0x1, json{{"op", "user_info"}, {"token", "-"}, {"rid", rid}}.dump());
}

/// A frame from the server: its opcode and payload.
struct ServerFrame {
    unsigned opcode = 0;
    std::string payload;
};

/// A blocking socket whose reads give up after a generous wall limit.
class RawClient {
  public:
    /// A small receive buffer leaves the server's queue to fill when the client stops reading.
    RawClient(asio::io_context& io, std::uint16_t port, int receive_buffer = 0) : socket_(io) {
        socket_.open(tcp::v4());
        if (receive_buffer)
            socket_.set_option(asio::socket_base::receive_buffer_size(receive_buffer));
        socket_.connect({asio::ip::make_address("127.0.0.1"), port});
        timeval limit{20, 0};
        ::setsockopt(socket_.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    }
    void write(const std::string& bytes) { asio::write(socket_, asio::buffer(bytes)); }
    /// False once the server has closed the connection.
    bool try_write(const std::string& bytes) {
        boost::system::error_code ec;
        asio::write(socket_, asio::buffer(bytes), ec);
        return !ec;
    }
    /// The server closed the connection (rather than the read timing out).
    bool closed_by_server() const { return closed_; }
    /// The handshake's answer line, e.g. "HTTP/1.1 101 Switching Protocols".
    std::string status_line() {
        while (inbox_.find("\r\n\r\n") == std::string::npos)
            if (!fill()) return {};
        std::string line = inbox_.substr(0, inbox_.find("\r\n"));
        inbox_.erase(0, inbox_.find("\r\n\r\n") + 4);
        return line;
    }
    /// The next frame; nothing once the server has closed the connection (or the limit).
    std::optional<ServerFrame> next() {
        for (;;) {
            if (inbox_.size() >= 2) {
                std::size_t len = static_cast<unsigned char>(inbox_[1]) & 0x7F, at = 2;
                if (len == 126 && inbox_.size() >= 4) {
                    len = (static_cast<unsigned char>(inbox_[2]) << 8) |
                          static_cast<unsigned char>(inbox_[3]);
                    at = 4;
                }
                bool known = at == 4 || len < 126;  // no answer here needs 64-bit lengths
                if (known && inbox_.size() >= at + len) {
                    ServerFrame f{static_cast<unsigned char>(inbox_[0]) & 0x0Fu,
                                  inbox_.substr(at, len)};
                    inbox_.erase(0, at + len);
                    return f;
                }
            }
            if (!fill()) return std::nullopt;
        }
    }
    /// The messages of the text frames up to and including the answer with the request id,
    /// one a line, with the other frames in their places as {"frame": opcode}.
    std::vector<json> until_answer(int rid) {
        std::vector<json> got;
        while (auto f = next()) {
            if (f->opcode != 0x1) {
                got.push_back({{"frame", f->opcode}, {"payload", f->payload}});
                continue;
            }
            for (std::size_t start = 0; start <= f->payload.size();) {
                std::size_t end = std::min(f->payload.find('\n', start), f->payload.size());
                got.push_back(json::parse(f->payload.substr(start, end - start)));
                start = end + 1;
            }
            if (got.back().value("re", -1) == rid) break;
        }
        return got;
    }

  private:
    bool fill() {
        char buf[4096];
        boost::system::error_code ec;
        std::size_t n = socket_.read_some(asio::buffer(buf), ec);
        if (ec == asio::error::eof || ec == asio::error::connection_reset) closed_ = true;
        if (ec) return false;
        inbox_.append(buf, n);
        return true;
    }
    tcp::socket socket_;
    std::string inbox_;
    bool closed_ = false;
};

TEST(PartydWireTest, FramesPackedBehindTheHandshakeAreAnsweredInOrder) {
    PartydBackend partyd;
    ASSERT_TRUE(partyd.process().running());
    asio::io_context io;
    RawClient c(io, partyd.process().port());
    // Everything in one write: the handshake, two requests, a ping between them and a third.
    c.write(kUpgrade + request(1) + request(2) + frame(0x9, "p!") + request(3));
    EXPECT_NE(c.status_line().find(" 101 "), std::string::npos);
    auto got = c.until_answer(3);
    ASSERT_EQ(got.size(), 4u) << json(got).dump();
    EXPECT_EQ(got[0].value("re", -1), 1);
    EXPECT_EQ(got[0].value("code", ""), "401");
    EXPECT_EQ(got[1].value("re", -1), 2);
    EXPECT_EQ(got[2], (json{{"frame", 0xA}, {"payload", "p!"}}));  // the pong, in its place
    EXPECT_EQ(got[3].value("re", -1), 3);

    // A close is answered with the same code, then the server ends the connection.
    c.write(frame(0x8, std::string("\x0b\xb8") + "bye"));  // 3000, an application's code
    auto closed = c.next();
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->opcode, 0x8u);
    EXPECT_EQ(closed->payload, std::string("\x0b\xb8"));
    EXPECT_FALSE(c.next());
}

TEST(PartydWireTest, FrameThatBreaksTheProtocolClosesOnlyItsConnection) {
    PartydBackend partyd;
    ASSERT_TRUE(partyd.process().running());
    asio::io_context io;
    struct Case {
        const char* what;
        std::string bytes;
        std::string code;  // the close frame's two bytes
    };
    const Case cases[] = {
        {"unmasked", frame(0x1, "{}", false), "\x03\xea"},
        {"not UTF-8", frame(0x1, "\"\xC3(\""), "\x03\xef"},
        {"continuation without a start", frame(0x0, "x"), "\x03\xea"},
        {"a frame over 4 KiB before a login", frame(0x1, std::string(4097, ' ')), "\x03\xf1"},
        {"close code 1005, which stands for none", frame(0x8, "\x03\xed"), "\x03\xea"},
        {"close code 999", frame(0x8, "\x03\xe7"), "\x03\xea"},
        {"close code 1015", frame(0x8, "\x03\xf7"), "\x03\xea"},
        {"close code 2999", frame(0x8, "\x0b\xb7"), "\x03\xea"},
        {"close code 5000", frame(0x8, "\x13\x88"), "\x03\xea"},
        {"close code 65535", frame(0x8, "\xff\xff"), "\x03\xea"},
        {"close reason not UTF-8", frame(0x8, "\x03\xe8\xC3("), "\x03\xef"},
    };
    for (const auto& k : cases) {
        RawClient c(io, partyd.process().port());
        c.write(kUpgrade + request(1));
        EXPECT_NE(c.status_line().find(" 101 "), std::string::npos) << k.what;
        ASSERT_EQ(c.until_answer(1).size(), 1u) << k.what;
        c.write(k.bytes + request(2));  // nothing after the bad frame is answered
        auto closed = c.next();
        ASSERT_TRUE(closed) << k.what;
        EXPECT_EQ(closed->opcode, 0x8u) << k.what;
        EXPECT_EQ(closed->payload, k.code) << k.what;
        c.write(frame(0x8, ""));  // the client's answer to the close
        EXPECT_FALSE(c.next()) << k.what;
    }
    Player p(partyd.connector());
    enter(p, "wire-after", "wireAfter");
}

TEST(PartydWireTest, PingsThatAreNeverReadFillTheQueueAndClose) {
    PartydBackend partyd{R"("max_queued_bytes": 65536)"};
    ASSERT_TRUE(partyd.process().running());
    asio::io_context io;
    RawClient c(io, partyd.process().port(), 4096);
    c.write(kUpgrade);
    EXPECT_NE(c.status_line().find(" 101 "), std::string::npos);
    // Pings whose pongs the client never reads: far more than the queue and the sockets'
    // buffers hold, bounded in count.
    std::string burst;
    for (int i = 0; i < 500; ++i)
        burst += frame(0x9, std::string(125, 'p'));
    int sent = 0;
    while (sent < 80000 && c.try_write(burst))
        sent += 500;
    int pongs = 0;
    while (auto f = c.next())
        pongs += f->opcode == 0xA;
    EXPECT_TRUE(c.closed_by_server());
    EXPECT_LT(pongs, sent);
    Player p(partyd.connector());
    enter(p, "pings-after", "pingsAfter");
}

}  // namespace
}  // namespace backend_testing
