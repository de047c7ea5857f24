#include "engine/core/time.hpp"

#include <algorithm>

namespace engine {

void Clock::tick() {
    ++frames_;
    if (fixed_) {
        unscaled_delta_ = kFixedStep;
        realtime_ += kFixedStep;
    } else {
        double now =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        // A stall (a debugger, a dragged window) must not jump the game a long way at once.
        unscaled_delta_ = std::clamp(now - realtime_, 0.0, 0.1);
        realtime_ = now;
    }
    delta_ = unscaled_delta_ * scale_;
    time_ += delta_;
}

}  // namespace engine
