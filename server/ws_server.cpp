#include "server/ws_server.hpp"

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

namespace server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

using Strand = asio::strand<asio::io_context::executor_type>;

/// Messages longer than this close the connection; those between the service's limit and this
/// are still read, so that the service can answer them with "413".
constexpr std::size_t kReadLimit = 64 * 1024;
constexpr auto kTickInterval = std::chrono::milliseconds(100);
/// After the process has run out of descriptors, accepting waits this long before it tries
/// again (the waiting clients stay in the listen queue meanwhile).
constexpr auto kAcceptBackoff = std::chrono::milliseconds(200);
/// Messages of one connection handed to the service and not yet handled; past this the
/// connection reads no more until the service has caught up.
constexpr int kReadAhead = 32;

unsigned threads_or_cores(unsigned n) {
    return n ? n : std::max(1u, std::thread::hardware_concurrency());
}

/// A log line at most once a second for each kind of trouble, with the count it stands for.
class RareLog {
  public:
    explicit RareLog(Service::LogSink sink) : sink_(std::move(sink)) {}
    void operator()(const std::string& what) {
        std::lock_guard lock(mutex_);
        auto now = std::chrono::steady_clock::now();
        auto& [last, missed] = seen_[what];
        if (now - last < std::chrono::seconds(1)) {
            ++missed;
            return;
        }
        std::string line = what;
        if (missed) line += " (" + std::to_string(missed) + " more times)";
        last = now;
        missed = 0;
        if (sink_) sink_(line);
    }

  private:
    Service::LogSink sink_;
    std::mutex mutex_;
    std::map<std::string, std::pair<std::chrono::steady_clock::time_point, int>> seen_;
};

/// Open connections, in all and by address.
class ConnectionCount {
  public:
    ConnectionCount(std::size_t max_total, std::size_t max_per_address)
        : max_total_(max_total), max_per_address_(max_per_address) {}
    /// Counts a new connection; false (and nothing counted) when a limit is reached.
    bool admit(const std::string& address) {
        std::lock_guard lock(mutex_);
        std::size_t& mine = by_address_[address];
        if (total_ >= max_total_ || mine >= max_per_address_) {
            if (mine == 0) by_address_.erase(address);
            return false;
        }
        ++mine;
        ++total_;
        return true;
    }
    void release(const std::string& address) {
        std::lock_guard lock(mutex_);
        auto it = by_address_.find(address);
        if (it == by_address_.end()) return;
        --total_;
        if (--it->second == 0) by_address_.erase(it);
    }

  private:
    std::size_t max_total_, max_per_address_;
    std::mutex mutex_;
    std::size_t total_ = 0;
    std::map<std::string, std::size_t> by_address_;
};

/// What the connections share: the service, its strand and the limits.
struct Shared {
    Shared(Service& s, Strand strand, WsOptions o, Service::LogSink log)
        : service(s),
          service_strand(std::move(strand)),
          options(o),
          count(o.max_connections, o.max_connections_per_address),
          rare_log(std::move(log)) {}
    Service& service;
    Strand service_strand;
    WsOptions options;
    ConnectionCount count;
    RareLog rare_log;
};

