/*
 * Drives the rewarded-video service through a simulated device and compares the callbacks a
 * listener hears with an expected list. Requests are made between frames and their callbacks
 * arrive during a later step, so the tests step before checking. With the default options a shown
 * video finishes without an overlay; with headless off an overlay counts down on the device clock
 * and must be closed. The later tests look at what that overlay draws and at how it keeps presses
 * from the interface below.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/device.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/ui_system.hpp"
#include "platform/ads/ads_system.hpp"
#include "tests/support/device_fixture.hpp"

namespace {

using platform::AdsListener;
using platform::RewardedAds;
using platform::ShowCompletion;

/// Writes every callback as one line, in the order they came.
struct Recorder : AdsListener {
    std::vector<std::string> calls;
    void on_ad_loaded(const std::string& u) override { calls.push_back("loaded " + u); }
    // The second string is left out of the recorded line, here and in the other failure callbacks,
    // so expectations do not depend on its wording.
    void on_ad_failed_to_load(const std::string& u, const std::string&) override {
        calls.push_back("failed_to_load " + u);
    }
    void on_show_failed(const std::string& u, const std::string&) override {
        calls.push_back("show_failed " + u);
    }
    void on_show_started(const std::string& u) override { calls.push_back("started " + u); }
    void on_ad_clicked(const std::string& u) override { calls.push_back("clicked " + u); }
    void on_show_complete(const std::string& u, ShowCompletion c) override {
        calls.push_back(std::string(c == ShowCompletion::Completed ? "completed " : "skipped ") +
                        u);
    }
    void on_initialization_complete() override { calls.push_back("init_complete"); }
    void on_initialization_failed(const std::string&) override { calls.push_back("init_failed"); }
};

using Calls = std::vector<std::string>;

class AdsTest : public testing_support::DeviceTest {
  protected:
    // Opens an empty scene before installing the service. The returned reference is to the same
    // object the device hands out as its RewardedAds service.
    RewardedAds& install(RewardedAds::Options options = {}) {
        open([](engine::Scene&) {});
        return platform::install_rewarded_ads(device(), options);
    }
    Recorder r;
};

TEST_F(AdsTest, HeadlessVideoCompletesOnTheNextFrame) {
    RewardedAds& ads = install();
    EXPECT_EQ(device().service<RewardedAds>(), &ads);
    ads.initialize("game", false, &r);
    EXPECT_TRUE(r.calls.empty());  // callbacks come in a later frame, never inside the call
    step();
    ads.load("rewardedVideo", &r);
    step();
    ads.show("rewardedVideo", &r);
    // One frame is enough for both "started" and "completed", as no countdown has to run out here.
    step();
    EXPECT_EQ(r.calls, (Calls{"init_complete", "loaded rewardedVideo", "started rewardedVideo",
                              "completed rewardedVideo"}));
    EXPECT_EQ(ads.overlay(), nullptr);
    // A shown video is used up: showing again without a load fails.
    ads.show("rewardedVideo", &r);
    step();
    EXPECT_EQ(r.calls.back(), "show_failed rewardedVideo");
}

TEST_F(AdsTest, FailuresAreReportedByTheirCallbacks) {
    RewardedAds& ads = install();
    // Both requests fail in the same step, and the callbacks keep the order of the calls.
    ads.load("u", &r);
    ads.show("u", &r);
    step();
    EXPECT_EQ(r.calls, (Calls{"failed_to_load u", "show_failed u"}));  // not initialised

    r.calls.clear();
    ads.failures().initialise = true;
    ads.initialize("game", false, &r);
    step();
    EXPECT_EQ(r.calls, Calls{"init_failed"});
    EXPECT_FALSE(ads.initialized());

    r.calls.clear();
    ads.failures().initialise = false;
    ads.failures().load = true;
    // The load is asked for in the same frame as the initialisation, before init_complete has been
    // heard. It gets as far as the load failure set above, and its callback follows the
    // initialisation's.
    ads.initialize("game", false, &r);
    ads.load("u", &r);
    step();
    EXPECT_EQ(r.calls, (Calls{"init_complete", "failed_to_load u"}));

    r.calls.clear();
    ads.failures().load = false;
    ads.failures().show = true;
    ads.load("u", &r);
    ads.show("u", &r);
    step();
    EXPECT_EQ(r.calls, (Calls{"loaded u", "show_failed u"}));
    EXPECT_TRUE(ads.loaded("u"));  // a refused show keeps the video for later
}

TEST_F(AdsTest, ForgottenListenerHearsNothing) {
    RewardedAds& ads = install();
    ads.initialize("game", false, &r);
    // The initialisation callback is still pending here. Forgetting the listener must drop that
    // one too, not just later ones, or a destroyed listener could be called.
    ads.forget(&r);
    step(2);
    EXPECT_TRUE(r.calls.empty());
}

TEST_F(AdsTest, WindowVideoCountsDownAndClosingEarlySkips) {
    RewardedAds& ads = install({.headless = false, .video_seconds = 5});
    ads.initialize("game", false, &r);
    step();
    ads.load("u", &r);
    step();
    ads.show("u", &r);
    step();
    ASSERT_NE(ads.overlay(), nullptr);
    EXPECT_EQ(r.calls.back(), "started u");
    EXPECT_EQ(ads.overlay()->seconds_left(device().time().realtime()), 5);
    // At 60 frames a second, 120 frames take the countdown from 5 to 3.
    step(120);  // two seconds of the device clock
    EXPECT_EQ(ads.overlay()->seconds_left(device().time().realtime()), 3);
    // A press on the video is a click; a press on the close button ends it, skipped.
    device().input().click({640, 360});
    step(2);
    EXPECT_EQ(r.calls.back(), "clicked u");
    auto button = platform::VideoOverlay::close_button(device().screen_size());
    // The midpoint of the button's rectangle is pressed, so the test keeps working if the button
    // moves or changes size.
    device().input().click((button.min + button.max) * 0.5f);
    step(2);
    EXPECT_EQ(ads.overlay(), nullptr);
    // About three seconds were still left, which makes the result "skipped" and not "completed".
    EXPECT_EQ(r.calls.back(), "skipped u");
}

TEST_F(AdsTest, WindowVideoClosedAfterTheCountdownCompletes) {
    RewardedAds& ads = install({.headless = false, .video_seconds = 1});
    ads.initialize("game", false, &r);
    ads.load("u", &r);
    step();
    ads.show("u", &r);
    // Sixty frames are the one second of video; the extra frame lets the show request take effect
    // first.
    step(61);
    EXPECT_EQ(ads.overlay()->seconds_left(device().time().realtime()), 0);
    // Closes the video from code instead of by a press. The countdown stands at 0, so the listener
    // hears "completed", again one step later.
    ads.close_video();
    step();
    EXPECT_EQ(r.calls.back(), "completed u");
}

/// Records what the overlay draws.
struct RecordingPainter : engine::Painter {
    int triangles_drawn = 0;
    std::vector<std::string> texts;
    void triangles(std::span<const engine::UiVertex> v, const engine::Image*) override {
        // Three vertices make one triangle, so a rectangle of six vertices counts as 2.
        triangles_drawn += static_cast<int>(v.size() / 3);
    }
    void text(std::string_view utf8, const glm::vec2 (&)[4], const engine::TextStyle&) override {
        texts.emplace_back(utf8);
    }
    glm::vec2 measure(std::string_view, float) const override { return {}; }
};

TEST_F(AdsTest, OverlayDrawsPanelButtonAndCountdown) {
    RewardedAds& ads = install({.headless = false, .video_seconds = 3});
    // The system is cast to its drawing interface so that draw can be called directly with a
    // recording painter, with no real renderer involved.
    auto* layer = dynamic_cast<engine::ScreenLayer*>(device().system<platform::AdsSystem>());
    ASSERT_NE(layer, nullptr);
    RecordingPainter idle;
    layer->draw(device().scene(), idle);
    EXPECT_EQ(idle.triangles_drawn, 0);  // nothing without a video
    ads.initialize("game", false, &r);
    ads.load("u", &r);
    step();
    ads.show("u", &r);
    step();
    RecordingPainter p;
    layer->draw(device().scene(), p);
    EXPECT_EQ(p.triangles_drawn, 4);  // the full-screen panel and the button
    // The countdown is the last text drawn; checking just that one leaves room for other texts
    // before it.
    EXPECT_EQ(p.texts.back(), "3");
}

}  // namespace

namespace {

// While a video covers the screen, the interface under it takes no presses.
TEST_F(AdsTest, AVideoOnScreenKeepsPressesOffTheInterface) {
    int clicks = 0;
    open([&clicks](engine::Scene& s) {
        auto& canvas = engine::ui::add_canvas(s);
        // The button is 1280 by 720 and centred, so a press at (100, 100) lands on it whenever the
        // video does not take the press.
        engine::ui::add_button(canvas.object(), "bu", "", {{0.5f, 0.5f}, {0, 0}, {1280, 720}})
            .on_click.add_bound([&clicks](int) { ++clicks; }, 0);
    });
    device().add_system(std::make_unique<engine::ui::UiSystem>());
    RewardedAds& ads = platform::install_rewarded_ads(device(), {false, 1});
    ads.initialize("game", false, &r);
    step();
    ads.load("u", &r);
    step();
    ads.show("u", &r);
    step();
    ASSERT_NE(ads.overlay(), nullptr);
    device().input().click({100, 100});
    step(2);
    EXPECT_EQ(clicks, 0);
    // Sixty frames would use up the one second; 70 leaves a margin.
    step(70);  // the one-second video runs out; the player closes it
    auto close = platform::VideoOverlay::close_button(device().screen_size());
    device().input().click((close.min + close.max) * 0.5f);
    step(2);
    ASSERT_EQ(ads.overlay(), nullptr);
    EXPECT_EQ(clicks, 0) << "the press that closed the video is the video's";
    // The same point as the first press now counts. This shows that the earlier zero came from the
    // video and not from a press that missed the button.
    device().input().click({100, 100});
    step(2);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
