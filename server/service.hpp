#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/cards.hpp"
#include "server/protocol.hpp"
#include "server/login_throttle.hpp"
#include "server/message_gate.hpp"
#include "server/secrets.hpp"
#include "server/store.hpp"

namespace server {

using ConnectionId = std::uint64_t;
/// The answer being built for one request (service_internal.hpp).
class Reply;
using SessionId = std::uint64_t;

/// Settings of the service; partyd reads them from its configuration file.
struct ServiceOptions {
    /// SQLite file of accounts and results; empty keeps them in memory.
    std::filesystem::path database;
    std::vector<Card> cards = default_cards();
    HashCost hash_cost;
    /// Where clients reach the in-game server of a found match.
    std::string ingame_address = "127.0.0.1";
    std::uint16_t ingame_port = 0;
    /// Largest message a client may send, in bytes of its wire text.
    std::size_t max_message_bytes = protocol::default_max_message_bytes;
    double messages_per_second = 30;
    double message_burst = 60;
    /// A connection that sends no request for this long is closed.
    double idle_seconds = 600;
    /// A ping goes out after this much silence; a connection silent for ping_timeout is dropped.
    double ping_interval_seconds = 5;
    double ping_timeout_seconds = 15;
    /// A found match whose players have not all joined its room by then is dissolved.
    double room_join_seconds = 60;
    /// A connection that has not logged in (or shown a session token) by then is closed.
    double login_seconds = 30;
    /// Password hashes waiting for a hashing worker or running; past this a login or sign-up
    /// is refused with "503" at once.
    std::size_t max_pending_hashes = 64;
    /// Failed logins before each further attempt must wait (one second after the first
    /// failure past these, doubling up to five minutes): of one account from one address; of
    /// one account from all the addresses it has not logged in from before (its owner's
    /// logins from a known address are not held back by them); of one address for any
    /// accounts.
    int login_failures_per_account_and_address = 5;
    int login_failures_per_account = 20;
    int login_failures_per_address = 20;
};

/// How the service reaches one connection of a transport.
struct Outlet {
    /// Hands one message to the connection (shared: a relay sends the same text to all).
    std::function<void(std::shared_ptr<const std::string>)> send;
    /// Asks the transport to close the connection; the service has already forgotten it.
    std::function<void()> close;
    /// The peer's network address; empty where there is none (one process), which no
    /// per-address limit counts.
    std::string address;
    /// The transport decides each message's rate itself, before any lock, and hands the
    /// service only the messages it took (with a MessageGate of the service's limits).
    bool gated = false;
    /// Called once, with the service locked, when the connection has logged in or shown a
    /// session token: from then on it may send longer messages.
    std::function<void()> logged_in = {};
};

/// Runs a password hash away from the service's thread: `work` anywhere, then `done` on the
/// service's thread. The default runs both at once on the caller's thread.
using HashRunner = std::function<void(std::function<void()> work, std::function<void()> done)>;

/// The game-backend service, independent of any transport: accounts, nicknames, match cards,
/// the matching server (rooms, invitations, match requests) and the in-game rooms (relay, chat,
/// results). A transport feeds it connections and their texts and calls tick() now and then;
/// everything runs on the caller's thread.
class Service {
  public:
    using Clock = std::function<double()>;
    using LogSink = std::function<void(std::string_view)>;

    /// The clock gives seconds (any origin); the log receives lines without secrets.
    Service(ServiceOptions options, Clock clock, LogSink log = {});
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    /// False when the database cannot be used; storage_error() says why.
    bool ready() const { return store_.ok(); }
    const std::string& storage_error() const { return store_.last_error(); }

    /// A message of a connection, parsed (parse() runs on any thread, without the service).
    struct Received {
        std::size_t size = 0;
        bool pong = false;
        /// Discarded when the text is not JSON or too long to be read.
        nlohmann::json request = nlohmann::json(nlohmann::json::value_t::discarded);
        /// The request id of a message too long to be read, for its refusal.
        nlohmann::json rid = nullptr;
    };

