#pragma once
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace testing_support {

/// A program run as a child process (found on PATH unless the name holds a "/"), ended and
/// waited for when this goes; it dies with its parent too, so a crashed test leaves nothing.
class ChildProcess {
  public:
    ChildProcess(std::vector<std::string> args, bool capture_stdout);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    /// The first line the child writes to standard output, or what came before the time limit.
    std::string first_line(std::chrono::milliseconds limit = std::chrono::seconds(10));
    /// User and system CPU seconds the child has used so far.
    double cpu_seconds() const;
    /// Closes the pipe of its standard output (for children that write nothing more).
    void close_stdout();

  private:
    pid_t pid_ = -1;
    int stdout_ = -1;
};

}  // namespace testing_support
