#include <string>
#include <vector>

#include "platform/ads/ads_system.hpp"
#include "shell/hearts/c_ui_heart.hpp"
#include "shell/text/text_lookup.hpp"
#include "tests/shell/menu_fixture.hpp"

namespace {

using menu_testing::MenuTest;
using shell::text_for;

/// The menu with its hearts counter, the player's view of it and of the video on screen.
class HeartsTest : public MenuTest {
  protected:
    shell::c_ui_heart& hearts() { return *scene().find_object_of_type<shell::c_ui_heart>(); }
    platform::RewardedAds& ads() { return *device().service<platform::RewardedAds>(); }
    int stored() { return settings().get_int("heart"); }
    std::string help_line() { return label("te_help"); }
    std::int64_t frame() { return device().time().frame_count(); }

    /// Starts the app with hearts already stored (the first-run gift long given).
    void start_with(int heart) {
        start_app("English");
        settings().set_int("heart", heart);
        start_app("English");
    }
    /// Videos stay on screen until the player closes them (one second long).
    void with_video_overlays() { ads_ = platform::RewardedAds::Options{false, 1}; }
    void press_charge() {
        tap("bu_option");
        tap("bu_heart_charge");
    }
    void press_video(bool on_close_button) {
        auto close = platform::VideoOverlay::close_button(device().screen_size());
        device().input().click(on_close_button ? (close.min + close.max) * 0.5f
                                               : glm::vec2(close.min.x / 2, 200));
        step(2);
    }
    /// Steps until the condition holds, at most limit frames; the frames stepped.
    template <class Condition>
    int step_until(Condition done, int limit = 400) {
        for (int n = 1; n <= limit; ++n) {
            step();
            if (done()) return n;
        }
        return -1;
    }
    int effects() {
        return static_cast<int>(scene().find_all_named_containing("p_heart_menu").size());
    }
};

TEST_F(HeartsTest, FirstStartGivesFiveHeartsOnce) {
    start_app("English");
    EXPECT_EQ(label("te_heart"), "5");
    EXPECT_EQ(stored(), 5);
    EXPECT_EQ(settings().get_int("first"), 1);
    EXPECT_TRUE(is_shown("te_help"));
    EXPECT_EQ(help_line(), text_for("heart!", "English"));
    EXPECT_EQ(label("bu_heart_charge"), "Charge hearts");

    // Once given, the gift never comes again: a count at 0 or below stays there.
    for (int heart : {0, -2}) {
        settings().set_int("heart", heart);
        start_app("English");
        EXPECT_EQ(label("te_heart"), std::to_string(heart));
        EXPECT_EQ(stored(), heart);
    }
}

TEST_F(HeartsTest, AStartWithNoHeartsStoresMinusOneAndTheReturnShowsAVideo) {
    with_video_overlays();
    start_with(0);
    tap("bu_game6");
    tap("bu_game_start");
    EXPECT_EQ(stored(), -1);
    step(100);
    ASSERT_EQ(scene().name(), "6");

    // The way back of a game in play: the back dialog's OK.
    press_back_key();
    tap("g_back_bu_ok");
    ASSERT_EQ(scene().name(), "main");
    std::int64_t ready = -1;
    int waited = step_until([&] {
        if (ready < 0 && hearts().bo_ads_start) ready = frame();
        return ads().overlay() != nullptr;
    });
    ASSERT_GT(waited, 0) << "no video came";
    EXPECT_EQ(frame() - ready, 99) << "the video comes 99 frames after the service is ready";
    EXPECT_EQ(hearts().in_ads_heart0, -1);
    EXPECT_EQ(label("te_heart"), "-1");

    step(60);
    press_video(true);
    EXPECT_EQ(stored(), 4);
    // Once per visit: with the count back at 0 no second video comes.
    device().input().type_text("0");
    step(300);
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(ads().overlay(), nullptr);
}

TEST_F(HeartsTest, ACompletedAndASkippedVideoBothAddFive) {
    with_video_overlays();
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "completed");
        start_with(2);
        press_charge();
        ASSERT_NE(ads().overlay(), nullptr);
        press_video(false);  // a press on the video itself
        EXPECT_EQ(help_line(), text_for("충전스킵", "English"));
        if (!skip) step(60);  // the one-second video runs out
        press_video(true);
        ASSERT_EQ(ads().overlay(), nullptr);
        EXPECT_EQ(stored(), 7);
        EXPECT_FALSE(is_shown("te_help")) << "an add hides the help line";
        step(100);
        EXPECT_EQ(label("te_heart"), "7");
    }
}

