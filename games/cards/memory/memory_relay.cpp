// Memory cards' relay messages: the deal from the host, and the banner and card taps of the
// player on turn. Every device applies them alike, the sender's own echo included; a message
// that arrives while this device still settles a try, or before its first turn, waits.
#include <algorithm>
#include <array>
#include <string>

#include "engine/core/log.hpp"
#include "games/cards/memory/c_game_19_memory.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/relay/message.hpp"
#include "network/relay/numbers.hpp"

namespace games::memory {

namespace {

namespace relay = network::relay;

/// Messages that may wait at once: a few tries' worth, not a flood.
constexpr std::size_t kHeldMessages = 32;

/// The keys that need this device's first turn to have begun.
bool needs_turn(const std::string& key) {
    return key != "in_numbers" && key != "start" && key != "player_leave";
}

/// A card's name: its index 0..41 written plainly.
std::optional<int> card_index(const std::string& field) {
    auto v = relay::read_int(field);
    if (!v || *v < 0 || *v >= kCards || std::to_string(*v) != field) return std::nullopt;
    return v;
}

/// 42 pair numbers 0..20, each exactly twice.
std::optional<std::vector<int>> deal_of(const relay::Message& m) {
    if (m.fields.size() != static_cast<std::size_t>(kCards)) return std::nullopt;
    std::array<int, kPairs> seen{};
    std::vector<int> out;
    for (const std::string& f : m.fields) {
        auto v = relay::read_int(f);
        if (!v || *v < 0 || *v >= kPairs || ++seen[static_cast<std::size_t>(*v)] > 2)
            return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

}  // namespace

void c_game_19_memory::F_send_in_numbers() {
    if (!cn) return;
    const bool host = !cn->st_nicks.empty() && cn->st_nicks[0] == cn->nickname;
    if (!host && !f_ai_game()) return;
    relay::MessageBuilder m("in_numbers");
    for (int n : in_numbers)
        m.add_int(n);
    if (auto text = m.build()) f_send(*text);
}

void c_game_19_memory::F_ready_card(const std::vector<int>& numbers) {
    in_numbers = numbers;
    F_ready_card();
}

void c_game_19_memory::F_recieve_data(const std::string& sender, const std::string& text) {
    const std::string line = sender + "이 보낸 " + text;
    log().info(line);
    if (cn) cn->F_print(line);
    if (!held_.empty() || f_holds(relay::parse_message(text))) {
        if (held_.size() >= kHeldMessages) {
            log().warn("ignored relay message \"" + text + "\": too many wait");
            return;
        }
        held_.emplace_back(sender, text);
        return;
    }
    dispatch_message(sender, text);
}

bool c_game_19_memory::f_holds(const relay::Message& m) const {
    // Each device runs a try's waits on its own clock: the other may be a little ahead.
    if (!f_network()) return false;
    return in_touchcard == 2 || (turn < 0 && needs_turn(m.key));
}

void c_game_19_memory::release_held_messages() {
    while (!held_.empty() && !f_holds(relay::parse_message(held_.front().second))) {
        auto [sender, text] = std::move(held_.front());
        held_.erase(held_.begin());
        dispatch_message(sender, text);
    }
}

void c_game_19_memory::dispatch_message(const std::string& sender, const std::string& text) {
    const relay::Message m = relay::parse_message(text);
    if (F_receive_common(sender, m)) return;
    bool applied = false;
    if (m.has_body && m.key == "in_numbers") {
        applied = receive_deal(sender, m);
    } else if (m.has_body && (m.key == "F_press_touch_act" || m.key == "F_press_card_act")) {
        applied = receive_turn_key(sender, m);
    } else {
        return;  // another key: not this game's
    }
    if (!applied) log().warn("ignored relay message \"" + text + "\"");
}

bool c_game_19_memory::f_from_host(const std::string& sender) const {
    if (!cn) return false;
    // A computer game deals on its one device.
    if (f_ai_game()) return sender.empty();
    return !sender.empty() && !cn->st_nicks.empty() && sender == cn->st_nicks[0];
}

bool c_game_19_memory::f_from_turn_owner(const std::string& sender) const {
    if (!cn || turn < 0) return false;
    if (f_ai_game()) return sender.empty();
    return !sender.empty() && turn < static_cast<int>(cn->st_nicks.size()) &&
           sender == cn->st_nicks[static_cast<std::size_t>(turn)];
}

bool c_game_19_memory::receive_deal(const std::string& sender, const relay::Message& m) {
    if (!f_from_host(sender)) {
        log().warn("\"in_numbers\": the sender is not the host");
        return false;
    }
    if (bo_ready_card) {
        log().warn("\"in_numbers\": the cards are dealt already");
        return false;
    }
    auto numbers = deal_of(m);
    if (!numbers) {
        log().warn("\"in_numbers\": not 42 pair numbers 0..20, each twice");
        return false;
    }
    F_ready_card(*numbers);
    return true;
}

bool c_game_19_memory::receive_turn_key(const std::string& sender, const relay::Message& m) {
    if (!f_from_turn_owner(sender)) {
        log().warn("\"" + m.key + "\": the sender is not on turn");
        return false;
    }
    if (m.key == "F_press_touch_act") {
        if (!relay::has_no_fields(m)) return false;
        F_press_touch_act();
        return true;
    }
    if (m.fields.size() != 1 || !card_index(m.fields[0])) return false;
    F_press_card_act(m.fields[0]);
    return true;
}

}  // namespace games::memory
