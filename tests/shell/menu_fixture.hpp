#pragma once
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/catalog.hpp"
#include "app/runtime.hpp"
#include "engine/core/device.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "shell/menu/c_ui_game.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/widget_click.hpp"

namespace menu_testing {

/// The game's own device on a fresh data folder, opened on the menu; the player works it
/// through clicks at the widgets' places and the back key.
class MenuTest : public ::testing::Test {
  protected:
    /// Starts the app (again, on the same data folder) on a device with the given language.
    void start_app(std::optional<std::string> device_language = "English",
                   std::shared_ptr<const engine::Catalog> catalog = app::game_catalog()) {
        device_.reset();
        app::RuntimeOptions o;
        o.data_dir = dir_.path();
        o.echo_log = false;
        o.language = std::move(device_language);
        o.ads = ads_;
        device_ = app::make_device(o, std::move(catalog));
        device_->service<platform::RewardedAds>()->failures() = ads_failures_;
        device_->open_scene("main");
        step();
    }
    void TearDown() override { device_.reset(); }

    engine::Device& device() { return *device_; }
    engine::Scene& scene() { return device_->scene(); }
    engine::Settings& settings() { return device_->settings(); }
    void step(int n = 1) { device_->run_frames(n); }

    /// A shown object by name; a test failure and nullptr when it is not shown.
    engine::Object* shown(const std::string& name) {
        engine::Object* o = scene().find(name);
        EXPECT_NE(o, nullptr) << name << " is not shown";
        return o;
    }
    bool is_shown(const std::string& name) { return scene().find(name) != nullptr; }

    /// Clicks the middle of a shown widget, checking first that nothing covers it there.
    void tap(const std::string& name) {
        testing_support::click_uncovered(device(), shown(name));
        step(2);
    }
    void press_back_key() {
        device().input().press_key(engine::Key::Escape);
        step(2);
    }

    /// The text an object shows (its own, or its child "Text" for a button), shown or not.
    std::string label(const std::string& name) {
        for (engine::Object* o : scene().all_objects()) {
            if (o->name() != name) continue;
            if (auto* t = o->get_component<engine::ui::Text>()) return t->text;
            if (engine::Object* c = o->find_child("Text"))
                if (auto* t = c->get_component<engine::ui::Text>()) return t->text;
        }
        ADD_FAILURE() << name << " shows no text";
        return {};
    }
    shell::c_ui_game& game() { return *scene().find_object_of_type<shell::c_ui_game>(); }

    /// The rewarded videos of the next start: overlays that wait for their close button when
    /// set, videos that complete in the next frame when not.
    std::optional<platform::RewardedAds::Options> ads_;
    /// The service's failures from the next start on.
    platform::RewardedAds::Failures ads_failures_;

    testing_support::TempDir dir_;
    std::unique_ptr<engine::Device> device_;
};

}  // namespace menu_testing