    ConnectionId connect(Outlet outlet);
    Received parse(std::string_view text) const;
    /// A gate with the service's limits for the messages of one connection.
    MessageGate gate(double now) const {
        return MessageGate(options_.messages_per_second, options_.message_burst, now);
    }
    /// True for the messages that touch only their own connection and room (relays, pongs): a
    /// transport may receive those on several threads at once, each connection's messages on
    /// one thread, while no other call of the service runs. Everything else runs alone.
    static bool concurrent(const Received& message);
    /// One message from a connection.
    void receive(ConnectionId id, Received message);
    void receive(ConnectionId id, std::string_view text) { receive(id, parse(text)); }
    /// The transport lost the connection (or closed it: a client that does not read).
    void disconnect(ConnectionId id, std::string_view reason = "disconnected");
    /// Pings quiet connections, drops dead or idle ones, dissolves stale rooms.
    void tick();

    const ServiceOptions& options() const { return options_; }
    /// Where password hashes run from now on (a transport's worker pool).
    void set_hash_runner(HashRunner runner) { hash_runner_ = std::move(runner); }
    void set_ingame_endpoint(std::string address, std::uint16_t port);
    /// Stored reports of one game room (tests, tools).
    std::vector<MatchRecord> match_results(std::string_view room_token) {
        return store_.match_results(room_token);
    }
    /// The result the reports of one game room make (tests, tools).
    std::optional<MatchOutcome> match_outcome(std::string_view room_token) {
        return store_.match_outcome(room_token);
    }
    std::size_t connection_count() const { return connections_.size(); }
    std::size_t game_room_count() const { return game_rooms_.size(); }

  private:
    enum class Role { None, Matching, InGame };
    struct Connection {
        ConnectionId id = 0;
        Outlet outlet;
        MessageGate gate;
        double last_heard = 0;
        double last_request = 0;
        double last_ping = 0;
        double connected = 0;
        Role role = Role::None;
        bool logged_in = false;  // a login or a session token has been accepted
        double last_refusal_log = -1e9;
        int refusals_unlogged = 0;  // refusals since the last one logged
        std::string address;
        std::string account;    // login id, once joined to a server
        std::string game_room;  // room token, once in a game room
    };
    struct Session {
        std::string token;
        std::string login_id;
        std::string nickname;
        ConnectionId matching = 0;
        std::string match_room;
    };
    struct MatchRoom {
        std::string id;
        std::vector<std::string> members;                // login ids in join order
        std::map<std::string, std::string> invitations;  // login id -> invitation token
        std::string queued_card;                         // in_date while a request waits
    };
    struct Seat {
        std::string login_id;
        std::string nickname;
        SessionId session = 0;
        ConnectionId connection = 0;
        bool joined = false;
        bool gone = false;
    };
    struct GameRoom {
        std::string token;
        std::string card;
        std::vector<Seat> seats;
        double created = 0;
        bool started = false;
        /// Held while a relay is stamped and handed to the seats, so that relays received
        /// at once on several threads reach every member in one order, their stamps rising.
        std::unique_ptr<std::mutex> relay_order = std::make_unique<std::mutex>();
    };
    using Handler = void (Service::*)(Connection&, const nlohmann::json&, Reply&);

    // Transport-facing plumbing (service.cpp).
    void dispatch(Connection& c, const nlohmann::json& request, Reply& reply);
    void send(ConnectionId id, const nlohmann::json& message);
    void send_text(ConnectionId id, std::shared_ptr<const std::string> text);
    void drop(ConnectionId id, std::string_view code, std::string_view reason);
    void forget_connection(Connection& c, std::string_view code, std::string_view reason);
    Session* authenticate(Connection& c, const nlohmann::json& request, Reply& reply);
    void mark_logged_in(Connection& c);
    /// False when the gate refused the message (and answered or closed as it said).
    bool admitted(Connection& c, double now);
    Session* session_of(const std::string& login_id);
    void log(std::string_view line) const;
    /// The service's time in whole milliseconds, as relayed messages carry it.
    std::int64_t stamp_ms() const;
    void log_refusal(Connection& c, const Reply& reply, double now);
    void answer_later(ConnectionId id, const Reply& reply);

