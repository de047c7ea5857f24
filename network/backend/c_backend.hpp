#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "network/backend/match_info.hpp"
#include "network/play/backend_link.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "platform/backend/client.hpp"

namespace network {

/// The settings key of the developer's mail address (the hash button writes to it).
inline constexpr const char* kDeveloperMailKey = "developer_mail";
/// The developer's address when the settings name none.
inline constexpr const char* kDefaultDeveloperMail = "developer@partygames.invalid";

/// The game-backend wrapper beside the network-play object: one method per service operation,
/// the outcome of each in the mailbox `st_return`, the service's events, the match cards and
/// the room's players. Its client comes from the device's backend::ClientFactory; every event
/// runs inside the network-play object's per-frame poll.
class c_backend : public engine::Behaviour<c_backend>, public backend_link {
  public:
    using MatchInfo = network::MatchInfo;  ///< One match card of the service.

    nlohmann::json j_userinfo;  ///< The logged-in user's record; "nickname" is the own one.
    backend::Result BRO;        ///< The last synchronous operation's result (code, message).
    engine::Ref<c_game_networkplay> cn;  ///< The sibling network-play object (set by F_start).
    std::string roomId;                  ///< Room of a pending invitation.
    std::string roomToken;         ///< Token of a pending invitation, then of the found match.
    std::string serverAddress;     ///< The in-game server of a found match.
    std::uint16_t serverPort = 0;  ///< Its port.
    std::vector<backend::SessionId> sessionIdList;    ///< The room's sessions, ascending.
    MatchModeType nowModeType = MatchModeType::None;  ///< Mode of the card requested last.
    int in_hash_touch = 0;                            ///< Presses of the developer hash button.

    void awake() override;

    /// The match cards loaded by the last F_GetMatchList.
    const std::vector<MatchInfo>& matchInfos() const { return matchInfos_; }
    void set_matchInfos(std::vector<MatchInfo> cards) { matchInfos_ = std::move(cards); }

    // Set-up.
    /// Opens the client's link to the service; false when it cannot be reached.
    bool F_initialise() override;
    std::string bad_address() const override { return bad_address_; }
    bool remote_service() const override { return client() && client()->remote(); }
    /// Finds the network-play object, empties the mailbox and initialises the client.
    void F_start(bool unused) override;
    /// Points every service event at its handler, replacing earlier handlers.
    void F_MatchMakingHandler() override;

    // Accounts: answered before they return.
    void F_Login(const std::string& id, const std::string& password) override;
    void F_SignUp(const std::string& id, const std::string& password) override;
    void F_CreateNickname(const std::string& nickname) override;
    void F_UpdateNickname(const std::string& nickname) override;
    void F_LogOut() override;
    void F_push_enable(bool enable) override;
    std::string user_nickname() const override;
    std::string last_status() const override { return BRO.code; }
    std::string last_message() const override { return BRO.message; }
    std::vector<std::string> match_titles() const override;

    // Matching server: answered by events.
    /// Joins the matching server (leaving it first if joined); "ok" when the join went out.
    void F_connect_matching_server() override;
    void F_GetMatchList() override;
    void F_matching_room() override;
    /// Requests a match with card n; a missing card is logged and nothing is requested.
    void F_request_match(int n) override;
    void F_cancel_match() override;
    void F_invite(const std::string& nickname) override;
    void F_accept_invite() override;
    void F_LeaveMatchMakingServer() override;

    // In-game server.
    void F_JoinInGameServer();
    void F_SendDataToInGame(const std::string& text) override;
    void F_ChatToGameRoom(const std::string& text) override;
    /// Reports the match end naming the player of seat `turn` (in the room's nickname order)
    /// as the winner.
    void F_send_session(const std::vector<std::string>& nicks, int turn) override;
    /// Reports the match end with the sessions of w, as the requested card's mode reads them.
    void F_MatchEnd(const std::vector<backend::SessionId>& w);
    void F_LeaveGameServer() override;

    /// The developer button: on its third press shows the signature hash and mails it.
    void F_press_hashkey();

    void pump_events() override;
    void pump_callbacks() override;
    std::string app_signature_hash() const override;

    /// The room's player records in the service's order, the order of nickNames.
    const std::vector<backend::SessionRecord>& room_records() const { return roomRecords_; }

    /// The client, for the connection routines; null when the device offers none.
    backend::BackendClient* client() const { return owned_.client.get(); }

  private:
    // Event handlers (backend_events.cpp).
    void on_matching_joined(const backend::Event& e);
    void on_match_answer(const backend::Event& e);
    void on_ingame_joined(const backend::Event& e);
    void on_session_list(const backend::Event& e);
    void on_game_start(const backend::Event& e);
    void on_matching_left(const backend::Event& e);
    void on_room_user_list(const backend::Event& e);
    void on_invited(const backend::Event& e);
    void on_relay(const backend::Event& e);
    void on_chat(const backend::Event& e);
    void on_match_result(const backend::Event& e);
    void on_player_offline(const backend::Event& e);
    void on_ingame_left(const backend::Event& e);
    void on_card_list(const backend::Event& e);
    void on_error(const backend::Event& e);

    using AccountCall = std::function<backend::Result(backend::BackendClient&)>;
    /// Empties the mailbox and makes an account call into BRO; true when it succeeded.
    bool account_call(const char* what, const AccountCall& call);
    /// The client, or a logged null.
    backend::BackendClient* client_for(const char* what);
    /// The engine log and the developer log.
    void log_both(const std::string& line);
    /// Logs an asynchronous call the client could not send.
    void check_sent(const char* what, const backend::Result& r);

    /// The client this wrapper owns. A clone of the wrapper starts without one and makes its
    /// own when it wakes: the client's handlers point at the wrapper that set them.
    struct OwnedClient {
        OwnedClient() = default;
        OwnedClient(const OwnedClient&) {}
        OwnedClient& operator=(const OwnedClient&) { return *this; }
        std::unique_ptr<backend::BackendClient> client;
    };
    OwnedClient owned_;
    /// The configured address that named no service, when that left the wrapper clientless.
    std::string bad_address_;
    std::vector<MatchInfo> matchInfos_;
    /// The room's player records in the service's order (nickNames keeps the same order).
    std::vector<backend::SessionRecord> roomRecords_;
};

}  // namespace network
