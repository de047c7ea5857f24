#pragma once
#include "engine/core/routine.hpp"

namespace shell {

/// What the way back to the menu asks of the network-play object on "g_network"
/// (c_game_networkplay implements it beside its component base).
struct NetworkExit {
    virtual ~NetworkExit() = default;
    /// Whether this match is against the computer opponent (its bo_ai).
    virtual bool is_ai_game() const = 0;
    /// Leaves the game-backend service as far as it was joined; with main, loads "main" after.
    virtual engine::Routine IE_quit_game(bool main) = 0;
};

/// What the back key asks of the chat bubble on "g_network" (c_chat implements it).
struct ChatSampleList {
    virtual ~ChatSampleList() = default;
    /// The chat button: opens the sample list when closed, closes it when open.
    virtual void F_press_chat() = 0;
};

}  // namespace shell
