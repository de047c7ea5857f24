#include "network/game/game_network_scene.hpp"

#include "engine/ui/builders.hpp"
#include "engine/ui/canvas.hpp"
#include "network/backend/c_backend.hpp"
#include "network/chat/c_chat.hpp"
#include "network/game/end_display.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "shell/text/c_text.hpp"

namespace network {

namespace {
/// Above the game's own canvas and its back dialog.
constexpr int kNetworkLayerOrder = 10;
}  // namespace

c_game_networkplay& add_game_network(engine::Scene& s, const OverlayOptions& options) {
    engine::ui::Canvas& layer = engine::ui::add_canvas(s, "Canvas_network");
    layer.sort_order = kNetworkLayerOrder;
    // The end display stands beside "g_network": local play switches that off, not this.
    add_game_end(layer);
    engine::Object& g_network = engine::ui::add_filling_rect(layer.object(), "g_network").object();
    NetworkOverlay overlay = build_network_overlay(g_network, nullptr, options);
    g_network.add_component<shell::c_text>();
    auto& cn = g_network.add_component<c_game_networkplay>();
    g_network.add_component<c_backend>();
    g_network.add_component<c_chat>();
    connect_overlay(cn, overlay);
    return cn;
}

}  // namespace network
