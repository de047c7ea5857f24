/*
 * Groups players into matchmaking rooms and joins waiting rooms into games. A session's matching
 * holds the id of its matching connection, or 0, and its match_room names an entry of
 * match_rooms_; a room with a queued_card has its id in that card's entry of queues_. These links
 * must change together, which is the work of leave_matching(), leave_match_room() and
 * cancel_request(), each calling the next. on_request_match() queues a room and try_match() picks
 * rooms that fill a card exactly, which start_game_room() turns into seats and a token. Progress
 * goes out as events to the matching connections, refusals through the reply.
 */
#include <algorithm>
#include <cctype>

#include "server/service_internal.hpp"

namespace server {

using nlohmann::json;
namespace code = protocol::code;

namespace {

constexpr std::size_t kMaxRoomMembers = 4;

// Takes copies because it lowers them in place. The cast to unsigned char is needed: tolower() is
// undefined for the negative values a plain char can have.
bool same_name(std::string a, std::string b) {
    auto lower = [](std::string& s) {
        for (auto& ch : s)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    };
    lower(a);
    lower(b);
    return a == b;
}

}  // namespace

// The gate of the handlers that need a place in matching. Their events go to s->matching, which
// may be another connection than the one that sent the request.
Service::Session* Service::matching_session(Connection& c, const json& request, Reply& reply) {
    Session* s = authenticate(c, request, reply);
    if (s && s->matching == 0) {
        reply.fail(code::forbidden, "not_in_matching", "join the matching server first");
        return nullptr;
    }
    return s;
}

// A session outside a room has an empty room id, which finds nothing. The pointer is good until
// that room is erased, so do not keep it across leave_match_room().
Service::MatchRoom* Service::room_of(Session& s, Reply& reply) {
    auto it = match_rooms_.find(s.match_room);
    if (it == match_rooms_.end()) {
        reply.fail(code::forbidden, "no_room", "create or join a matchmaking room first");
        return nullptr;
    }
    return &it->second;
}

// Points into options_.cards, or is null for an unknown id. Callers must test it, since the id
// comes from the client.
const Card* Service::find_card(std::string_view in_date) const {
    for (const auto& c : options_.cards)
        if (c.in_date == in_date) return &c;
    return nullptr;
}

void Service::on_join_matching(Connection& c, const json& request, Reply& reply) {
    Session* s = authenticate(c, request, reply);
    if (!s) return;
    if (s->nickname.empty()) {
        reply.fail(code::forbidden, "nickname_required", "create a nickname before matching");
        return;
    }
    if (c.role == Role::InGame) {
        reply.fail(code::forbidden, "wrong_server", "this connection serves an in-game room");
        return;
    }
    // An account has one place in matching. Joining again from the same connection skips this
    // block, keeps the room and just gets the joined event once more.
    if (s->matching != 0 && s->matching != c.id) {
        // The account's other connection loses its place, and is told why.
        ConnectionId displaced = s->matching;
        // Sets s->matching to 0, which is why the old id was saved first: the notice below still
        // has to reach that connection.
        leave_matching(*s);
        send(displaced, {{"ev", protocol::ev::matching_left},
                         {"code", code::conflict},
                         {"error", "replaced"},
                         {"message",
                          "the account joined the matching server on another "
                          "connection"}});
    }
    c.role = Role::Matching;
    c.account = s->login_id;
    s->matching = c.id;
    send(c.id, {{"ev", protocol::ev::matching_joined}, {"code", code::ok}});
}

void Service::on_leave_matching(Connection& c, const json& request, Reply& reply) {
    Session* s = matching_session(c, request, reply);
    if (!s) return;
    // Saved first because leave_matching() clears it, and the last event must go to the connection
    // that is leaving.
    ConnectionId id = s->matching;
    leave_matching(*s);
    send(id, {{"ev", protocol::ev::matching_left}, {"code", code::ok}});
}

// The room is left while s.matching is still set, so the leaving player also hears that a waiting
// request was cancelled. A connection that is already gone is skipped, and the session is still
// cleared.
void Service::leave_matching(Session& s) {
    leave_match_room(s);
    if (auto it = connections_.find(s.matching); it != connections_.end()) {
        it->second.role = Role::None;
        it->second.account.clear();
    }
    s.matching = 0;
}

void Service::leave_match_room(Session& s) {
    auto it = match_rooms_.find(s.match_room);
    s.match_room.clear();
    if (it == match_rooms_.end()) return;
    MatchRoom& room = it->second;
    // The request was queued for the room with its old size. It is cancelled while the player is
    // still a member, and before the room can be erased: try_match() looks up queued ids with
    // at(), which throws for a room that no longer exists.
    cancel_request(room);
    std::erase(room.members, s.login_id);
    // The last player takes the room along, and with it its open invitations. Nobody is left to be
    // told.
    if (room.members.empty()) {
        match_rooms_.erase(it);
        return;
    }
    send_room_members(room, {{"ev", protocol::ev::room_user_left},
                             {"code", code::ok},
                             {"room_id", room.id},
                             {"nickname", s.nickname}});
    send_room_user_list(room);
}

// Does nothing for a room that is not waiting, so callers need not ask first. queued_card is
// cleared last because both the queue lookup and the message read it.
void Service::cancel_request(MatchRoom& room) {
    if (room.queued_card.empty()) return;
    std::erase(queues_[room.queued_card], room.id);
    send_room_members(room, {{"ev", protocol::ev::match_answer},
                             {"code", code::cancelled},
                             {"in_date", room.queued_card}});
    room.queued_card.clear();
}

// The message is turned into text once and shared by the sends. Members without a session or a
// matching connection are passed over.
void Service::send_room_members(const MatchRoom& room, const json& message) {
    auto text = std::make_shared<const std::string>(message.dump());
    for (const auto& member : room.members)
        if (Session* s = session_of(member); s && s->matching) send_text(s->matching, text);
}

// Names come in the order of room.members: the creator first, then the others as they joined.
void Service::send_room_user_list(const MatchRoom& room) {
    json names = json::array();
    for (const auto& member : room.members)
        if (Session* s = session_of(member)) names.push_back(s->nickname);
    send_room_members(room, {{"ev", protocol::ev::room_user_list},
                             {"code", code::ok},
                             {"room_id", room.id},
                             {"nicknames", names}});
}

void Service::on_create_room(Connection& c, const json& request, Reply& reply) {
    Session* s = matching_session(c, request, reply);
    if (!s) return;
    // A player is in one room at a time. The old room is left first, so its members are told and
    // its request is withdrawn.
    leave_match_room(*s);
    MatchRoom room{random_token(16), {s->login_id}, {}, {}};
    s->match_room = room.id;
    // room is moved from here, so the code below reads stored instead.
    auto& stored = match_rooms_.emplace(room.id, std::move(room)).first->second;
    send(s->matching,
         {{"ev", protocol::ev::room_created}, {"code", code::ok}, {"room_id", stored.id}});
    send_room_user_list(stored);
}

void Service::on_invite(Connection& c, const json& request, Reply& reply) {
    Session* s = matching_session(c, request, reply);
    std::string nickname;
    if (!s || !require_text(request, "nickname", reply, nickname)) return;
    MatchRoom* room = room_of(*s, reply);
    if (!room) return;
    // Walks through the sessions for an exact match of the nickname, case included. Players who
    // are logged in but not in matching are not found, and inviting oneself gets the same answer
    // as an unknown name.
    auto target = std::find_if(sessions_.begin(), sessions_.end(), [&](auto& entry) {
        return entry.second.nickname == nickname && entry.second.matching != 0;
    });
    if (target == sessions_.end() || target->first == s->login_id) {
        reply.fail(code::not_found, "player_not_found",
                   "no other player with this nickname is on the matching server");
        return;
    }
    std::string token = random_token(16);
    // One invitation per player and room: a second one replaces the token, and the first no longer
    // works.
    room->invitations[target->first] = token;
    send(target->second.matching, {{"ev", protocol::ev::invited},
                                   {"code", code::ok},
                                   {"room_id", room->id},
                                   {"room_token", token},
                                   {"nickname", s->nickname}});
    send(s->matching,
         {{"ev", protocol::ev::invite_sent}, {"code", code::ok}, {"nickname", nickname}});
}

void Service::on_accept_invite(Connection& c, const json& request, Reply& reply) {
    Session* s = matching_session(c, request, reply);
    std::string room_id, token;
    if (!s || !require_text(request, "room_id", reply, room_id) ||
        !require_text(request, "room_token", reply, token))
        return;
    auto it = match_rooms_.find(room_id);
    if (it == match_rooms_.end()) {
        reply.fail(code::not_found, "unknown_room", "the room no longer exists");
        return;
    }
    MatchRoom& room = it->second;
    auto inv = room.invitations.find(s->login_id);
    // The invitation is looked up by the player's own login id, so a token passed on to somebody
    // else opens nothing.
    if (inv == room.invitations.end() || inv->second != token) {
        reply.fail(code::forbidden, "no_invitation", "there is no such invitation for this player");
        return;
    }
    // Tested before the invitation is used up: a player refused by a room of four can try again
    // with the same token once someone leaves.
    if (room.members.size() >= kMaxRoomMembers) {
        reply.fail(code::conflict, "room_full", "the room is full");
        return;
    }
    room.invitations.erase(inv);
    if (s->match_room != room.id) leave_match_room(*s);
    // The waiting request counted the room without the newcomer, and the larger room may not fit
    // the card. It is withdrawn, and the room has to ask again.
    cancel_request(room);
    // Sent before the newcomer is added, so it reaches those already there; the newcomer gets
    // invite_answered instead.
    send_room_members(room, {{"ev", protocol::ev::room_user_joined},
                             {"code", code::ok},
                             {"room_id", room.id},
                             {"nickname", s->nickname}});
    room.members.push_back(s->login_id);
    s->match_room = room.id;
    send(s->matching,
         {{"ev", protocol::ev::invite_answered}, {"code", code::ok}, {"room_id", room.id}});
    send_room_user_list(room);
}

void Service::on_request_match(Connection& c, const json& request, Reply& reply) {
    Session* s = matching_session(c, request, reply);
    std::string in_date;
    if (!s || !require_text(request, "in_date", reply, in_date)) return;
    MatchRoom* room = room_of(*s, reply);
    if (!room) return;
    const Card* card = find_card(in_date);
    if (!card) {
        reply.fail(code::not_found, "unknown_card", "there is no match card " + in_date);
        return;
    }
    // Both fields are optional: one that is left out passes. One that is sent must be a text equal
    // to the card's, case aside, so "RANDOM" fits a card with "Random".
    for (auto [field, expected] :
         {std::pair{"match_type", &card->match_type}, std::pair{"match_mode", &card->match_mode}}) {
        auto v = request.find(field);
        if (v != request.end() &&
            (!v->is_string() || !same_name(v->get<std::string>(), *expected))) {
            reply.fail(code::bad_request, "card_mismatch",
                       std::string("the ") + field + " does not match card " + card->title);
            return;
        }
    }
    if (!room->queued_card.empty()) {
        reply.fail(code::conflict, "already_requested", "this room already waits for a match");
        return;
    }
    // Such a room could never be picked: three players do not fit a card for two, and the request
    // would wait for ever.
    if (room->members.size() > static_cast<std::size_t>(card->head_count)) {
        reply.fail(code::bad_request, "room_too_large", "the room has more players than the card");
        return;
    }
    room->queued_card = card->in_date;
    queues_[card->in_date].push_back(room->id);
    // Goes out before try_match(), so the players hear "in progress" before the answer with the
    // game's address when the match is made at once.
    send_room_members(*room, {{"ev", protocol::ev::match_answer},
                              {"code", code::in_progress},
                              {"in_date", card->in_date}});
    try_match(*card);
}

void Service::on_cancel_match(Connection& c, const json& request, Reply& reply) {
    Session* s = matching_session(c, request, reply);
    if (!s) return;
    MatchRoom* room = room_of(*s, reply);
    if (!room) return;
    if (room->queued_card.empty()) {
        reply.fail(code::not_found, "no_request", "this room has no match request");
        return;
    }
    cancel_request(*room);
}

// Goes through the queue from the oldest request and takes each room that still fits, until the
// head count is met exactly. For a card of 4 and waiting rooms of 3, 2 and 1 players it takes the
// 3, skips the 2 because 5 is too many, and takes the 1. After a match it starts over with the
// rooms that are left; without one the queue stays as it was.
void Service::try_match(const Card& card) {
    auto& queue = queues_[card.in_date];
    const auto need = static_cast<std::size_t>(card.head_count);
    for (bool found = true; found;) {
        found = false;
        std::vector<std::string> picked;
        std::size_t players = 0;
        for (const auto& id : queue) {
            std::size_t n = match_rooms_.at(id).members.size();
            if (players + n > need) continue;
            picked.push_back(id);
            players += n;
            if (players == need) break;
        }
        if (players == need) {
            // Erased only now, as the loop above was still walking the queue. The ids come from
            // picked, so they stay valid while the queue shrinks.
            for (const auto& id : picked)
                std::erase(queue, id);
            start_game_room(card, picked);
            found = true;
        }
    }
}

// Seats follow the order of the picked rooms and of their members. The matchmaking rooms live on
// with their members; only their request is cleared, so they can ask for another match.
void Service::start_game_room(const Card& card, const std::vector<std::string>& room_ids) {
    GameRoom game{random_token(), card.in_date, {}, clock_(), false};
    for (const auto& id : room_ids) {
        MatchRoom& room = match_rooms_.at(id);
        room.queued_card.clear();
        for (const auto& member : room.members) {
            Session* s = session_of(member);
            // A member without a session still gets a seat, with an empty nickname, so the number
            // of seats stays that of the members.
            game.seats.push_back({member, s ? s->nickname : "", random_id(), 0, false, false});
        }
    }
    json found = {{"ev", protocol::ev::match_answer}, {"code", code::ok},
                  {"in_date", card.in_date},          {"address", options_.ingame_address},
                  {"port", options_.ingame_port},     {"room_token", game.token}};
    for (const auto& id : room_ids)
        send_room_members(match_rooms_.at(id), found);
    log("service: match on card " + card.title + " with " + std::to_string(game.seats.size()) +
        " players");
    // Comes last because it moves game away, while the message and the log line above still read
    // its token and seats.
    game_rooms_.emplace(game.token, std::move(game));
}

}  // namespace server
