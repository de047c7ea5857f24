// The push: the selected block goes down by the power, the floor settles, and the time bar runs
// while the duck slides; between two devices the turn owner's device simulates and sends the
// heights, the duck's pose and, at the end of its time bar, the duck's last pose.
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/transform.hpp"
#include "games/cards/arctic_duck/c_game_2_iceblock.hpp"
#include "games/cards/arctic_duck/c_game_2_iceblock_each.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/relay/message.hpp"

namespace games::arctic_duck {

namespace {

/// The duck's pose goes out this often (seconds of real time) while the floor settles.
constexpr double kDuckEvery = 0.1;

}  // namespace

engine::Routine c_game_2_iceblock::f_shoot(float power) {
    phase = "shoot";
    in_shooter = turn;
    if (!f_one_device()) cn->F_stop_time_gage();
    f_sound("glass" + std::to_string(random().range(0, 4)));
    f_shake(4, 25);
    if (c_game_2_iceblock_each* e = f_block(g_touched.get())) e->start_routine(e->IE_pos(power));
    if (f_simulates()) {
        f_shoot_ice_pos(2, nullptr);
        if (f_two_devices()) {
            network::relay::MessageBuilder m("f_shoot_ice_pos");
            for (float h : f_heights())
                m.add_real(h);
            if (auto text = m.build()) f_send(*text);
        }
    }
    if (a_time) a_time->set_enabled(true);
    v_duck_sent = f_duck_pose();
    // Between two devices only the turn owner's duck falls; the other follows its pose.
    if (f_two_devices()) f_set_duck_kinematic(!f_simulates());
    while (phase == "shoot") {
        if (!bo_time_passed && a_time && a_time->normalized_time() >= 1) {
            f_time_passed();
            if (phase != "shoot") co_return;
        } else if (f_two_devices() && f_simulates() && !bo_fall_sent && f_duck_moved()) {
            f_send_duck("duck_move");
        }
        co_await engine::wait_real_seconds(kDuckEvery);
    }
}

void c_game_2_iceblock::f_time_passed() {
    bo_time_passed = true;
    if (!f_two_devices()) {
        F_turn();
        return;
    }
    if (!f_simulates()) {
        // The owner's clock may run behind this one: its last word passes the turn here.
        if (bo_last_word) F_turn();
        return;
    }
    // A fall already sent ends the game when it comes back; the turn does not pass.
    if (bo_fall_sent) return;
    f_send_duck("f_shoot_end");
    F_turn();
}

bool c_game_2_iceblock::f_duck_moved() const {
    // A duck sitting still sends nothing: the relay carries a few dozen messages a second.
    const duck_pose p = f_duck_pose();
    return glm::length(p.position - v_duck_sent.position) > 1e-4f ||
           glm::length(p.euler - v_duck_sent.euler) > 1e-2f;
}

void c_game_2_iceblock::f_send_duck(const std::string& key) {
    const duck_pose p = f_duck_pose();
    v_duck_sent = p;
    network::relay::MessageBuilder m(key);
    m.add_vector(p.position);
    m.add_vector(p.euler);
    if (auto text = m.build()) f_send(*text);
}

void c_game_2_iceblock::f_shoot_ice_pos(int a, const std::vector<float>* heights) {
    if (heights) {
        // Every device, the owner's own echo too, takes the heights as written, so that
        // the floors agree to the last digit; what is below the depth sinks away.
        for (std::size_t i = 0; i < l_ices.size() && i < heights->size(); ++i)
            if (c_game_2_iceblock_each* e = f_block(l_ices[i].get()); e && !e->f_gone())
                e->f_set_height((*heights)[i]);
    } else {
        for (const auto& b : l_ices)
            if (c_game_2_iceblock_each* e = f_block(b.get()))
                e->start_routine(e->IE_pos(static_cast<float>(random().range(0, a)) / 10 * 0.5f));
        // On one device the pushed block drags its neighbours down with it now and then.
        if (c_game_2_iceblock_each* t = f_block(g_touched.get()); t && f_one_device())
            for (const auto& side : t->g_sides)
                if (c_game_2_iceblock_each* e = f_block(side.get()))
                    e->start_routine(e->IE_pos(static_cast<float>(random().range(0, a)) / 10 * 2));
    }
    if (a_power) a_power->set_enabled(false);
}

}  // namespace games::arctic_duck
