/*
 * Talks to the backend service over JSON links: a main link for accounts and matching, and an
 * in-game link for a running match. Account requests block in call() until their answer, while
 * most others return once sent and report back as events. Both kinds of traffic come in through
 * pump(), which sorts answers by request number and queues events in events_. Handlers run from
 * poll() alone, so it must be called regularly for outcomes to arrive. The login token, the two
 * links and the table of pending requests are the state the methods share.
 */
#include "platform/backend/client.hpp"

#include <sodium.h>

#include <optional>

#include "server/protocol.hpp"
#include "server/utf8.hpp"

namespace backend {

using nlohmann::json;
namespace code = protocol::code;

namespace {

// Maps the wire's event names to kinds. CardList is absent because it comes as the answer to its
// own request, not as a named event; handle_event ignores names that are not listed here.
const std::map<std::string_view, EventKind>& event_names() {
    namespace ev = protocol::ev;
    static const std::map<std::string_view, EventKind> names = {
        {ev::matching_joined, EventKind::MatchingJoined},
        {ev::matching_left, EventKind::MatchingLeft},
        {ev::room_created, EventKind::RoomCreated},
        {ev::room_user_joined, EventKind::RoomUserJoined},
        {ev::room_user_left, EventKind::RoomUserLeft},
        {ev::room_user_list, EventKind::RoomUserList},
        {ev::invite_sent, EventKind::InviteSent},
        {ev::invited, EventKind::Invited},
        {ev::invite_answered, EventKind::InviteAnswered},
        {ev::match_answer, EventKind::MatchAnswer},
        {ev::ingame_joined, EventKind::IngameJoined},
        {ev::game_room_accessed, EventKind::GameRoomAccessed},
        {ev::session_list, EventKind::SessionList},
        {ev::game_start, EventKind::GameStart},
        {ev::relay, EventKind::Relay},
        {ev::chat, EventKind::Chat},
        {ev::match_result, EventKind::MatchResult},
        {ev::player_offline, EventKind::PlayerOffline},
        {ev::ingame_left, EventKind::IngameLeft},
        {ev::error, EventKind::Error},
    };
    return names;
}

// Local failures take the same shape as the service's refusals, so a caller handles a lost link
// and a refused request through one path.
Result failure(std::string_view c, std::string error, std::string message) {
    return {std::string(c), std::move(error), std::move(message), {}};
}

// Success here means only that the request was handed to the link. The real outcome follows as an
// event. requires_login() also returns it to mean "go on".
Result sent() {
    return {std::string(code::ok), {}, {}, {}};
}

/// The request as wire text; nothing when one of its texts is not UTF-8, which JSON cannot carry.
std::optional<std::string> wire_text(const json& request) {
    // With its default settings dump() throws type_error on a string that is not valid UTF-8;
    // catching it turns bad input into an ordinary failed Result.
    try {
        return request.dump();
    } catch (const json::type_error&) {
        return std::nullopt;
    }
}

Result not_utf8() {
    return failure(code::bad_request, "invalid_utf8", "a text of the request is not valid UTF-8");
}

// Copies a field only when it is present and of the right type; otherwise the target keeps its
// default. A "port" sent as the text "7000", or as a negative number, leaves the port as it was.
template <class T>
void read_field(const json& m, const char* key, T& out) {
    auto it = m.find(key);
    if (it == m.end()) return;
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) out = it->get<std::string>();
    } else {
        if (it->is_number_unsigned()) out = it->get<T>();
    }
}

