#include "tests/backend/partyd_process.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

namespace backend_testing {

namespace {

/// Reads the child's first line, giving up after the time limit.
std::string read_line(int fd, std::chrono::milliseconds limit) {
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (line.empty() || line.back() != '\n') {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char c = 0;
        if (::read(fd, &c, 1) != 1) break;
        line += c;
    }
    return line;
}

}  // namespace

PartydProcess::PartydProcess(const std::string& extra_config) {
    auto config = dir_.path() / "partyd.json";
    std::ofstream(config) << "{\"password_ops\": 1, \"password_mem_kib\": 8"
                          << (extra_config.empty() ? "" : ", ") << extra_config << "}";
    int out[2];
    if (::pipe(out) != 0) return;
    std::string data = dir_.path().string(), cfg = config.string();
    std::vector<std::string> args = {PARTYD_PATH, "--config", cfg, "--data-dir",
                                     data,        "--port",   "0"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        // The service must not outlive a test that crashes.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execv(PARTYD_PATH, argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    if (pid_ < 0) {
        ::close(out[0]);
        return;
    }
    std::string line = read_line(out[0], std::chrono::seconds(10));
    ::close(out[0]);  // partyd writes nothing more to standard output
    auto colon = line.rfind(':');
    if (line.rfind("partyd listening on ", 0) == 0 && colon != std::string::npos)
        port_ = static_cast<std::uint16_t>(std::stoi(line.substr(colon + 1)));
}

PartydProcess::~PartydProcess() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
}

}  // namespace backend_testing
