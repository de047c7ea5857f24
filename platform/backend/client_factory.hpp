#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/backend/client.hpp"

namespace backend {

/// A device service that makes one backend client for each scene's wrapper, over the
/// connector the device was configured with (an in-process service shared by several devices,
/// or partyd over WebSocket). Every scene logs in anew, so clients are never shared.
class ClientFactory {
  public:
    /// What the device's set-up offers a new client.
    struct Choice {
        std::shared_ptr<Connector> connector;
        /// With no connector: the configured address when it names no endpoint (a player's
        /// mistake to show), empty when there simply is none.
        std::string bad_address;
    };
    using ConnectorSource = std::function<Choice()>;

    explicit ClientFactory(ConnectorSource source, BackendClient::Options options = {})
        : source_(std::move(source)), options_(options) {}

    /// A new client, not yet initialised; null when no connector can be made, and then the
    /// address that named no endpoint in bad_address (when given and that was why).
    std::unique_ptr<BackendClient> make(std::string* bad_address = nullptr) const {
        Choice choice = source_ ? source_() : Choice{};
        if (bad_address) *bad_address = choice.bad_address;
        if (!choice.connector) return nullptr;
        return std::make_unique<BackendClient>(std::move(choice.connector), options_);
    }

  private:
    ConnectorSource source_;
    BackendClient::Options options_;
};

}  // namespace backend
