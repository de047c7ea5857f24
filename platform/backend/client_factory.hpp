#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "platform/backend/client.hpp"

namespace backend {

/// A device service that makes one backend client for each scene's wrapper, over the
/// connector the device was configured with (an in-process service shared by several devices,
/// or partyd over WebSocket). Every scene logs in anew, so clients are never shared.
class ClientFactory {
  public:
    using ConnectorSource = std::function<std::shared_ptr<Connector>()>;

    explicit ClientFactory(ConnectorSource source, BackendClient::Options options = {})
        : source_(std::move(source)), options_(options) {}

    /// A new client, not yet initialised; null when no connector can be made.
    std::unique_ptr<BackendClient> make() const {
        auto connector = source_ ? source_() : nullptr;
        if (!connector) return nullptr;
        return std::make_unique<BackendClient>(std::move(connector), options_);
    }

  private:
    ConnectorSource source_;
    BackendClient::Options options_;
};

}  // namespace backend
