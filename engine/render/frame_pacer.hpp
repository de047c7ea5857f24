#pragma once
#include <chrono>

namespace engine {

/// Holds a windowed program to a steady frame rate: wait() sleeps until the next frame is due.
/// A late frame does not make the next ones hurry to catch up.
class FramePacer {
  public:
    explicit FramePacer(double frames_per_second = 60);
    void wait();

  private:
    std::chrono::steady_clock::duration period_;
    std::chrono::steady_clock::time_point next_;
};

}  // namespace engine
