// The send and receive paths of the network-play object.
#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/play/chat_overlay.hpp"
#include "network/play/relay_receiver.hpp"
#include "network/relay/field_reader.hpp"
#include "network/relay/message.hpp"
#include "network/relay/numbers.hpp"

namespace network {

namespace {
/// Whether a text names one of the sample chat lines: "0".."21" as plain digits.
bool is_chat_line_id(const std::string& id) {
    if (id.empty() || id.size() > 2 || (id.size() == 2 && id[0] == '0')) return false;
    for (char c : id)
        if (c < '0' || c > '9') return false;
    return std::stoi(id) < kChatSampleLines;
}
}  // namespace

void c_game_networkplay::F_press_send_data(const std::string& st) {
    if (bo_ai) {
        in_relay_stamp = 0;
        F_receive_data("", st);
    } else if (bo_match_ok) {
        if (auto* b = backend_for("F_press_send_data")) b->F_SendDataToInGame(st);
    }
    // Otherwise local play: the games send in every mode and nothing leaves the device.
}

void c_game_networkplay::F_receive_data(const std::string& n, const std::string& d) {
    relay::Message m = relay::parse_message(d);
    if (m.has_body && m.key == "fl_gage_speed") {
        receive_gage_speed(m, n, d);
    } else if (m.has_body && m.key == "chat") {
        receive_chat(m, n, d);
    } else {
        hand_to_game(n, d);
    }
}

void c_game_networkplay::ignore_message(const std::string& d, const std::string& why) {
    log().warn("ignored relay message \"" + d + "\": " + why);
}

void c_game_networkplay::receive_gage_speed(const relay::Message& m, const std::string& n,
                                            const std::string& d) {
    // Only this device's own settings set its gauge: a peer's speed would stretch or cut the
    // turns of everyone.
    if (!n.empty() && n != nickname) return ignore_message(d, "another device's gauge speed");
    relay::FieldReader r(m);
    float speed = r.next_real();
    if (!r.ok()) return ignore_message(d, r.error());
    if (r.remaining() != 0) return ignore_message(d, "more than one field");
    // A speed of zero or below would stop the turn time for good.
    if (!(speed > 0)) return ignore_message(d, "gauge speed not above 0");
    fl_gage_speed = std::clamp(speed, kMinGageSpeed, kMaxGageSpeed);
}

void c_game_networkplay::receive_chat(const relay::Message& m, const std::string& n,
                                      const std::string& d) {
    if (m.fields.size() != 2) return ignore_message(d, "a chat line needs a text and a line id");
    const std::string& text = m.fields[0];
    const std::string& line_id = m.fields[1];
    if (!is_chat_line_id(line_id)) return ignore_message(d, "no such chat line id");
    if (bo_ai) {
        if (cc) cc->F_show_chat(nickname, text);
        if (chat_ai) start_routine(chat_ai(line_id));
    } else if (cc) {
        cc->F_show_chat(n, text);
    }
}

void c_game_networkplay::hand_to_game(const std::string& n, const std::string& d) {
    const engine::Scene& s = scene();
    auto lookup = resources().try_load<ReceiverLookup>(receiver_path(s.name()));
    if (!lookup || !lookup->find) return;  // not a networked game scene: dropped
    relay_receiver* game = lookup->find(s);
    if (!game) {
        log().warn("no game receives relay messages in scene \"" + s.name() + "\"; dropped \"" + d +
                   "\"");
        return;
    }
    game->F_recieve_data(n, d);
}

std::string c_game_networkplay::F_vector3_to_string(const glm::vec3& v) const {
    return relay::format_real(v.x) + relay::kFieldSeparator + relay::format_real(v.y) +
           relay::kFieldSeparator + relay::format_real(v.z);
}

std::optional<glm::vec3> c_game_networkplay::F_string_to_vector3(std::string_view s0,
                                                                 std::string_view s1,
                                                                 std::string_view s2) const {
    auto x = relay::read_real(s0), y = relay::read_real(s1), z = relay::read_real(s2);
    if (!x || !y || !z) return std::nullopt;
    return glm::vec3(*x, *y, *z);
}

}  // namespace network
