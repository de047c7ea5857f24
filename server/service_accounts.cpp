#include <chrono>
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
    std::snprintf(out, sizeof out, "%s.%03dZ", buf, static_cast<int>(ms.count()));
    return out;
}

/// The login id and password of a sign-up or login, checked.
bool credentials(const json& request, Reply& reply, std::string& id, std::string& password) {
    if (!require_text(request, "id", reply, id) ||
        !require_text(request, "password", reply, password))
        return false;
    if (auto p = check_login_id(id); p != NameProblem::Ok) {
        reply.fail(code::bad_request, problem_error("id", p), problem_message("login id", p));
        return false;
    }
    if (password.empty() || password.size() > kMaxPasswordBytes) {
        reply.fail(code::bad_request, "password_length", "the password must have 1 to 128 bytes");
        return false;
    }
    return true;
}

}  // namespace

void Service::on_sign_up(Connection&, const json& request, Reply& reply) {
    std::string id, password;
    if (!credentials(request, reply, id, password)) return;
    // Refuse an existing id before paying for a hash; the insert below still decides.
    if (store_.account(id)) {
        reply.fail(code::conflict, "id_exists", "an account with this id exists");
        return;
    }
    auto hash = hash_password(password, options_.hash_cost);
    if (!hash) {
        reply.fail(code::internal, "hash_failed", "the password could not be hashed");
        return;
    }
    switch (store_.add_account({id, *hash, "", utc_now_text()})) {
        case Store::Write::Ok:
            reply.set_code(code::created);
            break;
        case Store::Write::Conflict:
            reply.fail(code::conflict, "id_exists", "an account with this id exists");
            break;
        case Store::Write::Failed:
            reply.fail(code::internal, "storage_failed", "the account could not be stored");
            break;
    }
}

void Service::on_login(Connection&, const json& request, Reply& reply) {
    std::string id, password;
    if (!credentials(request, reply, id, password)) return;
    auto account = store_.account(id);
    if (!account || !verify_password(account->password_hash, password)) {
        reply.fail(code::unauthorized, "wrong_credentials", "the id or the password is wrong");
        return;
    }
    Session& s = sessions_[id];
    if (!s.token.empty()) tokens_.erase(s.token);  // a new login ends the old token
    s.login_id = id;
    s.nickname = account->nickname;
    s.token = random_token();
    tokens_[s.token] = id;
    reply.body()["token"] = s.token;
}

void Service::on_logout(Connection&, const json& request, Reply& reply) {
    Session* s = authenticate(request, reply);
    if (!s) return;
    leave_matching(*s);
    for (auto& [id, c] : connections_)
        if (c.role == Role::InGame && c.account == s->login_id) {
            if (!c.game_room.empty()) leave_game_room(c, code::ok, "logout");
            c.role = Role::None;
            c.account.clear();
        }
    tokens_.erase(s->token);
    sessions_.erase(s->login_id);
}

void Service::on_user_info(Connection&, const json& request, Reply& reply) {
    Session* s = authenticate(request, reply);
    if (!s) return;
    auto account = store_.account(s->login_id);
    if (!account) {
        reply.fail(code::internal, "storage_failed", "the account could not be read");
        return;
    }
    json row = {{"inDate", account->in_date}, {"customId", account->login_id}};
    if (!account->nickname.empty()) row["nickname"] = account->nickname;
    reply.body()["row"] = std::move(row);
}

bool Service::nickname_acceptable(const json& request, Reply& reply, std::string& nickname) {
    if (!require_text(request, "nickname", reply, nickname)) return false;
    if (auto p = check_nickname(nickname); p != NameProblem::Ok) {
        reply.fail(code::bad_request, problem_error("nickname", p), problem_message("nickname", p));
        return false;
    }
    return true;
}

void Service::on_create_nickname(Connection&, const json& request, Reply& reply) {
    Session* s = authenticate(request, reply);
    std::string nickname;
    if (!s || !nickname_acceptable(request, reply, nickname)) return;
    if (!s->nickname.empty()) {
        reply.fail(code::conflict, "nickname_already_set",
                   "this account has a nickname; change it instead");
        return;
    }
    if (store_nickname(*s, nickname, reply)) reply.set_code(code::created);
}

void Service::on_update_nickname(Connection&, const json& request, Reply& reply) {
    Session* s = authenticate(request, reply);
    std::string nickname;
    if (!s || !nickname_acceptable(request, reply, nickname)) return;
    if (nickname != s->nickname) store_nickname(*s, nickname, reply);
}

bool Service::store_nickname(Session& s, const std::string& nickname, Reply& reply) {
    switch (store_.set_nickname(s.login_id, nickname)) {
        case Store::Write::Ok:
            s.nickname = nickname;
            return true;
        case Store::Write::Conflict:
            reply.fail(code::conflict, "nickname_taken", "another player has this nickname");
            return false;
        case Store::Write::Failed:
            break;
    }
    reply.fail(code::internal, "storage_failed", "the nickname could not be stored");
    return false;
}

void Service::on_card_list(Connection&, const json& request, Reply& reply) {
    if (!authenticate(request, reply)) return;
    reply.body()["rows"] = card_rows(options_.cards);
}

}  // namespace server
