#pragma once
#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "network/play/chat_overlay.hpp"

namespace shell {
struct c_text;
}

namespace network {

class c_game_networkplay;

/// Layout choices of the network overlay.
struct OverlayOptions {
    /// Seconds of the turn-time gauge at speed 1.
    float turn_seconds = 10;
    /// Seconds of the matching gauge at speed 1: the wait for another player before quick
    /// match brings in the computer is this over the matching speed.
    float matching_seconds = 10;
    /// Rows "te_player_nick0".. of the match panel's list.
    int player_rows = 4;
    /// Lines "0".. of the developer log.
    int log_lines = 12;
};

/// The objects of the network overlay, all children (or deeper) of the given parent.
struct NetworkOverlay {
    engine::Object* time_gage = nullptr;      ///< "im_time_gage": bar with child "fill", animated.
    engine::Object* loading = nullptr;        ///< "g_loading": dimmed screen, inactive.
    engine::Object* matching_gage = nullptr;  ///< "networkgage": animated, inactive.
    engine::Object* quick_match = nullptr;    ///< "quickmatch" under the gauge: on.
    engine::Object* match = nullptr;          ///< "g_match": match panel, inactive.
    engine::Object* match_list = nullptr;     ///< "im_match" in the panel, rows "te_player_nick"+i.
    engine::Object* waiting = nullptr;        ///< "g_waiting": waiting panel, inactive.
    engine::Object* hide = nullptr;           ///< "g_hide": holds the chat sample list.
    engine::Object* test = nullptr;           ///< "g_test": developer log panel.
    engine::Object* test_log = nullptr;       ///< "g_test_log": its numbered text lines.
    ChatOverlay chat;                         ///< The chat button, the bubble and the sample list.
};

/// The turn-time gauge's animator: one state whose clip shrinks the child "fill" from full to
/// empty over the given seconds, so its progress is 1 when the turn time is up.
std::shared_ptr<const engine::AnimatorController> time_gage_controller(float turn_seconds);

/// Builds the overlay under the parent: the object that carries the network-play object
/// ("g_network", under a canvas of 1280x720 units), whose child "g_hide" the result report
/// hides: the turn-time gauge, the loading, match and waiting panels, the developer log, and
/// the chat (its button and bubble, its sample list with the chat-view toggle in "g_hide").
/// Every networked game scene adds it to its "g_network". Labels come from the localisation
/// when given.
NetworkOverlay build_network_overlay(engine::Object& parent, const shell::c_text* ct = nullptr,
                                     const OverlayOptions& options = {});

/// Points the network-play object's fields at the overlay's objects, links its `cc` to the
/// chat bubble on its object, binds the quick-match toggle and hands that bubble its objects
/// and button bindings.
/// A networked game scene puts the network-play object, its c_text, the backend wrapper and
/// the chat bubble on "g_network", then calls
///     connect_overlay(cn, build_network_overlay(g_network, &ct));
void connect_overlay(c_game_networkplay& cn, const NetworkOverlay& overlay);

}  // namespace network
