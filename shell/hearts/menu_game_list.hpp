#pragma once

namespace shell {

/// What the hearts counter asks of the menu's game list on "g_game" under "Canvas": no
/// automatic video while a game is chosen. The list component implements it.
class menu_game_list {
  public:
    virtual ~menu_game_list() = default;
    /// The chosen game, -1 when none.
    virtual int f_chosen_game() const = 0;
};

}  // namespace shell
