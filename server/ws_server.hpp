#pragma once
#include <utility>  // before Boost.Asio: g++ 12 in C++20 mode needs it first

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include <boost/asio/io_context.hpp>

#include "server/service.hpp"

namespace server {

/// Limits and threads of the WebSocket transport.
struct WsOptions {
    /// Bytes waiting to be written to one connection; a connection that lets more pile up (a
    /// client that does not read what it is sent) is closed.
    std::size_t max_queued_bytes = 1u << 20;
    /// Open connections in all and from one address; past them a new one is closed at once.
    /// max_connections is lowered at start to what the descriptor limit holds.
    std::size_t max_connections = 10000;
    std::size_t max_connections_per_address = 64;
    /// Threads that run the connections (0: one for four cores) and threads that hash
    /// passwords (0: one per core).
    unsigned io_threads = 0;
    unsigned hash_threads = 0;
};

/// Serves the service over WebSocket with one JSON text per message. Connections are spread
/// over I/O threads (one io_context each); a thread reads every frame a connection's socket
/// holds in one pass, decides each one's rate for that connection alone before it parses it or
/// takes any lock, and hands the messages to the service in short batches: relays and pongs
/// under a shared lock (a room's own lock keeps its messages in one order), everything else
/// under the lock alone.
/// What the service sent a connection during the pass goes out as one frame, one message a
/// line, in one system call. Password hashes run on a worker pool of their own.
class WsServer {
  public:
    /// Listens at once; ok() tells whether the address could be bound.
    WsServer(boost::asio::io_context& io, Service& service, const std::string& address,
             std::uint16_t port, WsOptions options, Service::LogSink log);
    ~WsServer();
    WsServer(const WsServer&) = delete;
    WsServer& operator=(const WsServer&) = delete;

    bool ok() const;
    const std::string& error() const;
    /// The bound port (the one the system chose for port 0).
    std::uint16_t port() const;
    /// Runs the io_context on the I/O threads (this one among them) until it stops.
    void run();

  private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace server
