#pragma once

namespace engine {
class Scene;
}

namespace network {

/// Gives the menu its network-play object: the network-play object, its backend wrapper and
/// its localisation on the game list's object "g_game", where the menu's network panel finds
/// it, with the panel's nickname entry.
void add_menu_network_play(engine::Scene& menu);

}  // namespace network
