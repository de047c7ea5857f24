/*
 * Carries a choice from a game button to a loaded game scene. A press puts the game's number in
 * in_game and fills the detail panel, the count buttons write the setting "player", and both start
 * buttons run the same delayed routine, which reads in_game and "player" only once its waits are
 * over. The settings and the scene's name are what the start hands on. start() comes first,
 * because it finds the text table and the network-play object the other methods use.
 */
#include "shell/menu/c_ui_game.hpp"

#include <algorithm>

#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "platform/ads/rewarded_ads.hpp"
#include "platform/app/app_services.hpp"
#include "shell/menu/c_ui_main.hpp"
#include "shell/menu/menu_games.hpp"
#include "shell/menu/menu_network.hpp"
#include "shell/menu/scene_find.hpp"
#include "shell/menu/start_heart.hpp"
#include "shell/text/text_lookup.hpp"

namespace shell {

void c_ui_game::start() {
    in_game = -1;
    engine::Camera* cam = engine::Camera::main(scene());
    ct = cam ? cam->object().get_component<c_text>() : nullptr;
    // menu_network is a plain interface, so the component is found by a cast and kept as a
    // component handle; network() casts it back at each use. With several matches the last one is
    // kept.
    for (auto& c : object().components())
        if (dynamic_cast<menu_network*>(c.get())) cn = c.get();
    f_set_lang();
    set_shown(g_exp.get(), false);
    set_shown(g_network.get(), false);
    set_shown(g_network_exp.get(), false);
    reset_start_settings();
    auto* app = device().service<platform::AppServices>();
    set_label(find("Text_app_ver"), "Ver. " + (app ? app->version() : std::string("?")));
}

// Local play doesn't write "network" itself, so this reset is what clears the 1 that
// F_press_play_network left behind.
void c_ui_game::reset_start_settings() {
    settings().set_int("player", 2);
    settings().set_int("network", 0);
    for (int seat = 0; seat < 4; ++seat)
        settings().set_string("nickname" + std::to_string(seat), "");
}

std::string c_ui_game::text(const char* key) const {
    return ct ? ct->f_text(key) : std::string(kComingSoon);
}

engine::Object* c_ui_game::find(const char* name) const {
    return find_in_scene(scene(), name);
}

// Judges by the text on the panel, not by in_game, so f_press must have filled the label before
// this is asked.
bool c_ui_game::description_missing() const {
    return label_of(find("te_game_exp")) == kComingSoon;
}

// Only the label gets the adjusted count here: with 4 stored, game 12 shows 2 while the setting
// stays 4 until store_offered_player_count() runs.
void c_ui_game::f_press(int n) {
    set_shown(g_exp.get(), true);
    set_shown(g_player.get(), true);
    in_game = n;
    std::string key = std::to_string(n);
    set_label(find("te_game_exp"), text(key.c_str()));
    engine::Object* button = find(("bu_game" + key).c_str());
    auto* from = button ? button->get_component<engine::ui::Image>() : nullptr;
    engine::Object* picture = find("im_game_image");
    auto* to = picture ? picture->get_component<engine::ui::Image>() : nullptr;
    if (from && to) to->set_sprite(from->sprite());
    // The count the start will use: a stored one this game does not offer gives way.
    set_label(find("te_player_num"),
              std::to_string(offered_player_count(n, settings().get_int("player"))));
    show_player_buttons(n);
    // A zero scale hides the button and its hit area while keeping its place in the panel.
    if (engine::Object* net = find("bu_game_network")) {
        // The badge on the game's button in the scene decides this, not is_networked_game(); a
        // game without a button counts as not networked.
        bool networked = button && button->find_child("Image_network");
        net->transform().set_local_scale(glm::vec3(networked ? 1.0f : 0.0f));
    }
}

// Hides as well as shows, since the panel still has the previous game's buttons: game 13 leaves 1
// and 2 visible and hides 3 and 4.
void c_ui_game::show_player_buttons(int game) {
    auto counts = player_counts(game);
    for (int n = 1; n <= 4; ++n) {
        bool shown = std::find(counts.begin(), counts.end(), n) != counts.end();
        set_shown(find(("bu_" + std::to_string(n)).c_str()), shown);
    }
}

void c_ui_game::f_press_player_num(int n) {
    settings().set_int("player", n);
    set_label(find("te_player_num"), std::to_string(n));
}

void c_ui_game::f_press_back() {
    settings().set_int("player", 2);
    in_game = -1;
    set_shown(g_exp.get(), false);
}

void c_ui_game::F_press_close(engine::Object* o) {
    set_shown(o, false);
}

void c_ui_game::F_press_show(engine::Object* o) {
    set_shown(o, true);
    // The panel is recognised by its object name, so renaming it in the scene would stop the
    // login.
    if (o && o->name() == "g_network") {
        if (menu_network* n = network())
            n->f_menu_login();
        else
            log().warn("network panel opened without a network-play object: no login");
    }
}

void c_ui_game::store_offered_player_count() {
    settings().set_int("player", offered_player_count(in_game, settings().get_int("player")));
}

// A placeholder description ends the start after the panel is hidden but before take_start_heart()
// and the routine.
void c_ui_game::f_press_bu_game_start() {
    set_shown(g_exp.get(), false);
    if (description_missing()) return;
    take_start_heart(scene());
    start_routine(IE_start(1.5f));
}

void c_ui_game::F_press_play_network() {
    // Three becomes four before the routine runs; its own adjustment can still lower that to a
    // count the game offers.
    if (settings().get_int("player") == 3) settings().set_int("player", 4);
    settings().set_int("network", 1);
    start_routine(IE_start(1.5f));
}

void c_ui_game::f_press_detail() {
    if (description_missing()) return;
    if (auto* m = object().get_component_in_parent<c_ui_main>()) m->f_open_help(in_game);
}

void c_ui_game::F_press_test_iap() {
    ++in_test_iap;
    if (in_test_iap == 3) set_shown(find("Image_test_IAP"), false);
}

void c_ui_game::F_press_nickname() {
    menu_network* n = network();
    if (!n) {
        log().warn("nickname change without a network-play object");
        return;
    }
    engine::Object* field = find("if_nickname");
    // The argument is null when the scene has no such field or the object carries no InputField.
    n->f_menu_edit_nickname(field ? field->get_component<engine::ui::InputField>() : nullptr);
}

engine::Routine c_ui_game::IE_start(float n) {
    co_await engine::wait_seconds(n);
    // A rewarded video holds the app as a paused one: leaving under it would drop its reward
    // with the hearts counter.
    auto* ads = device().service<platform::RewardedAds>();
    if (ads && ads->overlay()) co_await engine::wait_while([ads] { return ads->overlay(); });
    // Settled after the waits because the game or the count can change during them, and before the
    // load so that the setting is final by then. Game 10 with 3 stored starts with 2.
    store_offered_player_count();
    device().load_scene(std::to_string(in_game));
}

// Also called by the options after a language change. While ct is null every text falls back to
// kComingSoon.
void c_ui_game::f_set_lang() {
    set_label(find("bu_game_start"), text("play"));
    set_label(find("Button_play"), text("play"));
    set_label(find("te_player"), text("players"));
    set_label(find("bu_game_network"), text("네트워크") + "!");
    set_label(find("bu_detail"), text("자세한설명"));
    if (engine::Object* title = find("g_title"))
        set_label(title->find_child("button_network/Text"), text("네트워크"));
    set_label(find("te_player_network_title"), text("네트워크"));
    set_label(find("te_player_network_help"), text("네트워크 플레이는 현재 1:1만 가능합니다."));
    set_label(find("Button_nickname"), text("별명 변경"));
    if (g_network_exp) set_label(g_network_exp->find_child("Text"), text("network_exp"));
    // The game buttons' titles are the first lines of the descriptions.
    for (int n = 0; n < kGameCount; ++n) {
        std::string key = std::to_string(n);
        if (engine::Object* b = find(("bu_game" + key).c_str()))
            set_label(b->find_child("Text"), title_of(text(key.c_str())));
    }
}

menu_network* c_ui_game::network() const {
    return dynamic_cast<menu_network*>(cn.get());
}

}  // namespace shell
