#include "server/ws_server.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "server/descriptor_limit.hpp"
#include "server/ws_frames.hpp"

namespace server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

/// Messages longer than this close the connection; those between the service's limit and this
/// are still read, so that the service can answer them with "413".
constexpr std::size_t kReadLimit = 64 * 1024;
/// Before a login (or a session token) a frame may be no longer than the longest request a
/// client sends then: a stranger cannot make the service hold more for him.
constexpr std::size_t kReadLimitBeforeLogin = 4 * 1024;
/// Messages handed to the service under one hold of its lock, at most.
constexpr std::size_t kBatch = 16;
/// Room a connection's read wants at the least: it reads as much as its buffer has room for (4
/// KiB at first, more as a long frame arrives), but a frame begun does not make it grow early.
constexpr std::size_t kReadChunk = 1024;
constexpr auto kHandshakeTime = std::chrono::seconds(10);
/// How long a closed connection waits for the client to close its side.
constexpr auto kLinger = std::chrono::seconds(2);
constexpr unsigned kTextOpcode = 0x1, kPongOpcode = 0xA;
/// The close code for a connection that floods past its rate (a policy violation).
constexpr std::uint16_t kPolicyViolation = 1008;
constexpr auto kTickInterval = std::chrono::milliseconds(100);
/// After the process has run out of descriptors, accepting waits this long before it tries
/// again (the waiting clients stay in the listen queue meanwhile).
constexpr auto kAcceptBackoff = std::chrono::milliseconds(200);
/// Descriptors kept free beside the connections for what partyd opens later (the database's
/// journal files, the signal pipe, the listening socket).
constexpr std::size_t kSpareDescriptors = 24;

double steady_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

unsigned threads_or_cores(unsigned n) {
    return n ? n : std::max(1u, std::thread::hardware_concurrency());
}

