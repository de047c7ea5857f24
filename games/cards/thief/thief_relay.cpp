// Catch the thief's relay keys and its hooks in the network frame. The host sends the thief
// picture, the seat dealt one card fewer and the deal, once each and before the deal; the
// drawer sends its pick by card name. Every device, the sender's included, checks each key
// against its sender, the phase and its fields before it acts; a pick that arrives while this
// device still settles the last draw waits for its own pick to open.
#include <array>
#include <string>

#include "engine/core/camera.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/thief/c_game_4_thief.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/relay/message.hpp"
#include "network/relay/numbers.hpp"
#include "shell/common/effects.hpp"
#include "shell/common/sound.hpp"

namespace games::thief {

namespace {

namespace relay = network::relay;

/// How long a pick of this device may wait for its echo before taps count again.
constexpr double kInFlightSeconds = 1.0;

/// A number field written plainly, in [0, limit).
std::optional<int> plain_int(const std::string& field, int limit) {
    auto v = relay::read_int(field);
    if (!v || *v < 0 || *v >= limit || std::to_string(*v) != field) return std::nullopt;
    return v;
}

/// Whether a name is a card's: "card_" and a dealing index 0..38.
bool card_name(const std::string& name) {
    const std::string prefix = "card_";
    return name.rfind(prefix, 0) == 0 && plain_int(name.substr(prefix.size()), kCards);
}

}  // namespace

void c_game_4_thief_::f_send(const std::string& text) {
    if (!cn || text.empty()) return;
    if (text.rfind("f_select_card:", 0) == 0)
        in_flight_until_ = time().realtime() + kInFlightSeconds;
    cn->F_press_send_data(text);
}

bool c_game_4_thief_::f_in_flight() const {
    return time().realtime() < in_flight_until_;
}

void c_game_4_thief_::f_begin() {
    start_routine(IE_Loop());
}

void c_game_4_thief_::f_show_names() {
    if (!cn) return;
    std::vector<engine::ui::Text*> texts;
    for (const char* name : {"name0", "name1"}) {
        engine::Object* o = g_network_names ? g_network_names->find_child(name) : nullptr;
        texts.push_back(o ? o->get_component<engine::ui::Text>() : nullptr);
    }
    cn->F_show_players_nickname(cn->st_nicks, texts);
}

void c_game_4_thief_::f_seat_known(int own_seat) {
    playerindex = own_seat;
    name_labels();
}

void c_game_4_thief_::f_seat1_view() {
    // Seat 1's table comes to the bottom of this device's screen.
    if (g_network_names) g_network_names->transform().set_euler_angles({0, 0, 180});
    const glm::vec3 e = transform().euler_angles();
    transform().set_euler_angles({e.x, e.y, 180});
    if (g_dice) {
        const glm::vec3 d = g_dice->transform().euler_angles();
        g_dice->transform().set_euler_angles({d.x, 0, d.z});
    }
    if (g_ex) g_ex->transform().set_local_euler_angles({0, 0, 180});
    f_label_upright();
}

bool c_game_4_thief_::f_settling() const {
    // After the deal, a pick waits until this device's own loop opens the pick: the sender's
    // device may have ended the last draw's waits first.
    return f_network() && dealt_ && phase != "touch" && phase != "end";
}

int c_game_4_thief_::f_sender_seat(const relay::Message& m) const {
    if (m.key == "rollingdice" || m.key == "in_tmp" || m.key == "l_tmp") return 0;
    // In a game against the computer its own picks are no messages: the loop-back carries
    // only the human's.
    if (m.key == "f_select_card") return f_ai_on_turn() ? no_seat : turn;
    return no_seat;
}

bool c_game_4_thief_::f_receive_game(const std::string& sender, const relay::Message& m) {
    if (m.key == "rollingdice") return receive_dice(m);
    if (m.key == "in_tmp") return receive_in_tmp(m);
    if (m.key == "l_tmp") return receive_deal(m);
    if (m.key == "f_select_card") {
        if (f_own_sender(sender)) in_flight_until_ = -1;
        return receive_pick(m);
    }
    return false;
}

bool c_game_4_thief_::receive_dice(const relay::Message& m) {
    if (m.fields.size() != 1 || in_dice != -1 || dealt_) return false;
    auto v = plain_int(m.fields[0], kPictures);
    if (!v) return false;
    // Kept, whenever it comes: the loop rolls it once it gets there.
    in_dice = *v;
    return true;
}

bool c_game_4_thief_::receive_in_tmp(const relay::Message& m) {
    if (m.fields.size() != 1 || in_tmp != -1 || dealt_) return false;
    auto v = plain_int(m.fields[0], entry);
    if (!v) return false;
    in_tmp = *v;
    return true;
}

bool c_game_4_thief_::receive_deal(const relay::Message& m) {
    // Once, before the deal, after the thief picture: 39 pictures, two of each but the
    // thief's one.
    if (bo_l_tmp || dealt_ || in_dice == -1 || m.fields.size() != static_cast<std::size_t>(kCards))
        return false;
    std::array<int, kPictures> seen{};
    std::vector<int> deal;
    for (const std::string& f : m.fields) {
        auto v = plain_int(f, kPictures);
        if (!v) return false;
        ++seen[static_cast<std::size_t>(*v)];
        deal.push_back(*v);
    }
    for (int p = 0; p < kPictures; ++p)
        if (seen[static_cast<std::size_t>(p)] != (p == in_dice ? 1 : 2)) return false;
    l_tmp = std::move(deal);
    bo_l_tmp = true;
    return true;
}

bool c_game_4_thief_::receive_pick(const relay::Message& m) {
    if (m.fields.size() != 1 || phase != "touch" || !card_name(m.fields[0])) return false;
    engine::Object* card = f_card_in_hand(m.fields[0], turn_next);
    if (!card) return false;
    f_select_card(*card);
    return true;
}

// Helper copies.

void c_game_4_thief_::f_sound(const std::string& nm) {
    shell::play_three_source(scene(), in_wave, shell::wav(*this, nm));
}

void c_game_4_thief_::f_particle(const std::string& nm, glm::vec3 pos, float scl) {
    shell::spawn_effect(scene(), nm, pos, scl);
}

void c_game_4_thief_::F_sound(const std::string& nm) {
    f_sound(nm);
}

void c_game_4_thief_::F_particle(const std::string& name, glm::vec3 pos, glm::vec3 rot,
                                 float scale) {
    shell::spawn_effect(scene(), name, pos, rot, scale);
}

}  // namespace games::thief
