#pragma once
#include "engine/core/scene.hpp"
#include "network/play/network_overlay.hpp"

namespace network {

class c_game_networkplay;

/// Builds a networked game scene's network layer on a canvas of its own over everything else:
/// "g_network" with the network-play object, its localisation, the backend wrapper and the
/// chat bubble, and the overlay they show. Local play switches it off at scene start.
c_game_networkplay& add_game_network(engine::Scene& s, const OverlayOptions& options = {});

}  // namespace network