/// I/O threads by default: one for four cores. A thread that wakes for every single message
/// pays more in wake-ups than in work; fewer threads, each with more sockets ready per wake,
/// relayed more in a busy room and beside other loads.
unsigned io_threads_or_default(unsigned n) {
    return n ? n : std::max(1u, (std::thread::hardware_concurrency() + 3) / 4);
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

class WsSession;

/// One I/O thread: its io_context, and the connections it has written to during the handlers
/// it is running, which it writes out together afterwards (one system call per connection for
/// a burst of messages).
struct Lane {
    explicit Lane(asio::io_context& i) : io(i) {}
    asio::io_context& io;
    std::vector<std::shared_ptr<WsSession>> dirty;
    bool flush_posted = false;
};

/// The lane whose thread this is (none on other threads).
thread_local Lane* this_lane = nullptr;

/// A readers-writer lock that lets a waiting writer in before new readers: relays, which
/// share it, must not keep a login or the tick out for as long as they keep coming.
class WriterFirstLock {
  public:
    WriterFirstLock() {
        pthread_rwlockattr_t attr;
        pthread_rwlockattr_init(&attr);
        pthread_rwlockattr_setkind_np(&attr, PTHREAD_RWLOCK_PREFER_WRITER_NONRECURSIVE_NP);
        pthread_rwlock_init(&lock_, &attr);
        pthread_rwlockattr_destroy(&attr);
    }
    ~WriterFirstLock() { pthread_rwlock_destroy(&lock_); }
    WriterFirstLock(const WriterFirstLock&) = delete;
    WriterFirstLock& operator=(const WriterFirstLock&) = delete;
    void lock() { pthread_rwlock_wrlock(&lock_); }
    void unlock() { pthread_rwlock_unlock(&lock_); }
    void lock_shared() { pthread_rwlock_rdlock(&lock_); }
    void unlock_shared() { pthread_rwlock_unlock(&lock_); }

  private:
    pthread_rwlock_t lock_;
};

/// What the connections share: the service behind its lock, the limits and the lanes.
struct Shared {
    Shared(Service& s, WsOptions o, Service::LogSink log)
        : service(s),
          options(o),
          count(o.max_connections, o.max_connections_per_address),
          rare_log(std::move(log)) {}
    /// Runs f with the service alone; the service is not thread-safe.
    template <class F>
    void with_service(F&& f) {
        std::lock_guard lock(service_lock);
        f(service);
    }
    /// Runs f with the service beside other threads' relays (Service::concurrent); a room's
    /// own lock keeps its messages in one order for all its members.
    template <class F>
    void with_service_shared(F&& f) {
        std::shared_lock lock(service_lock);
        f(service);
    }
    Service& service;
    WriterFirstLock service_lock;
    WsOptions options;
    ConnectionCount count;
    RareLog rare_log;
};

void flush_lane(Lane& lane);

/// One client connection, served by one lane. Beast answers the opening handshake; after it
/// the connection reads every frame the socket holds in one pass; each message, ping and pong
/// first costs a token of its own rate (past it the connection is not read until a token is
/// back, and closed if it goes on), then a message is parsed on the connection's own thread
/// and handed to the service, a short batch under one hold of the lock. What the
/// service sends it gathers in its outbox, which the thread that added to it writes out once
/// its current handlers are done; only what the socket does not take waits, bounded, for the
/// connection's own lane to write it.
class WsSession : public std::enable_shared_from_this<WsSession> {
  public:
    WsSession(tcp::socket socket, Lane& lane, std::shared_ptr<Shared> shared, std::string address)
        : ws_(std::move(socket)),
          lane_(lane),
          shared_(std::move(shared)),
          address_(std::move(address)),
          gate_(shared_->service.gate(steady_seconds())),
          reader_(kReadLimitBeforeLogin),
          linger_(lane.io),
          pause_(lane.io) {}
    ~WsSession() {
        drop_writer();
        shared_->count.release(address_);
    }

    void start() {
        beast::error_code ec;
        beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ec);
        websocket::stream_base::timeout t{};
        t.handshake_timeout = kHandshakeTime;
        t.idle_timeout = websocket::stream_base::none();  // the service pings and times out
        t.keep_alive_pings = false;
        ws_.set_option(t);
        // The request is read here rather than by Beast, so that frames a client sends right
        // behind it stay in this connection's buffer.
        beast::get_lowest_layer(ws_).expires_after(kHandshakeTime);
        http::async_read(
            beast::get_lowest_layer(ws_), handshake_buffer_, request_,
            [self = shared_from_this()](beast::error_code e, std::size_t) { self->on_request(e); });
    }

    /// Writes the outbox as far as the socket takes it (any thread).
    void write_out() {
        bool wait = false, close = false;
        {
            std::lock_guard lock(mutex_);
            dirty_ = false;
            if (waiting_ || fd_ < 0) return;  // the lane writes it when the socket has room
            send_some();
            waiting_ = wait = !outbox_.empty();
            close = !wait && closing_;
        }
        if (wait) post_home([](WsSession& s) { s.await_room(); });
        if (close) post_home([](WsSession& s) { s.close_now(); });
    }

  private:
    template <class F>
    void post_home(F f) {
        asio::post(lane_.io, [self = shared_from_this(), f] { f(*self); });
    }

    tcp::socket& socket() { return beast::get_lowest_layer(ws_).socket(); }

    void on_request(beast::error_code ec) {
        if (ec) return;
        ws_.async_accept(request_,
                         [self = shared_from_this()](beast::error_code e) { self->on_accept(e); });
    }

    void on_accept(beast::error_code ec) {
        if (ec) return;
        beast::get_lowest_layer(ws_).expires_never();
        {
            // A descriptor of the writer's own: the socket may be closed on a failure, and
            // the number could then name another client's connection before this one ends.
            std::lock_guard lock(mutex_);
            fd_ = ::fcntl(socket().native_handle(), F_DUPFD_CLOEXEC, 0);
        }
        if (fd_ < 0) {
            // Out of descriptors after all: closed at once rather than kept unserved.
            shared_->rare_log("closed a new connection: no descriptor for its writer");
            abort();
            return;
        }
        std::weak_ptr<WsSession> weak = shared_from_this();
        shared_->with_service([&](Service& service) {
            id_ = service.connect({[weak](std::shared_ptr<const std::string> text) {
                                       if (auto s = weak.lock()) s->deliver(*text);
                                   },
                                   [weak] {
                                       if (auto s = weak.lock()) s->closed_by_service();
                                   },
                                   address_, true,
                                   [weak] {
                                       if (auto s = weak.lock()) s->logged_in_ = true;
                                   }});
        });
        // What came behind the request.
        if (auto early = handshake_buffer_.data(); early.size() > 0) {
            auto room = reader_.space(early.size());
            std::memcpy(room.data(), early.data(), early.size());
            reader_.commit(early.size());
        }
        handshake_buffer_ = {};
        if (take_frames()) read_or_pause();
    }

    /// Reads on, or first waits while the connection is past its rate: what it sends then
    /// stays in the socket, costing the service nothing.
    void read_or_pause() {
        double wait = close_started_ ? 0 : gate_.pause(steady_seconds());
        if (wait <= 0) return read();
        pause_.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(wait)));
        pause_.async_wait([self = shared_from_this()](beast::error_code ec) {
            if (!ec) self->read();
        });
    }

    void read() {
        std::span<char> room = reader_.space(kReadChunk);
        socket().async_read_some(asio::buffer(room.data(), room.size()),
                                 [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                     self->on_read(ec, n);
                                 });
    }

    void on_read(beast::error_code ec, std::size_t n) {
        if (ec) {
            drop_writer();
            gone("disconnected");
            linger_.cancel();
            return;
        }
        reader_.commit(n);
        if (take_frames()) read_or_pause();
    }

    /// Takes the complete frames: each message, ping or pong first costs its token, then a
    /// message is parsed and handed to the service in short batches, a ping answered; false
    /// once nothing more is to be read.
    bool take_frames() {
        std::optional<std::uint16_t> close_with;
        const double now = steady_seconds();
        for (;;) {
            if (logged_in_ && !long_frames_) {
                long_frames_ = true;
                reader_.set_max_message(kReadLimit);
            }
            auto frame = reader_.next();
            if (!frame) break;
            using Kind = WsFrameReader::Kind;
            if (frame->kind == Kind::Close) {
                close_with = frame->code ? frame->code : close_code::normal;
                break;
            }
            if (frame->kind == Kind::Error) {
                close_with = frame->code;
                break;
            }
            // After the close frame has gone out nothing more is taken.
            if (close_started_) continue;
            if (!admit(now)) {
                if (!flooding_) continue;
                close_with = kPolicyViolation;
                break;
            }
            if (frame->kind == Kind::Message) {
                batch_.push_back(shared_->service.parse(frame->data));
                if (batch_.size() >= kBatch) hand_over();
            } else if (frame->kind == Kind::Ping) {
                hand_over();  // the answers to what came before go out first
                send_control(kPongOpcode, frame->data);
            }
        }
        hand_over();
        if (!close_with) return true;
        if (close_started_) {
            abort();  // the client has answered our close
            return false;
        }
        if (flooding_) {
            shared_->rare_log("closed a connection that floods past its rate");
            deliver(gate_.close_text());
            gone("flood");
            closing(*close_with);
            return false;  // what it sends is not read any more; the linger ends it
        }
        gone("disconnected");
        closing(*close_with);
        // Read on until the client closes its side (or the linger runs out): a socket closed
        // with unread input would reset the connection and lose the close frame.
        return true;
    }

    /// The rate's verdict on one message or control frame, answered as it says; true when the
    /// frame is to be served.
    bool admit(double now) {
        using Verdict = MessageGate::Verdict;
        Verdict v = gate_.admit(now);
        if (v == Verdict::Take) return true;
        if (v == Verdict::Refuse) deliver(gate_.refusal_text());
        if (v == Verdict::Close) flooding_ = true;
        if (gate_.refusals_to_log(now))
            shared_->rare_log("refused messages past the rate from " + address_);
        return false;
    }

    /// Gives the service the messages gathered, in their order, a short batch at a time: each
    /// run of relays and pongs under the shared lock, other messages under the lock alone.
    void hand_over() {
        for (std::size_t begin = 0, end = 0; begin < batch_.size(); begin = end) {
            bool concurrent = Service::concurrent(batch_[begin]);
            while (end < batch_.size() && end - begin < kBatch &&
                   Service::concurrent(batch_[end]) == concurrent)
                ++end;
            auto receive = [&](Service& service) {
                for (std::size_t k = begin; k < end; ++k)
                    if (id_) service.receive(id_, std::move(batch_[k]));
            };
            if (concurrent)
                shared_->with_service_shared(receive);
            else
                shared_->with_service(receive);
        }
        batch_.clear();
    }

    /// Called with the service locked: adds one message to those that go out in the next
    /// frame, one a line (JSON text holds no raw newline).
    void deliver(const std::string& text) {
        bool overflow = false, mark = false;
        {
            std::lock_guard lock(mutex_);
            if (fd_ < 0 || closing_) return;
            if (!pending_.empty()) pending_ += '\n';
            pending_ += text;
            overflow = over_limit();
            if (!overflow && !dirty_) dirty_ = mark = true;
        }
        if (overflow) {
            // Not from inside the service's own call (it may be walking the room's seats).
            post_home([](WsSession& s) { s.close_too_slow(); });
        } else if (mark && !this_lane) {
            post_home([](WsSession& s) { s.write_out(); });
        } else if (mark) {
            Lane* here = this_lane;
            here->dirty.push_back(shared_from_this());
            if (!here->flush_posted) {
                here->flush_posted = true;
                asio::post(here->io, [here] { flush_lane(*here); });
            }
        }
    }

    /// True (and the queue dropped) when what waits for the client passes its limit; the
    /// caller holds the mutex.
    bool over_limit() {
        if (outbox_.size() + pending_.size() <= shared_->options.max_queued_bytes) return false;
        closing_ = true;
        outbox_.clear();
        pending_.clear();
        return true;
    }

    /// Closes a connection that lets what it is sent pile up (the connection's lane).
    void close_too_slow() {
        shared_->rare_log("closed a connection that does not read what it is sent");
        shared_->with_service([&](Service& service) {
            if (id_) service.disconnect(id_, "too_slow");
            id_ = 0;
        });
        abort();
    }

    /// A pong for the client's ping, in line with the messages (the connection's lane); pongs
    /// count against the queue's limit like messages, or pings that are never read would pile
    /// them up.
    void send_control(unsigned opcode, std::string_view payload) {
        unsigned char header[10];
        std::size_t header_size = ws_frame_header(opcode, payload.size(), header);
        {
            std::lock_guard lock(mutex_);
            if (fd_ < 0 || closing_) return;
            seal();
            outbox_.append(reinterpret_cast<const char*>(header), header_size);
            outbox_ += payload;
            if (over_limit()) {
                post_home([](WsSession& s) { s.close_too_slow(); });
                return;
            }
            if (dirty_ || waiting_) return;  // goes out with the rest
        }
        write_out();
    }

    /// Makes one frame of the messages gathered since the last; the caller holds the mutex.
    void seal() {
        if (pending_.empty()) return;
        unsigned char header[10];
        std::size_t header_size = ws_frame_header(kTextOpcode, pending_.size(), header);
        outbox_.append(reinterpret_cast<const char*>(header), header_size);
        outbox_ += pending_;
        pending_.clear();
    }

    /// Sends what the socket takes now; the caller holds the mutex.
    void send_some() {
        seal();
        ssize_t n = ::send(fd_, outbox_.data(), outbox_.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) outbox_.erase(0, static_cast<std::size_t>(n));
    }

    /// Waits until the socket takes more, then writes what waits (the connection's lane).
    void await_room() {
        socket().async_wait(tcp::socket::wait_write,
                            [self = shared_from_this()](beast::error_code ec) {
                                if (!ec) self->write_waiting();
                            });
    }

    void write_waiting() {
        bool more = false, close = false;
        {
            std::lock_guard lock(mutex_);
            if (fd_ < 0) return;
            send_some();
            waiting_ = more = !outbox_.empty();
            close = !more && closing_;
        }
        if (more)
            await_room();
        else if (close)
            close_now();
    }

    /// Called with the service locked: the service has forgotten the connection. What it
    /// sent goes out first, then the close.
    void closed_by_service() {
        id_ = 0;
        bool now = false;
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
            now = outbox_.empty() && pending_.empty() && !waiting_;
        }
        if (now) post_home([](WsSession& s) { s.close_now(); });
    }

    /// Takes no more messages for the client and closes once what waits has gone out (the
    /// connection's lane).
    void closing(std::uint16_t code) {
        bool now = false;
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
            now = !waiting_;
        }
        close_code_ = code;
        if (now) close_now();
    }

    /// The outbox has gone out: sends the close frame, then ends the sending side and waits a
    /// little for the client to close its own (the connection's lane).
    void close_now() {
        if (close_started_) {
            bool sent = false;
            {
                std::lock_guard lock(mutex_);
                sent = fd_ >= 0 && outbox_.empty();
            }
            if (sent) {
                beast::error_code ec;
                socket().shutdown(tcp::socket::shutdown_send, ec);
            }
            return;
        }
        close_started_ = true;
        bool wait = false;
        {
            std::lock_guard lock(mutex_);
            if (fd_ < 0) return;
            seal();
            outbox_ += ws_close_frame(close_code_);
            send_some();
            waiting_ = wait = !outbox_.empty();
        }
        linger_.expires_after(kLinger);
        linger_.async_wait([self = shared_from_this()](beast::error_code ec) {
            if (!ec) self->abort();
        });
        if (wait) {
            await_room();
        } else {
            beast::error_code ec;
            socket().shutdown(tcp::socket::shutdown_send, ec);
        }
    }

    void abort() {
        drop_writer();
        linger_.cancel();
        pause_.cancel();
        beast::error_code ec;
        socket().shutdown(tcp::socket::shutdown_both, ec);
        socket().close(ec);
    }

    void drop_writer() {
        std::lock_guard lock(mutex_);
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        outbox_.clear();
        pending_.clear();
    }

    void gone(const char* reason) {
        shared_->with_service([&](Service& service) {
            if (id_) service.disconnect(id_, reason);
            id_ = 0;
        });
    }

    websocket::stream<beast::tcp_stream> ws_;  // the opening handshake; then its socket
    Lane& lane_;
    std::shared_ptr<Shared> shared_;
    std::string address_;
    MessageGate gate_;  // the connection's lane
    beast::flat_buffer handshake_buffer_;
    http::request<http::empty_body> request_;
    WsFrameReader reader_;                  // the connection's lane
    std::vector<Service::Received> batch_;  // the connection's lane
    ConnectionId id_ = 0;                   // with the service locked only

    std::mutex mutex_;      // the writer, shared by every thread that sends to this connection
    int fd_ = -1;           // the writer's own descriptor of the socket
    std::string pending_;   // messages for the next frame, one a line
    std::string outbox_;    // frames not yet taken by the socket
    bool dirty_ = false;    // a lane will write the outbox out
    bool waiting_ = false;  // the connection's lane waits for room in the socket
    bool closing_ = false;
    bool close_started_ = false;  // the connection's lane: the close frame is queued
    std::uint16_t close_code_ = close_code::normal;  // the connection's lane
    asio::steady_timer linger_;                      // the connection's lane
    asio::steady_timer pause_;                       // the connection's lane: past its rate
    bool flooding_ = false;                          // the connection's lane
    bool long_frames_ = false;                       // the connection's lane
    std::atomic<bool> logged_in_{false};             // set with the service locked
};

