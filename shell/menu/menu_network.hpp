#pragma once

namespace engine::ui {
class InputField;
}

namespace shell {

/// What the menu asks of the network-play object that shares the game list's object
/// ("g_game"). The network-play component implements it; until one is on the object, the
/// network panel opens and its buttons answer, but nobody logs in.
class menu_network {
  public:
    virtual ~menu_network() = default;
    /// The network panel has opened: log in without matchmaking.
    virtual void f_menu_login() = 0;
    /// The nickname button: change the nickname to the text of the panel's input.
    virtual void f_menu_edit_nickname(engine::ui::InputField* if_nickname) = 0;
};

}  // namespace shell
