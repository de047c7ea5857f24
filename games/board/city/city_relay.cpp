// City trading's relay keys. Every device, the sender's included, applies them on arrival;
// the frame holds them while this device walks, opens a card or counts down, and lets through
// only those of the player on turn (the deck only from the host). Here each key's fields are
// read and checked against the phase it belongs to; a message that fails is ignored whole.
#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "games/board/city/c_game_8_city.hpp"
#include "games/board/city/c_game_8_city_data.hpp"
#include "games/board/city/c_game_8_city_g.hpp"
#include "games/board/city/c_game_8_city_pan.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/relay/field_reader.hpp"
#include "network/relay/message.hpp"

namespace games::city {

namespace {

namespace relay = network::relay;

/// The strongest throw: the force circle grows to scale 2 and a throw takes half of it.
constexpr float kMostForce = 1;
/// The developer's forced throw names the walk in its first face, up to two digits.
constexpr int kMostForcedWalk = 99;

bool is_die_face(int v) {
    return v >= 1 && v <= 6;
}

/// The faces and both dice's angles of a result: a, b, [flag], three reals per die.
struct dice_result {
    int a = 0, b = 0;
    bool is_double = false;
    glm::vec3 die0{0}, die1{0};
};

std::optional<dice_result> read_dice(const relay::Message& m, bool with_flag) {
    if (m.fields.size() != (with_flag ? 9u : 8u)) return std::nullopt;
    relay::FieldReader r(m);
    dice_result d;
    d.a = r.next_int();
    d.b = r.next_int();
    if (with_flag) d.is_double = r.next_flag();
    d.die0 = r.next_vector();
    d.die1 = r.next_vector();
    if (!r.ok()) return std::nullopt;
    return d;
}

}  // namespace

int c_game_8_city::f_sender_seat(const relay::Message& m) const {
    // The host deals the deck; anyone may show a developer the phase it is in.
    if (m.key == "goldenkey_inds") return 0;
    if (m.key == "Phase") return any_seat;
    return turn;
}

bool c_game_8_city::f_settling() const {
    // Against the computer every message comes back inside its send: nothing waits.
    if (!f_network()) return false;
    if (phase == "move_mal" || phase == "golden_show") return true;
    if (in_n <= 0) return false;
    // The countdowns whose end runs the next step.
    return phase == "start" || phase == "show_money" || phase == "move_paper" || phase == "next" ||
           phase == "ufo_ready" || phase == "desert_dice_check" || phase == "lotto_dice_check";
}

bool c_game_8_city::f_receive_game(const std::string& sender, const relay::Message& m) {
    const std::string& k = m.key;
    // The developer's look at the sender's phase: written to the log on arrival, no more.
    if (k == "Phase") return true;
    if (phase == "end" || phase == "finish") return false;
    if (k == "goldenkey_inds") return receive_deck(m);
    if (k == "f_pan_start") return receive_touch(m, f_own_sender(sender));
    if (k == "f_pan_end") return receive_throw(m);
    if (k == "F_pan_start_act") return receive_square(m);
    if (k == "f_check_dice") return receive_dice(m);
    if (k == "F_check_dice_desert_act" || k == "f_check_dice_lotto_act" ||
        k == "F_check_dice_bonus_act")
        return receive_dice_result(m);
    if (k == "f_press_info") return receive_info(m);
    if (k == "F_press_building_act" || k == "F_press_bu_ok_act") return receive_city(m);
    if (k == "F_press_golden_act" || k == "F_press_golden_ok_act") return receive_card(m);
    if (k == "F_destory_building_act") return receive_destroy(m);
    if (k == "f_press_golden_act") return receive_held_card(m);
    return false;
}

bool c_game_8_city::receive_deck(const relay::Message& m) {
    // Once, before the first card is drawn: a later order would change the cards to come.
    if (!data_ || bo_deck_in_ || in_golden != -1 || m.fields.size() != kCards) return false;
    relay::FieldReader r(m);
    std::vector<int> inds;
    std::vector<bool> seen(kCards, false);
    for (int i = 0; i < kCards; ++i) {
        const int card = r.next_int();
        if (!r.ok() || card < 0 || card >= kCards || seen[static_cast<std::size_t>(card)])
            return false;
        seen[static_cast<std::size_t>(card)] = true;
        inds.push_back(card);
    }
    data_->inds = std::move(inds);
    bo_deck_in_ = true;
    return true;
}

bool c_game_8_city::receive_touch(const relay::Message& m, bool own) {
    if (m.fields.size() != 2 || !is_dice_phase(phase) || dice_out()) return false;
    relay::FieldReader r(m);
    const float x = r.next_real(), y = r.next_real();
    if (!r.ok()) return false;
    // The thrower sees the circle under the finger, the other player in the middle.
    F_show_touch_circle(own ? glm::vec2(x, y) : f_screen_centre());
    return true;
}

bool c_game_8_city::receive_throw(const relay::Message& m) {
    if (m.fields.size() != 7 || !is_dice_phase(phase) || dice_out()) return false;
    relay::FieldReader r(m);
    std::vector<float> fields;
    for (int i = 0; i < 7; ++i)
        fields.push_back(r.next_real());
    if (!r.ok()) return false;
    for (int i = 0; i < 6; ++i)
        if (fields[static_cast<std::size_t>(i)] < 0 || fields[static_cast<std::size_t>(i)] >= 360)
            return false;
    if (fields[6] < 0 || fields[6] > kMostForce) return false;
    f_dice_roll(fields);
    return true;
}

bool c_game_8_city::receive_square(const relay::Message& m) {
    if (m.fields.size() != 1 || (phase != "select_boom" && phase != "ufo_select")) return false;
    if (!square(square_number(m.fields[0]))) return false;
    F_pan_start_act(m.fields[0]);
    return true;
}

bool c_game_8_city::receive_dice(const relay::Message& m) {
    // Once per throw, while its dice are out; "e" forces the walk as the first face.
    if (!dice_out() || bo_result_in_ || (phase != "dice" && phase != "show_dice")) return false;
    auto d = read_dice(m, true);
    if (!d) return false;
    const bool forced = d->b == 0 && d->a >= 0 && d->a <= kMostForcedWalk && !d->is_double;
    const bool thrown = is_die_face(d->a) && is_die_face(d->b) && d->is_double == (d->a == d->b);
    if (!forced && !thrown) return false;
    bo_result_in_ = true;
    F_stop_dices_innetwork(d->die0, d->die1);
    F_check_dice_act(d->a, d->b, d->is_double);
    return true;
}

bool c_game_8_city::receive_dice_result(const relay::Message& m) {
    const std::string& k = m.key;
    const bool in_phase =
        k == "F_check_dice_desert_act"  ? phase == "desert_dice" || phase == "desert_dice_check"
        : k == "f_check_dice_lotto_act" ? phase == "lotto_dice" || phase == "lotto_dice_check"
                                        : phase == "dice_bonus";
    if (!in_phase || !dice_out() || bo_result_in_) return false;
    auto d = read_dice(m, false);
    if (!d || !is_die_face(d->a) || !is_die_face(d->b)) return false;
    bo_result_in_ = true;
    F_stop_dices_innetwork(d->die0, d->die1);
    if (k == "F_check_dice_desert_act") {
        F_check_dice_desert_act(d->a, d->b);
    } else if (k == "f_check_dice_lotto_act") {
        f_check_dice_lotto_act(d->a, d->b);
    } else {
        F_check_dice_bonus_act(d->a, d->b);
    }
    return true;
}

bool c_game_8_city::receive_info(const relay::Message& m) {
    if (m.fields.size() != 1 || (m.fields[0] != "true" && m.fields[0] != "false")) return false;
    const bool ok = m.fields[0] == "true";
    // An answer needs its dialog open with that button: a copy sent twice finds it closed.
    engine::Object* d = g_info0.get();
    engine::Object* button = d ? d->find_child(ok ? "bu_ok" : "bu_no") : nullptr;
    const bool open = g_info && g_info->active_self() && button && d->active_self() &&
                      button->transform().local_scale().x != 0;
    // The other device's dice may still roll: the thrower's result has been shown here.
    const bool read = phase == "dice" && bo_result_in_;
    if (!open || (phase == "dice" && !read)) return false;
    F_start_time_gage();
    if (read) phase = "show_dice";
    if (cn) cn->F_print(phase);
    f_press_info(ok);
    return true;
}

bool c_game_8_city::receive_city(const relay::Message& m) {
    if (m.key == "F_press_bu_ok_act") {
        if (!relay::has_no_fields(m) || !f_city_ok_open()) return false;
        F_start_time_gage();
        F_press_bu_ok_act();
        return true;
    }
    if (m.fields.size() != 1 || phase != "check_pan" || st_pantype != "buy") return false;
    relay::FieldReader r(m);
    const int level = r.next_int();
    if (!r.ok() || level < 0 || level > 3) return false;
    F_press_building_act(level);
    return true;
}

bool c_game_8_city::receive_card(const relay::Message& m) {
    if (!relay::has_no_fields(m)) return false;
    if (m.key == "F_press_golden_act") {
        if (phase != "golden_hiden") return false;
        F_press_golden_act();
    } else {
        if (phase != "golden_text" || bo_destroy_wait_) return false;
        F_press_golden_ok_act();
    }
    return true;
}

bool c_game_8_city::receive_destroy(const relay::Message& m) {
    if (!bo_destroy_wait_ || m.fields.size() != 2) return false;
    relay::FieldReader r(m);
    const int n = r.next_int(), level = r.next_int();
    const auto candidates = f_building_candidates();
    if (!r.ok() || n < 0 || n >= static_cast<int>(candidates.size()) || level < 1 || level > 3)
        return false;
    c_game_8_city_pan* pan = square(candidates[static_cast<std::size_t>(n)]);
    if (!pan || !pan->bo_building[static_cast<std::size_t>(level)]) return false;
    F_destory_building_act(n, level);
    return true;
}

bool c_game_8_city::receive_held_card(const relay::Message& m) {
    if (m.fields.size() != 2) return false;
    relay::FieldReader r(m);
    const int seat = r.next_int(), slot = r.next_int();
    if (!r.ok() || seat < 0 || seat >= entry || slot < 0 || slot > 2 || !panel(seat)) return false;
    panel(seat)->f_press_golden_act(slot);
    return true;
}

void c_game_8_city::f_send_dice(const std::string& key, int a, int b, bool with_double) {
    relay::MessageBuilder m(key);
    m.add_int(a).add_int(b);
    if (with_double) m.add_flag(a == b);
    for (auto& die : g_dices)
        m.add_vector(die ? die->transform().local_euler_angles() : glm::vec3(0));
    f_send(m.build().value_or(""));
}

}  // namespace games::city
