#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/events.hpp"
#include "platform/backend/link.hpp"

namespace backend {

/// The game-backend client a device uses, over any transport (in-process or WebSocket).
/// Account calls answer at once (over WebSocket they wait for one round trip, bounded by
/// answer_timeout); every other call returns whether it was sent, and its outcome arrives as an
/// event. Events wait in a queue until poll(), which runs their handlers on the caller's thread.
class BackendClient {
  public:
    struct Options {
        /// How long an account call waits for its answer.
        std::chrono::milliseconds answer_timeout{5000};
    };
    using Handler = std::function<void(const Event&)>;

    BackendClient(std::shared_ptr<Connector> connector, Options options);
    explicit BackendClient(std::shared_ptr<Connector> connector)
        : BackendClient(std::move(connector), Options{}) {}
    ~BackendClient();
    BackendClient(const BackendClient&) = delete;
    BackendClient& operator=(const BackendClient&) = delete;

    /// Opens the link to the service (again if it was lost); false when it cannot be made.
    bool initialise();
    bool initialised() const;
    /// Whether the service runs in another process (its answers take wall-clock time).
    bool remote() const { return connector_ && connector_->remote(); }

    // Account calls: answered before they return.
    /// "201" created, "409" the id exists, "400" a bad id or password.
    Result sign_up(std::string_view id, std::string_view password);
    /// "200" with the session token kept inside; "401" wrong id or password.
    Result login(std::string_view id, std::string_view password);
    /// "200" with data {"row": {"inDate", "customId", "nickname" when set}}.
    Result user_info();
    /// "201"; "409" taken or already set; "400" empty, too long, control character, ":" or "^".
    Result create_nickname(std::string_view nickname);
    /// "200"; "409" taken; "400" as create_nickname.
    Result update_nickname(std::string_view nickname);
    /// "200": the token ends and the service forgets rooms and requests.
    Result logout();
    /// Push messages do not exist on the desktop: always "200", nothing registered.
    Result set_push(bool enable);
    bool logged_in() const { return !token_.empty(); }

    // Asynchronous calls: the Result says whether the call went out ("200"), or why not
    // ("401" not logged in, "403" not joined, "503" no link); the outcome is an event.
    Result join_matching();  // MatchingJoined
    bool matching_joined() const { return matching_joined_; }
    Result leave_matching();                   // MatchingLeft
    Result request_cards();                    // CardList
    Result create_room();                      // RoomCreated, RoomUserList
    Result invite(std::string_view nickname);  // InviteSent; the invitee gets Invited
    Result accept_invite(std::string_view room_id, std::string_view room_token);  // InviteAnswered
    Result request_match(std::string_view in_date, std::string_view match_type,
                         std::string_view match_mode);  // MatchAnswer
    Result cancel_match();                              // MatchAnswer "204"
    /// Opens the in-game server's link and joins it: IngameJoined.
    Result join_ingame(const std::string& address, std::uint16_t port);
    /// GameRoomAccessed, SessionList, GameStart.
    Result join_game_room(std::string_view room_token);
    /// One message to every player of the room, this device included (Relay).
    Result send_relay(std::span<const std::uint8_t> bytes);
    Result send_relay(std::string_view text);
    Result chat(std::string_view text);  // Chat
    Result match_end(const std::vector<SessionId>& winners,
                     const std::vector<SessionId>& losers);  // MatchResult
    Result leave_ingame();                                   // IngameLeft
    bool in_game_server() const { return ingame_ != nullptr; }

    /// Sets the handler of an event kind, replacing the one before.
    void on(EventKind kind, Handler handler);
    void clear_handlers() { handlers_.clear(); }
    /// Reads what has arrived and runs the handlers of the queued events, oldest first.
    void poll();

  private:
    Result call(nlohmann::json request);
    Result send_async(Link* link, nlohmann::json request, EventKind outcome);
    void pump(Link& link, bool ingame, std::int64_t awaited, Result* answer);
    void handle(const std::string& text, bool ingame, std::int64_t awaited, Result* answer);
    void handle_answer(const nlohmann::json& m, std::int64_t awaited, Result* answer);
    void handle_event(const nlohmann::json& m, bool ingame);
    void check_links();
    Result requires_login() const;

    std::shared_ptr<Connector> connector_;
    Options options_;
    std::unique_ptr<Link> main_;
    std::unique_ptr<Link> ingame_;
    bool drop_ingame_ = false;
    std::string token_;
    bool matching_joined_ = false;
    std::int64_t next_rid_ = 1;
    std::map<std::int64_t, EventKind> pending_;  // request id -> the event of its outcome
    std::deque<Event> events_;
    std::map<EventKind, Handler> handlers_;
};

}  // namespace backend
