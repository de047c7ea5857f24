// Arctic duck's relay messages: the host's red blocks, and the touch, the release, the floor's
// heights, the duck's pose and the fall of the player on turn. The frame judges the sender;
// here each key's fields, ranges and moment are checked before anything moves.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "games/cards/arctic_duck/c_game_2_iceblock.hpp"
#include "games/cards/arctic_duck/c_game_2_iceblock_each.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/relay/message.hpp"
#include "network/relay/numbers.hpp"

namespace games::arctic_duck {

namespace relay = network::relay;

namespace {

/// The fields as finite reals, or nothing when one is not.
std::optional<std::vector<float>> finite_reals(const relay::Message& m) {
    std::vector<float> out;
    for (const std::string& f : m.fields) {
        auto v = relay::read_real(f);
        if (!v || !std::isfinite(*v)) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

/// The seat an integer field names, 0..entry-1, written plainly.
std::optional<int> read_seat(const std::string& field, int entry) {
    auto n = relay::read_int(field);
    if (!n || *n < 0 || *n >= entry || std::to_string(*n) != field) return std::nullopt;
    return n;
}

bool is_simulation_key(const std::string& key) {
    return key == "f_shoot_ice_pos" || key == "duck_move" || key == "f_shoot_end" || key == "f_end";
}

}  // namespace

int c_game_2_iceblock::f_sender_seat(const relay::Message& m) const {
    if (m.key == "f_set_touchable_act") return 0;
    // The push's own simulation comes from the device that ran it, also when its echo comes
    // back after that device has passed the turn.
    if (is_simulation_key(m.key)) return in_shooter;
    return turn;
}

bool c_game_2_iceblock::f_settling() const {
    return f_two_devices() && phase == "shoot";
}

bool c_game_2_iceblock::f_passes_settling(const relay::Message& m) const {
    // A leave too: the other device's push never ends here when its player has gone.
    return is_simulation_key(m.key) || m.key == "player_leave";
}

bool c_game_2_iceblock::f_receive_game(const std::string& sender, const relay::Message& m) {
    if (m.key == "f_set_touchable_act") return f_receive_touchable(m);
    if (m.key == "f_pan_start_act") return f_receive_pan_start(m);
    if (m.key == "f_pan_end_act") return f_receive_pan_end(m);
    if (m.key == "f_shoot_ice_pos") return f_receive_heights(sender, m);
    if (m.key == "duck_move" || m.key == "f_shoot_end")
        return f_receive_duck(sender, m, m.key == "f_shoot_end");
    if (m.key == "f_end") return f_receive_end(m);
    return false;
}

bool c_game_2_iceblock::f_receive_touchable(const relay::Message& m) {
    const int n = static_cast<int>(l_ices.size());
    std::vector<int> indices;
    if (!relay::has_no_fields(m))
        for (const std::string& f : m.fields) {
            auto i = relay::read_int(f);
            if (!i || *i < 0 || *i >= n) return false;
            indices.push_back(*i);
        }
    if (static_cast<int>(indices.size()) != (n > 2 ? n / 3 : 0) || phase == "death") {
        log().warn("\"f_set_touchable_act\": not a third of the blocks, or the game is over");
        return false;
    }
    f_set_touchable_act(indices);
    return true;
}

bool c_game_2_iceblock::f_receive_pan_start(const relay::Message& m) {
    const c_game_2_iceblock_each* e =
        f_block(m.fields.size() == 1 && ice ? ice->find_child(m.fields[0]) : nullptr);
    if (!e) return false;
    if (phase != "select" && phase != "selected") {
        log().warn("\"f_pan_start_act\": no block can be chosen now");
        return false;
    }
    // A red or sunk block: no device sends one, and it would drop the block held.
    if (!e->b_touchable) {
        log().warn("\"f_pan_start_act\": that block may not be chosen this turn");
        return false;
    }
    f_pan_start_act(m.fields[0]);
    return true;
}

bool c_game_2_iceblock::f_receive_pan_end(const relay::Message& m) {
    auto power = m.fields.size() == 1 ? finite_reals(m) : std::nullopt;
    if (!power || (*power)[0] < 0 || (*power)[0] > 1) return false;
    if (phase != "selected") {
        log().warn("\"f_pan_end_act\": no block is held, or it was pushed already");
        return false;
    }
    f_pan_end_act((*power)[0]);
    return true;
}

bool c_game_2_iceblock::f_receive_heights(const std::string& sender, const relay::Message& m) {
    auto heights = m.fields.size() == l_ices.size() ? finite_reals(m) : std::nullopt;
    if (!heights) return false;
    // The other device settles while its push runs here; the owner's own echo may come
    // back after it has passed the turn, and nothing has moved since.
    if (!f_own_sender(sender) && phase != "shoot") {
        log().warn("\"f_shoot_ice_pos\": no push is under way");
        return false;
    }
    f_shoot_ice_pos(1, &*heights);
    return true;
}

bool c_game_2_iceblock::f_receive_duck(const std::string& sender, const relay::Message& m,
                                       bool last) {
    auto v = m.fields.size() == 6 ? finite_reals(m) : std::nullopt;
    if (!v) return false;
    // The owner's own pose comes back to it: its duck is the one that moved.
    if (f_own_sender(sender)) return true;
    if (phase != "shoot" || bo_last_word) {
        log().warn("\"" + m.key + "\": no push is under way");
        return false;
    }
    const std::vector<float>& f = *v;
    f_set_duck_pose({{f[0], f[1], f[2]}, {f[3], f[4], f[5]}});
    if (!last) return true;
    bo_last_word = true;
    if (bo_time_passed) F_turn();
    return true;
}

bool c_game_2_iceblock::f_receive_end(const relay::Message& m) {
    auto seat = m.fields.size() == 1 ? read_seat(m.fields[0], entry) : std::nullopt;
    if (!seat || *seat != in_shooter) return false;
    if (phase != "shoot") {
        log().warn("\"f_end\": no push is under way");
        return false;
    }
    f_end(*seat);
    return true;
}

}  // namespace games::arctic_duck
