#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "server/service.hpp"
#include "server/ws_server.hpp"

namespace server {

/// Everything partyd is told: where to listen, where its data lives, the service's settings.
struct PartydConfig {
    std::string address = "127.0.0.1";
    std::uint16_t port = 7350;
    /// The address found matches name for the in-game server; the listen address when empty.
    std::string public_address;
    std::filesystem::path data_dir = "partyd-data";
    ServiceOptions service;
    WsOptions transport;
    bool show_help = false;
};

/// The text of --help.
std::string partyd_usage();
/// Reads the command line (and the configuration file it names, whose entries the other
/// options override); false with the reason in error when something is wrong.
bool parse_partyd_command_line(int argc, const char* const* argv, PartydConfig& config,
                               std::string& error);
/// Applies a JSON configuration text; unknown keys are errors, so that typos do not pass.
bool apply_partyd_config(const std::string& json_text, const std::filesystem::path& base_dir,
                         PartydConfig& config, std::string& error);

}  // namespace server