/// One client connection on its own strand: hands its texts to the service's strand and
/// writes what the service sends it, in order, a burst in one frame.
class WsSession : public std::enable_shared_from_this<WsSession> {
  public:
    WsSession(tcp::socket socket, std::shared_ptr<Shared> shared, std::string address)
        : ws_(std::move(socket)), shared_(std::move(shared)), address_(std::move(address)) {}
    ~WsSession() { shared_->count.release(address_); }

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
        asio::post(shared_->service_strand, [self = shared_from_this()] {
            std::weak_ptr<WsSession> weak = self;
            self->id_ =
                self->shared_->service.connect({[weak](std::shared_ptr<const std::string> text) {
                                                    if (auto s = weak.lock())
                                                        s->deliver(std::move(text));
                                                },
                                                [weak] {
                                                    if (auto s = weak.lock())
                                                        s->closed_by_service();
                                                },
                                                self->address_});
            asio::post(self->ws_.get_executor(), [self] { self->read(); });
        });
    }

    void read() {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            self->on_read(ec);
        });
    }

    void on_read(beast::error_code ec) {
        if (ec) {
            gone("disconnected");
            return;
        }
        auto text = beast::buffers_to_string(buffer_.data());
        buffer_.consume(buffer_.size());
        asio::post(shared_->service_strand, [self = shared_from_this(), text = std::move(text)] {
            if (self->id_) self->shared_->service.receive(self->id_, text);
            // The reading stopped at the limit: this was the message that frees it.
            if (self->read_ahead_.fetch_sub(1) == kReadAhead)
                asio::post(self->ws_.get_executor(), [self] { self->read(); });
        });
        if (read_ahead_.fetch_add(1) + 1 < kReadAhead) read();
    }

    /// Called on the service's strand.
    void deliver(std::shared_ptr<const std::string> text) {
        bool schedule = false, overflow = false;
        {
            std::lock_guard lock(mutex_);
            if (overflowed_) return;
            queued_bytes_ += text->size();
            if (queued_bytes_ > shared_->options.max_queued_bytes) {
                overflowed_ = overflow = true;
                pending_.clear();
            } else {
                pending_.push_back(std::move(text));
                schedule = !flush_scheduled_;
                flush_scheduled_ = true;
            }
        }
        if (overflow) {
            // Not from inside the service's own call (it may be walking the room's seats).
            asio::post(shared_->service_strand, [self = shared_from_this()] {
                self->shared_->rare_log("closed a connection that does not read what it is sent");
                if (self->id_) self->shared_->service.disconnect(self->id_, "too_slow");
                self->id_ = 0;
            });
            asio::post(ws_.get_executor(), [self = shared_from_this()] { self->abort(); });
        } else if (schedule) {
            asio::post(ws_.get_executor(), [self = shared_from_this()] { self->flush(); });
        }
    }

    /// Writes everything pending in one frame, one message a line, so that a busy room costs
    /// one system call per burst instead of one per message (JSON text has no raw newline).
    void flush() {
        if (writing_) return;
        {
            std::lock_guard lock(mutex_);
            flush_scheduled_ = false;
            batch_.clear();
            for (const auto& t : pending_) {
                if (!batch_.empty()) batch_ += '\n';
                batch_ += *t;
                batch_bytes_ += t->size();
            }
            pending_.clear();
        }
        if (batch_.empty()) {
            if (closing_) close_now();
            return;
        }
        writing_ = true;
        ws_.async_write(
            asio::buffer(batch_),
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->on_write(ec); });
    }

    void on_write(beast::error_code ec) {
        writing_ = false;
        if (ec) {
            gone("disconnected");
            return;
        }
        {
            std::lock_guard lock(mutex_);
            queued_bytes_ -= batch_bytes_;
        }
        batch_bytes_ = 0;
        flush();
    }

    /// Called on the service's strand: the service has forgotten the connection.
    void closed_by_service() {
        id_ = 0;
        asio::post(ws_.get_executor(), [self = shared_from_this()] {
            self->closing_ = true;
            self->flush();  // finish what the service sent, then close
        });
    }

    void close_now() {
        if (close_started_) return;
        close_started_ = true;
        beast::get_lowest_layer(ws_).expires_after(std::chrono::seconds(2));
        ws_.async_close(websocket::close_code::normal,
                        [self = shared_from_this()](beast::error_code) {});
    }

    void abort() {
        beast::error_code ec;
        beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ec);
        beast::get_lowest_layer(ws_).close();
    }

    void gone(const char* reason) {
        asio::post(shared_->service_strand, [self = shared_from_this(), reason] {
            if (self->id_) self->shared_->service.disconnect(self->id_, reason);
            self->id_ = 0;
        });
    }

    websocket::stream<beast::tcp_stream> ws_;
    std::shared_ptr<Shared> shared_;
    std::string address_;
    beast::flat_buffer buffer_;
    ConnectionId id_ = 0;  // on the service's strand only
    std::atomic<int> read_ahead_{0};

    std::mutex mutex_;  // what the service's strand hands over
    std::vector<std::shared_ptr<const std::string>> pending_;
    std::size_t queued_bytes_ = 0;
    bool flush_scheduled_ = false;
    bool overflowed_ = false;

    std::string batch_;  // the frame being written (the connection's strand)
    std::size_t batch_bytes_ = 0;
    bool writing_ = false;
    bool closing_ = false;
    bool close_started_ = false;
};

}  // namespace

