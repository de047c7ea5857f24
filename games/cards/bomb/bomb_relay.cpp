// The password bomb's relay messages: the host's deal, and the dial and OK of the player on
// turn. The frame judges the sender; here each key's fields and the moment are checked, and a
// device learns that its own OK has come back.
#include <string>

#include "engine/core/log.hpp"
#include "games/cards/bomb/bomb_rules.hpp"
#include "games/cards/bomb/c_game_7_bomb.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/relay/message.hpp"

namespace games::bomb {

namespace relay = network::relay;

void c_game_7_bomb::f_begin() {
    if (f_ai_game() || f_own_seat() == 0) start_routine(IE_ready());
}

void c_game_7_bomb::f_show_names() {
    if (!cn) return;
    std::vector<engine::ui::Text*> names;
    for (const char* pad : {"g_0/te_nick", "g_1/te_nick"}) {
        engine::Object* t = g_parent ? g_parent->find_child(pad) : nullptr;
        names.push_back(t ? t->get_component<engine::ui::Text>() : nullptr);
    }
    cn->F_show_players_nickname(cn->st_nicks, names);
}

void c_game_7_bomb::f_seat1_view() {
    if (!g_parent) return;
    glm::vec3 e = g_parent->transform().local_euler_angles();
    e.z = 180;
    g_parent->transform().set_local_euler_angles(e);
}

int c_game_7_bomb::f_sender_seat(const relay::Message& m) const {
    return m.key == "f_ready_number" ? 0 : turn;
}

bool c_game_7_bomb::f_receive_game(const std::string& sender, const relay::Message& m) {
    if (m.key == "f_ready_number") {
        if (bo_dealt) {
            log().warn("\"f_ready_number\": the tiles are dealt already");
            return false;
        }
        auto deal = f_read_deal(m.fields);
        if (!deal) {
            log().warn("\"f_ready_number\": not a permutation of 0..25 and a coin 0 or 1");
            return false;
        }
        f_ready_number(deal->nums, deal->rr);
        return true;
    }
    if (m.key == "f_enter") {
        // This device's own OK is back: its next press goes to the turn this one leads to.
        if (f_own_sender(sender)) bo_enter_sent = false;
        if (!relay::has_no_fields(m) || !f_playing()) return false;
        f_enter();
        return true;
    }
    if (m.key == "f_num_change") {
        if (m.fields.size() != 1 || !f_playing()) return false;
        const std::string& step = m.fields[0];
        if (step != "1" && step != "-1") return false;
        f_num_change(step == "1" ? 1 : -1);
        return true;
    }
    return false;
}

}  // namespace games::bomb
