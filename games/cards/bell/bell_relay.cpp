// Dice bell's relay keys. Every device, the sender's included, applies a move when it arrives;
// moves that arrive while this device settles a ring or a roll wait for its end, and each key
// is checked against the sender's seat, the phase and its fields before it acts.
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "games/cards/bell/bell_rules.hpp"
#include "games/cards/bell/c_game_3_bell.hpp"
#include "games/cards/common/seat_table.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/relay/field_reader.hpp"
#include "network/relay/message.hpp"

namespace games::bell {

namespace {

namespace relay = network::relay;

/// How long a move of this device may wait for its echo before taps count again.
constexpr double kInFlightSeconds = 1.0;

/// The seat of a bell's name, "bell_player" + seat, or -1.
int bell_seat(const std::string& name) {
    const std::string prefix = "bell_player";
    if (name.size() != prefix.size() + 1 || name.rfind(prefix, 0) != 0) return -1;
    return cards::f_name_seat(name);
}

}  // namespace

void c_game_3_bell::f_send(const std::string& text) {
    if (!cn || text.empty()) return;
    in_flight_until_ = time().realtime() + kInFlightSeconds;
    cn->F_press_send_data(text);
}

bool c_game_3_bell::f_in_flight() const {
    return f_network() && time().realtime() < in_flight_until_;
}

void c_game_3_bell::f_begin() {
    // The host of a network game, or the one device of a game against the computer, deals.
    if (f_own_seat() != 0 && !f_ai_game()) return;
    std::string text = "deck:";
    for (const std::string& n : names)
        text += n + "^";
    if (cn) cn->F_press_send_data(text);
}

void c_game_3_bell::f_show_names() {
    if (!cn) return;
    std::vector<engine::ui::Text*> texts;
    for (const char* name : {"nickname0", "nickname1"}) {
        engine::Object* o = g_network_names ? g_network_names->find_child(name) : nullptr;
        texts.push_back(o ? o->get_component<engine::ui::Text>() : nullptr);
    }
    cn->F_show_players_nickname(cn->st_nicks, texts);
}

void c_game_3_bell::f_seat_known(int own_seat) {
    playerindex = own_seat;
    name_labels();
}

void c_game_3_bell::f_seat1_view() {
    if (engine::Camera* cam = engine::Camera::main(scene())) {
        glm::vec3 e = cam->transform().euler_angles();
        cam->transform().set_euler_angles({e.x, 180, e.z});
    }
    if (g_network_names) g_network_names->transform().set_euler_angles({0, 0, 180});
}

bool c_game_3_bell::f_settling() const {
    if (phase == "deck" || phase == "bell" || phase == "deckgain" || phase == "deckloose")
        return true;
    // The roll ends here when the host's face arrives after this device's own frames.
    if (phase == "rollingdice") return in_dice_n > 0;
    // Between the last gain card leaving and its landing.
    return phase.empty() && dealt_;
}

int c_game_3_bell::f_sender_seat(const relay::Message& m) const {
    if (m.key == "deck" || m.key == "dice") return 0;
    if (m.key == "f_bell") return any_seat;
    if (m.key == "f_show_card") return turn;
    return no_seat;
}

bool c_game_3_bell::f_receive_game(const std::string& sender, const relay::Message& m) {
    if (f_own_sender(sender)) in_flight_until_ = -1;
    if (m.key == "deck") return receive_deck(m);
    if (m.key == "dice") return receive_dice(m);
    if (m.key == "f_bell") return receive_bell(sender, m);
    if (m.key == "f_show_card") return receive_show_card(m);
    return false;
}

bool c_game_3_bell::receive_deck(const relay::Message& m) {
    // Once, before anything is dealt: 76 names each followed by "^".
    if (!phase.empty() || dealt_) return false;
    if (m.fields.size() != static_cast<std::size_t>(kDeckSize) + 1 || !m.fields.back().empty())
        return false;
    std::vector<std::string> dealt(m.fields.begin(), m.fields.end() - 1);
    if (!is_whole_deck(dealt)) return false;
    names = std::move(dealt);
    phase = "deck";
    f_make_deck();
    f_pos_deck(0);
    return true;
}

bool c_game_3_bell::receive_dice(const relay::Message& m) {
    if (phase != "rollingdice" || in_dice_n > 0 || m.fields.size() != 1) return false;
    relay::FieldReader r(m);
    const int face = r.next_int();
    if (!r.ok() || face < 0 || face > 5) return false;
    F_set_dice(face);
    F_turn(false);
    return true;
}

bool c_game_3_bell::receive_bell(const std::string& sender, const relay::Message& m) {
    if (m.fields.size() != 2) return false;
    const int seat = bell_seat(m.fields[0]);
    relay::FieldReader r(m);
    r.next_text();
    const int rings = r.next_int();
    // A player rings only the own bell, and only while still in.
    if (seat < 0 || seat >= entry || !r.ok() || rings < 0 || rings > in_rings) return false;
    if (!f_sent_by_seat(sender, seat) || f_out(seat) || !f_player_phase()) return false;
    engine::Object* bell = scene().find(m.fields[0]);
    if (!bell) return false;
    if (rings < in_rings) {
        // Rung before its sender saw the last ring: a ring too late only sounds the bell.
        F_sound("bell");
        return true;
    }
    f_bell(*bell);
    return true;
}

bool c_game_3_bell::receive_show_card(const relay::Message& m) {
    if (m.fields.size() != 1) return false;
    relay::FieldReader r(m);
    const int rings = r.next_int();
    if (!r.ok() || rings < 0 || rings > in_rings) return false;
    if (phase != "player" + std::to_string(turn) || deck_size(turn) == 0) return false;
    // Turned before its sender saw the last ring: the table it was meant for is gone.
    if (rings < in_rings) {
        log().info("dropped a card turned before the last ring");
        return true;
    }
    f_show_card();
    return true;
}

}  // namespace games::bell
