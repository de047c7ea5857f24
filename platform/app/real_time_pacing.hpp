#pragma once
#include <utility>

namespace platform {

/// Frames held to the wall clock on request. A headless device steps its fixed 1/60 s as fast
/// as it can, so its timed waits pass faster than real time; a part of the device that waits
/// on something outside the process (a service in another program, answering in real time)
/// asks, frame by frame while it waits, for frames at the real pace. The program's frame loop
/// takes the request; windowed frames keep the real pace anyway.
class RealTimePacing {
  public:
    /// Asks that the current frame last its real 1/60 s.
    void request() { requested_ = true; }
    /// Whether a frame asked for it since the last call; clears the request.
    bool take() { return std::exchange(requested_, false); }

  private:
    bool requested_ = false;
};

}  // namespace platform
