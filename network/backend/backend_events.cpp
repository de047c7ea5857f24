// The service's events as the wrapper handles them; they run inside the network-play object's
// per-frame poll, on the main thread.
#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/utf8.hpp"
#include "network/backend/c_backend.hpp"

namespace network {

namespace {

using backend::EventKind;

/// The relayed bytes as UTF-8 text; malformed sequences become U+FFFD. `clean` tells whether
/// the bytes were valid already.
std::string utf8_text(const std::vector<std::uint8_t>& bytes, bool& clean) {
    const std::string raw(bytes.begin(), bytes.end());
    std::string out;
    for (char32_t c : engine::decode_utf8(raw))
        out += engine::encode_utf8(c);
    // Valid input survives decoding and encoding byte for byte, so any difference means that
    // something was replaced. A lone byte FF, for instance, comes back as the three bytes EF BF
    // BD.
    clean = out == raw;
    return out;
}

std::string describe(const backend::SessionRecord& r) {
    return r.nickname + "(" + std::to_string(r.session) + ")";
}

}  // namespace

// Needs the client that awake makes, so it has to run after it; without one nothing is registered.
// The handlers capture a bare `this`, so the wrapper must stay alive and in place for as long as
// the client can deliver events.
void c_backend::F_MatchMakingHandler() {
    if (!owned_.client) {
        log().warn("F_MatchMakingHandler: no game-backend client");
        return;
    }
    backend::BackendClient& c = *owned_.client;
    using Method = void (c_backend::*)(const backend::Event&);
    // Turns a member function into a callback. `m` and `this` are copied into the inner lambda,
    // which outlives this call; `c` is used only while registering.
    auto bind = [this, &c](EventKind kind, Method m) {
        c.on(kind, [this, m](const backend::Event& e) { (this->*m)(e); });
    };
    bind(EventKind::MatchingJoined, &c_backend::on_matching_joined);
    bind(EventKind::MatchAnswer, &c_backend::on_match_answer);
    bind(EventKind::IngameJoined, &c_backend::on_ingame_joined);
    bind(EventKind::SessionList, &c_backend::on_session_list);
    bind(EventKind::GameStart, &c_backend::on_game_start);
    bind(EventKind::MatchingLeft, &c_backend::on_matching_left);
    bind(EventKind::RoomUserList, &c_backend::on_room_user_list);
    bind(EventKind::Invited, &c_backend::on_invited);
    bind(EventKind::Relay, &c_backend::on_relay);
    bind(EventKind::Chat, &c_backend::on_chat);
    bind(EventKind::MatchResult, &c_backend::on_match_result);
    bind(EventKind::PlayerOffline, &c_backend::on_player_offline);
    bind(EventKind::IngameLeft, &c_backend::on_ingame_left);
    bind(EventKind::CardList, &c_backend::on_card_list);
    bind(EventKind::Error, &c_backend::on_error);
    c.on(EventKind::RoomCreated, [this](const backend::Event& e) {
        // Written whatever the answer: the room routine waits for any value.
        if (!e.ok()) log().warn("방생성 실패: " + e.code + " " + e.message);
        st_return = "OnMatchMakingRoomCreate";
    });
    c.on(EventKind::RoomUserJoined, [this](const backend::Event&) { log().info("입장"); });
    c.on(EventKind::InviteSent, [this](const backend::Event& e) {
        if (e.ok()) log().info("유저초대");
    });
    c.on(EventKind::GameRoomAccessed, [this](const backend::Event& e) {
        log().info(e.ok() ? "게임방 접속" : "게임방 접속 실패: " + e.code + " " + e.message);
    });
    // These two kinds get an empty handler: no state of the wrapper depends on them.
    c.on(EventKind::RoomUserLeft, {});
    c.on(EventKind::InviteAnswered, {});
}

// Success leaves no trace here, because F_connect_matching_server has already written "ok" when
// the join call was accepted.
void c_backend::on_matching_joined(const backend::Event& e) {
    if (!e.ok()) log().warn("매칭서버 접속 실패: " + e.code + " " + e.message);
}

// One event kind carries several stages of a match request, told apart by the code: 202 request
// taken, 204 cancelled, 200 match found. Any other code counts as a failure and is only logged.
void c_backend::on_match_answer(const backend::Event& e) {
    if (e.code == "202") {
        log_both("매칭신청");
    } else if (e.code == "204") {
        log().info("매칭취소");
    } else if (e.code == "200") {
        // Stored before F_JoinInGameServer, which reads the address and port; the token is needed
        // later still, when on_ingame_joined enters the room.
        serverAddress = e.address;
        serverPort = e.port;
        roomToken = e.room_token;
        log().info("매칭성공 : " + e.in_date);
        F_JoinInGameServer();
    } else {
        log().warn("매칭실패 : " + e.code + " " + e.message);
    }
}

void c_backend::on_ingame_joined(const backend::Event& e) {
    if (!e.ok()) {
        log().warn("인게임서버접속결과 : " + e.code + " " + e.error);
        return;
    }
    log().info("인게임서버 접속");
    // Second step of entering a game: the server connection stands, and the token now picks the
    // room.
    if (owned_.client) check_sent("join_game_room", owned_.client->join_game_room(roomToken));
}

void c_backend::on_session_list(const backend::Event& e) {
    // A failed answer keeps the roster of the previous list.
    if (!e.ok()) return;
    roomRecords_ = e.sessions;
    sessionIdList.clear();
    nickNames.clear();
    for (const auto& r : roomRecords_) {
        sessionIdList.push_back(r.session);
        nickNames.push_back(r.nickname);
        log().info(r.nickname);
    }
    // Only the ids are sorted; nickNames and roomRecords_ keep the order of the event. Records (9,
    // "a"), (4, "b") give ids {4, 9} but names {"a", "b"}, so never pair the two lists by index.
    std::sort(sessionIdList.begin(), sessionIdList.end());
}

void c_backend::on_game_start(const backend::Event&) {
    // Written before the check of `cn`, so whoever watches st_return learns of the start even
    // without a network-play component.
    st_return = "게임시작";
    if (cn) {
        cn->bo_match_ok = true;
        if (cn->networkgage) cn->networkgage->object().set_active(false);
    }
    log().info("게임시작");
}

void c_backend::on_matching_left(const backend::Event& e) {
    log().info("leave matching: " + e.code);
    // A refused leave keeps st_return as it was.
    if (e.ok()) st_return = "leavematching";
}

void c_backend::on_room_user_list(const backend::Event& e) {
    if (e.ok()) log().info("userList: " + std::to_string(e.nicknames.size()));
}

void c_backend::on_invited(const backend::Event& e) {
    // Kept for F_accept_invite, which sends both values back. A later invitation overwrites them,
    // and roomToken is also the field a found match fills in on_match_answer.
    roomId = e.room_id;
    roomToken = e.room_token;
    log().info(e.room_id);
}

void c_backend::on_relay(const backend::Event& e) {
    bool clean = true;
    const std::string text = utf8_text(e.bytes, clean);
    const backend::SessionRecord sender{e.session, e.nickname};
    // Only a warning: the repaired text is still passed on below.
    if (!clean) log().warn("relay from " + describe(sender) + " is not UTF-8; decoded with U+FFFD");
    log().info("데이터전송 " + describe(sender) + " : " + text);
    if (!cn) return;
    // Set before the text is handed over, so that code run by F_receive_data sees this message's
    // stamp and not the previous one's.
    cn->in_relay_stamp = e.stamp;
    cn->F_receive_data(e.nickname, text);
}

void c_backend::on_chat(const backend::Event& e) {
    if (!e.ok() || !cn) return;
    if (auto* chat = cn->cc.get())
        chat->F_show_chat(e.nickname, e.text);
    else
        log().warn("room chat from " + e.nickname + ": no chat bubble");
}

void c_backend::on_match_result(const backend::Event& e) {
    // Failure returns before the mailbox is written, so a reader waiting for the result text sees
    // no change.
    if (!e.ok()) {
        log().warn("게임 결과 실패: " + e.code + " " + e.message);
        return;
    }
    st_return = "게임 결과";
    log().info("게임 결과");
}

void c_backend::on_player_offline(const backend::Event& e) {
    log().info("player offline: " + e.code);
    // These two codes only add a line to the log; the leave message below goes out whatever the
    // code is.
    if (e.code == "503" || e.code == "408")
        log().info(e.reason + ":" + describe({e.session, e.nickname}));
    // The nickname is the whole payload of the leave message; an empty one would send
    // "player_leave:" with no player in it.
    if (e.nickname.empty()) {
        log().warn("player offline without a nickname; nobody to report as left");
        return;
    }
    // Every remaining device sends it; the games' leave handler absorbs the repeats.
    F_SendDataToInGame("player_leave:" + e.nickname);
}

void c_backend::on_ingame_left(const backend::Event& e) {
    log().info("OnLeaveInGameServer : " + e.code + " : " + e.message);
    if (e.ok()) st_return = "leavegameserver";
}

void c_backend::on_card_list(const backend::Event& e) {
    if (!e.ok() || !e.rows.is_array()) {
        log().warn("매칭카드 리스트 불러오기 실패\n" + e.code + " " + e.message);
        return;
    }
    // Cards are appended, and F_GetMatchList empties the list before it asks. A skipped row leaves
    // no gap: a card, a bad row and a card end up at indexes 0 and 1, the numbers F_request_match
    // takes.
    for (const auto& row : e.rows) {
        if (auto card = match_info_from_row(row))
            matchInfos_.push_back(std::move(*card));
        else
            log().warn("a match card row is not an object; skipped");
    }
    log_both("매칭카드 리스트 불러오기 성공 : " + std::to_string(matchInfos_.size()));
}

// Logs only; neither st_return nor BRO changes, so an operation that is being waited for is not
// ended from here.
void c_backend::on_error(const backend::Event& e) {
    log().warn("game backend: " + e.code + " " + e.error + " " + e.message);
}

}  // namespace network
