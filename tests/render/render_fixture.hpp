#pragma once
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/device.hpp"
#include "engine/render/render_system.hpp"
#include "tests/support/temp_dir.hpp"

namespace testing_support {

/// A device with fixed 1/60 s frames that draws offscreen (no display needed) at a small size,
/// with a scene "test" built by the test; pixel() reads the last frame.
class RenderTest : public ::testing::Test {
  protected:
    static constexpr glm::ivec2 kSize{320, 240};

    engine::Scene& open(std::function<void(engine::Scene&)> build) {
        auto catalog = std::make_shared<engine::Catalog>();
        catalog->add_scene("test", std::move(build));
        for (auto& extra : extra_)
            extra(*catalog);
        engine::DeviceConfig config;
        config.data_dir = dir_.path();
        config.echo_log = false;
        config.screen_size = kSize;
        device_ = std::make_unique<engine::Device>(config, catalog);
        engine::WindowConfig window;
        window.size = kSize;
        window.offscreen = true;
        device_->add_system(std::make_unique<engine::RenderSystem>(*device_, window));
        device_->open_scene("test");
        return device_->scene();
    }
    void also_register(std::function<void(engine::Catalog&)> f) { extra_.push_back(std::move(f)); }
    void TearDown() override { device_.reset(); }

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

    TempDir dir_;
    std::unique_ptr<engine::Device> device_;
    std::vector<std::function<void(engine::Catalog&)>> extra_;
    engine::Image frame_;
};

}  // namespace testing_support
