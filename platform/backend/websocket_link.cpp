/*
 * Runs a WebSocket client on a thread of its own and hands texts to and from the game's thread.
 * Outgoing texts are posted to the I/O thread, wait in outbox_ until the handshake is done, and
 * are then written one at a time. Incoming frames are split into lines; pings are answered on the
 * spot and other non-empty lines go to inbox_, which the game's thread empties under mutex_. An
 * error on the connection clears open_ for good, and there is no reconnecting. Destruction posts
 * the shutdown to the same thread and joins it.
 */
#include <utility>  // before Boost.Asio: g++ 12 in C++20 mode needs it first

#include "platform/backend/websocket_link.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "server/protocol.hpp"

namespace backend {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

/// One WebSocket connection. Everything that touches the socket runs on the link's own
/// thread; the game's thread only queues texts and takes what arrived, under the mutex.
class WebSocketLink : public Link {
  public:
    WebSocketLink(const std::string& address, std::uint16_t port, std::chrono::milliseconds timeout)
        : ws_(io_) {
        // The first asynchronous operation must be queued before the thread starts, because
        // io_context::run() returns at once when it has no work.
        start(address, port, timeout);
        thread_ = std::thread([this] { io_.run(); });
    }

    ~WebSocketLink() override {
        // The socket belongs to the I/O thread, so the shutdown is posted there. If run() has
        // already returned after a failure, the posted call is never run and join() returns
        // straight away.
        asio::post(io_, [this] { shut(); });
        thread_.join();
    }

    void send(std::string text) override {
        // Posted handlers run in the order they were posted on the single I/O thread, so texts
        // keep their sending order. The lambda is mutable so that the text can be moved on into
        // the queue.
        asio::post(io_, [this, t = std::move(text)]() mutable { enqueue(std::move(t)); });
    }

    void receive(std::vector<std::string>& out) override {
        std::lock_guard lock(mutex_);
        for (auto& t : inbox_)
            out.push_back(std::move(t));
        inbox_.clear();
    }

    void wait(std::chrono::milliseconds limit) override {
        std::unique_lock lock(mutex_);
        // The predicate covers a message that arrived before the call as well as spurious
        // wake-ups.
        arrived_.wait_for(lock, limit, [this] { return !inbox_.empty() || !open_; });
    }

    bool open() const override { return open_; }

  private:
    void start(const std::string& address, std::uint16_t port, std::chrono::milliseconds timeout) {
        beast::error_code ec;
        auto ip = asio::ip::make_address(address, ec);
        if (ec) {
            // A name rather than a number: resolve it on the link's thread.
            auto resolver = std::make_shared<tcp::resolver>(io_);
            // The handler holds the resolver's shared_ptr, which keeps it alive until the lookup
            // ends. The connect timeout starts only afterwards, so lookup time does not count
            // against it.
            resolver->async_resolve(address, std::to_string(port),
                                    [this, resolver, address, timeout](
                                        beast::error_code e, tcp::resolver::results_type r) {
                                        if (e) return fail();
                                        beast::get_lowest_layer(ws_).expires_after(timeout);
                                        beast::get_lowest_layer(ws_).async_connect(
                                            r, [this, address](beast::error_code e2, auto) {
                                                on_connect(e2, address);
                                            });
                                    });
            return;
        }
        beast::get_lowest_layer(ws_).expires_after(timeout);
        beast::get_lowest_layer(ws_).async_connect(
            tcp::endpoint(ip, port),
            [this, address](beast::error_code e) { on_connect(e, address); });
    }

    void on_connect(beast::error_code ec, const std::string& host) {
        if (ec) return fail();
        beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ec);
        ws_.async_handshake(host, "/", [this](beast::error_code e) {
            if (e) return fail();
            // The deadline set before connecting also covers the handshake. It has to be lifted
            // here, or a quiet but healthy connection would expire.
            beast::get_lowest_layer(ws_).expires_never();
            ws_.text(true);
            connected_ = true;
            // Texts sent while connecting have piled up in outbox_, and enqueue() started no write
            // for them.
            if (!outbox_.empty()) write();
            read();
        });
    }

