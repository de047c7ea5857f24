// Memory cards' relay messages: the deal from the host, and the banner and card taps of the
// player on turn. The frame judges the sender and holds what arrives while this device still
// settles a try or lays the deal out; here each key's fields are read.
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

bool c_game_19_memory::f_settling() const {
    // Each device runs a try's waits, and the deal's layout with its opening turn-down (the
    // first turn begins after it), on its own clock: the other may be a little ahead.
    return f_network() && (in_touchcard == 2 || (bo_ready_card && turn < 0));
}

int c_game_19_memory::f_sender_seat(const relay::Message& m) const {
    // The host deals; the player on turn does the rest.
    return m.key == "in_numbers" ? 0 : turn;
}

bool c_game_19_memory::f_receive_game(const std::string&, const relay::Message& m) {
    if (m.key == "in_numbers") return receive_deal(m);
    if (m.key == "F_press_touch_act" || m.key == "F_press_card_act") return receive_turn_key(m);
    return false;
}

bool c_game_19_memory::receive_deal(const relay::Message& m) {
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

bool c_game_19_memory::receive_turn_key(const relay::Message& m) {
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
