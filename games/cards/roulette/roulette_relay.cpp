// Pirate roulette's relay messages: the host's losing hole, and the drum's angles, the chosen
// hole and the shot of the player on turn. The frame judges the sender; here each key's fields,
// ranges and moment are checked before anything moves.
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "games/cards/roulette/c_game_0_roulette.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/relay/message.hpp"
#include "network/relay/numbers.hpp"

namespace games::roulette {

namespace relay = network::relay;

namespace {

/// A hole number 0..23 written as its object's name.
std::optional<int> read_hole(const std::string& field) {
    auto n = relay::read_int(field);
    if (!n || *n < 0 || *n >= kHoles || std::to_string(*n) != field) return std::nullopt;
    return n;
}

}  // namespace

void c_game_0_roulette::f_begin() {
    // The host draws the losing hole for both devices; against the computer a human on seat 1
    // keeps the one this device drew.
    if (playerindex == 0) f_send("in_theone:" + std::to_string(in_theone));
    F_turn();
    start_routine(IE_update());
}

int c_game_0_roulette::f_sender_seat(const relay::Message& m) const {
    return m.key == "in_theone" ? 0 : turn;
}

bool c_game_0_roulette::f_receive_game(const std::string& /*sender*/, const relay::Message& m) {
    if (m.key == "in_theone") {
        auto n = m.fields.size() == 1 ? read_hole(m.fields[0]) : std::nullopt;
        if (!n || bo_theone_received) {
            log().warn("\"in_theone\": not one hole 0..23, or the losing hole is known already");
            return false;
        }
        bo_theone_received = true;
        in_theone = *n;
        return true;
    }
    if (m.key == "roulette_rot") {
        if (m.fields.size() != 3) return false;
        glm::vec3 e{0};
        for (int i = 0; i < 3; ++i) {
            auto v = relay::read_real(m.fields[static_cast<std::size_t>(i)]);
            if (!v || !std::isfinite(*v)) return false;
            e[i] = *v;
        }
        if (!f_playing()) return false;
        // The device on turn has turned its drum already.
        if (!f_takes_input() && g_roulette) g_roulette->transform().set_local_euler_angles(e);
        return true;
    }
    if (m.key == "selecthole") {
        auto n = m.fields.size() == 2 ? read_hole(m.fields[0]) : std::nullopt;
        if (!n || m.fields[1] != m.fields[0]) return false;
        if (!f_playing() || (phase != "selecthole" && phase != "fear") ||
            bo_holes[static_cast<std::size_t>(*n)]) {
            log().warn("\"selecthole\": hole " + m.fields[0] + " cannot be chosen now");
            return false;
        }
        f_select(*n);
        return true;
    }
    if (m.key == "shoot") {
        if (!relay::has_no_fields(m)) return false;
        if (!f_playing() || !g_knife) {
            log().warn("\"shoot\": no knife placed, or the game is over");
            return false;
        }
        f_shoot();
        return true;
    }
    return false;
}

}  // namespace games::roulette
