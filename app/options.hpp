#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// The program's command line.
struct Options {
    bool headless = false;
    std::optional<std::int64_t> frames;
    std::string scene = "main";
    std::filesystem::path data_dir;
    std::uint64_t seed = 0;
    bool seed_given = false;
    std::filesystem::path input;
    /// Writes the last frame (--frames N) as a PNG, drawn offscreen on fixed 1/60 s frames.
    std::filesystem::path screenshot;
    /// partyd's address ("host" or "host:port"); empty: the settings', else this device's own.
    std::string backend;
    bool help = false;
};

/// Parses the arguments; on failure returns nothing and sets error.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error);
const char* usage();

}  // namespace app
