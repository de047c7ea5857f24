#pragma once
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/device.hpp"
#include "engine/render/render_system.hpp"
#include "tests/support/device_fixture.hpp"

namespace testing_support {

/// A device with fixed 1/60 s frames that draws offscreen (no display needed) at a small size,
/// with a scene "test" built by the test; pixel() reads the last frame.
class RenderTest : public DeviceTest {
  protected:
    static constexpr glm::ivec2 kSize{320, 240};

    void configure(engine::DeviceConfig& config) override { config.screen_size = kSize; }
    void prepare(engine::Device& device) override {
        engine::WindowConfig window;
        window.size = kSize;
        window.offscreen = true;
        device.add_system(std::make_unique<engine::RenderSystem>(device, window));
    }

    engine::RenderSystem& renderer() { return *device_->system<engine::RenderSystem>(); }
    /// Steps a frame and keeps its pixels.
    void draw() {
        device_->step();
        frame_ = renderer().capture();
    }
    /// The colour at a screen point of the last frame (pixels, origin bottom left), 0..255.
    glm::ivec4 pixel(int x, int y) const {
        std::size_t row = static_cast<std::size_t>(frame_.height - 1 - y);
        const auto* p = &frame_.rgba[(row * frame_.width + static_cast<std::size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    engine::Image frame_;
};

}  // namespace testing_support
