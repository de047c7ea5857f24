// The life game's die and roulette: the throw from the camera, the rest watch and the face,
// and the arrow that picks a course or a lottery number.
#include <cmath>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/board/life/c_game_14_life.hpp"
#include "games/common/die.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/relay/message.hpp"

namespace games::life {

namespace {

/// The life game's die is the shared die at this scale.
constexpr float kDieScale = 1000;
/// The network player on turn sends a throw or a spin after this long (real seconds).
constexpr double kSendDelay = 0.5;

}  // namespace

engine::Routine c_game_14_life::f_dice_roll(float power) {
    in_dice = 0;
    const float x = static_cast<float>(random().range(0, 360));
    const float y = static_cast<float>(random().range(0, 360));
    const float z = static_cast<float>(random().range(0, 360));
    const float torque = static_cast<float>(random().range(50, 100));
    if (!f_network()) {
        f_dice_roll_act(power, {x, y, z}, torque);
        co_return;
    }
    if (!f_my_turn()) co_return;
    co_await engine::wait_real_seconds(kSendDelay);
    network::relay::MessageBuilder m("f_dice_roll_act");
    m.add_real(x).add_real(y).add_real(z).add_real(power).add_real(torque);
    f_send(m.build().value_or(""));
}

void c_game_14_life::f_dice_roll_act(float power, glm::vec3 v, float r) {
    f_sound("dice0");
    engine::Object* spawn = g_dice_respawn.get();
    if (!spawn) return;
    spawn->transform().set_local_euler_angles(v);
    const glm::vec3 forward = spawn->transform().forward();
    if (g_dice) scene().destroy(*g_dice);
    engine::Object* die = common::make_die(scene(), spawn->transform().position(),
                                           spawn->transform().rotation(), kDieScale, "dice");
    g_dice = die;
    if (!die) return;
    if (auto* rb = die->get_component<engine::Rigidbody>()) {
        rb->set_max_angular_velocity(10000);
        rb->add_force(forward * power * 4000.0f, engine::ForceMode::Force);
        rb->add_torque(common::die_up(*die) * r, engine::ForceMode::Force);
    }
    start_routine(IE_check_dice());
}

engine::Routine c_game_14_life::IE_check_dice() {
    engine::Ref<engine::Object> die = g_dice;
    co_await common::IE_wait_die_rest(die);
    // The die may be gone (the turn went on without it): there is nothing to read.
    if (!die) co_return;
    const int face = common::stop_die(*die);
    if (!f_network()) {
        // A throw the developer keys forced keeps its value.
        if (in_dice == 0) in_dice = face;
        co_return;
    }
    if (f_my_turn()) {
        const glm::vec3 e = die->transform().local_euler_angles();
        network::relay::MessageBuilder m("dice");
        m.add_int(face).add_real(e.x).add_real(e.y).add_real(e.z);
        f_send(m.build().value_or(""));
    }
    // Every device takes the face and the die's pose from the player on turn's reading.
    co_await wait_step("dice");
    if (die)
        die->transform().set_local_euler_angles(
            {taken_.values.at(1), taken_.values.at(2), taken_.values.at(3)});
    in_dice = static_cast<int>(taken_.values.at(0));
}

engine::Routine c_game_14_life::IE_rolling_arrow(std::array<std::string, 2> sts) {
    in_dice = 0;
    if (!g_rolling) co_return;
    g_rolling->set_active(true);
    const bool lottery = sts[0].empty();
    for (int k = 0; k < 2; ++k)
        set_label(g_rolling->find_child("g_rolling_option" + std::to_string(k)),
                  lottery ? "" : f_text(sts[static_cast<std::size_t>(k)]));
    if (auto* im = g_rolling->get_component<engine::ui::Image>())
        im->set_sprite(lottery ? "texture/14/rolling_lotto" : "texture/14/rolling_course");
    // Handles: the objects may be destroyed while the routine waits below.
    engine::Ref<engine::Object> root = g_rolling->find_child("g_rolling_root");
    engine::Object* arrow = root ? root->find_child("g_rolling_arrow") : nullptr;
    engine::Ref<engine::Animator> spin = arrow ? arrow->get_component<engine::Animator>() : nullptr;
    if (spin) spin->set_enabled(false);
    const float z = std::round(roulette_angle(random().range(0.0f, 1.0f), lottery));
    fl_rolling_z = z;
    if (f_network()) {
        // -1 first: a message handed back inside the send must not be overwritten.
        fl_rolling_z = -1;
        if (f_my_turn()) {
            co_await engine::wait_real_seconds(kSendDelay);
            f_send("rolling:" + std::to_string(static_cast<int>(z)));
        }
        co_await wait_step("rolling");
        fl_rolling_z = taken_.values.at(0);
    }
    if (root) root->transform().set_local_euler_angles({0, 0, fl_rolling_z});
    if (spin) {
        spin->set_enabled(true);
        spin->play("spin");
    }
    co_await engine::wait_until([spin] { return !spin || spin->normalized_time() >= 1; });
    if (lottery) {
        in_dice = lotto_number(fl_rolling_z);
        co_await engine::wait_seconds(1);
    } else {
        const bool employment = chooses_employment(fl_rolling_z);
        in_reply = 0;
        F_show_info(false, false, f_text(employment ? sts[0] : sts[1]));
        co_await wait_reply();
        in_dice = employment ? 2 : 1;
        co_await engine::wait_seconds(1);
    }
    g_rolling->set_active(false);
}

}  // namespace games::life
