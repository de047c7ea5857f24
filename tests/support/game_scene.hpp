#pragma once
// A game scene on the app's own headless device, as the tests of every game open it.
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/catalog.hpp"
#include "app/runtime.hpp"
#include "engine/core/device.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "tests/support/screenshot.hpp"
#include "tests/support/temp_dir.hpp"

namespace testing_support {

class GameSceneTest : public ::testing::Test {
  protected:
    /// Opens a game's scene for a number of players (the stored "player"), in English unless
    /// told, and steps its first frame.
    void open_game(const std::string& name, int players, std::uint64_t seed = 1,
                   const std::string& lang = "English") {
        app::RuntimeOptions o;
        o.data_dir = dir_.path();
        o.echo_log = false;
        o.seed = seed;
        if (offscreen_) o.video = app::RuntimeOptions::Video::Offscreen;
        o.language = device_language_;
        device_ = app::make_device(o, app::game_catalog());
        device_->settings().set_string("lang", lang);
        device_->settings().set_int("player", players);
        device_->open_scene(name);
        step();
    }
    void TearDown() override { device_.reset(); }

    /// The last frame drawn, on a device opened with offscreen_ set (1280 x 720).
    engine::Image capture(const std::string& name = "") {
        return testing_support::capture(*device_, name);
    }

    /// Open the next device with an offscreen renderer, to capture its frames.
    bool offscreen_ = false;
    /// The language the next device's system reports (the environment's locale when unset).
    std::optional<std::string> device_language_;

    engine::Device& device() { return *device_; }
    engine::Scene& scene() { return device_->scene(); }
    void step(int n = 1) { device_->run_frames(n); }

    TempDir dir_;
    std::unique_ptr<engine::Device> device_;
};

}  // namespace testing_support
