#pragma once
#include <cstddef>
#include <string_view>

/// The wire protocol between the backend service and its clients: one JSON object per message.
/// A request is {"op": name, "rid": n, ...fields}; its answer is {"re": n, "code": status, ...}
/// with "error" (a short name) and "message" (what is wrong) on failure. Service-initiated
/// messages are {"ev": name, "code": status, ...}.
namespace protocol {

namespace code {
inline constexpr std::string_view ok = "200";
inline constexpr std::string_view created = "201";
/// A match request is queued and waits for a partner.
inline constexpr std::string_view in_progress = "202";
/// A match request ended without a match (cancelled or the room changed).
inline constexpr std::string_view cancelled = "204";
inline constexpr std::string_view bad_request = "400";
inline constexpr std::string_view unauthorized = "401";
inline constexpr std::string_view forbidden = "403";
inline constexpr std::string_view not_found = "404";
inline constexpr std::string_view timeout = "408";
inline constexpr std::string_view conflict = "409";
inline constexpr std::string_view too_large = "413";
inline constexpr std::string_view too_many = "429";
inline constexpr std::string_view internal = "500";
/// The connection is gone or never came up (client side), or a player's link dropped.
inline constexpr std::string_view unavailable = "503";
}  // namespace code

/// The largest message a service accepts unless configured otherwise.
inline constexpr std::size_t default_max_message_bytes = 4096;

/// True for the 2xx statuses.
inline bool is_success(std::string_view c) {
    return !c.empty() && c.front() == '2';
}

namespace op {
inline constexpr std::string_view sign_up = "sign_up";
inline constexpr std::string_view login = "login";
inline constexpr std::string_view logout = "logout";
inline constexpr std::string_view user_info = "user_info";
inline constexpr std::string_view create_nickname = "create_nickname";
inline constexpr std::string_view update_nickname = "update_nickname";
inline constexpr std::string_view card_list = "card_list";
inline constexpr std::string_view join_matching = "join_matching";
inline constexpr std::string_view leave_matching = "leave_matching";
inline constexpr std::string_view create_room = "create_room";
inline constexpr std::string_view invite = "invite";
inline constexpr std::string_view accept_invite = "accept_invite";
inline constexpr std::string_view request_match = "request_match";
inline constexpr std::string_view cancel_match = "cancel_match";
inline constexpr std::string_view join_ingame = "join_ingame";
inline constexpr std::string_view join_game_room = "join_game_room";
inline constexpr std::string_view relay = "relay";
inline constexpr std::string_view chat = "chat";
inline constexpr std::string_view match_end = "match_end";
inline constexpr std::string_view leave_ingame = "leave_ingame";
inline constexpr std::string_view pong = "pong";
}  // namespace op

namespace ev {
inline constexpr std::string_view ping = "ping";
inline constexpr std::string_view matching_joined = "matching_joined";
inline constexpr std::string_view matching_left = "matching_left";
inline constexpr std::string_view room_created = "room_created";
inline constexpr std::string_view room_user_joined = "room_user_joined";
inline constexpr std::string_view room_user_left = "room_user_left";
inline constexpr std::string_view room_user_list = "room_user_list";
inline constexpr std::string_view invite_sent = "invite_sent";
inline constexpr std::string_view invited = "invited";
inline constexpr std::string_view invite_answered = "invite_answered";
inline constexpr std::string_view match_answer = "match_answer";
inline constexpr std::string_view ingame_joined = "ingame_joined";
inline constexpr std::string_view game_room_accessed = "game_room_accessed";
inline constexpr std::string_view session_list = "session_list";
inline constexpr std::string_view game_start = "game_start";
inline constexpr std::string_view relay = "relay";
inline constexpr std::string_view chat = "chat";
inline constexpr std::string_view match_result = "match_result";
inline constexpr std::string_view player_offline = "player_offline";
inline constexpr std::string_view ingame_left = "ingame_left";
/// A failure the service reports outside an answer (idle time-out before it closes a link).
inline constexpr std::string_view error = "error";
}  // namespace ev

/// The exact text of a ping, so that a client's I/O thread can answer it without parsing.
inline constexpr std::string_view ping_text = R"({"ev":"ping"})";
inline constexpr std::string_view pong_text = R"({"op":"pong"})";

}  // namespace protocol
