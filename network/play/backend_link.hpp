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
    /// The room's nicknames in the service's order (the computer fallback seats itself here).
    std::vector<std::string> nickNames;

    // Set-up and accounts, for the login routines; the account calls answer before they return.
    /// Opens the client's link to the service; false when it cannot be reached.
    virtual bool F_initialise() = 0;
    /// The configured service address when it names no service (no client could be made for
    /// it); empty otherwise.
    virtual std::string bad_address() const { return {}; }
    /// Whether the service runs in another process, answering in wall-clock time.
    virtual bool remote_service() const { return false; }
    /// Finds the network-play object, empties the mailbox and initialises the client.
    virtual void F_start(bool unused) = 0;
    /// Points every service event at its handler.
    virtual void F_MatchMakingHandler() = 0;
    /// Logs in; "ok" or "fail" in the mailbox.
    virtual void F_Login(const std::string& id, const std::string& password) = 0;
    /// Signs up; "ok" or "fail" in the mailbox, the status code in last_status().
    virtual void F_SignUp(const std::string& id, const std::string& password) = 0;
    /// Gives a new account its nickname; "ok" or "fail" in the mailbox.
    virtual void F_CreateNickname(const std::string& nickname) = 0;
    /// Changes the nickname; "ok" or the refusal's status code in the mailbox.
    virtual void F_UpdateNickname(const std::string& nickname) = 0;
    /// The logged-in user's nickname; empty when none is set.
    virtual std::string user_nickname() const = 0;
    /// The status code of the last account call ("200", "409", ...).
    virtual std::string last_status() const = 0;
    /// The message of the last account call.
    virtual std::string last_message() const = 0;

    // Matching, for the matchmaking routines; answered by events.
    /// Joins the matching server; "ok" when the join went out.
    virtual void F_connect_matching_server() = 0;
    /// Creates a matchmaking room; the room-created event writes the mailbox.
    virtual void F_matching_room() = 0;
    /// Requests a match with card n.
    virtual void F_request_match(int n) = 0;
    /// Invites the player of that nickname to the room.
    virtual void F_invite(const std::string& nickname) = 0;
    /// The titles of the loaded match cards, in card order.
    virtual std::vector<std::string> match_titles() const = 0;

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
