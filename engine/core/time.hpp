#pragma once
#include <chrono>
#include <cstdint>

namespace engine {

/// The device clock. Headless devices step a fixed 1/60 s; windowed ones follow the wall clock.
class Clock {
  public:
    static constexpr double kFixedStep = 1.0 / 60.0;

    explicit Clock(bool fixed_step)
        : fixed_(fixed_step), start_(std::chrono::steady_clock::now()) {}

    /// Advances to the next frame.
    void tick();

    /// Scaled seconds the last frame took.
    float delta_time() const { return static_cast<float>(delta_); }
    /// Unscaled seconds the last frame took.
    float unscaled_delta_time() const { return static_cast<float>(unscaled_delta_); }
    /// Scaled seconds since the start.
    double time() const { return time_; }
    /// Real seconds since the start (in headless runs the sum of the fixed steps).
    double realtime() const { return realtime_; }
    /// Frames begun since the start; the first frame is 1.
    std::int64_t frame_count() const { return frames_; }
    float time_scale() const { return scale_; }
    void set_time_scale(float s) { scale_ = s < 0 ? 0 : s; }
    bool fixed_step() const { return fixed_; }

  private:
    bool fixed_;
    std::chrono::steady_clock::time_point start_;
    double delta_ = 0, unscaled_delta_ = 0, time_ = 0, realtime_ = 0;
    std::int64_t frames_ = 0;
    float scale_ = 1;
};

}  // namespace engine
