#pragma once
// A game scene on the app's own headless device, as the tests of every game open it.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/catalog.hpp"
#include "app/runtime.hpp"
#include "engine/core/device.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/render/png.hpp"
#include "engine/render/render_system.hpp"
#include "tests/support/temp_dir.hpp"

namespace testing_support {

class GameSceneTest : public ::testing::Test {
  protected:
    /// Opens a game's scene for a number of players (the stored "player"), in English, and
    /// steps its first frame.
    void open_game(const std::string& name, int players, std::uint64_t seed = 1) {
        app::RuntimeOptions o;
        o.data_dir = dir_.path();
        o.echo_log = false;
        o.seed = seed;
        if (offscreen_) o.video = app::RuntimeOptions::Video::Offscreen;
        device_ = app::make_device(o, app::game_catalog());
        device_->settings().set_string("lang", "English");
        device_->settings().set_int("player", players);
        device_->open_scene(name);
        step();
    }
    void TearDown() override { device_.reset(); }

    /// The last frame drawn, on a device opened with offscreen_ set (1280 x 720). With
    /// PARTYGAMES_SHOTS naming a folder, it is also written there as NAME.png to look at.
    engine::Image capture(const std::string& name = "") {
        engine::Image frame = device_->system<engine::RenderSystem>()->capture();
        if (const char* dir = std::getenv("PARTYGAMES_SHOTS"); dir && !name.empty())
            engine::write_png(std::filesystem::path(dir) / (name + ".png"), frame);
        return frame;
    }
    /// A pixel of a captured frame, 0..255, at a screen point (pixels, origin bottom left).
    static glm::ivec4 pixel(const engine::Image& frame, int x, int y) {
        const auto row = static_cast<std::size_t>(frame.height - 1 - y);
        const auto* p =
            &frame
                 .rgba[(row * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(x)) *
                       4];
        return {p[0], p[1], p[2], p[3]};
    }

    /// Open the next device with an offscreen renderer, to capture its frames.
    bool offscreen_ = false;

    engine::Device& device() { return *device_; }
    engine::Scene& scene() { return device_->scene(); }
    void step(int n = 1) { device_->run_frames(n); }

    TempDir dir_;
    std::unique_ptr<engine::Device> device_;
};

}  // namespace testing_support
