#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/log.hpp"
#include "platform/ads/video_overlay.hpp"

namespace platform {

/// How a shown video ended.
enum class ShowCompletion { Completed, Skipped };

/// What the rewarded-video service reports, in the order the menu's heart counter implements
/// them. Every callback comes inside RewardedAds::update(), on the frame after its cause.
class AdsListener {
  public:
    virtual ~AdsListener() = default;
    virtual void on_ad_loaded(const std::string& /*unit*/) {}
    virtual void on_ad_failed_to_load(const std::string& /*unit*/, const std::string& /*why*/) {}
    virtual void on_show_failed(const std::string& /*unit*/, const std::string& /*why*/) {}
    virtual void on_show_started(const std::string& /*unit*/) {}
    virtual void on_ad_clicked(const std::string& /*unit*/) {}
    virtual void on_show_complete(const std::string& /*unit*/, ShowCompletion) {}
    virtual void on_initialization_complete() {}
    virtual void on_initialization_failed(const std::string& /*why*/) {}
};

/// The rewarded-video service in place of an advertising network. Headless, a shown video
/// starts and completes on the next update; in a window it is a full-screen overlay with a
/// countdown on the device's real-time clock and a close button: closing before the end skips.
class RewardedAds {
  public:
    struct Options {
        bool headless = true;
        /// Length of a video in a window, in real seconds.
        double video_seconds = 5;
    };
    /// Switches that make the next calls fail, for tests of the failure paths.
    struct Failures {
        bool initialise = false;
        bool load = false;
        bool show = false;
    };

    RewardedAds(Options options, engine::Log& log) : options_(options), log_(log) {}

    /// Starts the service for the game's identifier; answered by initialisation complete or
    /// failed.
    void initialize(const std::string& game_id, bool test_mode, AdsListener* listener);
    /// Prepares a video of the unit; answered by loaded or failed to load.
    void load(const std::string& unit, AdsListener* listener);
    /// Shows a loaded video of the unit: show started, then show complete (or show failed).
    void show(const std::string& unit, AdsListener* listener);
    /// Drops every callback still due to the listener (call it when the listener goes away).
    void forget(AdsListener* listener);

    Failures& failures() { return failures_; }
    bool initialized() const { return initialized_; }
    bool loaded(const std::string& unit) const { return loaded_.count(unit) > 0; }

    /// Delivers the callbacks due and runs the shown video; the device calls it each frame with
    /// its real-time clock.
    void update(double real_seconds);
    /// The video on screen, if any.
    const VideoOverlay* overlay() const { return playing_ ? &playing_->overlay : nullptr; }
    /// The player presses the close button: completed after the countdown, skipped before.
    void close_video();
    /// The player presses the video itself.
    void click_video();
    /// A point pressed on the screen while a video plays: the close button closes it, anywhere
    /// else is a click on the video. False when no video plays.
    bool press(glm::vec2 point, glm::ivec2 screen);

  private:
    struct Playing {
        std::string unit;
        AdsListener* listener;
        VideoOverlay overlay;
    };
    void later(AdsListener* listener, std::function<void(AdsListener&)> call);
    void finish(ShowCompletion how);

    Options options_;
    engine::Log& log_;
    Failures failures_;
    bool initialized_ = false;
    double now_ = 0;
    std::set<std::string> loaded_;
    std::deque<std::pair<AdsListener*, std::function<void(AdsListener&)>>> due_;
    std::optional<Playing> playing_;
    bool start_pending_ = false;  // a headless show completes in the update after its start
};

}  // namespace platform
