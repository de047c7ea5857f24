#include "tests/support/child_process.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace testing_support {

ChildProcess::ChildProcess(std::vector<std::string> args, bool capture_stdout) {
    int out[2] = {-1, -1};
    if (args.empty() || (capture_stdout && ::pipe(out) != 0)) return;
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (capture_stdout) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
        }
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    if (!capture_stdout) return;
    ::close(out[1]);
    if (pid_ > 0)
        stdout_ = out[0];
    else
        ::close(out[0]);
}

ChildProcess::~ChildProcess() {
    close_stdout();
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
}

double ChildProcess::cpu_seconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string field;
    double ticks = 0;
    for (int i = 1; i <= 15 && stat >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stod(field);  // user and system clock ticks
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

void ChildProcess::close_stdout() {
    if (stdout_ >= 0) ::close(stdout_);
    stdout_ = -1;
}

std::string ChildProcess::first_line(std::chrono::milliseconds limit) {
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (stdout_ >= 0 && (line.empty() || line.back() != '\n')) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{stdout_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char c = 0;
        if (::read(stdout_, &c, 1) != 1) break;
        line += c;
    }
    return line;
}

}  // namespace testing_support
