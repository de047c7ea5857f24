/*
 * Paces a loop by sleeping to a deadline and then moving it on.
 */
#include "engine/render/frame_pacer.hpp"

#include <thread>

namespace engine {

FramePacer::FramePacer(double fps)
    : period_(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(1.0 / fps))),
      next_(std::chrono::steady_clock::now() + period_) {}

void FramePacer::wait() {
    auto now = std::chrono::steady_clock::now();
    if (now < next_) {
        std::this_thread::sleep_until(next_);
        // Counting from the old deadline keeps late wake-ups from adding up.
        next_ += period_;
    } else {
        next_ = now + period_;
    }
}

}  // namespace engine
