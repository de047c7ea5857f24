/*
 * Carries a connection from connect() to its removal. A transport's text goes through parse(),
 * then receive(), which spends a rate token, builds a Reply, lets dispatch() run the handler that
 * "op" names, and sends the answer. disconnect() and drop() both run forget_connection() before
 * erasing the entry, because leaving a room needs the account and room token stored in it. A
 * transport must keep calling tick(), where pings and timeouts are worked out. Connections are
 * passed on by id and looked up again, so a call for one already gone does nothing.
 */
#include <cmath>
#include <utility>

#include "server/service_internal.hpp"

namespace server {

using nlohmann::json;
namespace code = protocol::code;

Service::Service(ServiceOptions options, Clock clock, LogSink log)
    : options_(std::move(options)),
      clock_(std::move(clock)),
      log_(std::move(log)),
      store_(options_.database),
      handlers_{
          {protocol::op::sign_up, &Service::on_sign_up},
          {protocol::op::login, &Service::on_login},
          {protocol::op::logout, &Service::on_logout},
          {protocol::op::user_info, &Service::on_user_info},
          {protocol::op::create_nickname, &Service::on_create_nickname},
          {protocol::op::update_nickname, &Service::on_update_nickname},
          {protocol::op::card_list, &Service::on_card_list},
          {protocol::op::join_matching, &Service::on_join_matching},
          {protocol::op::leave_matching, &Service::on_leave_matching},
          {protocol::op::create_room, &Service::on_create_room},
          {protocol::op::invite, &Service::on_invite},
          {protocol::op::accept_invite, &Service::on_accept_invite},
          {protocol::op::request_match, &Service::on_request_match},
          {protocol::op::cancel_match, &Service::on_cancel_match},
          {protocol::op::join_ingame, &Service::on_join_ingame},
          {protocol::op::join_game_room, &Service::on_join_game_room},
          {protocol::op::relay, &Service::on_relay},
          {protocol::op::chat, &Service::on_chat},
          {protocol::op::match_end, &Service::on_match_end},
          {protocol::op::leave_ingame, &Service::on_leave_ingame},
      } {
    // this->: the parameter of the same name has been moved into log_.
    if (!secrets_ready()) this->log("service: libsodium cannot be initialised");
    // Unusable storage does not throw: the object is still built, and the caller has to ask
    // ready() before serving.
    if (!store_.ok()) this->log("service: storage unusable: " + store_.last_error());
    // Needs secrets_ready() to have run first, as libsodium must be initialised before it hashes.
    // It takes the configured cost, so that checking against it is as slow as checking a real
    // hash, and it is made once because each hash is slow by design.
    dummy_hash_ = hash_password(random_token(16), options_.hash_cost).value_or("");
}

Service::~Service() = default;

// The sink is optional, and calling an empty std::function would throw.
void Service::log(std::string_view line) const {
    if (log_) log_(line);
}

// Rounds to the nearest millisecond instead of cutting off: a clock at 12.3456 s gives 12346.
std::int64_t Service::stamp_ms() const {
    return std::llround(clock_() * 1000);
}

void Service::set_ingame_endpoint(std::string address, std::uint16_t port) {
    options_.ingame_address = std::move(address);
    options_.ingame_port = port;
}

ConnectionId Service::connect(Outlet outlet) {
    double now = clock_();
    // Ids count up from 1 and are not handed out again, so 0 can mean "no connection" in Session
    // and Seat, and a late call with an old id cannot hit a newer connection.
    ConnectionId id = next_connection_++;
    // Every timer starts at the moment of connecting, so the silence, idle and login limits all
    // count from here. Fields not named keep their defaults; last_refusal_log lies far in the
    // past, so that the first refusal is logged.
    Connection c{.id = id,
                 .outlet = std::move(outlet),
                 .gate = gate(now),
                 .last_heard = now,
                 .last_request = now,
                 .last_ping = now,
                 .connected = now,
                 .address = {},
                 .account = {},
                 .game_room = {}};
    // Read from c.outlet, because the parameter has already been moved from.
    c.address = c.outlet.address;
    connections_.emplace(id, std::move(c));
    return id;
}

namespace {

/// Reads a message only as far as its top-level "rid", and no further.
class RidReader : public nlohmann::json_sax<json> {
  public:
    json rid = nullptr;
    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t v) override { return value(v); }
    bool number_unsigned(number_unsigned_t v) override { return value(v); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return ++depth_, true; }
    bool end_object() override { return --depth_, true; }
    bool start_array(std::size_t) override { return ++depth_, true; }
    bool end_array() override { return --depth_, true; }
    bool key(string_t& k) override {
        // Keys of the outermost object arrive at depth 1, while a "rid" inside a nested object
        // arrives at 2 or more and is passed over.
        rid_next_ = depth_ == 1 && k == "rid";
        return true;
    }
    // Broken text ends the reading without an exception, and rid keeps whatever it held.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    /// Stops at the request id once it is an integer.
    bool value(json v = nullptr) {
        // True reads on, false stops the parser. In {"a":1,"rid":7,"b":2} the 1 comes with the
        // flag unset and is skipped, the 7 is stored and ends the reading, and "b" is not reached.
        // A string or a fraction as the id clears the flag and leaves rid null.
        if (!rid_next_ || !v.is_number_integer()) return rid_next_ = false, true;
        rid = std::move(v);
        return false;
    }
    int depth_ = 0;
    bool rid_next_ = false;
};

}  // namespace

