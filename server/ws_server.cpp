#include "server/ws_server.hpp"

#include <deque>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

namespace server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

/// Messages longer than this close the connection; those between the service's limit and this
/// are still read, so that the service can answer them with "413".
constexpr std::size_t kReadLimit = 64 * 1024;
constexpr auto kTickInterval = std::chrono::milliseconds(100);

/// One client connection: reads texts into the service, writes its messages in order.
class WsSession : public std::enable_shared_from_this<WsSession> {
  public:
    WsSession(tcp::socket socket, Service& service) : ws_(std::move(socket)), service_(service) {}

    void start() {
        beast::error_code ec;
        beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ec);
        websocket::stream_base::timeout t{};
        t.handshake_timeout = std::chrono::seconds(10);
        t.idle_timeout = websocket::stream_base::none();  // the service pings and times out
        t.keep_alive_pings = false;
        ws_.set_option(t);
        ws_.read_message_max(kReadLimit);
        ws_.text(true);
        ws_.async_accept([self = shared_from_this()](beast::error_code e) { self->on_accept(e); });
    }

  private:
    void on_accept(beast::error_code ec) {
        if (ec) return;
        std::weak_ptr<WsSession> weak = weak_from_this();
        id_ = service_.connect({[weak](std::shared_ptr<const std::string> text) {
                                    if (auto s = weak.lock()) s->deliver(std::move(text));
                                },
                                [weak] {
                                    if (auto s = weak.lock()) s->close();
                                }});
        read();
    }

    void read() {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t n) {
            self->on_read(ec, n);
        });
    }

    void on_read(beast::error_code ec, std::size_t) {
        if (ec) {
            gone();
            return;
        }
        std::string text = beast::buffers_to_string(buffer_.data());
        buffer_.consume(buffer_.size());
        if (id_) service_.receive(id_, text);
        if (!closing_) read();
    }

    void deliver(std::shared_ptr<const std::string> text) {
        if (closing_) return;
        queue_.push_back(std::move(text));
        if (queue_.size() == 1) write();
    }

    /// Sends everything queued in one frame, one message a line, so that a busy room costs
    /// one system call per burst instead of one per message (JSON text has no raw newline).
    void write() {
        in_flight_ = queue_.size();
        if (in_flight_ == 1) {
            batch_ = *queue_.front();
        } else {
            batch_.clear();
            for (const auto& t : queue_) {
                if (!batch_.empty()) batch_ += '\n';
                batch_ += *t;
            }
        }
        ws_.async_write(
            asio::buffer(batch_),
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->on_write(ec); });
    }

    void on_write(beast::error_code ec) {
        if (ec) {
            gone();
            return;
        }
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(in_flight_));
        if (!queue_.empty())
            write();
        else if (closing_)
            close_now();
    }

    /// The service dropped the connection: finish what it sent, then close.
    void close() {
        id_ = 0;
        if (closing_) return;
        closing_ = true;
        if (queue_.empty()) close_now();
    }

    void close_now() {
        beast::get_lowest_layer(ws_).expires_after(std::chrono::seconds(2));
        ws_.async_close(websocket::close_code::normal,
                        [self = shared_from_this()](beast::error_code) {});
    }

    void gone() {
        if (id_) service_.disconnect(id_);
        id_ = 0;
    }

    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    std::deque<std::shared_ptr<const std::string>> queue_;
    std::string batch_;  // the frame being written
    std::size_t in_flight_ = 0;
    Service& service_;
    ConnectionId id_ = 0;
    bool closing_ = false;
};

}  // namespace

struct WsServer::Impl : std::enable_shared_from_this<WsServer::Impl> {
    Impl(asio::io_context& io, Service& s) : acceptor(io), timer(io), service(s) {}

    void accept() {
        acceptor.async_accept(
            [self = shared_from_this()](beast::error_code ec, tcp::socket socket) {
                if (self->stopped) return;
                if (!ec) std::make_shared<WsSession>(std::move(socket), self->service)->start();
                self->accept();
            });
    }

    void tick() {
        timer.expires_after(kTickInterval);
        timer.async_wait([self = shared_from_this()](beast::error_code ec) {
            if (ec || self->stopped) return;
            self->service.tick();
            self->tick();
        });
    }

    tcp::acceptor acceptor;
    asio::steady_timer timer;
    Service& service;
    std::string error;
    bool stopped = false;
};

WsServer::WsServer(asio::io_context& io, Service& service, const std::string& address,
                   std::uint16_t port, Service::LogSink log)
    : impl_(std::make_shared<Impl>(io, service)) {
    beast::error_code ec;
    auto ip = asio::ip::make_address(address, ec);
    tcp::endpoint endpoint(ip, port);
    if (!ec) impl_->acceptor.open(endpoint.protocol(), ec);
    if (!ec) impl_->acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) impl_->acceptor.bind(endpoint, ec);
    if (!ec) impl_->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        impl_->error =
            "cannot listen on " + address + ":" + std::to_string(port) + ": " + ec.message();
        if (log) log(impl_->error);
        return;
    }
    impl_->accept();
    impl_->tick();
}

WsServer::~WsServer() {
    stop();
}

bool WsServer::ok() const {
    return impl_->error.empty();
}
const std::string& WsServer::error() const {
    return impl_->error;
}

std::uint16_t WsServer::port() const {
    beast::error_code ec;
    auto ep = impl_->acceptor.local_endpoint(ec);
    return ec ? 0 : ep.port();
}

void WsServer::stop() {
    impl_->stopped = true;
    beast::error_code ec;
    impl_->acceptor.close(ec);
    impl_->timer.cancel();
}

}  // namespace server
