#pragma once
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/websocket_link.hpp"
#include "tests/backend/transports.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/temp_dir.hpp"

namespace backend_testing {

/// partyd run as a child process on a fresh data folder, listening on a loopback port the
/// system chose; stopped and waited for when this goes.
class PartydProcess {
  public:
    /// Extra configuration entries (JSON object text members, without braces) may be given,
    /// and a limit of open descriptors for the child (0: the test's own).
    explicit PartydProcess(const std::string& extra_config = "", int descriptor_limit = 0);
    PartydProcess(const PartydProcess&) = delete;
    PartydProcess& operator=(const PartydProcess&) = delete;

    bool running() const { return port_ != 0; }
    std::uint16_t port() const { return port_; }
    const std::filesystem::path& data_dir() const { return dir_.path(); }
    /// User and system CPU seconds the child has used so far.
    double cpu_seconds() const { return process_.cpu_seconds(); }
    /// The memory the child holds now (its resident set), in bytes.
    std::size_t resident_bytes() const;

  private:
    testing_support::TempDir dir_;
    testing_support::ChildProcess process_;
    std::uint16_t port_ = 0;
};

/// The flow tests' backend through partyd.
class PartydBackend : public Backend {
  public:
    explicit PartydBackend(const std::string& extra_config = "", int descriptor_limit = 0)
        : process_(extra_config, descriptor_limit) {}
    std::shared_ptr<backend::Connector> connector() override {
        return std::make_shared<backend::WebSocketConnector>("127.0.0.1", process_.port());
    }
    std::vector<server::MatchRecord> results(const std::string& room_token) override {
        server::Store store(process_.data_dir() / "partyd.sqlite");
        return store.match_results(room_token);
    }
    PartydProcess& process() { return process_; }

  private:
    PartydProcess process_;
};

}  // namespace backend_testing