    // Accounts (service_accounts.cpp).
    void on_sign_up(Connection&, const nlohmann::json&, Reply&);
    void on_login(Connection&, const nlohmann::json&, Reply&);
    void on_logout(Connection&, const nlohmann::json&, Reply&);
    void on_user_info(Connection&, const nlohmann::json&, Reply&);
    void on_create_nickname(Connection&, const nlohmann::json&, Reply&);
    void on_update_nickname(Connection&, const nlohmann::json&, Reply&);
    void on_card_list(Connection&, const nlohmann::json&, Reply&);
    bool nickname_acceptable(const nlohmann::json& request, Reply& reply, std::string& nickname);
    bool hash_slot_free(Connection& c, Reply& reply);
    void run_hash(const std::string& address, std::function<void()> work,
                  std::function<void()> done);
    void login_failed(const std::string& address, const std::string& login_id, bool known);
    void finish_login(ConnectionId id, const std::string& address, Reply reply,
                      const std::string& login_id, bool matched, bool known);
    bool store_nickname(Session& s, const std::string& nickname, Reply& reply);

    // Matching server (service_matching.cpp).
    void on_join_matching(Connection&, const nlohmann::json&, Reply&);
    void on_leave_matching(Connection&, const nlohmann::json&, Reply&);
    void on_create_room(Connection&, const nlohmann::json&, Reply&);
    void on_invite(Connection&, const nlohmann::json&, Reply&);
    void on_accept_invite(Connection&, const nlohmann::json&, Reply&);
    void on_request_match(Connection&, const nlohmann::json&, Reply&);
    void on_cancel_match(Connection&, const nlohmann::json&, Reply&);
    Session* matching_session(Connection& c, const nlohmann::json& request, Reply& reply);
    MatchRoom* room_of(Session& s, Reply& reply);
    void leave_matching(Session& s);
    void leave_match_room(Session& s);
    void cancel_request(MatchRoom& room);
    void send_room_members(const MatchRoom& room, const nlohmann::json& message);
    void send_room_user_list(const MatchRoom& room);
    void try_match(const Card& card);
    void start_game_room(const Card& card, const std::vector<std::string>& room_ids);
    const Card* find_card(std::string_view in_date) const;

    // In-game server (service_game.cpp).
    void on_join_ingame(Connection&, const nlohmann::json&, Reply&);
    void on_join_game_room(Connection&, const nlohmann::json&, Reply&);
    void on_relay(Connection&, const nlohmann::json&, Reply&);
    void on_chat(Connection&, const nlohmann::json&, Reply&);
    void on_match_end(Connection&, const nlohmann::json&, Reply&);
    bool valid_report(const GameRoom& room, const nlohmann::json& request, Reply& reply,
                      MatchRecord& record);
    void on_leave_ingame(Connection&, const nlohmann::json&, Reply&);
    Seat* seat_of(Connection& c, GameRoom*& room, Reply& reply);
    void leave_game_room(Connection& c, std::string_view code, std::string_view reason);
    void send_session_list(const GameRoom& room);
    void broadcast(const GameRoom& room, const nlohmann::json& message);
    void broadcast_text(const GameRoom& room, const std::shared_ptr<const std::string>& text);
    void dissolve_stale_rooms(double now);

    ServiceOptions options_;
    Clock clock_;
    LogSink log_;
    Store store_;
    ConnectionId next_connection_ = 1;
    std::unordered_map<ConnectionId, Connection> connections_;
    std::unordered_map<std::string, std::string> tokens_;  // token -> login id
    std::unordered_map<std::string, Session> sessions_;    // login id -> session
    std::unordered_map<std::string, MatchRoom> match_rooms_;
    std::map<std::string, std::deque<std::string>> queues_;  // card in_date -> room ids
    std::unordered_map<std::string, GameRoom> game_rooms_;
    const std::unordered_map<std::string_view, Handler> handlers_;
    HashRunner hash_runner_;
    std::size_t pending_hashes_ = 0;
    LoginThrottle throttle_;
    KnownAddresses known_addresses_;
    /// A hash of no one's password: a login for an unknown id checks against it, so that it
    /// takes as long as one for a real account.
    std::string dummy_hash_;
};

}  // namespace server
