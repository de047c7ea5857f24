#pragma once
#include <string>
#include <vector>

namespace network {

/// What the network-play object needs from the game-backend wrapper on its object. The wrapper
/// component implements it; the network-play object holds it in its field `cb`.
class backend_link {
  public:
    virtual ~backend_link() = default;

    /// The mailbox: the outcome of the last operation or service event; empty while none came.
    std::string st_return;

    /// Sends one text to the game room's relay.
    virtual void F_SendDataToInGame(const std::string& text) = 0;
    /// Reports the match end for the room; the service decides winners from its sessions.
    virtual void F_send_session(const std::vector<std::string>& nicks, int turn) = 0;
    /// Leaves the matching server; the answer comes as an event ("leavematching").
    virtual void F_LeaveMatchMakingServer() = 0;
    /// Leaves the in-game server; the answer comes as an event ("leavegameserver").
    virtual void F_LeaveGameServer() = 0;
    /// Logs out; "logout" in the mailbox on success.
    virtual void F_LogOut() = 0;
    /// Registers (true) or unregisters the device for push messages.
    virtual void F_push_enable(bool enable) = 0;
    /// Accepts the pending room invitation.
    virtual void F_accept_invite() = 0;
    /// Requests the match card list.
    virtual void F_GetMatchList() = 0;
    /// Cancels the matchmaking request.
    virtual void F_cancel_match() = 0;
    /// Sends a line to the game room's chat.
    virtual void F_ChatToGameRoom(const std::string& text) = 0;

    /// Runs the client's matchmaking and relay events (called once a frame while joined).
    virtual void pump_events() = 0;
    /// Runs the client's pending asynchronous callbacks (right after pump_events).
    virtual void pump_callbacks() = 0;
    /// The client's app-signature hash, for the developer key "g".
    virtual std::string app_signature_hash() const = 0;
};

}  // namespace network
