// The connection start, login with its sign-up fallback, and the nickname.
#include <cctype>

#include "engine/core/device.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/time.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "platform/app/app_services.hpp"

namespace network {

namespace {
/// The optional text resource that names the login id.
constexpr std::string_view kUsernameResource = "TextAsset/username";
/// Characters of the device identifier taken for the login id.
constexpr std::size_t kDeviceIdLength = 30;
/// Characters of the login id in a new account's nickname.
constexpr std::size_t kNickIdLength = 8;
/// The sample chat lines of the chat overlay.
constexpr int kChatSamples = 22;
/// Seconds between the login routine's looks at the mailbox.
constexpr double kLoginLookSeconds = 0.5;

std::string trimmed(std::string_view s) {
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return std::string(s);
}

/// Clears a flag when the routine that set it ends, however it ends.
class RunningFlag {
  public:
    explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunningFlag() { flag_ = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

  private:
    bool& flag_;
};

void set_text_of(engine::Object* o, const std::string& text) {
    if (!o) return;
    if (auto* t = o->get_component<engine::ui::Text>()) t->text = text;
}
}  // namespace

std::string c_game_networkplay::F_userdata_from_deviceid() {
    auto* app = device().service<platform::AppServices>();
    if (!app) return {};
    return app->device_id().substr(0, kDeviceIdLength);
}

void c_game_networkplay::F_makeuserid() {
    // The id doubles as the password, so it goes to no log.
    if (auto name = resources().try_load<engine::TextAsset>(kUsernameResource)) {
        st_user = trimmed(name->text);
        if (!st_user.empty()) return;
    }
    st_user = F_userdata_from_deviceid();
}

void c_game_networkplay::set_panel_texts() {
    if (g_waiting)
        set_text_of(g_waiting->find_child("te_network_waiting"),
                    text_of("다른플레이어 기다리는중"));
    if (g_match) set_text_of(g_match->find_child("te_matchin_success"), text_of("매칭성공"));
    if (engine::Object* list = object().find_child("g_hide/g_chat_sample_list")) {
        set_text_of(list->find_child("Toggle/Label"), text_of("채팅보기"));
        for (int i = 0; i < kChatSamples; ++i)
            set_text_of(list->find_child(std::to_string(i)), text_of("chat" + std::to_string(i)));
    }
    if (quickmatch) set_text_of(quickmatch->object().find_child("Label"), text_of("빠른 매칭"));
    if (g_match) g_match->set_active(false);
}

void c_game_networkplay::show_waiting_line(const std::string& line) {
    log().warn(line);
    F_print(line);
    // Every such line ends the start that was waiting.
    starting_game_ = false;
    if (g_waiting)
        set_text_of(g_waiting->find_child("te_network_waiting"), line);
    else
        set_help_text(if_nickname.get(), line);  // the menu's network panel
}

engine::Routine c_game_networkplay::IE_start(bool match) {
    RunningFlag connecting(connecting_);
    starting_game_ = match;
    F_start();
    F_makeuserid();
    if (object().name() == "g_network") set_panel_texts();
    cb = LinkRef<backend_link>::on(object());
    cc = LinkRef<chat_link>::on(object());
    if (!cb) {
        show_waiting_line(text_of("서버에 연결할 수 없습니다."));
        co_return;
    }
    // No retry mends a malformed stored address: say so at once, with the address.
    if (std::string address = cb->bad_address(); !address.empty()) {
        show_waiting_line(text_of("서버 주소가 올바르지 않습니다.") + " " + address);
        co_return;
    }
    // The client is tried again each second: the service may come up a moment later. After
    // the limit the player reads why nothing happens; the way back stays open.
    const double deadline = time().realtime() + kConnectTimeout;
    while (!isBackendInitialize) {
        if (!cb) co_return;
        if (cb->F_initialise()) {
            isBackendInitialize = true;
            break;
        }
        if (time().realtime() >= deadline) {
            show_waiting_line(text_of("서버에 연결할 수 없습니다."));
            co_return;
        }
        co_await engine::wait_real_seconds(1);
    }
    cb->F_start(true);
    cb->F_MatchMakingHandler();
    if (settings().get_int("handler", 0) == 0) settings().set_int("handler", 1);
    start_routine(IE_login());
    if (match) start_routine(IE_match());
}

bool c_game_networkplay::try_login() {
    backend_link* b = backend_for("login");
    if (!b) return false;
    b->F_Login(st_user, st_user);
    if (b->st_return != "ok") return false;
    apply_login(*b);
    return true;
}

void c_game_networkplay::apply_login(const backend_link& b) {
    if (std::string nick = b.user_nickname(); !nick.empty()) {
        nickname = nick;
        if (if_nickname) if_nickname->set_text(nick);
        settings().set_string("nickname0", nick);
    }
    // A later look of the first login routine must not undo a step the matching has taken.
    if (phase.empty()) phase = "LoginOk";
    if (g_loading) g_loading->set_active(false);
}

engine::Routine c_game_networkplay::IE_login() {
    // One login routine at a time: a sign-up that finds the account existing logs in itself
    // instead of starting another, so failing logins cannot pile up routines.
    if (login_running_) co_return;
    RunningFlag running(login_running_);
    phase.clear();
    if (!cb) co_return;
    if (!st_user.empty()) try_login();
    for (int look = 0; cb && cb->st_return != "ok" && phase != "LoginOk"; ++look) {
        if (look == kLoginLooks) {
            show_waiting_line(text_of("서버에 연결할 수 없습니다."));
            co_return;
        }
        st_user.clear();
        if (!signup_running_) start_routine(IE_signup());
        co_await engine::wait_seconds(kLoginLookSeconds);
    }
    if (backend_link* b = cb.get()) apply_login(*b);
}

engine::Routine c_game_networkplay::IE_signup() {
    if (signup_running_) co_return;
    RunningFlag running(signup_running_);
    backend_link* b = backend_for("IE_signup");
    if (!b) co_return;
    if (!st_user.empty()) {
        try_login();
        co_await engine::next_frame();
        co_return;
    }
    F_makeuserid();
    b->F_SignUp(st_user, st_user);
    if (b->st_return == "ok") {
        if (try_login()) start_routine(IE_edit_nickname(true, nullptr));
    } else {
        log().info("E_signup:" + b->last_status() + " : " + b->last_message());
        // The account exists (an earlier sign-up went through): log in to it.
        if (b->last_status() == "409") try_login();
    }
    co_await engine::next_frame();
}

void c_game_networkplay::set_help_text(engine::ui::InputField* ipf, const std::string& text) {
    if (!ipf || !ipf->object().parent()) return;
    set_text_of(ipf->object().parent()->find_child("te_player_network_help"), text);
}

engine::Routine c_game_networkplay::IE_edit_nickname(bool c, engine::ui::InputField* ipf) {
    backend_link* b = backend_for("IE_edit_nickname");
    if (!b) co_return;
    if (c) {
        nickname = "Nick" + st_user.substr(0, kNickIdLength);
        b->F_CreateNickname(nickname);
        log().info("닉네임생성");
        co_await engine::next_frame();
        co_return;
    }
    if (!ipf) co_return;
    const std::string nick = ipf->text();
    b->F_UpdateNickname(nick);
    // Only an accepted change takes the new name; the service's refusal is shown as it came.
    if (b->st_return == "ok") {
        nickname = nick;
        set_help_text(ipf, text_of("닉네임변경"));
    } else if (b->st_return == "409") {
        set_help_text(ipf, text_of("중복된 이름이 있습니다."));
    } else {
        set_help_text(ipf, text_of("닉네임변경실패") + " (" + b->st_return + ")");
    }
}

void c_game_networkplay::f_menu_login() {
    start_routine(IE_start(false));
}

void c_game_networkplay::f_menu_edit_nickname(engine::ui::InputField* entry) {
    if (!entry) {
        log().warn("f_menu_edit_nickname: no nickname entry");
        return;
    }
    start_routine(IE_edit_nickname(false, entry));
}

}  // namespace network