// Text that does not decode as standard base64 gives an empty vector, which looks the same to the
// caller as an empty payload.
std::vector<std::uint8_t> decode_base64(const std::string& text) {
    // Decoded bytes never outnumber the characters, so the text's length is room enough: "AQID"
    // reserves 4 bytes, decodes to 3 and is cut to 3 below.
    std::vector<std::uint8_t> raw(text.size());
    std::size_t len = 0;
    if (sodium_base642bin(raw.data(), raw.size(), text.data(), text.size(), nullptr, &len, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return {};
    raw.resize(len);
    return raw;
}

std::string encode_base64(std::span<const std::uint8_t> bytes) {
    // The library's length includes a terminating zero: 3 bytes need 4 characters plus 1, so the
    // string starts at 5 and pop_back() brings it to 4.
    std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), bytes.data(), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    out.pop_back();  // the terminating zero
    return out;
}

/// Builds an event from a service message: every field the message carries.
Event event_from(const json& m, EventKind kind) {
    Event e;
    e.kind = kind;
    read_field(m, "code", e.code);
    read_field(m, "error", e.error);
    read_field(m, "message", e.message);
    read_field(m, "room_id", e.room_id);
    read_field(m, "room_token", e.room_token);
    read_field(m, "nickname", e.nickname);
    read_field(m, "in_date", e.in_date);
    read_field(m, "address", e.address);
    read_field(m, "port", e.port);
    read_field(m, "session", e.session);
    read_field(m, "stamp", e.stamp);
    read_field(m, "reason", e.reason);
    read_field(m, "text", e.text);
    if (auto it = m.find("nicknames"); it != m.end() && it->is_array())
        for (auto& n : *it)
            if (n.is_string()) e.nicknames.push_back(n.get<std::string>());
    if (auto it = m.find("sessions"); it != m.end() && it->is_array())
        for (auto& s : *it) {
            // An entry that is not an object still adds a default record, so the list keeps the
            // length and order the service sent. Nicknames above differ: entries that are not
            // strings are skipped.
            SessionRecord r;
            if (s.is_object()) {
                read_field(s, "session", r.session);
                read_field(s, "nickname", r.nickname);
            }
            e.sessions.push_back(std::move(r));
        }
    if (auto it = m.find("rows"); it != m.end()) e.rows = *it;
    // A relay payload travels as "b64" or as plain "text". Both end up in bytes, and text is
    // cleared, so a handler has one place to read whichever form the sender used.
    if (kind == EventKind::Relay) {
        if (auto b = m.find("b64"); b != m.end() && b->is_string())
            e.bytes = decode_base64(b->get<std::string>());
        else
            e.bytes.assign(e.text.begin(), e.text.end());
        e.text.clear();
    }
    return e;
}

}  // namespace

BackendClient::BackendClient(std::shared_ptr<Connector> connector, Options options)
    : connector_(std::move(connector)), options_(options) {}

BackendClient::~BackendClient() = default;

// Does nothing while the main link is open. A fresh link starts outside matching, so that flag is
// cleared first; the token is left alone. Without a connector the result is false.
bool BackendClient::initialise() {
    if (main_ && main_->open()) return true;
    matching_joined_ = false;
    main_ = connector_ ? connector_->connect_main() : nullptr;
    return main_ != nullptr;
}

bool BackendClient::initialised() const {
    return main_ && main_->open();
}

// Sends a request on the main link and blocks until its answer, a lost link or the timeout. Events
// that arrive meanwhile are only queued, so no handler runs inside a call.
Result BackendClient::call(json request) {
    if (!initialised())
        return failure(code::unavailable, "no_link", "the client is not connected to the service");
    // Blocking and asynchronous requests on both links draw from this one counter, so an answer's
    // number identifies a single request. Zero stands for "nothing awaited" in handle_answer().
    const std::int64_t rid = next_rid_++;
    request["rid"] = rid;
    auto wire = wire_text(request);
    if (!wire) return not_utf8();
    std::string text = std::move(*wire);
    // Measured on the finished wire text, so the request number, keys and escapes count towards
    // the limit too.
    if (text.size() > protocol::default_max_message_bytes)
        return failure(code::too_large, "message_too_large", "the request is too long to send");
    main_->send(std::move(text));
    Result answer;
    auto deadline = std::chrono::steady_clock::now() + options_.answer_timeout;
    for (;;) {
        // Reading comes before the check for a closed link, so an answer that arrived just before
        // the link closed is still returned.
        pump(*main_, false, rid, &answer);
        if (!answer.code.empty()) return answer;
        if (!main_->open())
            return failure(code::unavailable, "link_lost", "the link to the service was lost");
        // The time left is worked out anew each round, so unrelated traffic that wakes the wait
        // cannot extend the deadline. An answer arriving after the timeout is no longer awaited: a
        // later pump drops it if it succeeded and queues it as an Error event if not.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return failure(code::timeout, "no_answer", "the service did not answer in time");
        main_->wait(left);
    }
}

