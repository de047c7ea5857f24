#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace backend {

/// One connection to the service as the client sees it: texts out, texts in. Never blocks a
/// frame except in wait().
class Link {
  public:
    virtual ~Link() = default;
    /// Queues one message for the service.
    virtual void send(std::string text) = 0;
    /// Moves the messages that have arrived, oldest first, to the end of out.
    virtual void receive(std::vector<std::string>& out) = 0;
    /// Blocks until a message has arrived, the link has gone down, or the time has passed.
    virtual void wait(std::chrono::milliseconds limit) = 0;
    /// False once the link has failed or been closed.
    virtual bool open() const = 0;
};

/// Makes links: one to the service's matching side, and one to an in-game server endpoint.
class Connector {
  public:
    virtual ~Connector() = default;
    /// A link to the matching and account side; null when it cannot be made.
    virtual std::unique_ptr<Link> connect_main() = 0;
    /// A link to the in-game server a found match named; null when it cannot be made.
    virtual std::unique_ptr<Link> connect(const std::string& address, std::uint16_t port) = 0;
    /// Whether the service runs in another process (its answers take wall-clock time).
    virtual bool remote() const { return false; }
};

}  // namespace backend