Service::Received Service::parse(std::string_view text) const {
    Received m;
    m.size = text.size();
    m.pong = text == protocol::pong_text;
    if (m.pong) return m;
    // Must agree with the size test in receive(): a text of exactly the limit is parsed here and
    // accepted there.
    if (text.size() <= options_.max_message_bytes) {
        // With exceptions off, bad JSON yields a discarded value, which receive() answers as
        // malformed_json.
        m.request = json::parse(text, nullptr, false);
    } else {
        RidReader reader;
        // The result is ignored because it is false for a deliberate stop as well as for an error.
        // No tree is built for the long text, and request stays discarded.
        json::sax_parse(text, &reader);
        m.rid = std::move(reader.rid);
    }
    return m;
}

bool Service::concurrent(const Received& message) {
    if (message.pong) return true;
    const json& r = message.request;
    if (!r.is_object()) return false;
    auto op = r.find("op");
    return op != r.end() && op->is_string() &&
           op->get_ref<const std::string&>() == protocol::op::relay;
}

void Service::receive(ConnectionId id, Received message) {
    auto it = connections_.find(id);
    if (it == connections_.end()) return;
    Connection& c = it->second;
    double now = clock_();
    // Any message proves the peer alive, even one about to be refused. last_request moves only for
    // a JSON object, so pongs alone do not hold off the idle limit.
    c.last_heard = now;
    // Every message costs its token, a pong or an oversized one too, so that nothing is free.
    if (!c.outlet.gated && !admitted(c, now)) return;
    if (message.pong) return;
    Reply reply(nullptr);
    if (message.size > options_.max_message_bytes) {
        reply = Reply(message.rid);
        reply.fail(code::too_large, "message_too_large",
                   "a message may hold at most " + std::to_string(options_.max_message_bytes) +
                       " bytes; this one has " + std::to_string(message.size));
    } else {
        const json& request = message.request;
        // The id is picked up before the operation is looked at, so that even an unknown operation
        // is answered under the client's own rid. An id that is not an integer leaves the null
        // one.
        if (request.is_object())
            if (auto rid = request.find("rid"); rid != request.end() && rid->is_number_integer())
                reply = Reply(*rid);
        if (request.is_discarded() || !request.is_object()) {
            reply.fail(code::bad_request, "malformed_json", "the message is not a JSON object");
        } else {
            c.last_request = now;
            dispatch(c, request, reply);
        }
    }
    if (reply.failed()) log_refusal(c, reply, now);
    if (reply.should_send()) send(id, reply.message());
}

bool Service::admitted(Connection& c, double now) {
    using Verdict = MessageGate::Verdict;
    switch (c.gate.admit(now)) {
        case Verdict::Take:
            return true;
        case Verdict::Refuse:
            // One answer stands for a whole run of refused messages: a flood must not make
            // the service write as much as it reads.
            send_text(c.id, std::make_shared<const std::string>(c.gate.refusal_text()));
            break;
        case Verdict::Drop:
            break;
        case Verdict::Close: {
            log("service: connection " + std::to_string(c.id) + ": closed for flooding");
            send_text(c.id, std::make_shared<const std::string>(c.gate.close_text()));
            // drop() erases the connection, so c dangles from here on and must not be used; hence
            // the return instead of the break of the other cases.
            drop(c.id, code::too_many, "flood");
            return false;
        }
    }
    log_refusal(c, Reply(nullptr), now);  // a line saying "rate_limited"
    return false;
}

void Service::log_refusal(Connection& c, const Reply& reply, double now) {
    // At most a line a second per connection: a flood of bad messages would otherwise write a
    // line per message. The line says how many went unlogged before it.
    if (now - c.last_refusal_log < 1) {
        ++c.refusals_unlogged;
        return;
    }
    std::string line = "service: connection " + std::to_string(c.id) + ": ";
    line += reply.failed() ? reply.message().dump() : std::string("rate_limited");
    if (c.refusals_unlogged > 0)
        line += " (" + std::to_string(c.refusals_unlogged) + " more refused before)";
    c.last_refusal_log = now;
    c.refusals_unlogged = 0;
    log(line);
}

// For answers that are ready only after receive() has returned. It takes an id, not a Connection&,
// because the client may have left meanwhile; the answer is then discarded.
void Service::answer_later(ConnectionId id, const Reply& reply) {
    auto it = connections_.find(id);
    if (it == connections_.end()) return;
    if (reply.failed()) log_refusal(it->second, reply, clock_());
    send(id, reply.message());
}

