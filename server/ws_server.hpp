#pragma once
#include <utility>  // before Boost.Asio: g++ 12 in C++20 mode needs it first

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include <boost/asio/io_context.hpp>

#include "server/service.hpp"

namespace server {

/// Serves the service over WebSocket with one JSON text per message, on one io_context thread
/// (the service is not thread-safe and needs none: every handler runs on that thread).
class WsServer {
  public:
    /// Listens at once; ok() tells whether the address could be bound.
    WsServer(boost::asio::io_context& io, Service& service, const std::string& address,
             std::uint16_t port, Service::LogSink log);
    ~WsServer();
    WsServer(const WsServer&) = delete;
    WsServer& operator=(const WsServer&) = delete;

    bool ok() const;
    const std::string& error() const;
    /// The bound port (the one the system chose for port 0).
    std::uint16_t port() const;
    /// Stops accepting and ticking; open connections end as the io_context stops.
    void stop();

  private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace server
