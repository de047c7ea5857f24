#include "platform/ads/video_overlay.hpp"

#include <cmath>

namespace platform {

namespace {
constexpr float kButton = 64, kMargin = 16;
}

int VideoOverlay::seconds_left(double now) const {
    double left = seconds_ - (now - start_);
    // A small tolerance keeps sums of 1/60 s steps from showing one second too many.
    return left <= 1e-6 ? 0 : static_cast<int>(std::ceil(left - 1e-6));
}

ScreenRect VideoOverlay::close_button(glm::ivec2 screen) {
    glm::vec2 top_right(static_cast<float>(screen.x) - kMargin,
                        static_cast<float>(screen.y) - kMargin);
    return {top_right - glm::vec2(kButton), top_right};
}

void VideoOverlay::draw(OverlayCanvas& canvas, glm::ivec2 screen, double now) const {
    ScreenRect all{{0, 0}, glm::vec2(screen)};
    canvas.fill(all, {0.05f, 0.05f, 0.08f, 0.96f});
    canvas.label("REWARDED VIDEO", {{0, all.max.y * 0.5f}, {all.max.x, all.max.y * 0.6f}}, 48,
                 {1, 1, 1, 1});
    ScreenRect button = close_button(screen);
    canvas.fill(button, {0.2f, 0.2f, 0.25f, 1});
    int left = seconds_left(now);
    // The button counts down; once the video has run it shows the close mark.
    canvas.label(left > 0 ? std::to_string(left) : "X", button, 36, {1, 1, 1, 1});
}

}  // namespace platform
