#pragma once
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "shell/menu/menu_links.hpp"

namespace shell {

/// The menu's canvas component: the back key (Escape, and the right mouse button off
/// Android) closes the open panel, or quits at the top level; it also opens the web pages.
struct c_ui_main : engine::Behaviour<c_ui_main> {
    /// The game detail panel.
    engine::Ref<engine::Object> g_game_exp;
    /// The options panel.
    engine::Ref<engine::Object> g_option;
    /// The network panel.
    engine::Ref<engine::Object> g_network;
    /// The addresses of the help pages, the other-games page and the store page.
    menu_links links;

    /// Watches the back key.
    void update() override;

    /// The back key: the first of network panel, detail panel, options panel that is shown is
    /// hidden; with none shown the app quits.
    void f_back();
    /// Opens the other-games web page.
    void f_press_othergame();
    /// Opens the app's page in the store.
    void f_press_Evaluategame();
    /// Opens game n's help page; nothing for a number without one.
    void f_open_help(int game);

  private:
    bool back_pressed() const;
    void open(const std::string& url);
};

}  // namespace shell