void flush_lane(Lane& lane) {
    lane.flush_posted = false;
    auto dirty = std::move(lane.dirty);
    lane.dirty.clear();
    for (auto& s : dirty)
        s->write_out();
}

}  // namespace

struct WsServer::Impl : std::enable_shared_from_this<WsServer::Impl> {
    Impl(asio::io_context& io, Service& s, WsOptions o, Service::LogSink log_sink)
        : io(io),
          acceptor(io),
          accept_timer(io),
          tick_timer(io),
          hash_pool(threads_or_cores(o.hash_threads)),
          log(std::move(log_sink)) {
        // Lane 0 runs on the caller's io_context (its signals stop partyd); the others on
        // io_contexts of their own, one thread each.
        lanes.push_back(std::make_unique<Lane>(io));
        for (unsigned i = 1; i < io_threads_or_default(o.io_threads); ++i) {
            own_ios.push_back(std::make_unique<asio::io_context>(1));
            lanes.push_back(std::make_unique<Lane>(*own_ios.back()));
            // Asio makes a context's reactor (descriptors of its own) with its first socket or
            // timer: here, not when descriptors may have run out.
            asio::steady_timer warm(*own_ios.back());
        }
        spare_fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        // Each connection takes two descriptors (its socket and its writer's copy): as many as
        // the limit holds, beside what is open now and a few files opened later.
        DescriptorBudget budget = fit_connections(o.max_connections, 2, kSpareDescriptors);
        if (log) log(describe(budget, o.max_connections));
        o.max_connections = budget.max_connections;
        shared = std::make_shared<Shared>(s, o, log);
    }
    ~Impl() {
        if (spare_fd >= 0) ::close(spare_fd);
    }

