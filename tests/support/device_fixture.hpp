#pragma once
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/device.hpp"
#include "tests/support/temp_dir.hpp"

namespace testing_support {

/// A headless device on a fresh data folder with a scene "test" whose content the test builds.
class DeviceTest : public ::testing::Test {
  protected:
    /// Opens the scene "test" built by the function, on a new device.
    engine::Scene& open(std::function<void(engine::Scene&)> build, std::uint64_t seed = 1) {
        auto catalog = std::make_shared<engine::Catalog>();
        catalog->add_scene("test", std::move(build));
        for (auto& extra : extra_)
            extra(*catalog);
        engine::DeviceConfig config;
        config.data_dir = dir_.path();
        config.seed = seed;
        config.echo_log = false;
        configure(config);
        device_ = std::make_unique<engine::Device>(config, catalog);
        prepare(*device_);
        device_->open_scene("test");
        return device_->scene();
    }
    /// Fixtures that need another device adjust its configuration here.
    virtual void configure(engine::DeviceConfig&) {}
    /// And add their systems here, before the scene is opened.
    virtual void prepare(engine::Device&) {}
    /// Adds more to the catalog of the next device (scenes, templates, resources).
    void also_register(std::function<void(engine::Catalog&)> f) { extra_.push_back(std::move(f)); }

    /// The device goes before the test's own members, which its components may still use.
    void TearDown() override { device_.reset(); }

    engine::Device& device() { return *device_; }
    void step(int n = 1) { device_->run_frames(n); }

    TempDir dir_;
    std::unique_ptr<engine::Device> device_;
    std::vector<std::function<void(engine::Catalog&)>> extra_;
};

}  // namespace testing_support
