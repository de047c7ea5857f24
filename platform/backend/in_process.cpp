/*
 * Joins clients to a service in the same process by direct calls. A link passes its requests
 * straight to the service, whose messages gather in an inbox until receive() ticks the service and
 * empties it. Links and connectors share ownership of the service, so it lives as long as any of
 * them.
 */
#include "platform/backend/in_process.hpp"

#include <deque>
#include <string>

namespace backend {

namespace {

/// A link whose far end is the service in this process.
class InProcessLink : public Link {
  public:
    explicit InProcessLink(std::shared_ptr<InProcessService> hub) : hub_(std::move(hub)) {
        // The outlet reaches the inbox through a shared state, so that it stays safe to call
        // whichever of the link and the service goes first.
        id_ = hub_->service().connect({[state = state_](std::shared_ptr<const std::string> text) {
                                           // The text is shared and const, so it is copied; after
                                           // closing it is dropped.
                                           if (state->open) state->inbox.emplace_back(*text);
                                       },
                                       [state = state_] { state->open = false; },
                                       {}});
    }
    ~InProcessLink() override {
        // A connection the service has already closed must not be disconnected again.
        if (state_->open) hub_->service().disconnect(id_);
    }

    void send(std::string text) override {
        if (state_->open) hub_->service().receive(id_, text);
    }
    void receive(std::vector<std::string>& out) override {
        // Ticking first lets messages produced by this tick be read at once.
        hub_->tick();
        for (auto& t : state_->inbox)
            out.push_back(std::move(t));
        state_->inbox.clear();
    }
    // Returns at once; a waiting call() moves the service on through receive() instead.
    void wait(std::chrono::milliseconds) override {}
    bool open() const override { return state_->open; }

  private:
    struct State {
        std::deque<std::string> inbox;
        bool open = true;
    };
    std::shared_ptr<InProcessService> hub_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    server::ConnectionId id_ = 0;
};

class InProcessConnector : public Connector {
  public:
    explicit InProcessConnector(std::shared_ptr<InProcessService> hub) : hub_(std::move(hub)) {}
    std::unique_ptr<Link> connect_main() override { return std::make_unique<InProcessLink>(hub_); }
    std::unique_ptr<Link> connect(const std::string& address, std::uint16_t) override {
        // The port is ignored. The same service plays the in-game server, over a second
        // connection.
        if (address != InProcessService::kAddress) return nullptr;
        return std::make_unique<InProcessLink>(hub_);
    }

  private:
    std::shared_ptr<InProcessService> hub_;
};

}  // namespace

InProcessService::InProcessService(server::ServiceOptions options, server::Service::Clock clock,
                                   server::Service::LogSink log)
    : service_(std::move(options), std::move(clock), std::move(log)) {
    // Must be the address connect() accepts, or join_ingame() reports it unreachable.
    service_.set_ingame_endpoint(kAddress, 0);
}

std::shared_ptr<InProcessService> InProcessService::create(server::ServiceOptions options,
                                                           server::Service::Clock clock,
                                                           server::Service::LogSink log) {
    // connector() needs shared_from_this(), which throws unless a shared_ptr already owns the
    // object.
    return std::shared_ptr<InProcessService>(
        new InProcessService(std::move(options), std::move(clock), std::move(log)));
}

std::shared_ptr<Connector> InProcessService::connector() {
    return std::make_shared<InProcessConnector>(shared_from_this());
}

}  // namespace backend
