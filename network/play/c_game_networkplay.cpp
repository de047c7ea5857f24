#include "network/play/c_game_networkplay.hpp"

#include "engine/core/device.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "network/relay/numbers.hpp"
#include "platform/app/real_time_pacing.hpp"

namespace network {

namespace {
/// The developer-build marker among the optional text resources.
constexpr std::string_view kDevMarker = "textasset/dev";
/// The gauge speed of the developer key "m": an almost endless turn.
constexpr float kSlowGageSpeed = 0.01f;
/// The matching gauge's speed under the developer key "s".
constexpr float kFastMatchingGageSpeed = 10;
}  // namespace

void c_game_networkplay::start() {
    // Set here rather than at construction: a clone must answer on its own object.
    chat_ai = [this](std::string line_id) { return IE_chat_ai(std::move(line_id)); };
    if (F_dev()) {
        settings().set_int("heart", 100);
    } else if (g_test) {
        g_test->set_active(false);
    }
    F_start();
}

void c_game_networkplay::F_start() {
    ct = object().get_component<shell::c_text>();
    // The login id is chosen by the login routines when they connect; st_user stays empty
    // until then.
    if (scene().name() != "main" && im_time_gage) im_time_gage->set_active(false);
}

bool c_game_networkplay::F_dev() const {
    return resources().try_load<engine::TextAsset>(kDevMarker) != nullptr;
}

void c_game_networkplay::update() {
    run_developer_keys(input().input_string());
    // The service counts its answers in wall time, and the time limits of these waits are set
    // for a player's pace: frames as fast as a headless device can step would run them out.
    if (waits_on_remote_service())
        if (auto* pacing = device().service<platform::RealTimePacing>()) pacing->request();
    if (isConnectInGameServer && cb) {
        cb->pump_events();
        if (cb) cb->pump_callbacks();
    }
}

void c_game_networkplay::run_developer_keys(std::string_view typed) {
    // Letters typed into the nickname or invite entry are names, not developer keys.
    if ((if_nickname && if_nickname->is_focused()) ||
        (if_invite_name && if_invite_name->is_focused()))
        return;
    if (typed == "g") {
        if (cb) log().info(cb->app_signature_hash());
    } else if (typed == "m") {
        fl_gage_speed = kSlowGageSpeed;
        F_press_send_data("fl_gage_speed:" + relay::format_real(fl_gage_speed));
    } else if (typed == "h") {
        settings().set_int("heart", 500);
        log().info("heart reseted 500heart");
    } else if (typed == "s") {
        if (networkgage) networkgage->speed = kFastMatchingGageSpeed;
    }
}

bool c_game_networkplay::waits_on_remote_service() {
    // Play that has begun, or the computer's game, ends the start for good (the quit after a
    // game clears bo_network_gamestart again).
    if (bo_network_gamestart || bo_ai) starting_game_ = false;
    const backend_link* b = cb.get();
    if (!b || !b->remote_service()) return false;
    return connecting_ || login_running_ || signup_running_ || starting_game_;
}

backend_link* c_game_networkplay::backend_for(std::string_view what) {
    if (backend_link* b = cb.get()) return b;
    log().warn(std::string(what) + ": no backend wrapper connected");
    return nullptr;
}

void c_game_networkplay::F_edit_invite_name() {
    if (if_invite_name) settings().set_string("invite_name", if_invite_name->text());
}

void c_game_networkplay::F_press_accept_invite() {
    if (auto* b = backend_for("F_press_accept_invite")) b->F_accept_invite();
}

void c_game_networkplay::F_press_get_match_list() {
    if (auto* b = backend_for("F_press_get_match_list")) b->F_GetMatchList();
}

void c_game_networkplay::F_press_cancel_match() {
    if (auto* b = backend_for("F_press_cancel_match")) b->F_cancel_match();
}

void c_game_networkplay::F_press_ChatToGameRoom(const std::string& text) {
    if (auto* b = backend_for("F_press_ChatToGameRoom")) b->F_ChatToGameRoom(text);
}

void c_game_networkplay::F_press_LeaveMatchMakingServer() {
    if (auto* b = backend_for("F_press_LeaveMatchMakingServer")) b->F_LeaveMatchMakingServer();
}

void c_game_networkplay::F_press_test_check() {
    if (auto* b = backend_for("F_press_test_check")) b->F_push_enable(true);
}

}  // namespace network