    void read() {
        ws_.async_read(buffer_, [this](beast::error_code ec, std::size_t) {
            if (ec) return fail();
            std::string frame = beast::buffers_to_string(buffer_.data());
            // async_read appends to the buffer, so the frame must be consumed or the next one
            // would be joined to it.
            buffer_.consume(buffer_.size());
            take_frame(frame);
            read();
        });
    }

    /// A frame of the service holds one message a line.
    void take_frame(const std::string& frame) {
        // Holding the mutex across enqueue() is fine because enqueue() does not lock it; fail()
        // does, so it must not be called from here.
        std::lock_guard lock(mutex_);
        // For "a\nb" the lines start at 0 and 2, and the next start of 4 is past the size of 3,
        // which ends the loop. A trailing newline only yields an empty line, which is skipped.
        for (std::size_t start = 0; start <= frame.size();) {
            std::size_t end = std::min(frame.find('\n', start), frame.size());
            std::string_view line(frame.data() + start, end - start);
            if (line == protocol::ping_text)
                enqueue(std::string(protocol::pong_text));
            else if (!line.empty())
                inbox_.emplace_back(line);
            start = end + 1;
        }
        arrived_.notify_all();
    }

    void enqueue(std::string text) {
        if (!open_ || closing_) return;
        outbox_.push_back(std::move(text));
        // A text stays at the front until its write completes, so a size of 1 after the push means
        // that no write is running. Otherwise the running write's handler picks this text up; two
        // writes must not overlap on one stream.
        if (connected_ && outbox_.size() == 1) write();
    }

    void write() {
        ws_.async_write(asio::buffer(outbox_.front()), [this](beast::error_code ec, std::size_t) {
            if (ec) return fail();
            // The write refers to the front string's own memory, so it is removed only on
            // completion. Appending to a deque leaves that reference valid.
            outbox_.pop_front();
            if (!outbox_.empty()) write();
        });
    }

    /// Ends the connection so that io_.run() returns: a close handshake when connected,
    /// otherwise the socket is simply closed.
    void shut() {
        closing_ = true;
        // A non-empty outbox_ means a write is in progress, which a close may not overlap. In that
        // case the socket is closed directly and the queued texts are dropped.
        if (connected_ && open_ && outbox_.empty()) {
            // Limits how long the destructor's join can wait for the service to answer the close.
            beast::get_lowest_layer(ws_).expires_after(std::chrono::seconds(1));
            ws_.async_close(websocket::close_code::normal,
                            [this](beast::error_code) { stop_io(); });
        } else {
            stop_io();
        }
    }

    void stop_io() {
        beast::error_code ec;
        beast::get_lowest_layer(ws_).socket().close(ec);
        io_.stop();
    }

    void fail() {
        {
            // Changing open_ under the mutex keeps wait() from testing its predicate just before
            // the change and then sleeping through the notification.
            std::lock_guard lock(mutex_);
            open_ = false;
        }
        arrived_.notify_all();
    }

    asio::io_context io_;
    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    std::deque<std::string> outbox_;  // I/O thread only
    bool connected_ = false;          // I/O thread only
    bool closing_ = false;            // I/O thread only
    // Atomic because open() reads it without the mutex. It is true while still connecting, so
    // early sends are queued rather than dropped.
    std::atomic<bool> open_{true};
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::string> inbox_;
    std::thread thread_;
};

}  // namespace

// Returns before the connection is made; a failed lookup, connect or handshake shows later as
// open() turning false.
std::unique_ptr<Link> WebSocketConnector::connect(const std::string& address, std::uint16_t port) {
    return std::make_unique<WebSocketLink>(address, port, timeout_);
}

}  // namespace backend
