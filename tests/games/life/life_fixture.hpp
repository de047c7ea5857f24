#pragma once
// A life game on the app's own headless device, played through the info box's buttons, the
// lottery numbers and the developer keys that force a throw.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/catalog.hpp"
#include "app/runtime.hpp"
#include "engine/core/device.hpp"
#include "engine/core/input.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/ui/text.hpp"
#include "games/board/life/c_game_14_life.hpp"
#include "tests/support/screenshot.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/widget_click.hpp"

namespace life_testing {

using games::life::c_game_14_life;

class LifeTest : public ::testing::Test {
  public:
    /// Opens scene "14" for a number of players and skips the intro.
    void start(int players = 2, std::uint64_t seed = 1, const std::string& lang = "English") {
        app::RuntimeOptions o;
        o.data_dir = dir_.path();
        o.echo_log = false;
        o.seed = seed;
        if (offscreen_) o.video = app::RuntimeOptions::Video::Offscreen;
        device_ = app::make_device(o, app::game_catalog());
        device_->settings().set_string("lang", lang);
        device_->settings().set_int("player", players);
        device_->open_scene("14");
        step(2);
        click("Canvas/bu_skip");
        ASSERT_TRUE(until([&] { return box_shown(); })) << "no first turn";
    }
    void TearDown() override { device_.reset(); }

    engine::Device& device() { return *device_; }
    engine::Scene& scene() { return device_->scene(); }
    void step(int n = 1) { device_->run_frames(n); }
    c_game_14_life& game() { return *scene().find("Main Camera")->get_component<c_game_14_life>(); }
    /// Steps until the condition holds (at most 20 s of frames).
    bool until(const std::function<bool()>& done, int frames = 1200) {
        for (int i = 0; i < frames && !done(); ++i)
            step();
        return done();
    }
    void click(const std::string& path) {
        testing_support::click_uncovered(device(), scene().find(path));
        step(3);
    }
    bool box_shown() {
        engine::Object* box = scene().find("g_info");
        return box && box->active_self();
    }
    std::string box_text() {
        engine::Object* t = scene().find("Canvas")->find_child("g_info/g_info_text");
        return t->get_component<engine::ui::Text>()->text;
    }
    /// Waits for the info box and answers it.
    void answer(bool yes = true) {
        ASSERT_TRUE(until([&] { return box_shown(); })) << "no box to answer";
        click(yes ? "Canvas/g_info/g_info_bu_yes" : "Canvas/g_info/g_info_bu_no");
    }
    /// One throw of the seat on turn forced to a face, up to the landing's box.
    void throw_die(int face) {
        answer();  // the box that asks for the throw
        ASSERT_TRUE(until([&] { return game().g_dice.get() != nullptr; })) << "no die";
        device().input().type_text(std::to_string(face));
        step();
        ASSERT_TRUE(until([&] { return box_shown(); }));
        ASSERT_EQ(box_text(), std::to_string(face));
        answer();  // the face
        ASSERT_TRUE(until([&] { return box_shown(); })) << "no landing";
    }
    /// Steps until the next turn's first box, after the turn of a seat (the one on turn by
    /// default).
    void next_turn(int from = -1) {
        const int seat = from >= 0 ? from : game().turn;
        ASSERT_TRUE(until([&] { return game().turn != seat && box_shown(); }))
            << "stuck in the turn of seat " << seat << " at " << square_of(seat) << ", box "
            << box_shown() << " \"" << box_text() << "\"";
    }
    /// Puts the seat's piece on a square of its course.
    void place(int seat, const std::string& id) {
        auto& p = game().l_players.at(static_cast<std::size_t>(seat));
        auto it = std::find(p.course.begin(), p.course.end(), id);
        ASSERT_NE(it, p.course.end()) << id;
        p.index = static_cast<int>(it - p.course.begin());
    }
    int money(int seat) { return game().l_players.at(static_cast<std::size_t>(seat)).money; }
    std::string square_of(int seat) {
        auto& p = game().l_players.at(static_cast<std::size_t>(seat));
        return p.course.at(static_cast<std::size_t>(p.index));
    }
    /// Lets the money counters finish.
    void settle_money() { step(120); }

    /// Open the next device with an offscreen renderer, to capture its frames.
    bool offscreen_ = false;
    testing_support::TempDir dir_;
    std::unique_ptr<engine::Device> device_;
};

}  // namespace life_testing