struct WsServer::Impl : std::enable_shared_from_this<WsServer::Impl> {
    Impl(asio::io_context& io, Service& s, WsOptions o, Service::LogSink log)
        : io(io),
          acceptor(asio::make_strand(io)),
          accept_timer(acceptor.get_executor()),
          shared(std::make_shared<Shared>(s, asio::make_strand(io), o, log)),
          tick_timer(shared->service_strand),
          hash_pool(threads_or_cores(o.hash_threads)),
          log(std::move(log)) {}

    void accept() {
        acceptor.async_accept(asio::make_strand(io), [self = shared_from_this()](
                                                         beast::error_code ec, tcp::socket socket) {
            self->on_accept(ec, std::move(socket));
        });
    }

    void on_accept(beast::error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
        if (ec) {
            // Out of descriptors (or memory): trying again at once would only spin.
            shared->rare_log("cannot accept a connection: " + ec.message());
            accept_timer.expires_after(kAcceptBackoff);
            accept_timer.async_wait([self = shared_from_this()](beast::error_code e) {
                if (!e) self->accept();
            });
            return;
        }
        beast::error_code aec;
        auto remote = socket.remote_endpoint(aec);
        std::string address = aec ? std::string() : remote.address().to_string();
        if (!shared->count.admit(address)) {
            shared->rare_log("refused a connection from " + address + ": too many connections");
            socket.close(aec);
        } else {
            std::make_shared<WsSession>(std::move(socket), shared, std::move(address))->start();
        }
        accept();
    }

    void tick() {
        tick_timer.expires_after(kTickInterval);
        tick_timer.async_wait([self = shared_from_this()](beast::error_code ec) {
            if (ec) return;
            self->shared->service.tick();
            self->tick();
        });
    }

    asio::io_context& io;
    tcp::acceptor acceptor;
    asio::steady_timer accept_timer;
    std::shared_ptr<Shared> shared;
    asio::steady_timer tick_timer;
    asio::thread_pool hash_pool;
    Service::LogSink log;
    std::string error;
};

WsServer::WsServer(asio::io_context& io, Service& service, const std::string& address,
                   std::uint16_t port, WsOptions options, Service::LogSink log)
    : impl_(std::make_shared<Impl>(io, service, options, log)) {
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
    // Hashes run on the pool; their answers go back to the service's strand.
    service.set_hash_runner(
        [pool = impl_->hash_pool.get_executor(), strand = impl_->shared->service_strand](
            std::function<void()> work, std::function<void()> done) {
            asio::post(pool, [strand, work = std::move(work), done = std::move(done)]() mutable {
                work();
                asio::post(strand, std::move(done));
            });
        });
    impl_->accept();
    asio::post(impl_->shared->service_strand, [impl = impl_] { impl->tick(); });
}

WsServer::~WsServer() {
    beast::error_code ec;
    impl_->acceptor.close(ec);
    impl_->hash_pool.join();
    impl_->shared->service.set_hash_runner({});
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

void WsServer::run() {
    unsigned n = threads_or_cores(impl_->shared->options.io_threads);
    std::vector<std::thread> others;
    for (unsigned i = 1; i < n; ++i)
        others.emplace_back([this] { impl_->io.run(); });
    impl_->io.run();
    for (auto& t : others)
        t.join();
}

}  // namespace server