    /// Out of descriptors after all: frees the spare one to take the waiting connection and
    /// close it at once, so that its client learns it now instead of waiting in the queue.
    bool refuse_waiting() {
        if (spare_fd < 0) return false;
        ::close(spare_fd);
        // The acceptor is non-blocking once it has waited asynchronously.
        int fd = ::accept4(acceptor.native_handle(), nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) ::close(fd);
        spare_fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        shared->rare_log("out of descriptors: closed a new connection at once");
        return fd >= 0;
    }

    asio::io_context& lane_io(std::size_t k) { return lanes[k]->io; }
    Lane& lane(std::size_t k) { return *lanes[k]; }
    std::size_t lane_count() const { return lanes.size(); }

    void accept() {
        std::size_t k = next_lane++ % lane_count();
        acceptor.async_accept(
            lane_io(k), [self = shared_from_this(), k](beast::error_code ec, tcp::socket socket) {
                self->on_accept(ec, std::move(socket), k);
            });
    }

    void on_accept(beast::error_code ec, tcp::socket socket, std::size_t k) {
        if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
        bool no_descriptors = ec == asio::error::no_descriptors || ec.value() == ENFILE;
        if (no_descriptors && refuse_waiting()) {
            accept();
            return;
        }
        if (ec) {
            // Out of descriptors (or memory) with none to spare: trying again at once would
            // only spin.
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
            auto session =
                std::make_shared<WsSession>(std::move(socket), lane(k), shared, std::move(address));
            asio::post(lane_io(k), [session] { session->start(); });
        }
        accept();
    }

