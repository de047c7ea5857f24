// The two dice: the launch, keeping them on the board, the rest test, the faces, and the
// island and lotto throws.
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "games/board/city/c_game_8_city.hpp"
#include "games/board/city/c_game_8_city_g.hpp"
#include "games/board/city/city_layout.hpp"
#include "games/common/die.hpp"

namespace games::city {

namespace {

/// The dice's edge on the board, in world units.
constexpr float kDiceEdge = 0.36f;
/// A throw still rolling after this long (scaled seconds) is read as it lies.
constexpr double kRestLimit = 10;

}  // namespace

// fields holds seven numbers: three Euler angles for die 0, three for die 1 and the force last, so
// die 1 reads fields[3] to fields[5] and both dice share fields[6]. Any other size, or dice
// already out, drops the call.
void c_game_8_city::f_dice_roll(const std::vector<float>& fields) {
    if (dice_out() || fields.size() != 7) return;
    if (g_circle) scene().destroy(*g_circle);
    g_circle = nullptr;
    F_sound("dice0");
    for (std::size_t d = 0; d < 2; ++d) {
        engine::Object* fire = scene().find("fire" + std::to_string(d));
        if (!fire) continue;
        // The launcher is turned before the die is made, because the die copies its rotation and
        // the push below follows its forward direction.
        fire->transform().set_euler_angles({fields[3 * d], fields[3 * d + 1], fields[3 * d + 2]});
        engine::Object* die = games::common::make_die(
            scene(), fire->transform().position(), fire->transform().rotation(),
            games::common::die_scale_for_edge(kDiceEdge), "dice" + std::to_string(d));
        if (!die) continue;
        if (auto* r = die->get_component<engine::MeshRenderer>())
            r->set_material(resources().load<engine::Material>(dice_material(static_cast<int>(d))));
        if (auto* rb = die->get_component<engine::Rigidbody>()) {
            rb->set_max_angular_velocity(kDiceMaxSpin);
            rb->add_force(fire->transform().forward() * fields[6] * kThrowForce);
        }
        g_dices[d] = die;
        v_pos0[d] = die->transform().position();
    }
    fl_throw_time_ = time().time();
    dice_rest_ = {};
    // count_down and f_dice each take one from in_n per frame during a dice phase, so 60 holds the
    // first reading back for about 30 frames.
    in_n = 60;
    // Both result flags drop with each new throw; while either is set, f_check_dice and
    // f_check_dice_bonus refuse to read the dice.
    bo_result_sent_ = false;
    bo_result_in_ = false;
}

void c_game_8_city::f_dice() {
    if (!g_dices[0]) return;
    // Strays are put back before the samples are taken, so the rest test sees the corrected
    // positions.
    f_check_dice_pos();
    // The dice rest once both are still, each judged by its own edge: one at the top of its
    // flight or still rolling across the board is not. The watch runs from the throw on, so
    // that dice already lying still are read as soon as the countdown allows.
    std::vector<games::common::BodySample> dice;
    for (auto& d : g_dices)
        if (d) dice.push_back(games::common::sample_body(*d, games::common::die_edge(*d)));
    bool still = dice_rest_.sample(dice, time().time());
    if (in_n > 0) {
        --in_n;
    } else {
        if (time().time() - fl_throw_time_ > kRestLimit) still = true;
        if (still) f_dice_at_rest();
    }
    for (std::size_t d = 0; d < 2; ++d)
        if (g_dices[d]) v_pos0[d] = g_dices[d]->transform().position();
}

// Moves the game on according to the kind of throw. An ordinary throw is read at once; the island
// and lotto throws enter a check phase in which count_down waits 80 frames before reading. The
// bonus throw keeps its phase, so this runs again each frame until the result is applied, and
// f_check_dice_bonus guards against a second reading.
void c_game_8_city::f_dice_at_rest() {
    if (phase == "dice") {
        f_check_dice();
        phase = "show_dice";
    } else if (phase == "dice_bonus") {
        f_check_dice_bonus();
    } else if (phase == "desert_dice") {
        in_n = 80;
        phase = "desert_dice_check";
    } else if (phase == "lotto_dice") {
        in_n = 80;
        phase = "lotto_dice_check";
    }
}

// A missing die, or an index other than 0 or 1, counts as a 1.
int c_game_8_city::f_check_dice(int die) {
    engine::Object* o =
        die == 0 || die == 1 ? g_dices[static_cast<std::size_t>(die)].get() : nullptr;
    return o ? games::common::stop_die(*o) : 1;
}

void c_game_8_city::f_check_dice() {
    // A throw already taken (the developer's "e") is not read again.
    if (bo_result_sent_ || bo_result_in_) return;
    bo_result_sent_ = true;
    if (!f_network()) {
        const int a = f_check_dice(0), b = f_check_dice(1);
        return F_check_dice_act(a, b, a == b);
    }
    // Every device shows the faces the thrower's device read.
    if (f_my_turn()) f_send_dice("f_check_dice", f_check_dice(0), f_check_dice(1), true);
}

// in_dice becomes the number of steps walk() takes, and bo_double makes the next F_turn keep the
// same seat. A 3 and a 3 give six steps and another throw.
void c_game_8_city::F_check_dice_act(int a, int b, bool is_double) {
    in_dice = a + b;
    bo_double = is_double;
    f_info("", std::to_string(a) + "+" + std::to_string(b) + "=" + std::to_string(a + b), true,
           false, is_double);
}

void c_game_8_city::F_stop_dices_innetwork(glm::vec3 a, glm::vec3 b) {
    for (std::size_t d = 0; d < 2; ++d) {
        engine::Object* o = g_dices[d].get();
        if (!o) continue;
        // The body is made kinematic first, so that physics no longer turns the die away from the
        // angles set next.
        if (auto* rb = o->get_component<engine::Rigidbody>()) rb->set_kinematic(true);
        o->transform().set_local_euler_angles(d == 0 ? a : b);
    }
}

// A die past an edge in x or z goes back to kDiceBack on the same side, and one that has sunk
// below the board is lifted to 0.25. The two axes are handled apart, so a die off a corner is
// corrected in both.
void c_game_8_city::f_check_dice_pos() {
    for (auto& d : g_dices) {
        engine::Object* o = d.get();
        if (!o) continue;
        glm::vec3 p = o->transform().position();
        const glm::vec3 before = p;
        for (float* axis : {&p.x, &p.z}) {
            if (*axis < -kBoardHalf) *axis = -kDiceBack;
            if (*axis > kBoardHalf) *axis = kDiceBack;
        }
        if (p.y < 0) p.y = 0.25f;
        if (p != before) o->transform().set_position(p);
    }
}

void c_game_8_city::f_check_dice_desert() {
    if (!f_network()) return F_check_dice_desert_act(f_check_dice(0), f_check_dice(1));
    if (f_my_turn())
        f_send_dice("F_check_dice_desert_act", f_check_dice(0), f_check_dice(1), false);
}

void c_game_8_city::F_check_dice_desert_act(int a, int b) {
    c_game_8_city_g* me = current();
    // With in_esc 0 a double frees the player. With in_esc 1 the guess must match the parity of
    // the sum, 0 for even and 1 for odd: 3 and 4 make 7, and 7 % 2 is 1, so odd wins.
    const bool escaped =
        (in_esc == 0 && a == b) || (in_esc == 1 && in_desert_select == (a + b) % 2);
    if (escaped) {
        F_sound("s_wow_02");
        F_sound("s_applau_0");
        // Clearing the count matters because the OK of "desert_success" calls F_turn(false), which
        // would otherwise find the player still held.
        if (me) me->in_desert = 0;
        f_info(f_text("성공"), f_text("desert_esc"), true, false, false);
        phase = "desert_success";
    } else {
        F_sound("s_no_0");
        f_info("", f_text("실패"), true, false, false);
        phase = "desert_failure";
    }
}

void c_game_8_city::f_check_dice_lotto() {
    if (!f_network()) return f_check_dice_lotto_act(f_check_dice(0), f_check_dice(1));
    if (f_my_turn()) f_send_dice("f_check_dice_lotto_act", f_check_dice(0), f_check_dice(1), false);
}

void c_game_8_city::f_check_dice_lotto_act(int a, int b) {
    if (in_lotto_select == (a + b) % 2) {
        F_sound("ok");
        // Each right guess doubles the prize, so two in a row make it four times data_lotto. Going
        // back to "lotto" lets the player take it or risk it again.
        in_lotto *= 2;
        phase = "lotto";
        f_info(f_money_string(in_lotto), f_text("info_pan14"), true, true, false);
    } else {
        F_sound("s_no_0");
        in_lotto = data_lotto;
        phase = "lotto_failure";
        f_info(f_text("실패"), f_text("info_pan14_0"), true, false, false);
    }
}

void c_game_8_city::f_destroy_dice() {
    for (auto& d : g_dices) {
        if (engine::Object* o = d.get()) scene().destroy(*o);
        // The handle is cleared along with the object, since f_dice takes an empty first handle to
        // mean that no throw is out.
        d = nullptr;
    }
}

}  // namespace games::city
