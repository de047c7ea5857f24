// The shot: OK drives the knife in, the shot is resolved once per device when the knife's
// thrust has ended, the pirate shivers or flies out, and the end.
#include <string>

#include "engine/anim/animation.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/roulette/c_game_0_roulette.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "shell/common/c_game_cam.hpp"

namespace games::roulette {

namespace {

/// The pirate's idle quickens by this much with every knife driven in.
constexpr float kIdleQuickening = 0.2f;
/// Where the skull shows when the pirate flies out.
const glm::vec3 kSkullAt{0, 180, -100};

engine::Animation* animation_of(const engine::Ref<engine::Object>& o) {
    return o ? o->get_component<engine::Animation>() : nullptr;
}

}  // namespace

void c_game_0_roulette::f_press_ok() {
    if (f_ai_turn() || !f_takes_input()) return;
    F_press_ok_act();
}

void c_game_0_roulette::F_press_ok_act() {
    // A leave or the end may have come while the computer waited.
    if (!f_playing() || !g_knife || in_selectedhole < 0) return;
    // OK hides at once, so that a second tap sends nothing; the shot itself starts as the
    // message comes back, on every device alike.
    if (g_ok) g_ok->set_active(false);
    bo_shoot_sent = true;
    f_send("shoot:");
}

void c_game_0_roulette::f_shoot() {
    bo_shoot_sent = false;
    phase = "shoot";
    if (g_ok) g_ok->set_active(false);
    if (cn) cn->F_stop_time_gage();
    if (auto* anim = animation_of(g_knife); anim && !anim->is_playing("shoot")) anim->play("shoot");
    start_routine(IE_shoot());
}

engine::Routine c_game_0_roulette::IE_shoot() {
    engine::Ref<engine::Object> knife = g_knife;
    if (!knife) co_return;
    if (auto* anim = animation_of(knife); anim && !anim->is_playing("shoot")) anim->play("shoot");
    co_await engine::wait_while([knife] {
        auto* anim = animation_of(knife);
        return anim && anim->is_playing("shoot");
    });
    // The input loop may have resolved it first.
    if (!knife || g_knife != knife) co_return;
    f_shooted();
}

bool c_game_0_roulette::f_shooted() {
    if (!g_knife || phase != "shoot" || in_selectedhole < 0 || in_selectedhole >= kHoles)
        return false;
    F_sound("sword1");
    F_sound("pirate" + std::to_string(random().range(0, 2)));
    g_knife = nullptr;
    f_shake(2, 10);
    bo_touch = false;
    in_shothole = in_selectedhole;
    bo_holes[static_cast<std::size_t>(in_shothole)] = true;
    if (auto* anim = animation_of(g_roulette_pirate))
        anim->set_clip_speed("idle", anim->clip_speed("idle") + kIdleQuickening);
    if (in_shothole != in_theone) {
        F_turn();
        f_play_fear();
    } else if (random().range(0, 2) == 0) {
        f_death();
    } else {
        f_play_fear();
    }
    return false;
}

void c_game_0_roulette::f_play_fear() {
    f_play_pirate("fear" + std::to_string(random().range(0, 2)));
    phase = "fear";
}

void c_game_0_roulette::f_death() {
    // The knife just driven in decides, not a hole chosen since on the next turn.
    if (in_shothole == in_theone) {
        F_sound("s_exp11");
        f_play_pirate("death");
        phase = "death";
        start_routine(IE_set_info());
        f_shake(10, 50);
        f_particle("p_skel", kSkullAt, 1);
        start_routine(IE_end());
        return;
    }
    f_play_pirate("idle");
    phase = "selecthole";
    start_routine(IE_set_info());
}

engine::Routine c_game_0_roulette::IE_end() {
    co_await engine::wait_real_seconds(1);
    // A leave during the flight has ended the game already.
    if (f_decided()) co_return;
    phase = "end";
    f_play_pirate("end");
    F_decided(f_rules_winner());
}

int c_game_0_roulette::f_rules_winner() const {
    // The player on turn chose the losing hole: the next seat is named the winner.
    return entry == 2 ? 1 - turn : (turn + 1) % entry;
}

void c_game_0_roulette::f_leave_phase() {
    // Each device plays its own fear clip before the end, so the other device may have
    // decided, reported and left while this one still shows the pirate: once the losing hole
    // is shot, that leave must not turn the result round.
    if (in_shothole >= 0 && in_shothole == in_theone) F_decided(f_rules_winner());
    phase = "end";
}

bool c_game_0_roulette::f_show_result(int /*winner_seat*/) {
    // Three or four on one device: the one loser is named, the others all won.
    if (f_network() || entry <= 2) return false;
    if (!te_result) return false;
    te_result->text = f_seat_name(turn) + " " + f_text("You defeat!");
    te_result->object().set_active(true);
    return true;
}

void c_game_0_roulette::f_play_pirate(const std::string& clip) {
    if (auto* anim = animation_of(g_roulette_pirate)) anim->play(clip);
}

void c_game_0_roulette::f_shake(int n, int t) {
    if (auto* cam = object().get_component<shell::c_game_cam>()) cam->f_shake(n, t);
}

}  // namespace games::roulette
