// The receiving side of a networked game: messages held while the game settles, and the one
// rule by which every device accepts or refuses a game key, the sender's own echo included.
#include <algorithm>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "network/game/networked_game.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/relay/message.hpp"

namespace network {

void networked_game::F_recieve_data(const std::string& sender, const std::string& text) {
    if (frame.print_received) {
        const std::string line = sender + "이 보낸 " + text;
        frame_owner().log().info(line);
        if (c_game_networkplay* cn = frame_cn()) cn->F_print(line);
    }
    c_game_networkplay* cn = frame_cn();
    const std::int64_t stamp = cn ? cn->in_relay_stamp : 0;
    if (must_wait(relay::parse_message(text))) return hold(sender, text, stamp);
    dispatch(sender, text, stamp);
}

bool networked_game::must_wait(const relay::Message& m) const {
    // What the settling is made of applies as it comes: waiting for it would never end.
    if (begun_ && f_settling() && f_passes_settling(m)) return false;
    // Behind a waiting message, every later one waits too: the relay's order is the game's.
    if (!held_.empty() || f_settling()) return true;
    if (begun_) return false;
    // Before play has begun here, the other device may have begun already and sent its first
    // moves; only the seating and a leave (which ends the start) act at once.
    return !(m.key == "start" || m.key == "player_leave");
}

void networked_game::hold(const std::string& sender, const std::string& text, std::int64_t stamp) {
    if (held_.size() >= kHeldMessages) {
        frame_owner().log().warn("ignored relay message \"" + text +
                                 "\": too many while the game settles");
        return;
    }
    held_.push_back({sender, text, stamp});
    if (releasing_) return;
    releasing_ = true;
    frame_owner().start_routine(IE_release_held());
}

engine::Routine networked_game::IE_release_held() {
    while (!held_.empty()) {
        co_await engine::wait_until([this] { return begun_ && !f_settling(); });
        // A released message may start the next settling (a move starts a walk): the rest
        // waits for that one too.
        while (!held_.empty() && !f_settling()) {
            held_message h = std::move(held_.front());
            held_.pop_front();
            dispatch(h.sender, h.text, h.stamp);
        }
    }
    releasing_ = false;
}

void networked_game::dispatch(const std::string& sender, const std::string& text,
                              std::int64_t stamp) {
    const relay::Message m = relay::parse_message(text);
    stamp_ = stamp;
    if (!first_stamp_) first_stamp_ = stamp;
    note_turn(last_stamp_ ? last_stamp_ : stamp);  // a turn that began after the last message
    if (!F_receive_common(sender, m)) receive_game(sender, m, text);
    if (!sender.empty()) last_heard_[sender] = stamp;
    note_turn(stamp);  // a turn this message began
    last_stamp_ = stamp;
}

void networked_game::note_turn(std::int64_t at) {
    if (f_turn() == known_turn_) return;
    known_turn_ = f_turn();
    turn_began_ = at;
}

bool networked_game::silent_for_the_limit(const std::string& nickname, bool on_turn) const {
    c_game_networkplay* cn = frame_cn();
    const float limit = cn ? cn->f_gage_seconds(network_gage_speed_) : 0;
    if (!(limit > 0)) return false;
    std::int64_t since = on_turn ? turn_began_ : first_stamp_;
    if (auto it = last_heard_.find(nickname); it != last_heard_.end())
        since = std::max(since, it->second);
    return static_cast<double>(stamp_ - since) >= limit * 1000.0;
}

void networked_game::receive_game(const std::string& sender, const relay::Message& m,
                                  const std::string& text) {
    const std::string warning = "ignored relay message \"" + text + "\"";
    if (!f_sent_by_seat(sender, f_sender_seat(m)))
        return warn(warning + ": the sender may not send it now");
    if (!m.has_body || !f_receive_game(sender, m)) warn(warning);
}

void networked_game::warn(const std::string& line) {
    frame_owner().log().warn(line);
    // The games that show every message on the developer log show why one was refused too.
    if (frame.print_received)
        if (c_game_networkplay* cn = frame_cn()) cn->F_print(line);
}

bool networked_game::f_sent_by_seat(const std::string& sender, int seat) const {
    c_game_networkplay* cn = frame_cn();
    if (!cn || seat == no_seat) return false;
    // A computer game plays every seat on this one device, which hands its messages back.
    if (sender.empty()) return cn->bo_ai;
    const std::vector<std::string>& nicks = cn->st_nicks;
    if (seat == any_seat) return std::find(nicks.begin(), nicks.end(), sender) != nicks.end();
    return seat >= 0 && seat < static_cast<int>(nicks.size()) &&
           nicks[static_cast<std::size_t>(seat)] == sender;
}

bool networked_game::f_own_sender(const std::string& sender) const {
    c_game_networkplay* cn = frame_cn();
    return sender.empty() || (cn && sender == cn->nickname);
}

bool networked_game::f_dev_keys_allowed() const {
    c_game_networkplay* cn = frame_cn();
    return !(cn && cn->bo_network);
}

}  // namespace network
