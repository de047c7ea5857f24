// The turn-time gauge, the result report and leaving the service.
#include "engine/core/device.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "network/play/c_game_networkplay.hpp"

namespace network {

engine::Animator* c_game_networkplay::gauge_animator() const {
    return im_time_gage ? im_time_gage->get_component<engine::Animator>() : nullptr;
}

float c_game_networkplay::f_gage_seconds(float speed) const {
    const engine::Animator* a = gauge_animator();
    if (!a || !a->controller || !(speed > 0)) return 0;
    const engine::AnimatorState* state = a->controller->start_state();
    return state && state->clip ? state->clip->duration() / speed : 0;
}

engine::Routine c_game_networkplay::IE_time_gage() {
    if (bo_1device) co_return;
    if (!im_time_gage) {
        log().warn("IE_time_gage: no turn-time gauge");
        co_return;
    }
    // One watcher at a time: the rewound gauge is the new watcher's, and an older one left
    // waiting would send its own "time_out:" when it runs out.
    const int watch = ++gage_watch_;
    im_time_gage->set_active(false);
    im_time_gage->set_active(true);
    if (engine::Animator* a = gauge_animator()) a->speed = fl_gage_speed;
    while (true) {
        engine::Animator* a = gauge_animator();
        if (!a || gage_watch_ != watch) co_return;  // gone with its scene, or replaced
        if (a->normalized_time() >= 1) break;
        co_await engine::next_frame();
    }
    F_press_send_data("time_out:");
    log().info("out");
}

void c_game_networkplay::F_stop_time_gage() {
    if (bo_1device) return;
    ++gage_watch_;  // the watcher ends with its gauge
    if (im_time_gage) im_time_gage->set_active(false);
}

engine::Routine c_game_networkplay::IE_wait_answer(std::string what) {
    const double deadline = time().realtime() + kServiceAnswerTimeout;
    co_await engine::wait_until([this, deadline] {
        return !cb || !cb->st_return.empty() || time().realtime() >= deadline;
    });
    if (cb && cb->st_return.empty()) {
        // The service never answered; going on keeps the player from being stuck here.
        std::string line = "no answer to " + what + " within " +
                           std::to_string(static_cast<int>(kServiceAnswerTimeout)) + " s; going on";
        log().warn(line);
        F_print(line);
    }
}

void c_game_networkplay::hide_chat_samples() {
    if (engine::Object* hide = object().find_child("g_hide")) hide->set_active(false);
}

engine::Routine c_game_networkplay::IE_send_result(int turn) {
    if (!bo_network && !bo_ai) {
        co_await engine::next_frame();
        co_return;
    }
    if (cb) cb->st_return.clear();
    if (!bo_network) {
        hide_chat_samples();
        co_return;
    }
    backend_link* b = backend_for("IE_send_result");
    if (!b) co_return;
    b->F_send_session(st_nicks, turn);
    co_await IE_wait_answer("the match result");
    start_routine(IE_quit_game(false));
    hide_chat_samples();
}

void c_game_networkplay::load_menu() {
    device().load_scene("main");
}

engine::Routine c_game_networkplay::IE_quit_game(bool main) {
    // The load happens at the end of the frame; until then this routine still leaves the
    // matching server.
    if (!bo_network_gamestart && main) load_menu();
    if (bo_1device) {
        if (main) load_menu();
        co_return;
    }
    if (cb) {
        cb->st_return.clear();
        cb->F_LeaveMatchMakingServer();
        co_await IE_wait_answer("leaving the matching server");
    }
    if (bo_network_gamestart && cb) {
        cb->st_return.clear();
        cb->F_LeaveGameServer();
        co_await IE_wait_answer("leaving the game server");
        if (cb) {
            cb->st_return.clear();
            cb->F_LogOut();
            co_await IE_wait_answer("logging out");
        }
        bo_network_gamestart = false;
    }
    if (main) load_menu();
}

}  // namespace network
