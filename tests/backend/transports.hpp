#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backend/in_process.hpp"
#include "server/store.hpp"

namespace backend_testing {

/// A running service the flow tests talk to, whatever its transport.
class Backend {
  public:
    virtual ~Backend() = default;
    virtual std::shared_ptr<backend::Connector> connector() = 0;
    /// The stored reports of one game room.
    virtual std::vector<server::MatchRecord> results(const std::string& room_token) = 0;
};

/// Cheap password hashing and the defaults otherwise, as the tests' services run.
inline server::ServiceOptions test_options() {
    server::ServiceOptions o;
    o.hash_cost = server::HashCost::minimum();
    return o;
}

/// The service in this process on a clock the test steps.
class InProcessBackend : public Backend {
  public:
    explicit InProcessBackend(server::ServiceOptions options = test_options())
        : hub_(backend::InProcessService::create(std::move(options), [this] { return now; })) {}
    std::shared_ptr<backend::Connector> connector() override { return hub_->connector(); }
    std::vector<server::MatchRecord> results(const std::string& room_token) override {
        return hub_->service().match_results(room_token);
    }
    server::Service& service() { return hub_->service(); }

    double now = 0;

  private:
    std::shared_ptr<backend::InProcessService> hub_;
};

/// A bare link for sending hand-made texts, as a faulty or hostile client would.
struct RawClient {
    explicit RawClient(std::unique_ptr<backend::Link> l) : link(std::move(l)) {}
    std::unique_ptr<backend::Link> link;

    /// Sends the text and returns the first answer ("re") that comes back, skipping events.
    nlohmann::json ask(const std::string& text);
    /// Sends a request object with a request id and returns its answer.
    nlohmann::json ask(nlohmann::json request) {
        request["rid"] = ++rid;
        return ask(request.dump());
    }
    /// Waits for an event by name and code among what arrives (and what came before).
    nlohmann::json await_event(const std::string& name, const std::string& code);

    int rid = 0;
    std::vector<nlohmann::json> events;  // the events that arrived while waiting for answers
};

}  // namespace backend_testing
