// The wrapper's operations: one per service call, each leaving its outcome in the mailbox.
#include "network/backend/c_backend.hpp"

#include "engine/core/device.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/ui/text.hpp"
#include "platform/app/app_services.hpp"
#include "platform/backend/client_factory.hpp"

namespace network {

namespace {

/// An address's query value: everything but unreserved characters percent-encoded.
std::string url_encoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned: a negative char is not valid for isalnum and would index kHex
    // below zero. '=' is 0x3D, so its halves 3 and 13 give "%3D"; a multi-byte UTF-8 character is
    // encoded byte by byte.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace

// Has to come before every other operation. When no client results, the object stays usable: the
// calls warn and return instead of reaching the service.
void c_backend::awake() {
    if (auto* factory = device().service<backend::ClientFactory>())
        owned_.client = factory->make(&bad_address_);
    if (!owned_.client) log().error("c_backend: the device offers no game-backend client");
}

// The common gate of the operations: `what` names the caller in the warning, and callers test the
// returned pointer before use.
backend::BackendClient* c_backend::client_for(const char* what) {
    if (!owned_.client) log().warn(std::string(what) + ": no game-backend client");
    return client();
}

// Until F_start has set `cn`, the line reaches the log only.
void c_backend::log_both(const std::string& line) {
    log().info(line);
    if (cn) cn->F_print(line);
}

// For calls whose real answer arrives later as an event. It reports a call that was refused at
// once and leaves BRO and st_return alone.
void c_backend::check_sent(const char* what, const backend::Result& r) {
    if (!r.ok()) log().warn(std::string(what) + ": " + r.code + " " + r.message);
}

bool c_backend::F_initialise() {
    auto* c = client_for("F_initialise");
    return c && c->initialise();
}

void c_backend::F_start(bool) {
    // Fetched first, since log_both and the event handlers reach the network-play component
    // through `cn`.
    cn = object().get_component<c_game_networkplay>();
    st_return.clear();
    auto* app = device().service<platform::AppServices>();
    // Without the app service the connection cannot be asked about, and start-up goes on as if it
    // were there.
    if (app && !app->internet_reachable()) {
        log_both("인터넷연결안됨");
        return;
    }
    if (!F_initialise()) return;
    if (app && app->platform() == "android" && cn && cn->te_hashkey && cn->F_dev())
        if (auto* t = scene().find("te_hashkey"))
            if (auto* text = t->get_component<engine::ui::Text>())
                text->text = app_signature_hash();
}

// Runs a call whose result is known on return. A missing client becomes a 503 result in BRO, so
// callers have a single failure path. st_return is left empty here; the caller fills it in.
bool c_backend::account_call(const char* what, const AccountCall& call) {
    st_return.clear();
    auto* c = client_for(what);
    BRO = c ? call(*c)
            : backend::Result{"503", "no_client", "the device offers no game-backend client", {}};
    return BRO.ok();
}

void c_backend::F_Login(const std::string& id, const std::string& password) {
    // The scene object's name is not sent: the service has no use for it.
    if (!account_call("F_Login", [&](auto& c) { return c.login(id, password); })) {
        st_return = "fail";
        log().info("F_login실패: " + BRO.code);
        return;
    }
    // A second request, made only after a successful login. If it fails, the record becomes an
    // empty object, the nickname comes out empty and `cn` keeps its own, yet the login still ends
    // in "ok".
    backend::Result info = client()->user_info();
    j_userinfo =
        info.ok() && info.data.contains("row") ? info.data["row"] : nlohmann::json::object();
    const std::string nick = j_userinfo.value("nickname", "");
    log_both("F_login성공: " + nick);
    if (!nick.empty() && cn) cn->nickname = nick;
    // Written last, so that the user record and nickname are in place by the time the mailbox
    // reports success.
    st_return = "ok";
}

void c_backend::F_SignUp(const std::string& id, const std::string& password) {
    const bool ok = account_call("F_SignUp", [&](auto& c) { return c.sign_up(id, password); });
    st_return = ok ? "ok" : "fail";
}

void c_backend::F_CreateNickname(const std::string& nickname) {
    if (!account_call("F_CreateNickname", [&](auto& c) { return c.create_nickname(nickname); })) {
        st_return = "fail";
        return;
    }
    // The local copy changes only once the service has accepted the name, so user_nickname keeps
    // the old one after a failure.
    j_userinfo["nickname"] = nickname;
    st_return = "ok";
}

void c_backend::F_UpdateNickname(const std::string& nickname) {
    if (!account_call("F_UpdateNickname", [&](auto& c) { return c.update_nickname(nickname); })) {
        // Unlike F_CreateNickname, this leaves the service's code in the mailbox, so the reader
        // can tell causes apart; with no client it is "503".
        st_return = BRO.code;
        return;
    }
    j_userinfo["nickname"] = nickname;
    st_return = "ok";
}

void c_backend::F_LogOut() {
    // account_call has cleared st_return, so a failed logout leaves it empty.
    if (account_call("F_LogOut", [](auto& c) { return c.logout(); })) st_return = "logout";
}

void c_backend::F_push_enable(bool enable) {
    auto* c = client_for("F_push_enable");
    auto* app = device().service<platform::AppServices>();
    // Does nothing off Android, and then BRO still holds the outcome of an earlier call.
    if (!c || !app || app->platform() != "android") return;
    BRO = c->set_push(enable);
    if (!BRO.ok()) log_both("푸시설정실패");
    if (cn) {
        cn->F_print("code: " + BRO.code);
        cn->F_print("message: " + BRO.message);
    }
}

void c_backend::F_connect_matching_server() {
    st_return.clear();
    log().info("매칭서버====");
    auto* c = client_for("F_connect_matching_server");
    if (!c) return;
    // An earlier membership is given up first, so that each connection starts with a new join.
    if (c->matching_joined()) check_sent("F_connect_matching_server", c->leave_matching());
    backend::Result r = c->join_matching();
    // "ok" means that the join call was accepted; the server's own answer comes to
    // on_matching_joined. A refusal leaves st_return empty.
    if (r.ok())
        st_return = "ok";
    else
        check_sent("F_connect_matching_server", r);
}

void c_backend::F_GetMatchList() {
    // Emptied before the request because on_card_list appends; otherwise a second call would list
    // each card twice.
    matchInfos_.clear();
    if (auto* c = client_for("F_GetMatchList")) check_sent("F_GetMatchList", c->request_cards());
}

void c_backend::F_matching_room() {
    st_return.clear();
    if (auto* c = client_for("F_matching_room")) check_sent("F_matching_room", c->create_room());
}

void c_backend::F_request_match(int n) {
    st_return.clear();
    // With three cards 0 to 2 pass; with an empty list every n is refused, so F_GetMatchList must
    // have been answered first.
    if (n < 0 || n >= static_cast<int>(matchInfos_.size())) {
        log().warn("F_request_match: no match card " + std::to_string(n) + " among " +
                   std::to_string(matchInfos_.size()));
        return;
    }
    const MatchInfo& card = matchInfos_[static_cast<std::size_t>(n)];
    // Remembered for the end of the game: F_send_session and F_MatchEnd choose how to report the
    // result by it.
    nowModeType = card.matchModeType;
    if (auto* c = client_for("F_request_match"))
        check_sent("F_request_match", c->request_match(card.inDate, name_of(card.matchType),
                                                       name_of(card.matchModeType)));
}

std::string c_backend::user_nickname() const {
    // The record comes from the service: anything but a text nickname counts as none.
    if (!j_userinfo.is_object()) return {};
    auto it = j_userinfo.find("nickname");
    return it != j_userinfo.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Keeps the order of matchInfos_, so a title's position is the number to pass to F_request_match.
std::vector<std::string> c_backend::match_titles() const {
    std::vector<std::string> titles;
    titles.reserve(matchInfos_.size());
    for (const MatchInfo& card : matchInfos_)
        titles.push_back(card.title);
    return titles;
}

void c_backend::F_cancel_match() {
    if (auto* c = client_for("F_cancel_match")) check_sent("F_cancel_match", c->cancel_match());
}

void c_backend::F_invite(const std::string& nickname) {
    if (auto* c = client_for("F_invite")) check_sent("F_invite", c->invite(nickname));
}

void c_backend::F_accept_invite() {
    // Uses the room and token that on_invited stored last.
    if (auto* c = client_for("F_accept_invite"))
        check_sent("F_accept_invite", c->accept_invite(roomId, roomToken));
}

// The mailbox is not cleared here; it turns to "leavematching" when on_matching_left gets a
// successful answer.
void c_backend::F_LeaveMatchMakingServer() {
    if (auto* c = client_for("F_LeaveMatchMakingServer"))
        check_sent("F_LeaveMatchMakingServer", c->leave_matching());
}

// Called from on_match_answer once a match is found. Success is not written to st_return:
// on_ingame_joined carries on from there.
void c_backend::F_JoinInGameServer() {
    st_return.clear();
    auto* c = client_for("F_JoinInGameServer");
    if (!c) return;
    backend::Result r = c->join_ingame(serverAddress, serverPort);
    if (!r.ok()) log().warn(r.message);
}

void c_backend::F_SendDataToInGame(const std::string& text) {
    if (auto* c = client_for("F_SendDataToInGame"))
        check_sent("F_SendDataToInGame", c->send_relay(std::string_view(text)));
}

void c_backend::F_ChatToGameRoom(const std::string& text) {
    if (auto* c = client_for("F_ChatToGameRoom")) check_sent("F_ChatToGameRoom", c->chat(text));
}

void c_backend::F_send_session(const std::vector<std::string>& nicks, int turn) {
    // In the other modes the whole sorted id list goes on, and seat and nicknames are not used.
    if (nowModeType != MatchModeType::OneOnOne) {
        F_MatchEnd(sessionIdList);
        return;
    }
    // The seat names the winner; the other player of the two is the loser.
    if (roomRecords_.size() != 2 || turn < 0 || turn >= 2) {
        log().warn("F_send_session: seat " + std::to_string(turn) + " is not one of " +
                   std::to_string(roomRecords_.size()) + " players; no winner is named");
        F_MatchEnd({});
        return;
    }
    // The winner is found by nickname where the list names one: the seats follow the nickname
    // handshake, which need not be the service's order.
    auto seat = static_cast<std::size_t>(turn);
    // `nicks` may be shorter than the seat number; the winner is then empty, the search finds
    // nothing and `turn` itself picks the record.
    const std::string winner = seat < nicks.size() ? nicks[seat] : std::string();
    for (std::size_t i = 0; i < roomRecords_.size(); ++i)
        if (!winner.empty() && roomRecords_[i].nickname == winner) seat = i;
    // Winner first, then loser; `1 - seat` works because exactly two records were required above.
    // With records (9, "a"), (4, "b"), nicks {"b", "a"} and turn 0, the winner is "b", seat
    // becomes 1 and {4, 9} is sent.
    F_MatchEnd({roomRecords_[seat].session, roomRecords_[1 - seat].session});
}

void c_backend::F_MatchEnd(const std::vector<backend::SessionId>& w) {
    // The order of `w` matters: match_outcome splits it into winners and losers by the mode of the
    // requested card.
    MatchOutcome outcome = match_outcome(nowModeType, w);
    if (auto* c = client_for("F_MatchEnd"))
        check_sent("F_MatchEnd", c->match_end(outcome.winners, outcome.losers));
}

void c_backend::F_LeaveGameServer() {
    if (auto* c = client_for("F_LeaveGameServer"))
        check_sent("F_LeaveGameServer", c->leave_ingame());
}

void c_backend::F_press_hashkey() {
    // Acts on the third press alone; the count is not reset here, so a fourth press does nothing.
    if (++in_hash_touch != 3) return;
    const std::string text = app_signature_hash() + "=";
    if (engine::Object* o = scene().find("te_hashkey"))
        if (auto* t = o->get_component<engine::ui::Text>()) t->text = text;
    const std::string to = settings().get_string(kDeveloperMailKey, kDefaultDeveloperMail);
    // The text is encoded because characters such as "=" have a meaning of their own in a query;
    // "=" travels as "%3D".
    if (auto* app = device().service<platform::AppServices>())
        app->open_url("mailto:" + to + "?subject=google_hash&body=" + url_encoded(text));
}

// Registered handlers run inside this poll, so event-driven changes to st_return and the room data
// appear only while it is called regularly.
void c_backend::pump_events() {
    if (owned_.client) owned_.client->poll();
}

void c_backend::pump_callbacks() {
    // The client delivers the outcomes of its asynchronous calls as events, which
    // pump_events has already run.
}

std::string c_backend::app_signature_hash() const {
    // Desktop builds are not signed with a store certificate, so there is no hash.
    return {};
}

}  // namespace network
