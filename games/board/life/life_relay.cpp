// The life game's relay keys. Every key comes from the player on turn (the frame checks the
// sender); its fields are checked here and it joins the queue of the turn's steps, which each
// step of the turn routine takes from in order on every device.
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "games/board/life/c_game_14_life.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/relay/field_reader.hpp"
#include "network/relay/message.hpp"

namespace games::life {

namespace {

namespace relay = network::relay;

/// Steps a turn can be ahead on its sender's device: a few moves' worth, not a flood.
constexpr std::size_t kSteps = 16;

bool whole_in(float v, float lo, float hi) {
    return v == std::floor(v) && v >= lo && v <= hi;
}

/// The fields of a key read as reals, or nothing when their count or a value is wrong.
std::optional<std::vector<float>> read_step(const relay::Message& m) {
    relay::FieldReader r(m);
    std::vector<float> v;
    auto take = [&](std::size_t n) {
        if (m.fields.size() != n) return false;
        for (std::size_t i = 0; i < n; ++i)
            v.push_back(r.next_real());
        return r.ok();
    };
    if (m.key == "F_press_act") {
        if (!take(1) || (v[0] != 1 && v[0] != -1)) return std::nullopt;
    } else if (m.key == "F_press_lotto_number_act") {
        if (!take(1) || !whole_in(v[0], 1, 6)) return std::nullopt;
    } else if (m.key == "rolling") {
        if (!take(1) || !whole_in(v[0], 0, 359)) return std::nullopt;
    } else if (m.key == "f_dice_roll_act") {
        if (!take(5)) return std::nullopt;
        for (int k = 0; k < 3; ++k)
            if (!whole_in(v[static_cast<std::size_t>(k)], 0, 359)) return std::nullopt;
        if (v[3] != 10 || !whole_in(v[4], 50, 99)) return std::nullopt;
    } else if (m.key == "dice") {
        if (!take(4) || !whole_in(v[0], 1, 6)) return std::nullopt;
    } else {
        return std::nullopt;
    }
    return v;
}

}  // namespace

bool c_game_14_life::f_settling() const {
    // Before play has begun the frame itself holds all but the handshake.
    if (!f_network() || !cn || !cn->bo_network_gamestart) return false;
    return !waiting_step_ || !steps_.empty();
}

bool c_game_14_life::f_receive_game(const std::string&, const relay::Message& m) {
    auto values = read_step(m);
    if (!values) return false;
    if (steps_.size() >= kSteps) {
        log().warn("ignored relay message \"" + m.key + "\": too many steps ahead");
        return true;
    }
    steps_.push_back({m.key, std::move(*values)});
    return true;
}

}  // namespace games::life
