/*
 * Runs the in-game side: players enter with a session, take their seat in a matched room by its
 * token, exchange messages and report the result. A connection first gets the InGame role and an
 * account from on_join_ingame, and on_join_game_room then ties it to the seat with that login id.
 * From there seat_of finds room and seat for relay, chat and match reports, and the broadcast
 * functions reach the seats that are joined and not gone. A seat goes from joined to gone and
 * never back. Rooms end when their last present player leaves or when they fail to start in time.
 */
#include <sodium.h>

#include <algorithm>
#include <vector>

#include "server/service_internal.hpp"

namespace server {

using nlohmann::json;
namespace code = protocol::code;

namespace {

bool valid_base64(const std::string& text) {
    // Decoded bytes never outnumber the base64 characters, so a buffer of the text's length is
    // enough.
    std::vector<unsigned char> raw(text.size());
    std::size_t len = 0;
    // The bytes are thrown away; only the verdict counts. With no characters to ignore and no end
    // pointer, a line break or trailing rubbish makes the whole text invalid, and this variant
    // requires the padding.
    return sodium_base642bin(raw.data(), raw.size(), text.data(), text.size(), nullptr, &len,
                             nullptr, sodium_base64_VARIANT_ORIGINAL) == 0;
}

/// The session ids of a list field, or nothing when the field is not a list of them.
std::optional<std::vector<SessionId>> session_ids(const json& request, const char* key) {
    auto it = request.find(key);
    // A missing list counts as empty, whereas a field of the wrong type yields nothing, and the
    // caller can tell the two apart.
    if (it == request.end()) return std::vector<SessionId>{};
    if (!it->is_array()) return std::nullopt;
    std::vector<SessionId> out;
    for (auto& v : *it) {
        // One negative, fractional or non-numeric entry rejects the whole list.
        if (!v.is_number_unsigned()) return std::nullopt;
        out.push_back(v.get<SessionId>());
    }
    return out;
}

/// Appends the text as a JSON string, escaped as nlohmann::json writes it (the text is valid
/// UTF-8: it came through the parser or the nickname checks).
void append_json_string(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char ch : text) {
        // Through a signed char, the bytes of a multi-byte UTF-8 letter would be negative and fall
        // into the control-character branch below.
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

}  // namespace

void Service::on_join_ingame(Connection& c, const json& request, Reply& reply) {
    Session* s = authenticate(c, request, reply);
    if (!s) return;
    if (c.role == Role::Matching) {
        reply.fail(code::forbidden, "wrong_server", "this connection serves the matching server");
        return;
    }
    // Role and account are kept on the connection, so joining a room later needs only the room
    // token, not the session's.
    c.role = Role::InGame;
    c.account = s->login_id;
    send(c.id, {{"ev", protocol::ev::ingame_joined}, {"code", code::ok}});
}

void Service::on_join_game_room(Connection& c, const json& request, Reply& reply) {
    std::string token;
    if (!require_text(request, "room_token", reply, token)) return;
    if (c.role != Role::InGame) {
        reply.fail(code::forbidden, "not_in_ingame", "join the in-game server first");
        return;
    }
    auto it = game_rooms_.find(token);
    if (it == game_rooms_.end()) {
        reply.fail(code::not_found, "unknown_room", "there is no game room with this token");
        return;
    }
    if (!c.game_room.empty()) {
        reply.fail(code::conflict, "already_in_room", "this connection is in a game room");
        return;
    }
    GameRoom& room = it->second;
    // The seat belongs to the account, not to the connection, so holding the room token is not
    // enough to get in.
    auto seat = std::find_if(room.seats.begin(), room.seats.end(),
                             [&](const Seat& s) { return s.login_id == c.account; });
    if (seat == room.seats.end()) {
        reply.fail(code::forbidden, "not_a_member", "this player was not matched into the room");
        return;
    }
    // A seat can be taken once: joined stays set after the player leaves, so there is no way back
    // into the room.
    if (seat->gone || seat->joined) {
        reply.fail(code::conflict, "already_joined", "this player has joined the room before");
        return;
    }
    // The seat is filled before the list goes out, so the newcomer receives the list and appears
    // in it.
    seat->joined = true;
    seat->connection = c.id;
    c.game_room = token;
    send(c.id, {{"ev", protocol::ev::game_room_accessed}, {"code", code::ok}});
    send_session_list(room);
    // Tests joined and not gone: a room of three starts when the third player joins, even if the
    // first has left by then.
    bool all = std::all_of(room.seats.begin(), room.seats.end(), [](auto& s) { return s.joined; });
    if (all && !room.started) {
        room.started = true;
        broadcast(room, {{"ev", protocol::ev::game_start}, {"code", code::ok}});
    }
}

// Sends the full list of present players, not a change to it, so a receiver can replace what it
// had.
void Service::send_session_list(const GameRoom& room) {
    json sessions = json::array();
    for (const auto& s : room.seats)
        if (s.joined && !s.gone)
            sessions.push_back({{"session", s.session}, {"nickname", s.nickname}});
    broadcast(room,
              {{"ev", protocol::ev::session_list}, {"code", code::ok}, {"sessions", sessions}});
}

void Service::broadcast(const GameRoom& room, const json& message) {
    // The message is turned into text once, and the receivers share that text.
    broadcast_text(room, std::make_shared<const std::string>(message.dump()));
}

void Service::broadcast_text(const GameRoom& room, const std::shared_ptr<const std::string>& text) {
    for (const auto& s : room.seats)
        if (s.joined && !s.gone && s.connection) send_text(s.connection, text);
}

// Finds the seat by connection id and fails the reply when there is none. Use room only when a
// seat is returned. Both point into game_rooms_ and are void once the room is erased.
Service::Seat* Service::seat_of(Connection& c, GameRoom*& room, Reply& reply) {
    auto it = game_rooms_.find(c.game_room);
    if (c.game_room.empty() || it == game_rooms_.end()) {
        reply.fail(code::forbidden, "not_in_room", "this connection has not joined a game room");
        return nullptr;
    }
    room = &it->second;
    for (auto& s : room->seats)
        if (s.connection == c.id && !s.gone) return &s;
    reply.fail(code::forbidden, "not_in_room", "this connection has not joined a game room");
    return nullptr;
}

void Service::on_relay(Connection& c, const json& request, Reply& reply) {
    // The sender is among the receivers of the broadcast, so its own message coming back confirms
    // the relay.
    reply.quiet_on_success();
    GameRoom* room = nullptr;
    Seat* seat = seat_of(c, room, reply);
    if (!seat) return;
    auto text = request.find("text");
    auto b64 = request.find("b64");
    const char* field = nullptr;
    const json* payload = nullptr;
    // Exactly one of the two fields must be present; a request with both is refused even if each
    // is valid. Base64 is checked but passed on in its encoded form.
    if (text != request.end() && text->is_string() && b64 == request.end()) {
        field = "text";
        payload = &*text;
    } else if (b64 != request.end() && b64->is_string() && text == request.end() &&
               valid_base64(b64->get_ref<const std::string&>())) {
        field = "b64";
        payload = &*b64;
    } else {
        reply.fail(code::bad_request, "bad_payload",
                   "a relay message carries either \"text\" or base64 \"b64\"");
        return;
    }
    // Written by hand: the room's busiest message skips building a JSON object to dump it.
    const std::string& data = payload->get_ref<const std::string&>();
    std::string out;
    // Room for the fixed parts, the nickname, the payload and an eighth more for escapes: 10 bytes
    // of nickname and 800 of payload reserve 96 + 10 + 800 + 100 = 1006. Text with many escapes
    // merely grows the string.
    out.reserve(96 + seat->nickname.size() + data.size() + data.size() / 8);
    out += R"({"ev":"relay","session":)";
    out += std::to_string(seat->session);
    out += R"(,"nickname":)";
    append_json_string(out, seat->nickname);
    // Held from taking the stamp until the message has been handed to the receivers, so relays in
    // one room go out in the order of their stamps. The sender's fields are written before it to
    // keep the lock short.
    std::lock_guard order(*room->relay_order);
    out += R"(,"stamp":)";
    out += std::to_string(stamp_ms());
    out += ",\"";
    out += field;
    out += "\":";
    append_json_string(out, data);
    out += '}';
    broadcast_text(*room, std::make_shared<const std::string>(std::move(out)));
}

void Service::on_chat(Connection& c, const json& request, Reply& reply) {
    reply.quiet_on_success();
    GameRoom* room = nullptr;
    Seat* seat = seat_of(c, room, reply);
    std::string message;
    if (!seat || !require_text(request, "text", reply, message)) return;
    broadcast(*room, {{"ev", protocol::ev::chat},
                      {"code", code::ok},
                      {"session", seat->session},
                      {"nickname", seat->nickname},
                      {"text", message}});
}

void Service::on_match_end(Connection& c, const json& request, Reply& reply) {
    GameRoom* room = nullptr;
    Seat* seat = seat_of(c, room, reply);
    if (!seat) return;
    // A room starts only after all its seats have joined, so no result can be stored for a match
    // that lacked a player from the beginning.
    if (!room->started) {
        reply.fail(code::forbidden, "not_started", "the game has not started");
        return;
    }
    // The two empty lists are filled by valid_report. The record names the reporting player, as
    // each player reports separately.
    MatchRecord record{room->token, seat->login_id, room->card, {}, {}};
    if (!valid_report(*room, request, reply, record)) return;
    switch (store_.add_match_result(record)) {
        case Store::Write::Ok:
            send(c.id, {{"ev", protocol::ev::match_result}, {"code", code::ok}});
            return;
        // A second report from the same player does not replace the first.
        case Store::Write::Conflict:
            reply.fail(code::conflict, "already_reported", "this player has reported the match");
            return;
        case Store::Write::Failed:
            break;
    }
    reply.fail(code::internal, "storage_failed", "the result could not be stored");
}

// Fills the record's lists only when the report holds; on false the record is untouched and the
// reply carries the failure.
bool Service::valid_report(const GameRoom& room, const json& request, Reply& reply,
                           MatchRecord& record) {
    auto winners = session_ids(request, "winners");
    auto losers = session_ids(request, "losers");
    std::vector<SessionId> named, seats;
    if (winners && losers) {
        named = *winners;
        named.insert(named.end(), losers->begin(), losers->end());
        // Sorting both sides turns the check into one comparison. For seats 1, 2, 3, winners [2]
        // and losers [3, 1] give 1, 2, 3 and pass; winners [2, 2] and losers [3] give 2, 2, 3 and
        // fail.
        std::sort(named.begin(), named.end());
    }
    // Players who have left still count, so a report must name them too.
    for (const auto& s : room.seats)
        seats.push_back(s.session);
    std::sort(seats.begin(), seats.end());
    // Every seat of the room stands in exactly one of the two lists, or both lists are empty:
    // the device could not tell who won (that report agrees with no other that names one).
    if (!winners || !losers || (!named.empty() && named != seats)) {
        reply.fail(code::bad_request, "bad_report",
                   "winners and losers must name each session of this room once between them");
        return false;
    }
    record.winners = std::move(*winners);
    record.losers = std::move(*losers);
    // Stored in sorted order, so reports that agree are equal however the devices listed the
    // sessions.
    std::sort(record.winners.begin(), record.winners.end());
    std::sort(record.losers.begin(), record.losers.end());
    return true;
}

void Service::on_leave_ingame(Connection& c, const json&, Reply&) {
    // Leaving the room comes first, so the other players hear of it before this connection gets
    // its own confirmation.
    if (!c.game_room.empty()) leave_game_room(c, code::ok, "left");
    c.role = Role::None;
    c.account.clear();
    send(c.id, {{"ev", protocol::ev::ingame_left}, {"code", code::ok}});
}

// Marks the connection's seat as gone, tells the remaining players why, and erases the room when
// nobody present is left. References to the room may be void afterwards.
void Service::leave_game_room(Connection& c, std::string_view code, std::string_view reason) {
    auto it = game_rooms_.find(c.game_room);
    // Cleared after the lookup that needs it, and even when the room no longer exists, so the
    // connection can join another.
    c.game_room.clear();
    if (it == game_rooms_.end()) return;
    GameRoom& room = it->second;
    for (auto& s : room.seats) {
        if (s.connection != c.id || s.gone) continue;
        // Set before the broadcast, which skips gone seats, so the leaving player is not sent the
        // notice.
        s.gone = true;
        s.connection = 0;
        broadcast(room, {{"ev", protocol::ev::player_offline},
                         {"code", code},
                         {"reason", reason},
                         {"session", s.session},
                         {"nickname", s.nickname}});
    }
    // Seats that were never joined do not keep a room alive.
    bool anyone = std::any_of(room.seats.begin(), room.seats.end(),
                              [](const Seat& s) { return s.joined && !s.gone; });
    if (!anyone) game_rooms_.erase(it);
}

void Service::dissolve_stale_rooms(double now) {
    // Tokens are gathered first because erasing from game_rooms_ inside the loop over it would
    // invalidate the iteration.
    std::vector<std::string> stale;
    // Only rooms that never started expire. With room_join_seconds at 30, a room created at 100 is
    // still kept at 129.9 and goes at 130.
    for (auto& [token, room] : game_rooms_)
        if (!room.started && now - room.created >= options_.room_join_seconds)
            stale.push_back(token);
    for (const auto& token : stale) {
        GameRoom& room = game_rooms_.at(token);
        // The players who did come get one notice for each player who did not.
        for (const auto& missing : room.seats)
            if (!missing.joined)
                broadcast(room, {{"ev", protocol::ev::player_offline},
                                 {"code", code::timeout},
                                 {"reason", "never_joined"},
                                 {"session", missing.session},
                                 {"nickname", missing.nickname}});
        // Connections are released from the room but keep their in-game role, so they can join
        // another room at once. A seat without a connection holds 0 and is passed over.
        for (const auto& s : room.seats)
            if (auto c = connections_.find(s.connection); s.connection && c != connections_.end())
                c->second.game_room.clear();
        game_rooms_.erase(token);
    }
}

}  // namespace server
