/*
 * Handles two heart counts: the stored setting "heart", which f_add_heart changes at once, and the
 * displayed in_heart, which animate moves by one heart per step. Finished initialisation of the ad
 * service loads a video and lets update arm the automatic one. A completed show adds hearts, and
 * the last animation step requests the next video.
 */
#include "shell/hearts/c_ui_heart.hpp"

#include <cstdlib>

#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/scene.hpp"
#include "shell/common/sound.hpp"
#include "shell/hearts/menu_game_list.hpp"
#include "shell/text/c_text.hpp"

namespace shell {

void c_ui_heart::start() {
    // Read before f_text_heart, which decides on the gift from in_heart; its initial 0 would let
    // the gift overwrite a stored count while "first" is 0.
    in_heart = settings().get_int("heart");
    if (engine::Object* label = object().find_child("te_heart"))
        te_heart = label->get_component<engine::ui::Text>();
    f_info("heart!");
    f_text_heart();
    InitializeAds();
}

void c_ui_heart::update() {
    developer_keys();
    automatic_video();
    animate();
}

void c_ui_heart::on_destroy() {
    if (platform::RewardedAds* a = ads()) a->forget(this);
}

void c_ui_heart::developer_keys() {
    const std::string& typed = input().input_string();
    if (typed.size() == 1 && typed[0] >= '0' && typed[0] <= '3')
        settings().set_int("heart", typed[0] - '0');
}

// Armed at 99 in one update, the countdown shows the video on the 99th update after it. The final
// -1 matches neither branch, so the countdown is not armed again.
void c_ui_heart::automatic_video() {
    if (in_ads_heart0 == 0) {
        if (bo_ads_start && settings().get_int("heart") <= 0 && !game_chosen())
            in_ads_heart0 = kAutoVideoFrames;
    } else if (in_ads_heart0 > 0) {
        if (--in_ads_heart0 == 0) {
            f_press_charge();
            in_ads_heart0 = -1;
        }
    }
}

void c_ui_heart::animate() {
    // Adds arrive from buttons and service callbacks ahead of this update; their first step
    // belongs to the next frame.
    if (in_heart_n <= 0 || device().time().frame_count() == add_frame_) return;
    if (++in_n < in_n_max) return;
    --in_heart_n;
    in_n = 0;
    in_heart += in_heart_add;
    scene().instantiate(st_effect, g_effect.get());
    f_text_heart();
    // Taking hearts ends here too and requests a video; an add of 0 sets no steps and never gets
    // this far.
    if (in_heart_n == 0) LoadAd();
}

bool c_ui_heart::game_chosen() const {
    engine::Object* canvas = scene().find("Canvas");
    engine::Object* list = canvas ? canvas->find_child("g_game") : nullptr;
    if (!list) return false;
    // menu_game_list is an interface and not itself a component, so the list is found by casting
    // each component in turn.
    for (const auto& c : list->components())
        if (auto* games = dynamic_cast<const menu_game_list*>(c.get()))
            return games->f_chosen_game() != -1;
    return false;
}

void c_ui_heart::f_add_heart(int add) {
    in_heart_n = std::abs(add);
    // Starting at the limit makes the first step due in the next frame, while later ones wait
    // in_n_max frames. With the default 24, an add of 5 steps in frames 1, 25, 49, 73 and 97 after
    // the call.
    in_n = in_n_max;
    in_heart_add = add < 0 ? -1 : 1;
    add_frame_ = device().time().frame_count();
    // Adds to the stored count and not to in_heart, which may still lag behind during an
    // animation.
    settings().set_int("heart", settings().get_int("heart") + add);
    f_sound("heart");
    if (te_help) te_help->object().set_active(false);
}

void c_ui_heart::f_press_charge() {
    ShowAd();
    f_info("heart!");
}

void c_ui_heart::f_info(const std::string& st) {
    if (!te_help) return;
    // Keeps the key, not the translated text, so that f_set_lang can look it up again.
    st_help_ = st;
    te_help->text = text(st);
    te_help->object().set_active(true);
}

void c_ui_heart::f_set_lang() {
    if (te_help && !st_help_.empty()) te_help->text = text(st_help_);
}

void c_ui_heart::f_text_heart() {
    // With 2 stored hearts and "first" at 0, start gives nothing; the gift comes when animate
    // brings in_heart to 0. After that "first" is 1 and an empty count stays empty.
    if (in_heart <= 0 && settings().get_int("first") == 0) {
        in_heart = kGift;
        settings().set_int("heart", kGift);
        settings().set_int("first", 1);
    }
    if (te_heart) te_heart->text = std::to_string(in_heart);
}

std::string c_ui_heart::text(const std::string& key) const {
    engine::Camera* cam = engine::Camera::main(scene());
    c_text* ct = cam ? cam->object().get_component<c_text>() : nullptr;
    return ct ? ct->f_text(key) : key;
}

platform::RewardedAds* c_ui_heart::ads() const {
    return device().service<platform::RewardedAds>();
}

void c_ui_heart::InitializeAds() {
    if (platform::RewardedAds* a = ads())
        a->initialize(id, false, this);
    else
        log().warn("hearts: no rewarded-video service; no videos this visit");
}

void c_ui_heart::LoadAd() {
    log().info("Loading Ad: " + id);
    if (platform::RewardedAds* a = ads()) a->load(adUnitId, this);
}

void c_ui_heart::ShowAd() {
    log().info("Showing Ad: " + id);
    if (platform::RewardedAds* a = ads()) a->show(adUnitId, this);
}

void c_ui_heart::f_sound(const std::string& nm) {
    play_first_source(scene(), wav(*this, nm));
}

void c_ui_heart::on_ad_loaded(const std::string& unit) {
    log().info("hearts: video loaded: " + unit);
}

void c_ui_heart::on_ad_failed_to_load(const std::string& unit, const std::string& why) {
    f_info("충전실패");
    log().warn("hearts: video " + unit + " failed to load: " + why);
}

void c_ui_heart::on_show_failed(const std::string& unit, const std::string& why) {
    log().warn("hearts: video " + unit + " failed to show: " + why);
}

void c_ui_heart::on_show_started(const std::string&) {}

void c_ui_heart::on_ad_clicked(const std::string&) {
    f_info("충전스킵");
}

void c_ui_heart::on_show_complete(const std::string&, platform::ShowCompletion) {
    // A skipped video charges too: the reward does not depend on how the video ended.
    f_add_heart(kGift);
}

void c_ui_heart::on_initialization_complete() {
    bo_ads_start = true;
    LoadAd();
}

void c_ui_heart::on_initialization_failed(const std::string& why) {
    log().warn("hearts: rewarded videos failed to initialise: " + why);
}

}  // namespace shell
