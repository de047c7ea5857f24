/*
 * Builds partyd's configuration and command line, starts it and learns its port from the first
 * line it prints. The port stays 0 unless that line has the expected form, and running() reads
 * this as failure.
 */
#include "tests/backend/partyd_process.hpp"

#include <fstream>

namespace backend_testing {

namespace {

/// Writes the test configuration (cheap password hashing) into the data folder; returns its path.
std::string write_config(const std::filesystem::path& dir, const std::string& extra_config) {
    auto config = dir / "partyd.json";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // partyd starts.
    std::ofstream(config) << "{\"password_ops\": 1, \"password_mem_kib\": 8"
                          << (extra_config.empty() ? "" : ", ") << extra_config << "}";
    return config.string();
}

std::vector<std::string> command(const std::filesystem::path& dir, const std::string& extra_config,
                                 int descriptor_limit) {
    std::vector<std::string> args{PARTYD_PATH,  "--config",   write_config(dir, extra_config),
                                  "--data-dir", dir.string(), "--port",
                                  "0"};
    // The shell takes PARTYD_PATH as $0 and the rest as "$@"; exec keeps the pid, so
    // resident_bytes() measures partyd, not the shell.
    if (descriptor_limit > 0)
        args.insert(args.begin(),
                    {"/bin/sh", "-c",
                     "ulimit -n " + std::to_string(descriptor_limit) + " && exec \"$0\" \"$@\""});
    return args;
}

}  // namespace

// dir_ is declared before process_, so the folder exists before the command is built and outlives
// the child.
PartydProcess::PartydProcess(const std::string& extra_config, int descriptor_limit)
    : process_(command(dir_.path(), extra_config, descriptor_limit), true) {
    std::string line = process_.first_line();
    process_.close_stdout();  // partyd writes nothing more to standard output
    auto colon = line.rfind(':');
    if (line.rfind("partyd listening on ", 0) == 0 && colon != std::string::npos)
        port_ = static_cast<std::uint16_t>(std::stoi(line.substr(colon + 1)));
}

std::size_t PartydProcess::resident_bytes() const {
    std::ifstream status("/proc/" + std::to_string(process_.pid()) + "/status");
    // stoull skips the padding and stops at the unit: "VmRSS: 2048 kB" gives 2097152.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stoull(line.substr(6)) * 1024;  // kB
    return 0;
}

}  // namespace backend_testing
