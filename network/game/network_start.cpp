// The mode chosen at scene start and the network start: login, matching server, room, match,
// the nickname handshake, the names and the beginning of play, each wait with a time limit.
#include <algorithm>
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/time.hpp"
#include "network/game/networked_game.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/relay/message.hpp"
#include "shell/back/c_ui_returnmenu.hpp"

namespace network {

namespace {

/// The real-time pause after the matching server is joined, before a room is asked for.
constexpr double kJoinPause = 1;
/// How long the players' names are shown before play begins.
constexpr double kNamesPause = 2;

void show(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* p = o.get()) p->set_active(on);
}

}  // namespace

c_game_networkplay* networked_game::frame_cn() const {
    return cn_.get();
}

double networked_game::real_now() {
    return frame_owner().time().realtime();
}

int networked_game::f_own_seat() const {
    c_game_networkplay* cn = frame_cn();
    if (!cn) return -1;
    auto it = std::find(cn->st_nicks.begin(), cn->st_nicks.end(), cn->nickname);
    return it == cn->st_nicks.end() ? -1 : static_cast<int>(it - cn->st_nicks.begin());
}

bool networked_game::F_network_scene_start(c_game_networkplay* cn, int entry) {
    cn_ = cn;
    entry_ = entry;
    if (!cn) return false;
    if (cn->settings().get_int("network") == 1) cn->bo_network = true;
    if (!cn->bo_network) {
        // Local play sends nothing: no message ever has to wait for a network start.
        begun_ = true;
        cn->object().set_active(false);
        if (frame.local_nicks) {
            cn->st_nicks.clear();
            for (int seat = 1; seat <= entry; ++seat)
                cn->st_nicks.push_back(std::to_string(seat));
        }
        return false;
    }
    cn->bo_1device = false;
    cn->fl_gage_speed = f_network_gage_speed(cn->fl_gage_speed);
    network_gage_speed_ = cn->fl_gage_speed;
    if (frame.toggle_dev_log) cn->F_press_test_close();
    frame_owner().start_routine(IE_network_start());
    return true;
}

engine::detail::WaitAwaiter networked_game::wait_step(std::function<bool(c_game_networkplay&)> done,
                                                      double seconds) {
    const double deadline = real_now() + seconds;
    return engine::wait_until([this, done = std::move(done), deadline] {
        c_game_networkplay* cn = frame_cn();
        return !cn || done(*cn) || real_now() >= deadline;
    });
}

engine::Routine networked_game::IE_network_start() {
    const start_limits& limit = frame.limits;
    if (c_game_networkplay* cn = frame_cn()) {
        cn->bo_network = cn->settings().get_int("network") == 1;
        show(cn->g_waiting, true);
        cn->start_routine(cn->IE_start(true));
    }
    auto joined = [](c_game_networkplay& cn) { return cn.phase == "메칭서버접속"; };
    co_await wait_step(joined, limit.join);
    if (!frame_cn()) co_return;
    if (!joined(*frame_cn())) co_return give_up("매칭서버에 연결할 수 없습니다.");
    co_await engine::wait_real_seconds(kJoinPause);

    if (!frame_cn()) co_return;
    frame_cn()->F_press_matching_room();
    // The match request needs the cards that joining the matching server asked for.
    auto room_ready = [](c_game_networkplay& cn) {
        return cn.phase == "방생성" && cn.cb && !cn.cb->match_titles().empty();
    };
    co_await wait_step(room_ready, limit.room);
    if (!frame_cn()) co_return;
    if (!room_ready(*frame_cn())) co_return give_up("게임을 시작할 수 없습니다.");
    frame_cn()->F_press_request_match();
    show(frame_cn()->g_loading, true);

    auto matched = [this](c_game_networkplay& cn) {
        return frame.wait_match_ok ? cn.bo_match_ok : cn.cb && cn.cb->st_return == "게임시작";
    };
    co_await wait_step(matched, limit.match);
    if (!frame_cn()) co_return;
    if (!matched(*frame_cn())) co_return give_up("상대를 찾지 못했습니다.");
    show(frame_cn()->g_loading, false);

    frame_cn()->st_nicks.clear();
    if (!send_nicknames()) co_return;
    auto seated = [](c_game_networkplay& cn) { return !cn.st_nicks.empty(); };
    co_await wait_step(seated, limit.handshake);
    if (!frame_cn()) co_return;
    if (!seated(*frame_cn())) co_return give_up("게임을 시작할 수 없습니다.");
    show(frame_cn()->g_waiting, false);
    f_show_names();
    if (f_own_seat() == 1) f_seat1_view();
    co_await engine::wait_real_seconds(kNamesPause);
    // The other player may have left while the names were shown: nothing begins then.
    if (decided_ || !frame_cn()) co_return;
    begin_play();
}

bool networked_game::send_nicknames() {
    c_game_networkplay& cn = *frame_cn();
    const std::vector<std::string> room = cn.cb ? cn.cb->nickNames : std::vector<std::string>{};
    if (cn.bo_ai && static_cast<int>(room.size()) != entry_) {
        // The computer fallback seats two players: a game of more never starts.
        give_up("게임을 시작할 수 없습니다.");
        return false;
    }
    if (static_cast<int>(room.size()) != entry_) return true;  // the other device's list decides
    std::optional<std::string> start = relay::build_message("start", room);
    if (!start) {
        // A nickname holding ":" or "^" would split into more fields than there are players.
        give_up("닉네임에 사용할 수 없는 문자가 있습니다.");
        return false;
    }
    cn.F_press_send_data(*start);
    return true;
}

void networked_game::begin_play() {
    c_game_networkplay& cn = *frame_cn();
    show(cn.g_match, false);
    if (!frame.gamestart_after_begin) cn.bo_network_gamestart = true;
    seated_names_ = cn.st_nicks;
    f_seat_known(f_own_seat());
    engine::Settings& s = cn.settings();
    s.set_int("heart", s.get_int("heart") - 1);
    // From here the messages apply as they arrive: in a computer game the begin step's own
    // deal comes straight back and must apply before the step goes on.
    begun_ = true;
    f_begin();
    cn.bo_network_gamestart = true;
}

void networked_game::give_up(const std::string& key) {
    c_game_networkplay& cn = *frame_cn();
    start_failed_ = true;
    cn.show_waiting_line(cn.text_of(key));
    show(cn.g_loading, false);
    show(cn.g_match, false);
    show(cn.g_waiting, true);
    // A gauge that runs out now must not bring the computer in after the start has ended.
    if (cn.networkgage) cn.networkgage->object().set_active(false);
    if (cn.cb && !cn.bo_ai) {
        if (cn.bo_match_ok)
            cn.cb->F_LeaveGameServer();
        else
            cn.cb->F_cancel_match();
    }
    if (!cn.bo_ai) cn.start_routine(cn.IE_quit_game(false));
    // The way back: the return button, over the game's own screen.
    if (auto* back = cn.scene().find_object_of_type<shell::c_ui_returnmenu>())
        back->f_show_returnbutton();
}

}  // namespace network