// Checks only that a token is held, not that the service still accepts it; an expired one shows up
// as the service's own refusal.
Result BackendClient::requires_login() const {
    if (token_.empty()) return failure(code::unauthorized, "not_logged_in", "log in first");
    return sent();
}

Result BackendClient::sign_up(std::string_view id, std::string_view password) {
    return call({{"op", protocol::op::sign_up}, {"id", id}, {"password", password}});
}

Result BackendClient::login(std::string_view id, std::string_view password) {
    Result r = call({{"op", protocol::op::login}, {"id", id}, {"password", password}});
    if (r.ok()) {
        // Kept for the later requests that must carry it. A failed login leaves an earlier token
        // in place.
        token_ = r.data.value("token", "");
        r.data.erase("token");  // the token stays inside the client
    }
    return r;
}

Result BackendClient::user_info() {
    if (auto r = requires_login(); !r.ok()) return r;
    return call({{"op", protocol::op::user_info}, {"token", token_}});
}

Result BackendClient::create_nickname(std::string_view nickname) {
    if (auto r = requires_login(); !r.ok()) return r;
    return call({{"op", protocol::op::create_nickname}, {"token", token_}, {"nickname", nickname}});
}

Result BackendClient::update_nickname(std::string_view nickname) {
    if (auto r = requires_login(); !r.ok()) return r;
    return call({{"op", protocol::op::update_nickname}, {"token", token_}, {"nickname", nickname}});
}

Result BackendClient::logout() {
    if (auto r = requires_login(); !r.ok()) return r;
    Result r = call({{"op", protocol::op::logout}, {"token", token_}});
    // State is cleared only once the service agrees, so a failed logout can be tried again.
    // Resetting the in-game link here queues no IngameLeft event, and the main link stays open for
    // another login.
    if (r.ok()) {
        token_.clear();
        matching_joined_ = false;
        ingame_.reset();
    }
    return r;
}

Result BackendClient::set_push(bool) {
    return {std::string(code::ok), {}, "push messages are not used on the desktop", {}};
}

// Sends without waiting. The outcome is the kind of event a refusal will be reported as: if an
// invite goes out as request 12 and the answer to 12 is a failure, handle_answer() queues an
// InviteSent event carrying the error.
Result BackendClient::send_async(Link* link, json request, EventKind outcome) {
    if (!link || !link->open())
        return failure(code::unavailable, "no_link", "the client is not connected to the server");
    const std::int64_t rid = next_rid_++;
    request["rid"] = rid;
    auto text = wire_text(request);
    if (!text) return not_utf8();
    pending_[rid] = outcome;
    link->send(std::move(*text));
    return sent();
}

// An ok result does not mean matching was joined; matching_joined_ changes only when the service's
// event arrives.
Result BackendClient::join_matching() {
    if (auto r = requires_login(); !r.ok()) return r;
    return send_async(main_.get(), {{"op", protocol::op::join_matching}, {"token", token_}},
                      EventKind::MatchingJoined);
}

Result BackendClient::leave_matching() {
    if (auto r = requires_login(); !r.ok()) return r;
    return send_async(main_.get(), {{"op", protocol::op::leave_matching}, {"token", token_}},
                      EventKind::MatchingLeft);
}

Result BackendClient::request_cards() {
    if (auto r = requires_login(); !r.ok()) return r;
    return send_async(main_.get(), {{"op", protocol::op::card_list}, {"token", token_}},
                      EventKind::CardList);
}

Result BackendClient::create_room() {
    if (auto r = requires_login(); !r.ok()) return r;
    return send_async(main_.get(), {{"op", protocol::op::create_room}, {"token", token_}},
                      EventKind::RoomCreated);
}

Result BackendClient::invite(std::string_view nickname) {
    if (auto r = requires_login(); !r.ok()) return r;
    return send_async(main_.get(),
                      {{"op", protocol::op::invite}, {"token", token_}, {"nickname", nickname}},
                      EventKind::InviteSent);
}

Result BackendClient::accept_invite(std::string_view room_id, std::string_view room_token) {
    if (auto r = requires_login(); !r.ok()) return r;
    return send_async(main_.get(),
                      {{"op", protocol::op::accept_invite},
                       {"token", token_},
                       {"room_id", room_id},
                       {"room_token", room_token}},
                      EventKind::InviteAnswered);
}

