#pragma once
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

/// A program run as a child process (found on PATH unless the name holds a "/"), ended and
/// waited for when this goes; it dies with its parent too, so a crashed test leaves nothing.
class ChildProcess {
  public:
    /// Where the child's standard error goes: where the test's goes, into the pipe of its
    /// standard output (with capture_stdout), or nowhere (its standard output too).
    enum class Errors { Shown, Captured, Discarded };
    /// With capture_stdout its standard output comes through a pipe that first_line() and
    /// the_rest() read.
    ChildProcess(std::vector<std::string> args, bool capture_stdout, Errors errors = Errors::Shown);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    /// The first line the child writes to standard output, or what came before the time limit.
    std::string first_line(std::chrono::milliseconds limit = std::chrono::seconds(10));
    /// User and system CPU seconds the child has used so far.
    double cpu_seconds() const;
    /// Everything the child writes until it closes its output, or what came before the limit.
    std::string the_rest(std::chrono::milliseconds limit);
    /// Closes the pipe of its standard output (for children that write nothing more).
    void close_stdout();
    /// Waits for the child to end by itself: its exit status (128 + the signal's number when a
    /// signal ended it), or none when it still runs after the limit.
    std::optional<int> wait_exit(std::chrono::milliseconds limit);

  private:
    pid_t pid_ = -1;
    int stdout_ = -1;
};

/// How a program run to its end went.
struct ProgramRun {
    /// Its exit status (128 + the signal's number when a signal ended it); none when it still
    /// ran at the time limit and was stopped.
    std::optional<int> status;
    /// What it wrote to standard output and standard error, interleaved.
    std::string output;
};

/// Runs a program (found as ChildProcess finds it) to its end, stopping it after the limit.
ProgramRun run_program(std::vector<std::string> args,
                       std::chrono::milliseconds limit = std::chrono::seconds(60));

}  // namespace testing_support
