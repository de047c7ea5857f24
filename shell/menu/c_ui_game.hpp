#pragma once
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "shell/hearts/menu_game_list.hpp"
#include "shell/text/c_text.hpp"

namespace shell {

class menu_network;

/// The menu's game list on "g_game": opens a game's detail panel, keeps the chosen game and
/// player count, starts the game locally or over the network, and relabels the menu.
struct c_ui_game : engine::Behaviour<c_ui_game>, menu_game_list {
    /// The player-count group inside the detail panel.
    engine::Ref<engine::Object> g_player;
    /// The network panel ("g_network").
    engine::Ref<engine::Object> g_network;
    /// The game detail panel.
    engine::Ref<engine::Object> g_exp;
    /// The network explanation panel.
    engine::Ref<engine::Object> g_network_exp;
    /// The chosen game, -1 when none.
    int in_game = -1;
    /// The text table on the main camera.
    engine::Ref<c_text> ct;
    /// The network-play object on the same object, when there is one (see menu_network).
    engine::Ref<engine::Component> cn;
    /// Taps on the test overlay.
    int in_test_iap = 0;

    /// Menu start: relabels, hides the panels, resets the per-start settings, shows the version.
    void start() override;

    /// Game button n: open its detail panel.
    void f_press(int n);
    /// Player-count button n (1 to 4).
    void f_press_player_num(int n);
    /// The detail panel's back button.
    void f_press_back();
    /// Hides a panel.
    void F_press_close(engine::Object* o);
    /// Shows a panel; opening the network panel logs in.
    void F_press_show(engine::Object* o);
    /// The detail panel's start button: local play.
    void f_press_bu_game_start();
    /// The network panel's play button.
    void F_press_play_network();
    /// The detail panel's help button.
    void f_press_detail();
    /// A tap on the test overlay; the third hides it.
    void F_press_test_iap();
    /// The network panel's nickname button, handed to the network-play object.
    void F_press_nickname();
    /// Waits n seconds of scaled time (and for a rewarded video on screen to end), then loads
    /// the scene of the game chosen at that moment with a player count that game offers.
    engine::Routine IE_start(float n);
    /// Relabels the menu in the current language.
    void f_set_lang();
    /// The chosen game for the hearts counter: in_game.
    int f_chosen_game() const override { return in_game; }

  private:
    std::string text(const char* key) const;
    engine::Object* find(const char* name) const;
    /// The description shown names no game that can be started or explained.
    bool description_missing() const;
    void show_player_buttons(int game);
    /// Stores the player count the chosen game offers in place of one it does not.
    void store_offered_player_count();
    void reset_start_settings();
    menu_network* network() const;
};

}  // namespace shell