Result BackendClient::request_match(std::string_view in_date, std::string_view match_type,
                                    std::string_view match_mode) {
    if (auto r = requires_login(); !r.ok()) return r;
    return send_async(main_.get(),
                      {{"op", protocol::op::request_match},
                       {"token", token_},
                       {"in_date", in_date},
                       {"match_type", match_type},
                       {"match_mode", match_mode}},
                      EventKind::MatchAnswer);
}

// Refusals share the MatchAnswer kind with request_match(), so one handler receives both and has
// to tell them apart by the event's contents.
Result BackendClient::cancel_match() {
    if (auto r = requires_login(); !r.ok()) return r;
    return send_async(main_.get(), {{"op", protocol::op::cancel_match}, {"token", token_}},
                      EventKind::MatchAnswer);
}

Result BackendClient::join_ingame(const std::string& address, std::uint16_t port) {
    if (auto r = requires_login(); !r.ok()) return r;
    // The old link goes before the new one is opened, so a failed connection leaves no in-game
    // link at all. The drop flag belongs to the old link and must not carry over, since poll()
    // would close the new one on it.
    ingame_.reset();
    drop_ingame_ = false;
    ingame_ = connector_ ? connector_->connect(address, port) : nullptr;
    if (!ingame_)
        return failure(
            code::unavailable, "unreachable",
            "cannot reach the in-game server at " + address + ":" + std::to_string(port));
    return send_async(ingame_.get(), {{"op", protocol::op::join_ingame}, {"token", token_}},
                      EventKind::IngameJoined);
}

// Needs the link opened by join_ingame(); without one, send_async() returns the no_link failure.
// The room is identified by its own token, not the login token.
Result BackendClient::join_game_room(std::string_view room_token) {
    return send_async(ingame_.get(),
                      {{"op", protocol::op::join_game_room}, {"room_token", room_token}},
                      EventKind::GameRoomAccessed);
}

Result BackendClient::send_relay(std::span<const std::uint8_t> bytes) {
    if (!ingame_ || !ingame_->open())
        return failure(code::unavailable, "no_link", "the client is not on an in-game server");
    // Valid UTF-8 goes out as readable text and anything else as base64: "time_out:" is sent as it
    // stands, while the single byte 0xFF becomes "/w==". The check also keeps the dump() below
    // from throwing.
    std::string_view as_text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    json m = {{"op", protocol::op::relay}};
    if (protocol::valid_utf8(as_text))
        m["text"] = as_text;
    else
        m["b64"] = encode_base64(bytes);
    // Relay and chat are answered only when refused, as Error events.
    ingame_->send(m.dump());
    return sent();
}

