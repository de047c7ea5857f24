#pragma once
#include <memory>

#include "engine/core/system.hpp"
#include "engine/ui/painter.hpp"
#include "platform/ads/rewarded_ads.hpp"

namespace engine {
class Device;
}

namespace platform {

/// Runs the rewarded-video service in the device's frame: delivers its callbacks and feeds
/// presses on a playing video to it (early hook), and draws the video over everything.
class AdsSystem : public engine::System, public engine::ScreenLayer {
  public:
    explicit AdsSystem(std::shared_ptr<RewardedAds> ads) : ads_(std::move(ads)) {}

    void early(engine::Scene& scene) override;
    /// Above the interface, so the video covers it.
    int layer_order() const override { return 1000; }
    void draw(engine::Scene& scene, engine::Painter& painter) override;
    /// A video on screen takes every press.
    bool captures_pointers() const override { return ads_->overlay() != nullptr; }

  private:
    std::shared_ptr<RewardedAds> ads_;
};

/// Gives the device the service (device.service<RewardedAds>()) and the system that runs it.
RewardedAds& install_rewarded_ads(engine::Device& device, RewardedAds::Options options);

}  // namespace platform
