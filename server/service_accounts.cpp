/*
 * Answers the account requests: sign-up, login, logout, user info, nicknames and the card list.
 * Sign-up and login have two halves: the handler checks the input and the limits and defers its
 * reply, then run_hash() does the slow password work and a closure finishes the request with a
 * copy of that reply. The closure keeps the connection's id, not a reference, because the
 * connection may close in between. A successful login fills sessions_, keyed by login id, and
 * tokens_, which leads from a token back to that id; the two must change together. The other
 * handlers start with authenticate() and stop when it gives no session, leaving its failure in the
 * reply.
 */
#include <chrono>
#include <cmath>
#include <ctime>

#include "server/names.hpp"
#include "server/service_internal.hpp"

namespace server {

using nlohmann::json;
namespace code = protocol::code;

namespace {

/// The current UTC time as the service writes identifiers: 2026-01-01T12:00:00.123Z.
std::string utc_now_text() {
    auto now = std::chrono::system_clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    char out[48];
    // The milliseconds are padded to three digits, so 7 ms is written as .007 and all times have
    // the same width; as plain text they then sort in order of time.
    std::snprintf(out, sizeof out, "%s.%03dZ", buf, static_cast<int>(ms.count()));
    return out;
}

/// The login id and password of a sign-up or login, checked.
bool credentials(const json& request, Reply& reply, std::string& id, std::string& password) {
    if (!require_text(request, "id", reply, id) ||
        !require_text(request, "password", reply, password))
        return false;
    // The first failed check fills the reply, so a bad id is reported before a bad password and
    // the client sees one problem at a time.
    if (auto p = check_login_id(id); p != NameProblem::Ok) {
        reply.fail(code::bad_request, problem_error("id", p), problem_message("login id", p));
        return false;
    }
    // size() counts bytes and not characters: 50 characters of three UTF-8 bytes each count as
    // 150.
    if (password.empty() || password.size() > kMaxPasswordBytes) {
        reply.fail(code::bad_request, "password_length", "the password must have 1 to 128 bytes");
        return false;
    }
    return true;
}

/// The throttle's keys of an attempt: its account, and its address where it has one.
std::string account_key(const std::string& id) {
    // The prefixes keep the three kinds of key apart in the one throttle: an id spelled like an
    // address still gets a count of its own.
    return "id:" + id;
}
std::string address_key(const std::string& address) {
    return "ip:" + address;
}
std::string pair_key(const std::string& id, const std::string& address) {
    return "pair:" + address + " " + id;  // an address holds no space
}

/// Password checks that may run at once: of one account from one address, of one account from
/// addresses it has not logged in from, and of one address.
constexpr int kChecksPerPair = 1;
constexpr int kChecksPerAccount = 2;
constexpr int kChecksPerAddress = 4;

}  // namespace

// Only looks at the counters; run_hash() raises them. Both callers ask before they defer the
// reply, so a refusal here goes out as the direct answer. With a limit of 4 for an address, its
// fifth simultaneous check is refused.
bool Service::hash_slot_free(Connection& c, Reply& reply) {
    if (pending_hashes_ >= options_.max_pending_hashes) {
        reply.fail(code::unavailable, "busy",
                   "the service is checking too many passwords; try again in a moment");
        return false;
    }
    if (!c.address.empty() && throttle_.in_flight(address_key(c.address)) >= kChecksPerAddress) {
        reply.fail(code::too_many, "login_throttled",
                   "this address has too many password checks running; wait for their answers");
        return false;
    }
    return true;
}

// Counts the check, runs work, then uncounts it and runs done. With a runner, work may run on
// another thread, so the callers give it copies and a shared result instead of access to the
// service. The closure finish changes the service's counters without a lock, so a runner must call
// it where that is allowed, and once for each work.
void Service::run_hash(const std::string& address, std::function<void()> work,
                       std::function<void()> done) {
    ++pending_hashes_;
    if (!address.empty()) throttle_.begin(address_key(address));
    // The address is captured by value: the connection may be gone by then, and end() needs the
    // same key as begin(). The counters fall before done() runs, so done() already sees the slot
    // as free.
    auto finish = [this, address, done = std::move(done)] {
        --pending_hashes_;
        if (!address.empty()) throttle_.end(address_key(address));
        done();
    };
    if (hash_runner_) {
        hash_runner_(std::move(work), std::move(finish));
    } else {
        // With no runner everything, the answer included, happens before run_hash() returns.
        // Callers must therefore have their own state ready before they call it.
        work();
        finish();
    }
}

void Service::on_sign_up(Connection& c, const json& request, Reply& reply) {
    std::string id, password;
    if (!credentials(request, reply, id, password)) return;
    // Refuse an existing id before paying for a hash; the insert below still decides.
    if (store_.account(id)) {
        reply.fail(code::conflict, "id_exists", "an account with this id exists");
        return;
    }
    if (!hash_slot_free(c, reply)) return;
    // From here the handler's own reply is not sent. It is deferred before the closure below
    // copies it, and that copy carries the answer.
    reply.defer();
    // Shared by both closures: the worker writes the hash, the finishing half reads it. If it is
    // still empty then, hashing failed.
    auto hash = std::make_shared<std::optional<std::string>>();
    run_hash(
        c.address,
        [hash, password, cost = options_.hash_cost] { *hash = hash_password(password, cost); },
        [this, cid = c.id, reply, id, hash]() mutable {
            if (!*hash)
                reply.fail(code::internal, "hash_failed", "the password could not be hashed");
            else
                switch (store_.add_account({id, **hash, "", utc_now_text()})) {
                    case Store::Write::Ok:
                        reply.set_code(code::created);
                        break;
                    // Two sign-ups for one id can both pass the early check while their hashes
                    // run; the primary key lets one row in and the other request ends here.
                    case Store::Write::Conflict:
                        reply.fail(code::conflict, "id_exists", "an account with this id exists");
                        break;
                    case Store::Write::Failed:
                        reply.fail(code::internal, "storage_failed",
                                   "the account could not be stored");
                        break;
                }
            answer_later(cid, reply);
        });
}

void Service::on_login(Connection& c, const json& request, Reply& reply) {
    std::string id, password;
    if (!credentials(request, reply, id, password)) return;
    double now = clock_();
    // Strangers' failures from elsewhere hold back the account only where its owner has not
    // logged in before.
    const bool known = known_addresses_.knows(id, c.address);
    // The longest of the waits that apply counts. With 0 s for the pair, 12 s for the account and
    // 5 s for the address, a new address waits 12 s, while one the account has logged in from
    // waits 5 s.
    const std::string pair = pair_key(id, c.address);
    double wait = throttle_.wait_for(pair, now);
    if (!known) wait = std::max(wait, throttle_.wait_for(account_key(id), now));
    if (!c.address.empty()) wait = std::max(wait, throttle_.wait_for(address_key(c.address), now));
    // Running checks have not failed yet, so the waits do not show them. Without this test a burst
    // of guesses would all start before the first failure is counted.
    bool checking = throttle_.in_flight(pair) >= kChecksPerPair ||
                    (!known && throttle_.in_flight(account_key(id)) >= kChecksPerAccount);
    if (wait > 0 || checking) {
        // Rounded up and at least 1: a wait of 2.2 s is told as 3 s, and an attempt refused only
        // because another check is running is told 1 s.
        reply.fail(code::too_many, "login_throttled",
                   "too many failed logins; try again in " +
                       std::to_string(static_cast<int>(std::ceil(std::max(wait, 1.0)))) + " s");
        return;
    }
    if (!hash_slot_free(c, reply)) return;
    auto account = store_.account(id);
    reply.defer();
    // These counts are ended in the closure below, which keeps the value of known from now. Asking
    // again later could give another answer and end a count that was never begun. They come before
    // run_hash() because it may finish at once.
    throttle_.begin(pair);
    if (!known) throttle_.begin(account_key(id));
    auto matched = std::make_shared<bool>(false);
    // An unknown id is checked against a hash of nobody's password: its answer takes as long
    // as a real account's and so does not tell which ids exist.
    run_hash(
        c.address,
        [matched, real = account.has_value(), hash = account ? account->password_hash : dummy_hash_,
         password] { *matched = verify_password(hash, password) && real; },
        [this, cid = c.id, address = c.address, reply, id, matched, known]() mutable {
            throttle_.end(pair_key(id, address));
            if (!known) throttle_.end(account_key(id));
            finish_login(cid, address, std::move(reply), id, *matched, known);
        });
}

// Adds one failure to each key that applies, each with its own limit. Failures from a known
// address do not count against the account. The clock is read again because the check took time.
void Service::login_failed(const std::string& address, const std::string& id, bool known) {
    double now = clock_();
    throttle_.failed(pair_key(id, address), options_.login_failures_per_account_and_address, now);
    if (!known) throttle_.failed(account_key(id), options_.login_failures_per_account, now);
    if (!address.empty())
        throttle_.failed(address_key(address), options_.login_failures_per_address, now);
}

// The second half of a login. The account is read again after a match; if it cannot be read now,
// the login is answered and counted like a wrong password.
void Service::finish_login(ConnectionId cid, const std::string& address, Reply reply,
                           const std::string& id, bool matched, bool known) {
    auto account = matched ? store_.account(id) : std::nullopt;
    if (!account) {
        login_failed(address, id, known);
        reply.fail(code::unauthorized, "wrong_credentials", "the id or the password is wrong");
        answer_later(cid, reply);
        return;
    }
    // Only the pair is told of the success. The failures of the account and of the address stay
    // counted, so one good login does not wipe out guesses made at other accounts.
    throttle_.succeeded(pair_key(id, address));
    known_addresses_.add(id, address);
    auto conn = connections_.find(cid);
    // The address is already known by now, but the session and any older token stay as they were:
    // nobody is left to receive a new one.
    if (conn == connections_.end()) return;  // gone while its password was checked
    mark_logged_in(conn->second);
    // Makes the session at the first login and reuses it later, so a place in matching survives a
    // second login.
    Session& s = sessions_[id];
    if (!s.token.empty()) tokens_.erase(s.token);  // a new login ends the old token
    s.login_id = id;
    s.nickname = account->nickname;
    s.token = random_token();
    tokens_[s.token] = id;
    reply.body()["token"] = s.token;
    answer_later(cid, reply);
}

// Takes the account out of matching and out of its game rooms before its token and session go. The
// loop's c is each connection in turn and hides the parameter.
void Service::on_logout(Connection& c, const json& request, Reply& reply) {
    Session* s = authenticate(c, request, reply);
    if (!s) return;
    leave_matching(*s);
    for (auto& [id, c] : connections_)
        if (c.role == Role::InGame && c.account == s->login_id) {
            if (!c.game_room.empty()) leave_game_room(c, code::ok, "logout");
            c.role = Role::None;
            c.account.clear();
        }
    // Both keys are read from the session itself, so it must be erased last; s points to nothing
    // afterwards.
    tokens_.erase(s->token);
    sessions_.erase(s->login_id);
}

void Service::on_user_info(Connection& c, const json& request, Reply& reply) {
    Session* s = authenticate(c, request, reply);
    if (!s) return;
    auto account = store_.account(s->login_id);
    // account() gives nothing both for a missing row and for a failed read. A session implies an
    // account, so either is reported as a storage failure.
    if (!account) {
        reply.fail(code::internal, "storage_failed", "the account could not be read");
        return;
    }
    json row = {{"inDate", account->in_date}, {"customId", account->login_id}};
    // A player without a nickname gets no such field, rather than an empty one.
    if (!account->nickname.empty()) row["nickname"] = account->nickname;
    reply.body()["row"] = std::move(row);
}

// Checks the form of the name only. Whether it is free is decided by the write in
// store_nickname().
bool Service::nickname_acceptable(const json& request, Reply& reply, std::string& nickname) {
    if (!require_text(request, "nickname", reply, nickname)) return false;
    if (auto p = check_nickname(nickname); p != NameProblem::Ok) {
        reply.fail(code::bad_request, problem_error("nickname", p), problem_message("nickname", p));
        return false;
    }
    return true;
}

void Service::on_create_nickname(Connection& c, const json& request, Reply& reply) {
    Session* s = authenticate(c, request, reply);
    std::string nickname;
    if (!s || !nickname_acceptable(request, reply, nickname)) return;
    if (!s->nickname.empty()) {
        reply.fail(code::conflict, "nickname_already_set",
                   "this account has a nickname; change it instead");
        return;
    }
    if (store_nickname(*s, nickname, reply)) reply.set_code(code::created);
}

void Service::on_update_nickname(Connection& c, const json& request, Reply& reply) {
    Session* s = authenticate(c, request, reply);
    std::string nickname;
    if (!s || !nickname_acceptable(request, reply, nickname)) return;
    // The present name again succeeds without a write. A change of case alone does reach the
    // store, where keys clash only with those of other rows.
    if (nickname != s->nickname) store_nickname(*s, nickname, reply);
}

// Writes to the store first and to the session after, so a refused name leaves the session as it
// was. It fills in the failure itself; callers add only their success code.
bool Service::store_nickname(Session& s, const std::string& nickname, Reply& reply) {
    switch (store_.set_nickname(s.login_id, nickname, nickname_keys(nickname))) {
        case Store::Write::Ok:
            s.nickname = nickname;
            return true;
        case Store::Write::Conflict:
            reply.fail(code::conflict, "nickname_taken",
                       "another player has this nickname, or one that differs only in case");
            return false;
        case Store::Write::Failed:
            break;
    }
    reply.fail(code::internal, "storage_failed", "the nickname could not be stored");
    return false;
}

void Service::on_card_list(Connection& c, const json& request, Reply& reply) {
    if (!authenticate(c, request, reply)) return;
    reply.body()["rows"] = card_rows(options_.cards);
}

}  // namespace server
