#pragma once
#include <cstdint>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"
#include "platform/ads/rewarded_ads.hpp"

namespace shell {

/// The menu's hearts counter on "g_heart": shows the stored count "heart", gives a new player
/// five, takes and adds hearts with a step animation, and recharges five with each rewarded
/// video; with no hearts and no game chosen it shows a video by itself once per visit.
struct c_ui_heart : engine::Behaviour<c_ui_heart>, platform::AdsListener {
    /// The advertising service's game identifier of the app's account.
    std::string id = "partygames-5103721";
    /// The ad unit loaded and shown.
    std::string adUnitId = "rewardedVideo";
    /// Animation steps still to show.
    int in_heart_n = 0;
    /// Frames per animation step.
    int in_n_max = 24;
    /// Frame counter of the current step.
    int in_n = 0;
    /// +1 or -1, the direction of the animation.
    int in_heart_add = 1;
    /// The count on display.
    int in_heart = 0;
    /// The count label, the child "te_heart".
    engine::Ref<engine::ui::Text> te_heart;
    /// The advertising service has finished its initialisation.
    bool bo_ads_start = false;
    /// The automatic video's countdown: 0 not armed, 1 to 99 frames to go, -1 done this visit.
    int in_ads_heart0 = 0;
    /// The counter's help line (set in the scene).
    engine::Ref<engine::ui::Text> te_help;
    /// The effect template of an animation step, created at its own position and rotation.
    std::string st_effect = "particle/p_heart";
    /// Where the effect copies go (an interface effect needs its canvas); none: the world.
    engine::Ref<engine::Object> g_effect;

    /// Menu start: reads the count, shows the help line and the label, starts the service.
    void start() override;
    /// Developer keys, the automatic video, the label animation.
    void update() override;
    /// Drops the service's callbacks still due to this counter.
    void on_destroy() override;

    /// Adds hearts (negative to take): stored at once, the label follows step by step.
    void f_add_heart(int add);
    /// The charge button: shows a video and the help line.
    void f_press_charge();
    /// Shows the text of the key in the help line.
    void f_info(const std::string& st);
    /// The help line again in the stored language (the options changed it).
    void f_set_lang();
    /// The first-run gift and the label.
    void f_text_heart();
    /// Calls to the advertising service.
    void InitializeAds();
    void LoadAd();
    void ShowAd();
    /// Plays the clip "wav/" + nm on the scene object "as0".
    void f_sound(const std::string& nm);

    void on_ad_loaded(const std::string& unit) override;
    void on_ad_failed_to_load(const std::string& unit, const std::string& why) override;
    void on_show_failed(const std::string& unit, const std::string& why) override;
    void on_show_started(const std::string& unit) override;
    void on_ad_clicked(const std::string& unit) override;
    void on_show_complete(const std::string& unit, platform::ShowCompletion how) override;
    void on_initialization_complete() override;
    void on_initialization_failed(const std::string& why) override;

  private:
    /// Frames of the automatic video's countdown.
    static constexpr int kAutoVideoFrames = 99;
    /// Hearts the first run gives and a video recharges.
    static constexpr int kGift = 5;

    void developer_keys();
    void automatic_video();
    void animate();
    bool game_chosen() const;
    std::string text(const std::string& key) const;
    platform::RewardedAds* ads() const;
    /// The frame of the last add: its first step comes in the next frame.
    std::int64_t add_frame_ = -1;
    /// The key of the help line's text.
    std::string st_help_;
};

}  // namespace shell
