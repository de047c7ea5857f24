/*
 * Makes each press of the back key one step out of the menu, and opens the web pages. update()
 * looks for the key every frame and f_back() handles a single panel per call, so leaving two open
 * panels takes two presses.
 */
#include "shell/menu/c_ui_main.hpp"

#include "engine/core/device.hpp"
#include "engine/core/input.hpp"
#include "platform/app/app_services.hpp"
#include "shell/menu/c_ui_game.hpp"
#include "shell/menu/scene_find.hpp"

namespace shell {

namespace {
bool shown(const engine::Ref<engine::Object>& o) {
    return o && o->active_self();
}
}  // namespace

void c_ui_main::update() {
    if (back_pressed()) f_back();
}

bool c_ui_main::back_pressed() const {
    if (input().get_key_down(engine::Key::Escape)) return true;
    auto* app = device().service<platform::AppServices>();
    bool android = app && app->platform() == "android";
    // Without application services the platform is unknown and counts as not Android, so the right
    // button works.
    return !android && input().get_mouse_button_down(1);
}

void c_ui_main::f_back() {
    if (shown(g_network)) {
        g_network->set_active(false);
    } else if (shown(g_game_exp)) {
        g_game_exp->set_active(false);
        // Clearing the choice along with the panel lets the hearts counter see that no game is
        // chosen.
        if (auto* game = scene().find_object_of_type<c_ui_game>()) game->in_game = -1;
    } else if (shown(g_option)) {
        g_option->set_active(false);
    } else if (auto* app = device().service<platform::AppServices>()) {
        app->quit();
    } else {
        device().request_quit();
    }
}

void c_ui_main::f_press_othergame() {
    open(links.other_games_page());
}

void c_ui_main::f_press_Evaluategame() {
    open(links.store_page());
}

void c_ui_main::f_open_help(int game) {
    // The detail panel's help button passes in_game, which may be -1; the empty result then opens
    // nothing.
    if (auto url = links.help_page(game)) open(*url);
}

void c_ui_main::open(const std::string& url) {
    if (auto* app = device().service<platform::AppServices>())
        app->open_url(url);
    else
        log().warn("no application services to open " + url);
}

}  // namespace shell
