#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace backend {

using SessionId = std::uint64_t;

/// The outcome of an operation: a status code such as "200" or "409" (see server/protocol.hpp),
/// a short error name and a sentence when it failed, and any data of the answer.
struct Result {
    std::string code;
    std::string error;
    std::string message;
    nlohmann::json data;
    /// True for the 2xx codes.
    bool ok() const { return !code.empty() && code.front() == '2'; }
};

/// What the service told the client; raised inside BackendClient::poll().
enum class EventKind {
    MatchingJoined,    // the matching server accepted the join
    MatchingLeft,      // left the matching server
    CardList,          // the match cards: rows
    RoomCreated,       // a matchmaking room was created: room_id (raised on failure too)
    RoomUserJoined,    // a player joined the matchmaking room: nickname
    RoomUserLeft,      // a player left the matchmaking room: nickname
    RoomUserList,      // the players of the matchmaking room: nicknames
    InviteSent,        // this device invited a player: nickname
    Invited,           // this device was invited: room_id, room_token, nickname of the inviter
    InviteAnswered,    // accepting an invitation: room_id
    MatchAnswer,       // "202" request queued, "204" cancelled, "200" found: in_date, address,
                       // port, room_token
    IngameJoined,      // the in-game server accepted the join
    GameRoomAccessed,  // joined the game room
    SessionList,       // the room's players in the service's one order: sessions
    GameStart,         // every player has joined the game room
    Relay,             // a relayed message: session, nickname and stamp (the service's time in
                       // milliseconds, the same on every device), bytes
    Chat,              // a room chat line: session, nickname, text
    MatchResult,       // the match end was stored
    PlayerOffline,     // another player left ("200"), dropped ("503") or timed out ("408"):
                       // session, nickname, reason
    IngameLeft,        // left the in-game server ("200"), or its link was lost ("503")
    Error,             // a refused message that has no event of its own (relay, chat, limits)
};

/// A player record of the game room.
struct SessionRecord {
    SessionId session = 0;
    std::string nickname;
};

/// One event; the fields a kind does not name stay empty.
struct Event {
    EventKind kind = EventKind::Error;
    std::string code;
    std::string error;
    std::string message;
    std::string room_id;
    std::string room_token;
    std::string nickname;
    std::vector<std::string> nicknames;
    std::string in_date;
    std::string address;
    std::uint16_t port = 0;
    std::vector<SessionRecord> sessions;
    SessionId session = 0;
    std::int64_t stamp = 0;
    std::vector<std::uint8_t> bytes;
    std::string text;
    std::string reason;
    nlohmann::json rows;
    bool ok() const { return !code.empty() && code.front() == '2'; }
    /// The relayed bytes as text (the games' messages are UTF-8).
    std::string bytes_text() const { return {bytes.begin(), bytes.end()}; }
};

}  // namespace backend
