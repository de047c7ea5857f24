// The relay keys every networked game shares, the leave handler, the turn-time gauge and the
// end of a game. Every check here reads only state that all devices share (the seats, the
// decision), so the devices that apply the same messages in the relay's order agree.
#include <algorithm>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "network/game/end_display.hpp"
#include "network/game/networked_game.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/relay/message.hpp"
#include "shell/back/c_ui_returnmenu.hpp"
#include "shell/common/local_text.hpp"

namespace network {

namespace {

bool all_distinct_names(const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) return false;
        for (std::size_t j = i + 1; j < names.size(); ++j)
            if (names[i] == names[j]) return false;
    }
    return true;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

bool networked_game::F_receive_common(const std::string& sender, const relay::Message& m) {
    if (!m.has_body) return false;
    if (m.key == "start") {
        receive_start(sender, m);
    } else if (m.key == "time_out") {
        receive_time_out(sender, m);
    } else if (m.key == "player_leave") {
        receive_player_leave(sender, m);
    } else if (m.key == "start_timer" && frame.timer_key) {
        if (!relay::has_no_fields(m)) {
            ignore(m, "\"start_timer\" has no fields");
        } else if (!f_sent_by_seat(sender, f_turn())) {
            // Any other seat restarting the gauge could keep a turn from ever ending.
            ignore(m, "the sender is not the player on turn");
        } else {
            F_start_time_gage();
        }
    } else {
        return false;
    }
    return true;
}

void networked_game::ignore(const relay::Message& m, const std::string& why) {
    warn("ignored relay message \"" + m.key + "\": " + why);
}

bool networked_game::seated_sender(const std::string& sender) const {
    if (!frame_cn()) return false;
    return f_own_sender(sender) || seated_player(sender);
}

bool networked_game::seated_player(const std::string& nickname) const {
    c_game_networkplay* cn = frame_cn();
    if (!cn || nickname.empty()) return false;
    const std::size_t seats = std::min(cn->st_nicks.size(), static_cast<std::size_t>(entry_));
    for (std::size_t i = 0; i < seats; ++i)
        if (cn->st_nicks[i] == nickname) return true;
    return false;
}

void networked_game::receive_start(const std::string& sender, const relay::Message& m) {
    c_game_networkplay* cn = frame_cn();
    if (!cn) return;
    if (static_cast<int>(m.fields.size()) != entry_)
        return ignore(m, std::to_string(m.fields.size()) + " names for " + std::to_string(entry_) +
                             " players");
    // Seats are fixed once play has begun: a late list must not seat a player who left.
    if (cn->bo_network_gamestart) return ignore(m, "play has begun");
    if (!all_distinct_names(m.fields)) return ignore(m, "an empty or repeated name");
    if (!f_own_sender(sender) && !contains(m.fields, sender))
        return ignore(m, "the sender is not among the names");
    if (!contains(m.fields, cn->nickname)) return ignore(m, "this device's player is not listed");
    cn->st_nicks = m.fields;
    if (frame.log_nicknames) frame_owner().log().info("recieve_nicknames");
}

void networked_game::receive_time_out(const std::string& sender, const relay::Message& m) {
    c_game_networkplay* cn = frame_cn();
    if (!cn) return;
    if (!relay::has_no_fields(m)) return ignore(m, "\"time_out\" has no fields");
    if (!seated_sender(sender)) return ignore(m, "the sender is not seated");
    // A gauge that ran out after the game was decided is stale.
    if (decided_) return;
    const int seat = f_turn();
    if (seat < 0 || seat >= static_cast<int>(cn->st_nicks.size()))
        return ignore(m, "no player is on turn");
    const std::string& on_turn = cn->st_nicks[static_cast<std::size_t>(seat)];
    // The player on turn may give up the turn at any time; another seat only once the
    // service's stamps show that the player on turn has been silent for the turn's limit
    // (every device reads the same stamps, so all of them judge alike).
    if (!f_sent_by_seat(sender, seat) && !silent_for_the_limit(on_turn, true))
        return ignore(m, "the player on turn has not been silent for the turn's limit");
    F_leave(on_turn, true);
}

void networked_game::receive_player_leave(const std::string& sender, const relay::Message& m) {
    c_game_networkplay* cn = frame_cn();
    if (!cn) return;
    if (m.fields.size() != 1 || m.fields[0].empty()) return ignore(m, "one nickname expected");
    if (!seated_sender(sender)) return ignore(m, "the sender is not seated");
    // Only the service's report reaches the remaining devices: another device that says
    // this one has left is wrong.
    if (!f_own_sender(sender) && m.fields[0] == cn->nickname)
        return ignore(m, "it names this device's player");
    // A stranger, or a player whose leave or time-out has been handled: the handler would
    // stop play without deciding anything.
    if (!seated_player(m.fields[0])) return ignore(m, "it names nobody seated in this game");
    // With three or four players, one player naming another could put him out of the game:
    // that needs the same proof as a time-out, his silence for the turn's limit. (Two
    // players' devices send a leave only for the service's report of the other.)
    if (entry_ >= 3 && !sender.empty() && sender != m.fields[0]) {
        const int seat = f_turn();
        const bool on_turn = seat >= 0 && seat < static_cast<int>(cn->st_nicks.size()) &&
                             cn->st_nicks[static_cast<std::size_t>(seat)] == m.fields[0];
        if (!silent_for_the_limit(m.fields[0], on_turn))
            return ignore(m, "the named player has not been silent for the turn's limit");
    }
    F_leave(m.fields[0], false);
}

void networked_game::F_leave(std::string named, bool time_out) {
    c_game_networkplay* cn = frame_cn();
    if (!cn) return;
    f_leave_phase();
    if (cn->cc && !named.empty())
        cn->cc->F_show_chat(named,
                            cn->text_of(time_out ? "시간초과하였습니다." : "접속종료하였습니다."));
    for (int i = 0; i < static_cast<int>(cn->st_nicks.size()); ++i)
        if (cn->st_nicks[static_cast<std::size_t>(i)] == named && !named.empty()) {
            cn->st_nicks[static_cast<std::size_t>(i)].clear();
            break;
        }
    const std::size_t seats = std::min(cn->st_nicks.size(), static_cast<std::size_t>(entry_));
    for (std::size_t i = 0; i < seats; ++i)
        if (!cn->st_nicks[i].empty()) st_winnners.push_back(cn->st_nicks[i]);
    // Only the message that leaves exactly one player standing decides; the list only grows.
    if (st_winnners.size() != 1 || decided_) return;
    decided_ = true;
    cn->F_stop_time_gage();
    announce_outcome(named);
    const auto winner = std::find(cn->st_nicks.begin(), cn->st_nicks.end(), st_winnners[0]);
    const int winner_seat = static_cast<int>(winner - cn->st_nicks.begin());
    f_report(winner_seat);
    show_end(winner_seat);
}

void networked_game::announce_outcome(const std::string& named) {
    c_game_networkplay* cn = frame_cn();
    if (named == cn->nickname) {
        F_sound("s_no_0");
        return;
    }
    if (frame.flower_on_win) F_particle("p_flower", glm::vec3(0), glm::vec3(0), 2);
    F_sound("s_applau_0");
    if (cn->cc) cn->cc->F_show_chat(cn->nickname, cn->text_of("승리하였습니다"));
}

void networked_game::F_start_time_gage() {
    c_game_networkplay* cn = frame_cn();
    if (!cn || decided_) return;
    cn->start_routine(cn->IE_time_gage());
}

void networked_game::F_decided(int winner_seat) {
    if (decided_) return;
    decided_ = true;
    if (c_game_networkplay* cn = frame_cn()) {
        cn->F_stop_time_gage();
        if (cn->bo_network || cn->bo_ai) f_report(winner_seat);
    }
    show_end(winner_seat);
}

void networked_game::show_end(int winner_seat) {
    const engine::Scene& s = frame_owner().scene();
    const bool named = f_show_result(winner_seat);
    if (auto* end = s.find_object_of_type<c_game_end>())
        end->f_show(named ? std::string()
                          : f_seat_name(winner_seat) + shell::local_text(frame_owner(), " wins!"));
    if (auto* back = s.find_object_of_type<shell::c_ui_returnmenu>()) back->f_show_returnbutton();
}

std::string networked_game::f_seat_name(int seat) {
    c_game_networkplay* cn = frame_cn();
    if (cn && (cn->bo_network || cn->bo_ai) && seat >= 0) {
        const auto at = static_cast<std::size_t>(seat);
        if (at < seated_names_.size() && !seated_names_[at].empty()) return seated_names_[at];
        if (at < cn->st_nicks.size() && !cn->st_nicks[at].empty()) return cn->st_nicks[at];
    }
    return shell::seat_label(frame_owner(), seat);
}

void networked_game::f_show_names() {
    if (c_game_networkplay* cn = frame_cn()) cn->F_show_players_nickname(cn->st_nicks);
}

void networked_game::f_report(int winner_seat) {
    if (c_game_networkplay* cn = frame_cn()) cn->start_routine(cn->IE_send_result(winner_seat));
}

}  // namespace network
