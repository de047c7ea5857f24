/*
 * Connects the rewarded-video service to the engine's frame. early() forwards mouse and touch
 * presses to a playing video and then advances the service; draw() paints the overlay through
 * PainterCanvas, which translates rectangles and labels into painter calls. Both pass the device's
 * real-time clock, so the countdown drawn and the end of the video follow the same time.
 */
#include "platform/ads/ads_system.hpp"

#include "engine/core/device.hpp"

namespace platform {

namespace {

/// The overlay's drawing calls in terms of the renderer's painter.
class PainterCanvas : public OverlayCanvas {
  public:
    explicit PainterCanvas(engine::Painter& painter) : painter_(painter) {}

    void fill(const ScreenRect& r, const glm::vec4& color) override {
        // Two triangles sharing the diagonal from min to max cover the rectangle.
        const engine::UiVertex v[6] = {
            {{r.min.x, r.min.y}, {0, 0}, color}, {{r.max.x, r.min.y}, {1, 0}, color},
            {{r.max.x, r.max.y}, {1, 1}, color}, {{r.min.x, r.min.y}, {0, 0}, color},
            {{r.max.x, r.max.y}, {1, 1}, color}, {{r.min.x, r.max.y}, {0, 1}, color},
        };
        painter_.triangles(v, nullptr);
    }
    void label(const std::string& utf8, const ScreenRect& b, float size,
               const glm::vec4& color) override {
        const glm::vec2 corners[4] = {b.min, {b.max.x, b.min.y}, b.max, {b.min.x, b.max.y}};
        engine::TextStyle style;
        style.size = size;
        style.color = color;
        style.align = engine::TextAlign::MiddleCenter;
        painter_.text(utf8, corners, style);
    }

  private:
    engine::Painter& painter_;
};

}  // namespace

void AdsSystem::early(engine::Scene& scene) {
    engine::Device& device = scene.device();
    const engine::Input& input = device.input();
    if (ads_->overlay()) {
        if (input.get_mouse_button_down(0))
            ads_->press(input.mouse_position(), device.screen_size());
        // An earlier press in this frame may have closed the video; press() then does nothing.
        for (const auto& t : input.touches())
            if (t.phase == engine::TouchPhase::Began) ads_->press(t.position, device.screen_size());
    }
    // Runs after the presses, so the callbacks they queued go out in this call. It is needed
    // without a video too, since initialisation and load answers also wait for it.
    ads_->update(device.time().realtime());
}

void AdsSystem::draw(engine::Scene& scene, engine::Painter& painter) {
    if (const VideoOverlay* overlay = ads_->overlay()) {
        PainterCanvas canvas(painter);
        overlay->draw(canvas, scene.device().screen_size(), scene.device().time().realtime());
    }
}

RewardedAds& install_rewarded_ads(engine::Device& device, RewardedAds::Options options) {
    // The system gets a copy of the pointer before the original is moved to the device, so both
    // refer to one service.
    auto ads = std::make_shared<RewardedAds>(options, device.log());
    device.add_system(std::make_unique<AdsSystem>(ads));
    return device.set_service(std::move(ads));
}

}  // namespace platform