    void tick() {
        tick_timer.expires_after(kTickInterval);
        tick_timer.async_wait([self = shared_from_this()](beast::error_code ec) {
            if (ec) return;
            self->shared->with_service([](Service& service) { service.tick(); });
            self->tick();
        });
    }

    asio::io_context& io;
    std::vector<std::unique_ptr<asio::io_context>> own_ios;
    std::vector<std::unique_ptr<Lane>> lanes;
    std::size_t next_lane = 0;
    tcp::acceptor acceptor;
    asio::steady_timer accept_timer;
    std::shared_ptr<Shared> shared;
    asio::steady_timer tick_timer;
    asio::thread_pool hash_pool;
    Service::LogSink log;
    std::string error;
    int spare_fd = -1;  // freed for a moment to refuse a connection when none is left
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
    // Hashes run on the pool; their answers go back to the service on lane 0.
    service.set_hash_runner([pool = impl_->hash_pool.get_executor(), &io, shared = impl_->shared](
                                std::function<void()> work, std::function<void()> done) {
        asio::post(pool, [&io, shared, work = std::move(work), done = std::move(done)]() mutable {
            work();
            asio::post(io, [shared, done = std::move(done)] {
                shared->with_service([&](Service&) { done(); });
            });
        });
    });
    impl_->accept();
    impl_->tick();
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
    std::vector<std::thread> others;
    for (std::size_t k = 1; k < impl_->lane_count(); ++k)
        others.emplace_back([this, k] {
            this_lane = &impl_->lane(k);
            auto guard = asio::make_work_guard(impl_->lane_io(k));
            impl_->lane_io(k).run();
        });
    this_lane = &impl_->lane(0);
    impl_->io.run();
    this_lane = nullptr;
    for (std::size_t k = 1; k < impl_->lane_count(); ++k)
        impl_->lane_io(k).stop();
    for (auto& t : others)
        t.join();
}

}  // namespace server
