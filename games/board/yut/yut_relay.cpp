// Yut's relay messages: every device, the sender's included, applies them on arrival. The frame
// holds them during a walk and lets through only those of the player on turn; here each key's
// fields are read as what the key expects.
#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "games/board/yut/c_game_9_yut.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/relay/field_reader.hpp"
#include "network/relay/message.hpp"
#include "network/relay/numbers.hpp"

namespace games::yut {

namespace {

namespace relay = network::relay;

/// Reads n finite reals; nothing when a field is missing, extra or does not parse.
std::optional<std::vector<float>> reals(const relay::Message& m, std::size_t first, std::size_t n) {
    if (m.fields.size() != first + n) return std::nullopt;
    std::vector<float> out;
    for (std::size_t i = first; i < m.fields.size(); ++i) {
        auto v = relay::read_real(m.fields[i]);
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

/// The piece number of a name: "0" .. "3", or the panel piece "mal0" .. "mal3".
std::optional<int> piece_number(const std::string& name, bool panel) {
    const std::string prefix = panel ? "mal" : "";
    if (name.size() != prefix.size() + 1 || name.rfind(prefix, 0) != 0) return std::nullopt;
    const char c = name.back();
    if (c < '0' || c > '3') return std::nullopt;
    return c - '0';
}

}  // namespace

bool c_game_9_yut::f_settling() const {
    // The sender's device may have ended this walk first and moved on.
    return phase == "move_mal";
}

bool c_game_9_yut::f_receive_game(const std::string& sender, const relay::Message& m) {
    return receive_message(m, f_own_sender(sender));
}

bool c_game_9_yut::receive_message(const relay::Message& m, bool own) {
    const std::string& key = m.key;
    if (key == "F_info_hide_act" || key == "F_press_button" || key == "end") {
        if (!relay::has_no_fields(m)) return false;
        if (key == "F_info_hide_act") F_info_hide_act();
        if (key == "F_press_button") {
            // A press held on a panel piece stops the throw's pointer: only while a piece
            // or a result is chosen, or a peer's stray press would keep the next player from
            // throwing until the turn ran out.
            if (!f_takes_press()) return false;
            bo_button_touch = true;
        }
        if (key == "end") {
            // Only a player whose four markers are lit has won.
            if (turn < 0 || current().markers_shown() < 4) return false;
            F_end();
            return true;
        }
        if (key == "F_info_hide_act") F_start_time_gage();
        return true;
    }
    if (key == "F_pan_start_act") {
        auto v = reals(m, 0, 2);
        if (!v) return false;
        // The circle of another device's throw is drawn at this device's own screen centre.
        F_pan_start_act(own ? glm::vec2((*v)[0], (*v)[1]) : v_screen);
        return true;
    }
    if (key == "F_pan_end_act") {
        auto v = reals(m, 0, 19);
        if (!v) return false;
        F_pan_end_act(*v);
        return true;
    }
    if (key == "F_check_yut_act") return receive_check(m);
    if (key == "F_select_mal") return receive_select(m);
    if (key == "F_up_mal_act") {
        if (m.fields.size() != 1 || !piece_number(m.fields[0], true) || turn < 0) return false;
        engine::Object* panel = g_s[static_cast<std::size_t>(turn)].get();
        engine::Object* o = panel ? panel->find_child(m.fields[0]) : nullptr;
        if (!o) return false;
        F_select_mal(*o);
        bo_button_touch = false;
        return true;
    }
    if (key == "F_press_score_act" || key == "F_up_arrow_act") {
        if (m.fields.size() != 1) return false;
        auto v = relay::read_int(m.fields[0]);
        if (!v) return false;
        if (key == "F_press_score_act") {
            if (*v < 0 || *v > 6) return false;
            F_press_score_act(*v);
        } else {
            if (*v != 0 && *v != 1) return false;
            F_up_arrow_act(*v);
        }
        return true;
    }
    return false;
}

bool c_game_9_yut::receive_check(const relay::Message& m) {
    if (m.fields.empty()) return false;
    auto cheat = relay::read_int(m.fields[0]);
    if (!cheat || !(*cheat == 100 || *cheat == -1 || (*cheat >= 1 && *cheat <= 5))) return false;
    auto angles = reals(m, 1, 12);
    if (!angles) return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (t_yuts[i])
            t_yuts[i]->transform().set_local_euler_angles(
                {(*angles)[3 * i], (*angles)[3 * i + 1], (*angles)[3 * i + 2]});
    F_check_yut_act(*cheat);
    return true;
}

bool c_game_9_yut::receive_select(const relay::Message& m) {
    if (m.fields.size() != 2 || m.fields[0] != std::to_string(turn)) return false;
    if (!piece_number(m.fields[1], false)) return false;
    engine::Object* found = nullptr;
    for (engine::Object* o : scene().find_all_with_tag(m.fields[0]))
        if (o->name() == m.fields[1]) found = o;
    if (!found) return false;
    F_select_mal(*found);
    return true;
}

}  // namespace games::yut
