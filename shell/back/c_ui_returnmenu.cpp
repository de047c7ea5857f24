/*
 * Labels the return button, shows it on request and takes the player back to the menu, either
 * through the network object's own quit routine or by loading the menu scene directly.
 */
#include "shell/back/c_ui_returnmenu.hpp"

#include "engine/core/device.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"
#include "shell/back/network_seams.hpp"
#include "shell/common/local_text.hpp"

namespace shell {

void c_ui_returnmenu::start() {
    auto* t =
        bu_returnmenu ? bu_returnmenu->get_component_in_children<engine::ui::Text>(true) : nullptr;
    if (t) t->text = local_text(*this, "메인메뉴로 돌아가기");
}

void c_ui_returnmenu::f_show_returnbutton() {
    if (bu_returnmenu) bu_returnmenu->set_active(true);
}

void c_ui_returnmenu::f_press_returnmenu() {
    // Comes before both ways out, so a changed time scale is not carried along.
    time().set_time_scale(1);
    // Local play keeps "g_network" switched off, so it is found only in a live match.
    engine::Object* net = scene().find("g_network");
    NetworkExit* play = net ? net->get_component<NetworkExit>() : nullptr;
    if (play && play->is_ai_game()) device().load_scene(kMenuScene);
    if (play && net->active_in_hierarchy()) {
        // Passing true makes the quit routine load the menu itself, hence the return.
        start_routine(play->IE_quit_game(true));
        return;
    }
    device().load_scene(kMenuScene);
}

}  // namespace shell
