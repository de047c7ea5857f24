// Bingo's relay keys and its hooks in the network frame. The host sends both boards once and
// every number; each device sends the presses on its own player's board. Every device, the
// sender's included, checks each key against its sender and its fields before it acts, and
// judges a press on its own numbers and its own board, so both devices keep the same boards.
// Messages that arrive while this device still shows its boards wait until its number card
// is made.
#include <string>

#include "engine/core/camera.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/bingo/c_game_5_bingo.hpp"
#include "games/cards/common/seat_table.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/relay/message.hpp"
#include "network/relay/numbers.hpp"
#include "shell/common/effects.hpp"
#include "shell/common/sound.hpp"

namespace games::bingo {

namespace {

namespace relay = network::relay;

/// How long a press of this device may wait for its echo before taps count again.
constexpr double kInFlightSeconds = 1.0;

/// A number field written plainly, in [0, limit).
std::optional<int> plain_int(const std::string& field, int limit) {
    auto v = relay::read_int(field);
    if (!v || *v < 0 || *v >= limit || std::to_string(*v) != field) return std::nullopt;
    return v;
}

}  // namespace

void c_game_5_bingo::f_send(const std::string& text) {
    if (!cn || text.empty()) return;
    if (text.rfind("f_press_act:", 0) == 0) in_flight_until_ = time().realtime() + kInFlightSeconds;
    cn->F_press_send_data(text);
}

bool c_game_5_bingo::f_in_flight() const {
    return time().realtime() < in_flight_until_;
}

// Hooks of the frame.

void c_game_5_bingo::f_begin() {
    f_make_stage();
    if (f_network()) {
        if (f_own_seat() == 0) {
            relay::MessageBuilder m("f_ready_card_act");
            for (const auto& board : f_ready_card())
                for (int n : board)
                    m.add_int(n);
            // Every number is followed by "^": the body ends in an empty field.
            m.add_text("");
            if (auto text = m.build()) f_send(*text);
        }
    } else {
        f_ready_card();
    }
    if (g_network_names) g_network_names->set_active(true);
}

void c_game_5_bingo::f_show_names() {
    if (!cn) return;
    if (g_network_names) g_network_names->set_active(false);
    std::vector<engine::ui::Text*> texts;
    for (const char* name : {"name0", "name1"}) {
        engine::Object* o = g_network_names ? g_network_names->find_child(name) : nullptr;
        texts.push_back(o ? o->get_component<engine::ui::Text>() : nullptr);
    }
    cn->F_show_players_nickname(cn->st_nicks, texts);
}

void c_game_5_bingo::f_seat_known(int own_seat) {
    playerindex = own_seat;
}

void c_game_5_bingo::f_seat1_view() {
    // Seat 1's table comes to the bottom of this device's screen, its texts upright.
    if (g_network_names) g_network_names->transform().set_euler_angles({0, 0, 180});
    const glm::vec3 e = transform().euler_angles();
    transform().set_euler_angles({e.x, e.y, 180});
    if (g_ox) g_ox->transform().set_local_euler_angles({0, 0, 180});
    for (const char* name : {"name0", "name1"})
        if (engine::Object* o = g_network_names ? g_network_names->find_child(name) : nullptr)
            cards::f_label_upright(*o);
}

void c_game_5_bingo::f_leave_phase() {
    // With two players a leave decides the game: nothing more is drawn or pressed.
    phase = "end";
}

bool c_game_5_bingo::f_settling() const {
    // From the boards until this device's own number card is made (its reveal is counted in
    // frames, so it may end later than the host's): numbers and presses wait for the card.
    return dealt_ && !g_dice && phase != "end";
}

int c_game_5_bingo::f_sender_seat(const relay::Message& m) const {
    if (m.key == "f_ready_card_act" || m.key == "f_change_act") return 0;
    if (m.key == "f_press_act" && !m.fields.empty())
        if (auto p = plain_int(m.fields[0], entry)) return *p;
    return no_seat;
}

bool c_game_5_bingo::f_receive_game(const std::string& sender, const relay::Message& m) {
    if (m.key == "f_ready_card_act") return receive_boards(m);
    if (m.key == "f_change_act") return receive_number(m);
    if (m.key == "f_press_act") {
        if (f_own_sender(sender)) in_flight_until_ = -1;
        return receive_press(sender, m);
    }
    return false;
}

bool c_game_5_bingo::receive_boards(const relay::Message& m) {
    // Once, before any board: nine numbers a seat, each followed by "^".
    constexpr std::size_t kFields = 2 * kBoardCards + 1;
    if (dealt_ || entry != 2 || m.fields.size() != kFields || !m.fields.back().empty())
        return false;
    std::vector<std::vector<int>> tmps(2);
    for (std::size_t k = 0; k + 1 < kFields; ++k) {
        auto v = plain_int(m.fields[k], kNumbers);
        if (!v) return false;
        tmps[k / kBoardCards].push_back(*v);
    }
    f_ready_card_act(tmps);
    return dealt_;
}

bool c_game_5_bingo::receive_number(const relay::Message& m) {
    if (m.fields.size() != 1 || !dealt_ || phase == "end") return false;
    auto v = plain_int(m.fields[0], kNumbers);
    if (!v) return false;
    f_change_act(*v);
    return true;
}

bool c_game_5_bingo::receive_press(const std::string& sender, const relay::Message& m) {
    if (m.fields.size() != 5 || !g_dice || phase == "end") return false;
    auto p = plain_int(m.fields[0], entry);
    auto n = plain_int(m.fields[1], kNumbers);
    auto n0 = plain_int(m.fields[2], kNumbers);
    const std::string& flag = m.fields[3];
    if (!p || !n || !n0 || (flag != "True" && flag != "False")) return false;
    // The loop-back of a computer game carries the human's presses only.
    if (sender.empty() && *p != playerindex) return false;
    // One of the nine cards of the board, carrying the number the press says.
    engine::Object* card = nullptr;
    for (auto& o : g_decks.at(static_cast<std::size_t>(*p)))
        if (o && o->name() == m.fields[4]) card = o.get();
    auto* c = card_of(card);
    if (!c || c->in_number != *n) return false;
    // A press made before the last number came: right or wrong by what it saw; an older one
    // is stale.
    if (*n0 != in_number && *n0 != previous_number_) return false;
    f_press_act(*p, *n, *n0, flag == "True", m.fields[4]);
    return true;
}

// Helper copies.

void c_game_5_bingo::f_sound(const std::string& nm) {
    shell::play_three_source(scene(), in_wave, shell::wav(*this, nm));
}

void c_game_5_bingo::f_particle(const std::string& nm, glm::vec3 pos, float scl) {
    shell::spawn_effect(scene(), nm, pos, scl);
}

void c_game_5_bingo::F_sound(const std::string& nm) {
    f_sound(nm);
}

void c_game_5_bingo::F_particle(const std::string& name, glm::vec3 pos, glm::vec3 rot,
                                float scale) {
    shell::spawn_effect(scene(), name, pos, rot, scale);
}

}  // namespace games::bingo