TEST_F(HeartsTest, OpeningADetailPanelDoesNotStopTheCountdown) {
    with_video_overlays();
    start_with(0);
    ASSERT_GT(step_until([&] { return hearts().bo_ads_start; }), 0);
    std::int64_t ready = frame();
    step(10);
    tap("bu_game3");
    EXPECT_EQ(game().in_game, 3);
    ASSERT_GT(step_until([&] { return ads().overlay() != nullptr; }), 0);
    EXPECT_EQ(frame() - ready, 99);
}

// The automatic video may come over a start; the game waits for it, so its reward is not lost.
TEST_F(HeartsTest, AStartWaitsForTheVideoOnScreen) {
    with_video_overlays();
    start_with(0);
    ASSERT_GT(step_until([&] { return hearts().bo_ads_start; }), 0);
    step(20);
    tap("bu_game1");
    tap("bu_game_start");
    ASSERT_GT(step_until([&] { return ads().overlay() != nullptr; }), 0);
    step(100);  // the 1.5 s of the start are over
    EXPECT_EQ(scene().name(), "main");
    press_video(true);
    EXPECT_EQ(stored(), 4);
    step(2);
    EXPECT_EQ(scene().name(), "1");
}

TEST_F(HeartsTest, ARechargeFromMinusThreeCountsUpInFiveSteps) {
    start_with(-3);
    // The automatic video is the recharge here; a headless video completes in the next frame.
    ASSERT_GT(step_until([&] { return stored() == 2; }), 0);
    std::int64_t added = frame();
    EXPECT_EQ(label("te_heart"), "-3") << "the first step comes in the next frame";
    EXPECT_FALSE(ads().loaded("rewardedVideo"));

    std::vector<std::pair<std::int64_t, std::string>> changes;
    std::string shown = label("te_heart");
    int effects_before = effects();
    std::vector<bool> effect_at_change;
    for (int n = 0; n < 120; ++n) {
        step();
        if (label("te_heart") != shown) {
            shown = label("te_heart");
            changes.emplace_back(frame() - added, shown);
            effect_at_change.push_back(effects() > effects_before);
        }
        effects_before = effects();
        if (n == 95) {
            EXPECT_FALSE(ads().loaded("rewardedVideo")) << "loaded before the last step";
        }
    }
    using Changes = std::vector<std::pair<std::int64_t, std::string>>;
    EXPECT_EQ(changes, (Changes{{1, "-2"}, {25, "-1"}, {49, "0"}, {73, "1"}, {97, "2"}}));
    EXPECT_EQ(effect_at_change, std::vector<bool>(5, true)) << "each step shows a new effect";
    EXPECT_TRUE(ads().loaded("rewardedVideo")) << "the last step prepares the next video";
    step(40);
    EXPECT_EQ(effects(), 0) << "the effects remove themselves";
}

TEST_F(HeartsTest, TypedDigitsStoreTheCountAndTheLabelWaitsForTheNextVisit) {
    struct Case {
        const char* typed;
        int stored;
    };
    for (const Case& c : {Case{"2", 2}, Case{"0", 0}, Case{"4", 5}, Case{"23", 5}, Case{"a", 5}}) {
        SCOPED_TRACE(c.typed);
        start_with(5);
        device().input().type_text(c.typed);
        step(2);
        EXPECT_EQ(stored(), c.stored);
        EXPECT_EQ(label("te_heart"), "5");
        start_app("English");
        EXPECT_EQ(label("te_heart"), std::to_string(c.stored));
    }
}

TEST_F(HeartsTest, AFailedInitialisationBringsNoVideos) {
    start_with(0);
    ads_failures_.initialise = true;
    start_app("English");
    step(200);
    EXPECT_FALSE(hearts().bo_ads_start);
    EXPECT_EQ(hearts().in_ads_heart0, 0) << "no automatic video without the service";
    press_charge();
    step(5);
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(help_line(), text_for("heart!", "English"));
    EXPECT_TRUE(device().log().contains("Showing Ad: "));
}

TEST_F(HeartsTest, AFailedLoadShowsTheFailureAndTheNextAnimationLoadsAgain) {
    ads_failures_.load = true;
    start_with(0);
    step(2);
    EXPECT_EQ(help_line(), text_for("충전실패", "English"));
    step(120);  // the automatic video has nothing to show
    EXPECT_EQ(hearts().in_ads_heart0, -1);
    EXPECT_EQ(stored(), 0);

    ads().failures().load = false;
    tap("bu_game1");
    tap("bu_game_start");
    EXPECT_EQ(stored(), -1);
    step(2);  // the one step of the take ends the animation
    EXPECT_TRUE(ads().loaded("rewardedVideo"));
}

}  // namespace
