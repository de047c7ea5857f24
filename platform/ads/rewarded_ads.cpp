/*
 * Simulates a rewarded-video service whose answers are queued and delivered later. Requests, the
 * close and the click put calls into due_ through later(), and update() hands them out, so a
 * listener is not called from inside its own request. A unit must be loaded after initialisation
 * before show() accepts it, and one video plays at a time; playing_ holds it from show() to
 * finish().
 */
#include "platform/ads/rewarded_ads.hpp"

#include <algorithm>

namespace platform {

void RewardedAds::later(AdsListener* listener, std::function<void(AdsListener&)> call) {
    // A null listener gets no callback, which also covers a playing video whose listener was
    // forgotten.
    if (listener) due_.emplace_back(listener, std::move(call));
}

void RewardedAds::initialize(const std::string& game_id, bool, AdsListener* listener) {
    if (failures_.initialise || game_id.empty()) {
        std::string why = game_id.empty() ? "no game identifier" : "initialisation switched off";
        log_.warn("ads: initialisation failed: " + why);
        later(listener, [why](AdsListener& l) { l.on_initialization_failed(why); });
        return;
    }
    initialized_ = true;
    later(listener, [](AdsListener& l) { l.on_initialization_complete(); });
}

void RewardedAds::load(const std::string& unit, AdsListener* listener) {
    std::string why = !initialized_    ? "the service is not initialised"
                      : failures_.load ? "no video to load (switched off)"
                      : unit.empty()   ? "no ad unit given"
                                       : "";
    if (!why.empty()) {
        later(listener, [unit, why](AdsListener& l) { l.on_ad_failed_to_load(unit, why); });
        return;
    }
    // The set holds a unit once, so loading it twice still allows only one show.
    loaded_.insert(unit);
    later(listener, [unit](AdsListener& l) { l.on_ad_loaded(unit); });
}

void RewardedAds::show(const std::string& unit, AdsListener* listener) {
    std::string why = !initialized_    ? "the service is not initialised"
                      : playing_       ? "a video is already playing"
                      : failures_.show ? "the video cannot be shown (switched off)"
                      : !loaded(unit)  ? "no video of this unit is loaded"
                                       : "";
    if (!why.empty()) {
        later(listener, [unit, why](AdsListener& l) { l.on_show_failed(unit, why); });
        return;
    }
    loaded_.erase(unit);  // a video is shown once
    // The countdown starts from the time of the last update, since no clock is read here.
    playing_.emplace(Playing{unit, listener, VideoOverlay(now_, options_.video_seconds)});
    later(listener, [unit](AdsListener& l) { l.on_show_started(unit); });
    start_pending_ = options_.headless;
}

void RewardedAds::forget(AdsListener* listener) {
    std::erase_if(due_, [&](auto& d) { return d.first == listener; });
    if (playing_ && playing_->listener == listener) playing_->listener = nullptr;
}

void RewardedAds::update(double real_seconds) {
    now_ = real_seconds;
    if (start_pending_ && playing_) {
        // Finishing before the queue is taken lets show started and show complete go out in this
        // one update, in that order.
        start_pending_ = false;
        finish(ShowCompletion::Completed);
    }
    // Callbacks may call the service again; those land in the next update.
    auto batch = std::move(due_);
    // A moved-from deque has no guaranteed content, so it is emptied explicitly before callbacks
    // add to it.
    due_.clear();
    for (auto& [listener, call] : batch)
        call(*listener);
}

void RewardedAds::finish(ShowCompletion how) {
    // Callers must have checked playing_, as an empty optional must not be dereferenced.
    Playing p = std::move(*playing_);
    playing_.reset();
    later(p.listener, [unit = p.unit, how](AdsListener& l) { l.on_show_complete(unit, how); });
}

void RewardedAds::close_video() {
    if (!playing_) return;
    // For a 5 second video started at 10.0, closing at 14.9 is skipped and at 15.0 completed.
    finish(playing_->overlay.finished(now_) ? ShowCompletion::Completed : ShowCompletion::Skipped);
}

void RewardedAds::click_video() {
    if (!playing_) return;
    later(playing_->listener, [unit = playing_->unit](AdsListener& l) { l.on_ad_clicked(unit); });
}

bool RewardedAds::press(glm::vec2 point, glm::ivec2 screen) {
    if (!playing_) return false;
    // On a 1280x720 screen the button spans x 1200 to 1264 and y 640 to 704, edges included.
    if (VideoOverlay::close_button(screen).contains(point))
        close_video();
    else
        click_video();
    return true;
}

}  // namespace platform
