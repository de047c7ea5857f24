/*
 * Starts a program with fork and exec, reads its output through a pipe under time limits and
 * collects its exit status. Two members carry the state: pid_ is positive only while there is a
 * child to reap, and stdout_ is -1 when there is no pipe to read. Output should be drained before
 * waiting for the exit, because a child that fills the pipe blocks until someone reads.
 */
#include "tests/support/child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

namespace testing_support {

namespace {

/// The exit status of a reaped child, a signal counted as the shell counts it.
int status_of(int wait_status) {
    // A child ended by SIGTERM (15) gives 143.
    return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
}

// Zero or negative once the deadline has passed; a remainder under one millisecond also counts as
// zero.
std::chrono::milliseconds until(std::chrono::steady_clock::time_point deadline) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                 std::chrono::steady_clock::now());
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> args, bool capture_stdout, Errors errors) {
    int out[2] = {-1, -1};
    // Returning here leaves pid_ at -1, so started() is false and the other methods find nothing
    // to do.
    if (args.empty() || (capture_stdout && ::pipe(out) != 0)) return;
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    // execvp needs a null pointer after the last argument. The others point into args, which
    // outlives the fork.
    argv.push_back(nullptr);
    pid_ = ::fork();
    // The child leaves this block only through execvp or _exit(127), the shell's status for a
    // command not found. _exit skips the exit handlers and buffered output inherited from the
    // test.
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (capture_stdout) {
            ::dup2(out[1], STDOUT_FILENO);
            if (errors == Errors::Captured) ::dup2(out[1], STDERR_FILENO);
            ::close(out[0]);
            ::close(out[1]);
        }
        if (errors == Errors::Discarded) {
            const int null = ::open("/dev/null", O_WRONLY);
            // With capture_stdout the output stays in the pipe and only the errors are dropped.
            if (!capture_stdout) ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            ::close(null);
        }
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    // The parent must close its write end below, or reads would never see the end of the output.
    if (!capture_stdout) return;
    ::close(out[1]);
    if (pid_ > 0)
        stdout_ = out[0];
    else
        ::close(out[0]);
}

ChildProcess::~ChildProcess() {
    close_stdout();
    // A reaped or never started child must not be signalled: kill() with -1 would reach every
    // process the test may signal.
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
    // With 100 ticks a second, 150 user and 50 system ticks give 2.0 seconds; an unreadable stat
    // file gives 0.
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
        auto left = until(deadline);
        pollfd p{stdout_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        // Reading single bytes leaves what follows the newline in the pipe for the_rest(). The
        // newline stays in the result.
        char c = 0;
        if (::read(stdout_, &c, 1) != 1) break;
        line += c;
    }
    return line;
}

std::string ChildProcess::the_rest(std::chrono::milliseconds limit) {
    std::string out;
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (stdout_ >= 0) {
        auto left = until(deadline);
        pollfd p{stdout_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[4096];
        const ssize_t n = ::read(stdout_, buffer, sizeof buffer);
        if (n <= 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

std::optional<int> ChildProcess::wait_exit(std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (pid_ > 0) {
        int status = 0;
        // The child is checked before the deadline, so even a spent limit gets one look.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // Forgetting the pid keeps the destructor from signalling it; a second call returns
            // none.
            pid_ = -1;
            return status_of(status);
        }
        if (until(deadline).count() <= 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

ProgramRun run_program(std::vector<std::string> args, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    ChildProcess child(std::move(args), true, ChildProcess::Errors::Captured);
    ProgramRun run;
    run.output = child.the_rest(limit);
    // Both steps share one deadline: if the output took 40 of 60 seconds, 20 remain for the exit.
    // A child still running is stopped by its destructor on return.
    run.status = child.wait_exit(until(deadline));
    return run;
}

}  // namespace testing_support
