#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend/link.hpp"

namespace backend {

/// Links to a partyd service over WebSocket. Each link runs its I/O on a thread of its own,
/// owned by the link and joined when it goes; sending only queues, so a frame never waits on
/// the network. The link answers the service's pings itself.
class WebSocketConnector : public Connector {
  public:
    WebSocketConnector(std::string address, std::uint16_t port,
                       std::chrono::milliseconds connect_timeout = std::chrono::seconds(5))
        : address_(std::move(address)), port_(port), timeout_(connect_timeout) {}

    std::unique_ptr<Link> connect_main() override { return connect(address_, port_); }
    std::unique_ptr<Link> connect(const std::string& address, std::uint16_t port) override;
    bool remote() const override { return true; }

  private:
    std::string address_;
    std::uint16_t port_;
    std::chrono::milliseconds timeout_;
};

}  // namespace backend
