/*
 * Equips the menu's "g_game" object with localisation, network play and the backend wrapper; when
 * the object is absent, it logs an error and changes nothing.
 */
#include "network/backend/menu_network_play.hpp"

#include "engine/core/device.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "network/backend/c_backend.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "shell/text/c_text.hpp"

namespace network {

void add_menu_network_play(engine::Scene& menu) {
    engine::Object* g_game = menu.find("g_game");
    if (!g_game) {
        menu.device().log().error("add_menu_network_play: the menu has no \"g_game\"");
        return;
    }
    g_game->add_component<shell::c_text>();
    auto& cn = g_game->add_component<c_game_networkplay>();
    g_game->add_component<c_backend>();
    // The entry is optional: without it the components are still added and if_nickname is left
    // unassigned.
    if (engine::Object* entry = menu.find("if_nickname"))
        cn.if_nickname = entry->get_component<engine::ui::InputField>();
}

}  // namespace network
