#pragma once
#include <functional>
#include <memory>

#include "platform/backend/link.hpp"
#include "server/service.hpp"

namespace backend {

/// The service and its clients in one process (tests, several devices in one program). A
/// client's message is handled inside its send; answers and events wait in the client's link
/// until the client polls. Time comes from the given clock, so tests can step it.
class InProcessService : public std::enable_shared_from_this<InProcessService> {
  public:
    /// The in-game address that found matches name; a connector refuses any other.
    static constexpr const char* kAddress = "in-process";

    static std::shared_ptr<InProcessService> create(server::ServiceOptions options,
                                                    server::Service::Clock clock,
                                                    server::Service::LogSink log = {});
    server::Service& service() { return service_; }
    /// A connector for one client.
    std::shared_ptr<Connector> connector();
    /// Lets the service ping and time out connections; every link's receive calls it.
    void tick() { service_.tick(); }

  private:
    InProcessService(server::ServiceOptions options, server::Service::Clock clock,
                     server::Service::LogSink log);
    server::Service service_;
};

}  // namespace backend
