#pragma once
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace shell {

/// The way back to the menu scene "main" (on the scene object "g_returnmenu"): its button,
/// shown when a game is over, and the return that the back dialog's OK uses too.
struct c_ui_returnmenu : engine::Behaviour<c_ui_returnmenu> {
    /// The scene the return loads.
    static constexpr const char* kMenuScene = "main";

    /// The return button, hidden until the game shows it.
    engine::Ref<engine::Object> bu_returnmenu;

    void start() override;
    /// Shows the return button (the games call it at their end).
    void f_show_returnbutton();
    /// Back to the menu: time scale 1; a live match on "g_network" is left through its
    /// IE_quit_game(true), any other game loads "main" at the end of the frame.
    void f_press_returnmenu();
};

}  // namespace shell