Result BackendClient::send_relay(std::string_view text) {
    return send_relay(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Result BackendClient::chat(std::string_view text) {
    if (!ingame_ || !ingame_->open())
        return failure(code::unavailable, "no_link", "the client is not on an in-game server");
    // Checked up front because the dump() below is not guarded and would throw on such text.
    if (!protocol::valid_utf8(text))
        return failure(code::bad_request, "invalid_utf8", "a chat line must be UTF-8");
    ingame_->send(json{{"op", protocol::op::chat}, {"text", text}}.dump());
    return sent();
}

Result BackendClient::match_end(const std::vector<SessionId>& winners,
                                const std::vector<SessionId>& losers) {
    return send_async(ingame_.get(),
                      {{"op", protocol::op::match_end}, {"winners", winners}, {"losers", losers}},
                      EventKind::MatchResult);
}

// The link stays open after this call; it is dropped in the poll() that reads the service's
// IngameLeft event.
Result BackendClient::leave_ingame() {
    return send_async(ingame_.get(), {{"op", protocol::op::leave_ingame}}, EventKind::IngameLeft);
}

// Holds one handler per kind: a second registration replaces the first, and an empty handler
// silences the kind.
void BackendClient::on(EventKind kind, Handler handler) {
    handlers_[kind] = std::move(handler);
}

void BackendClient::poll() {
    if (main_) pump(*main_, false, 0, nullptr);
    if (ingame_) pump(*ingame_, true, 0, nullptr);
    // The drop comes before check_links(), so a server that closes the link right after its
    // IngameLeft does not cause a second one.
    if (drop_ingame_) {
        ingame_.reset();
        drop_ingame_ = false;
    }
    check_links();
    // Handlers may call back into the client, and a blocking call can queue more events. Swapping
    // the queue out keeps this loop's batch unchanged; the new events wait for the next poll().
    std::deque<Event> batch;
    batch.swap(events_);
    for (const auto& e : batch)
        if (auto h = handlers_.find(e.kind); h != handlers_.end() && h->second) h->second(e);
}

// Turns a closed link into one event. Resetting the pointer is what stops the same loss from being
// reported on every poll; after a main loss, requests fail with no_link until initialise()
// connects again.
void BackendClient::check_links() {
    if (main_ && !main_->open()) {
        main_.reset();
        matching_joined_ = false;
        events_.push_back(event_from({{"code", code::unavailable},
                                      {"error", "link_lost"},
                                      {"message", "the link to the service was lost"}},
                                     EventKind::Error));
    }
    if (ingame_ && !ingame_->open()) {
        // Reported as IngameLeft rather than Error, so the handler for an ordinary departure also
        // covers a lost link; the "link_lost" error tells the two apart.
        ingame_.reset();
        events_.push_back(event_from({{"code", code::unavailable},
                                      {"error", "link_lost"},
                                      {"message", "the link to the in-game server was lost"}},
                                     EventKind::IngameLeft));
    }
}

void BackendClient::pump(Link& link, bool ingame, std::int64_t awaited, Result* answer) {
    std::vector<std::string> texts;
    link.receive(texts);
    for (const auto& t : texts) {
        // Pings are answered only when a link is pumped. A blocking call() pumps just the main
        // link, so in-game pings wait for the next poll().
        if (t == protocol::ping_text) {
            link.send(std::string(protocol::pong_text));
            continue;
        }
        handle(t, ingame, awaited, answer);
    }
}

void BackendClient::handle(const std::string& text, bool ingame, std::int64_t awaited,
                           Result* answer) {
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object and so is ignored below.
    json m = json::parse(text, nullptr, false);
    if (!m.is_object()) return;  // the service only sends objects; anything else is noise
    if (m.contains("re"))
        handle_answer(m, awaited, answer);
    else
        handle_event(m, ingame);
}

void BackendClient::handle_answer(const json& m, std::int64_t awaited, Result* answer) {
    // An answer without a usable number counts as 0, which the awaited test below excludes, so it
    // cannot be taken for the answer to a blocking call.
    std::int64_t rid = m["re"].is_number_integer() ? m["re"].get<std::int64_t>() : 0;
    std::string c = m.value("code", "");
    if (answer && rid == awaited && awaited != 0) {
        answer->code = c;
        answer->error = m.value("error", "");
        answer->message = m.value("message", "");
        // The data is the whole message without the four envelope keys, leaving what the operation
        // itself returned, such as the token of a login.
        answer->data = m;
        for (const char* k : {"re", "code", "error", "message"})
            answer->data.erase(k);
        return;
    }
    // Error is the fallback for numbers not in pending_, which covers relay and chat since they
    // are sent without one. A match is erased whether it succeeded or failed, as each request is
    // answered once.
    EventKind kind = EventKind::Error;
    if (auto p = pending_.find(rid); p != pending_.end()) {
        kind = p->second;
        pending_.erase(p);
    }
    // The card list is the one answer that carries its outcome; the others have their events.
    if (!protocol::is_success(c) || kind == EventKind::CardList)
        events_.push_back(event_from(m, kind));
}

void BackendClient::handle_event(const json& m, bool ingame) {
    auto name = m.find("ev");
    if (name == m.end() || !name->is_string()) return;
    auto kind = event_names().find(name->get_ref<const std::string&>());
    if (kind == event_names().end()) return;
    // The flags below change on receipt, not on delivery, so matching_joined_ can already be up to
    // date before the event's handler has run.
    Event e = event_from(m, kind->second);
    if (e.kind == EventKind::MatchingJoined) matching_joined_ = e.ok();
    // Left, or displaced by the account's own join elsewhere ("409" replaced).
    if (e.kind == EventKind::MatchingLeft) matching_joined_ = false;
    // Only flagged here, because pump() is still using this very link and resetting ingame_ now
    // would leave it with a dangling reference. poll() does the reset once pumping is over.
    if (e.kind == EventKind::IngameLeft && ingame) drop_ingame_ = true;
    events_.push_back(std::move(e));
}

}  // namespace backend
