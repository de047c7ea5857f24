#pragma once

namespace engine {
class Scene;
namespace ui {
struct Canvas;
}
}  // namespace engine

namespace shell {

struct c_ui_back;
struct c_ui_returnmenu;

/// Adds the back dialog to a game scene's canvas (laid out for 1280x720): "g_ui_back" holding
/// the c_ui_back, and its hidden panel "g_back", a dimmed screen with a box, the title
/// "g_back_te_title" and the buttons "g_back_bu_ok" and "g_back_bu_cancel". The dialog draws
/// above the canvas's other widgets and, while open, takes every press (engine::ui::Modal).
c_ui_back& add_back_dialog(engine::ui::Canvas& canvas);

/// Adds the return button to a game scene's canvas: "g_returnmenu" holding the
/// c_ui_returnmenu, and its hidden button "bu_returnmenu" in the lower middle of the screen.
c_ui_returnmenu& add_return_button(engine::ui::Canvas& canvas);

/// The way back of a scene with layers over its game (the network overlay): both of the above.
struct WayBack {
    c_ui_returnmenu& returnmenu;
    c_ui_back& back;
};

/// Adds the canvas "Canvas_back", drawn above every other layer, with the return button and
/// the back dialog.
WayBack add_way_back(engine::Scene& s);

}  // namespace shell
