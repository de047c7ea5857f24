#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

/// partyd's port when the address names none and the settings hold no "backend_port".
inline constexpr int kDefaultBackendPort = 7350;

/// Where partyd listens: a host name or IPv4 address and a port.
struct BackendEndpoint {
    std::string host;
    std::uint16_t port = 0;
};

/// Reads "host" or "host:port"; the port defaults to default_port. A host is a name of letters,
/// digits, "-" and "." or a dotted IPv4 address; a port a whole number from 1 to 65535. None,
/// with the fault in error, for anything else.
std::optional<BackendEndpoint> parse_backend_address(const std::string& address, int default_port,
                                                     std::string& error);

}  // namespace app