void Service::dispatch(Connection& c, const json& request, Reply& reply) {
    auto op = request.find("op");
    if (op == request.end() || !op->is_string()) {
        reply.fail(code::bad_request, "missing_operation",
                   "the field \"op\" must name an operation");
        return;
    }
    // The map is keyed by string_view, so the lookup copies no string, but the names in
    // protocol::op must outlive the service.
    auto h = handlers_.find(op->get_ref<const std::string&>());
    if (h == handlers_.end()) {
        reply.fail(code::bad_request, "unknown_operation",
                   "there is no operation \"" + op->get<std::string>() + "\"");
        return;
    }
    (this->*(h->second))(c, request, reply);
}

void Service::send(ConnectionId id, const json& message) {
    send_text(id, std::make_shared<const std::string>(message.dump()));
}

void Service::send_text(ConnectionId id, std::shared_ptr<const std::string> text) {
    auto it = connections_.find(id);
    if (it != connections_.end() && it->second.outlet.send) it->second.outlet.send(std::move(text));
}

// Does not call outlet.close, since the transport has already lost or closed the connection.
void Service::disconnect(ConnectionId id, std::string_view reason) {
    auto it = connections_.find(id);
    if (it == connections_.end()) return;
    forget_connection(it->second, code::unavailable, reason);
    connections_.erase(id);
}

void Service::drop(ConnectionId id, std::string_view code, std::string_view reason) {
    auto it = connections_.find(id);
    if (it == connections_.end()) return;
    // Copied out because erase() destroys the outlet holding it. It is called last, so if closing
    // makes the transport call disconnect() for this id, that finds nothing and returns.
    auto close = it->second.outlet.close;
    forget_connection(it->second, code, reason);
    connections_.erase(id);
    if (close) close();
}

void Service::forget_connection(Connection& c, std::string_view code, std::string_view reason) {
    if (!c.game_room.empty()) leave_game_room(c, code, reason);
    // The account may have joined matching again over another connection. Comparing ids keeps the
    // end of an old connection from pulling the account out of matching on the newer one.
    if (c.role == Role::Matching)
        if (Session* s = session_of(c.account); s && s->matching == c.id) leave_matching(*s);
}

void Service::tick() {
    double now = clock_();
    enum class Why { Silent, Idle, NoLogin };
    // Collected first and dropped after the loop, because drop() erases from connections_, which
    // would invalidate the iterator in use.
    std::vector<std::pair<ConnectionId, Why>> dead;
    for (auto& [id, c] : connections_) {
        if (now - c.last_heard >= options_.ping_timeout_seconds) {
            dead.emplace_back(id, Why::Silent);
        } else if (now - c.last_request >= options_.idle_seconds) {
            dead.emplace_back(id, Why::Idle);
        } else if (!c.logged_in && now - c.connected >= options_.login_seconds) {
            dead.emplace_back(id, Why::NoLogin);
        } else if (now - c.last_heard >= options_.ping_interval_seconds &&
                   now - c.last_ping >= options_.ping_interval_seconds) {
            c.last_ping = now;
            send_text(id, std::make_shared<const std::string>(protocol::ping_text));
        }
    }
    for (auto [id, why] : dead) {
        // The notice has to go out before drop(), after which the id has no outlet. A silent peer
        // gets none.
        if (why == Why::Idle)
            send(id, {{"ev", protocol::ev::error},
                      {"code", code::timeout},
                      {"error", "idle_timeout"},
                      {"message", "no request for " +
                                      std::to_string(static_cast<int>(options_.idle_seconds)) +
                                      " s; the connection is closed"}});
        else if (why == Why::NoLogin)
            send(id, {{"ev", protocol::ev::error},
                      {"code", code::timeout},
                      {"error", "login_timeout"},
                      {"message", "no login within " +
                                      std::to_string(static_cast<int>(options_.login_seconds)) +
                                      " s; the connection is closed"}});
        drop(id, code::timeout,
             why == Why::Idle      ? "idle"
             : why == Why::NoLogin ? "login_timeout"
                                   : "ping_timeout");
    }
    dissolve_stale_rooms(now);
    throttle_.forget_quiet(now);
}

// On null the handler should return at once. tokens_ and sessions_ must change together: a token
// whose login id has no session would give null without a failure in the reply.
Service::Session* Service::authenticate(Connection& c, const json& request, Reply& reply) {
    std::string token;
    if (!require_text(request, "token", reply, token)) return nullptr;
    auto it = tokens_.find(token);
    if (it == tokens_.end()) {
        reply.fail(code::unauthorized, "bad_token", "the session token is unknown or has expired");
        return nullptr;
    }
    mark_logged_in(c);
    return session_of(it->second);
}

void Service::mark_logged_in(Connection& c) {
    if (c.logged_in) return;
    // Set before the callback, so that further logins or tokens on this connection do not call it
    // again.
    c.logged_in = true;
    if (c.outlet.logged_in) c.outlet.logged_in();
}

// The pointer survives insertions into sessions_, but not the erasing of that session, so look it
// up again instead of storing it.
Service::Session* Service::session_of(const std::string& login_id) {
    auto it = sessions_.find(login_id);
    return it == sessions_.end() ? nullptr : &it->second;
}

}  // namespace server
