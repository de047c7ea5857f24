// Matchmaking: the matching server, the room, the match request, invitations and the
// computer fallback.
#include "engine/core/device.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/time.hpp"
#include "network/play/ai_tables.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/relay/numbers.hpp"

namespace network {

namespace {
/// The matching gauge's playback speed while a match is sought.
constexpr float kMatchingGageSpeed = 0.75f;
/// Pairs of a digit and a letter in a made-up computer nickname.
constexpr int kNickPairs = 3;
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
}  // namespace

engine::Routine c_game_networkplay::IE_match() {
    // A login that gave up leaves phase empty for good: matching ends with it.
    co_await engine::wait_while([this] { return phase.empty() && login_running_; });
    if (!cb || phase.empty()) co_return;
    cb->F_connect_matching_server();
    const double deadline = time().realtime() + kConnectTimeout;
    co_await engine::wait_until([this, deadline] {
        return !cb || !cb->st_return.empty() || time().realtime() >= deadline;
    });
    if (!cb) co_return;
    if (cb->st_return.empty()) {
        show_waiting_line(text_of("매칭서버에 연결할 수 없습니다."));
        co_return;
    }
    isConnectInGameServer = true;
    cb->F_GetMatchList();
    log().info("메칭서버접속");
    F_print("메칭서버접속");
    phase = "메칭서버접속";
    if (!networkgage) co_return;
    networkgage->speed = kMatchingGageSpeed;
    networkgage->object().set_active(true);
    // The in-game start hides the gauge when a match is found, which ends this wait.
    co_await engine::wait_while([this] {
        return networkgage && networkgage->object().active_in_hierarchy() &&
               networkgage->normalized_time() < 1;
    });
    if (networkgage && networkgage->object().active_in_hierarchy() && quickmatch &&
        quickmatch->is_on())
        F_ready_ai();
}

void c_game_networkplay::F_press_matching_room() {
    start_routine(IE_matching_room());
}

engine::Routine c_game_networkplay::IE_matching_room() {
    phase.clear();
    if (!backend_for("IE_matching_room")) co_return;
    cb->F_matching_room();
    // The room-created event writes the mailbox even when the room is refused.
    co_await engine::wait_until([this] { return !cb || !cb->st_return.empty(); });
    if (!cb) co_return;
    log().info("방생성");
    F_print("방생성");
    phase = "방생성";
}

int c_game_networkplay::F_find_matchingcard() {
    const std::string title = scene().name() + "-" + std::to_string(settings().get_int("player"));
    const std::vector<std::string> titles = cb ? cb->match_titles() : std::vector<std::string>{};
    for (std::size_t i = 0; i < titles.size(); ++i)
        if (titles[i] == title) return static_cast<int>(i);
    return 0;
}

void c_game_networkplay::F_press_request_match() {
    backend_link* b = backend_for("F_press_request_match");
    if (!b) return;
    if (b->match_titles().empty()) {
        log().warn("F_press_request_match: no match cards loaded; nothing requested");
        return;
    }
    b->F_request_match(F_find_matchingcard());
}

void c_game_networkplay::F_press_invite() {
    engine::Object* o = scene().find("invite_name");
    auto* input = o ? o->get_component<engine::ui::InputField>() : nullptr;
    if (!input) {
        log().warn("F_press_invite: no input \"invite_name\"");
        return;
    }
    start_routine(IE_invite(input->text()));
}

engine::Routine c_game_networkplay::IE_invite(std::string nick) {
    if (auto* b = backend_for("IE_invite")) b->F_invite(nick);
    co_await engine::next_frame();
}

bool c_game_networkplay::matching_gage_ran_out() const {
    // A found match hides the gauge: only a gauge still showing has run out on the player.
    return networkgage && networkgage->object().active_in_hierarchy() &&
           networkgage->normalized_time() >= 1;
}

void c_game_networkplay::F_check_quickmatch() {
    if (!bo_ai && matching_gage_ran_out() && quickmatch && quickmatch->is_on()) F_ready_ai();
}

std::string c_game_networkplay::draw_ai_nickname() {
    if (random().range(0, 2) == 1)
        return ai_nicks[static_cast<std::size_t>(
            random().range(0, static_cast<int>(ai_nicks.size())))];
    std::string nick = "Nick";
    for (int k = 0; k < kNickPairs; ++k) {
        nick += std::to_string(random().range(0, 10));
        nick += kLetters[static_cast<std::size_t>(
            random().range(0, static_cast<int>(kLetters.size())))];
    }
    return nick;
}

void c_game_networkplay::F_ready_ai() {
    backend_link* b = backend_for("F_ready_ai");
    if (!b) return;
    bo_ai = true;
    start_routine(IE_quit_game(false));
    bo_network = false;
    // Two seats under one name could not be told apart: a player may well have chosen one
    // of the computer's names.
    do {
        nickname_ai = draw_ai_nickname();
    } while (nickname_ai == nickname);
    if (random().range(0, 2) == 1) {
        b->nickNames.push_back(nickname_ai);
        b->nickNames.push_back(nickname);
        aiturn = 0;
    } else {
        b->nickNames.push_back(nickname);
        b->nickNames.push_back(nickname_ai);
        aiturn = 1;
    }
    // The computer game needs no more service events; the answer to leaving the matching
    // server would otherwise overwrite the game's start before the network start has read it.
    isConnectInGameServer = false;
    // The match is made: the gauge goes, as it does when the service starts a game.
    if (networkgage) networkgage->object().set_active(false);
    // Written after the quit routine's own clearing, so that its wait ends here.
    b->st_return = "게임시작";
    bo_match_ok = true;
}

int c_game_networkplay::F_random_chat_ai(std::span<const int> replies) {
    if (replies.empty()) return -1;
    return replies[static_cast<std::size_t>(random().range(0, static_cast<int>(replies.size())))];
}

engine::Routine c_game_networkplay::IE_chat_ai(std::string st) {
    if (random().range(0, 2) == 1) co_return;
    co_await engine::wait_real_seconds(3.0 * random().range(ai_min, ai_max));
    // The computer does not chat on its own turn.
    co_await engine::wait_while([this] { return turn == aiturn; });
    const std::optional<int> line = relay::read_int(st);
    const auto& table = ai_chat_replies();
    if (!line || *line < 0 || *line >= static_cast<int>(table.size())) {
        log().warn("IE_chat_ai: no chat line \"" + st + "\"");
        co_return;
    }
    const int reply = F_random_chat_ai(table[static_cast<std::size_t>(*line)]);
    if (cc) cc->F_show_chat(nickname_ai, text_of("chat" + std::to_string(reply)));
}

}  // namespace network
