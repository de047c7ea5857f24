// Bunny ball's controller: the start messages, taps on balls and rabbits, the throw, the
// buttons, the count and the decision, the timer and the game's own sound and effect routines.
#include "games/puzzle/bunny_ball/c_game_15_rabbitball.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/input.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/physics.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/puzzle/bunny_ball/c_game_15_rabbitball_coll.hpp"
#include "shell/back/c_ui_back.hpp"
#include "shell/back/c_ui_returnmenu.hpp"
#include "shell/common/effects.hpp"
#include "shell/common/local_text.hpp"
#include "shell/common/sound.hpp"
#include "shell/text/c_text.hpp"

namespace games::bunny_ball {

namespace {

/// Seconds between two steps of the timer.
constexpr double kTimerStep = 0.05;
/// How far a tap on a ball out of line walks the rabbit toward it, and a button step.
constexpr float kTapStep = 4;
constexpr float kButtonStep = 5;
/// The fire button takes a ball this close to the rabbit along z.
constexpr float kFireReachZ = 20;
/// Height at which a thrown ball flies, above the balls at rest.
constexpr float kFlightHeight = 10;

}  // namespace

// Uses the c_text on this object when there is one and shell::local_text otherwise, so a message
// can be asked for whether or not ct has been found.
std::string c_game_15_rabbitball::f_text(std::string_view key) const {
    return ct ? ct->f_text(key) : shell::local_text(*this, key);
}

// The order matters: ct is fetched before the first f_text() call, and g_time_ before the timer
// starts, because IE_start() draws the bar through it.
void c_game_15_rabbitball::start() {
    ct = object().get_component<shell::c_text>();
    t_infos = {object().find_child("g_info/g_info0"), object().find_child("g_info/g_info1")};
    t_infos2 = {object().find_child("g_info2/g_info0"), object().find_child("g_info2/g_info1")};
    g_time_ = scene().find("g_time");
    F_info(t_infos, f_text("start"), true);
    F_info(t_infos2, f_text("공을터치하여 발사하세요!"), true);
    timer_ = start_routine(IE_start());
}

void c_game_15_rabbitball::update() {
    read_developer_keys();
    // The developer keys are read above this test, so they answer even while the dialog is open or
    // after the game has ended.
    if (!bo_play || (c_back && c_back->b_active)) return;
    const engine::Input& in = input();
    if (in.get_mouse_button_down(0)) f_pan_start(in.mouse_position());
    // The first finger to touch down this frame; fingers resting elsewhere do not block it.
    const auto& touches = in.touches();
    auto began = std::find_if(touches.begin(), touches.end(), [](const engine::Touch& t) {
        return t.phase == engine::TouchPhase::Began;
    });
    if (began != touches.end()) f_pan_start(began->position);
}

void c_game_15_rabbitball::read_developer_keys() {
    const std::string& typed = input().input_string();
    if (typed == "q") F_info(t_infos, "test", false);
    // The timer then loses a tenth of its full length per step, so a full bar runs out in about
    // half a second. IE_start() reads the value at each step, so the change takes hold in
    // mid-game.
    if (typed == "w") fl_time_speed = 0.1f;
}

void c_game_15_rabbitball::F_info(const std::array<engine::Ref<engine::Object>, 2>& infos,
                                  const std::string& st, bool fade) {
    for (const auto& o : infos) {
        if (!o) continue;
        auto* text = o->get_component<engine::ui::Text>();
        if (!text) continue;
        text->text = st;
        // An earlier fade may have left the text transparent; a message shown without a fade would
        // then stay invisible.
        text->color = glm::vec4(1);
        // Switching off and on restarts the fade from its start.
        o->set_active(false);
        o->set_active(true);
        if (auto* fader = o->get_component<engine::Animator>()) fader->set_enabled(fade);
    }
}

// The tag of the object hit picks the action: "0" is a ball, "Player" a rabbit. A tap on anything
// else does nothing.
void c_game_15_rabbitball::f_pan_start(glm::vec2 v) {
    engine::Object* o = f_raycast(v);
    if (!o) return;
    if (o->compare_tag("0")) {
        F_touch_ball(*o);
    } else if (o->compare_tag("Player")) {
        F_touch_rabbit(*o);
    }
}

engine::Object* c_game_15_rabbitball::f_raycast(glm::vec2 v) {
    return engine::Physics::pick(scene(), v);
}

// The ball's side picks the rabbit that acts, whoever tapped: z > 0 means rabbit 1, which throws
// toward -z, hence the 180 degrees. A stunned rabbit neither walks nor throws.
void c_game_15_rabbitball::F_touch_ball(engine::Object& o) {
    const glm::vec3 ball = o.transform().local_position();
    const bool far_side = ball.z > 0;
    engine::Object* r = rabbit(far_side ? 1 : 0);
    engine::Object* launcher = scene().find(far_side ? "g_fire1" : "g_fire0");
    auto* coll = coll_of(r);
    if (!r || !launcher || !coll || coll->stunned()) return;
    glm::vec3 at = r->transform().local_position();
    const float b = at.x, c = ball.x;
    // For example, with the ball at x = 30 and the rabbit at 0, four taps walk it to 4, 8, 12 and
    // 16; 16 lies between 15 and 45, so the fifth tap throws. Both bounds are exclusive.
    if (c - kInLine < b && b < c + kInLine) {
        // In line, but a ball still rolling toward the back line cannot be picked up yet.
        if (std::abs(ball.z) > kBackLineReach) F_throw(o, *launcher, far_side ? 180.0f : 0.0f);
        return;
    }
    f_sound("book");
    // The step must stay shorter than the strip of 2 * kInLine, or the rabbit could jump back and
    // forth over the ball without ever standing in line.
    at.x = std::clamp(b + (c > b ? kTapStep : -kTapStep), -kWalk, kWalk);
    r->transform().set_local_position(at);
}

// Each tap takes one off the ten that F_hit() sets and speeds the shake up by 0.5; the tap that
// reaches 0 recovers the rabbit, and F_recover() puts the speed back to 1.
void c_game_15_rabbitball::F_touch_rabbit(engine::Object& o) {
    auto* coll = coll_of(&o);
    if (!coll || !coll->stunned()) return;
    --coll->damage;
    auto* shake = o.get_component<engine::Animator>();
    if (shake) shake->speed += 0.5f;
    if (coll->damage > 0) return;
    f_sound("btn_down_page");
    coll->F_recover();
}

void c_game_15_rabbitball::F_throw(engine::Object& ball, engine::Object& launcher,
                                   float base_angle) {
    f_sound("card");
    // A spread of -2.5 to +4.9 degrees, so that no two throws run quite alike.
    const int d = random().range(-25, 50);
    // The launcher lends only its direction; the ball starts from its own place. With d = 30 a
    // throw by player 1 leaves at 180 + 3 = 183 degrees.
    launcher.transform().set_local_euler_angles({0, base_angle + static_cast<float>(d) * 0.1f, 0});
    const glm::vec3 at = ball.transform().local_position();
    ball.transform().set_local_position({at.x, kFlightHeight, at.z});
    auto* body = ball.get_component<engine::Rigidbody>();
    if (!body) return;
    // This replaces the FreezePositionZ set when the ball stopped on its back line. With z still
    // frozen the force below could not carry it across the table.
    body->set_constraints(engine::FreezePositionY);
    body->add_force(launcher.transform().forward() * kThrowForce, engine::ForceMode::Force);
}

// "1^-1" moves rabbit 1 from x = 20 to 15. Without a caret the whole string is the player and the
// step goes toward +x; a player other than "0" or "1" is ignored.
void c_game_15_rabbitball::F_press_move(const std::string& st) {
    const auto caret = st.find('^');
    const std::string p = st.substr(0, caret);
    const std::string dir = caret == std::string::npos ? "" : st.substr(caret + 1);
    engine::Object* r = p == "0" ? rabbit(0) : p == "1" ? rabbit(1) : nullptr;
    auto* coll = coll_of(r);
    if (!r || !coll || coll->stunned()) return;
    glm::vec3 at = r->transform().local_position();
    at.x = std::clamp(at.x + (dir == "-1" ? -kButtonStep : kButtonStep), -kWalk, kWalk);
    r->transform().set_local_position(at);
}

void c_game_15_rabbitball::F_press_fire(int player) {
    engine::Object* r = rabbit(player);
    auto* coll = coll_of(r);
    if (bo_end || !r || !coll || coll->stunned()) return;
    engine::Object* launcher = scene().find(player == 1 ? "g_fire1" : "g_fire0");
    if (!launcher) return;
    const glm::vec3 at = r->transform().position();
    // Takes the first match in the scene's order, not the nearest ball, and returns after it, so
    // one press throws at most one ball.
    for (engine::Object* ball : scene().find_all_with_tag("0")) {
        const glm::vec3 p = ball->transform().position();
        if (std::abs(p.x - at.x) < kInLine && std::abs(p.z - at.z) < kFireReachZ) {
            F_throw(*ball, *launcher, player == 1 ? 180.0f : 0.0f);
            return;
        }
    }
}

c_game_15_rabbitball::Count c_game_15_rabbitball::F_check_ball(const engine::Object* entering,
                                                               bool entering_far) const {
    Count c;
    for (engine::Object* ball : scene().find_all_with_tag("0")) {
        const bool far = ball == entering ? entering_far : ball->transform().position().z > 0;
        ++(far ? c.n : c.m);
    }
    // With all 13 balls counted, 9 far and 4 near give 5; only a side holding every ball gives 13
    // or -13.
    c.sum = c.n - c.m;
    return c;
}

// Called by the half zones during play and by IE_start() when the time is up; bo_play tells the
// two apart. Once bo_end is set, balls still rolling change nothing.
void c_game_15_rabbitball::F_check_win(const engine::Object* entering, bool entering_far) {
    if (bo_end) return;
    const Count c = F_check_ball(entering, entering_far);
    if (bo_play) {
        if (c.sum == kBalls) F_end(1, c);
        if (c.sum == -kBalls) F_end(2, c);
        return;
    }
    // More balls on the far side means fewer on player 1's own, so a positive sum is player 1's
    // win. 13 is odd, so with every ball counted the sum is never 0 and no draw arises.
    F_end(c.sum > 0 ? 1 : 2, c);
}

void c_game_15_rabbitball::F_end(int winner, const Count& count) {
    bo_play = false;
    f_sound("s_wow_02");
    f_sound("s_music_unmyung");
    if (engine::Object* pan = scene().find("15pan")) F_particle("p_particle", *pan, 1);
    F_info(t_infos, std::to_string(winner) + f_text("PLAYER WIN!"), false);
    // n stands beside player 1 although it counts the balls on player 2's side: at 9:4 the larger
    // number is next to the winner.
    F_info(t_infos2,
           "1" + f_text("player") + " " + std::to_string(count.n) + ":" + std::to_string(count.m) +
               " 2" + f_text("player"),
           false);
    // After an early win this keeps the bar from shrinking on. When the time runs out, the call
    // comes from inside IE_start() itself, so nothing there should be placed after its
    // F_check_win().
    stop_routine(timer_);
    bo_end = true;
    if (engine::Object* back = scene().find("g_returnmenu"))
        if (auto* r = back->get_component<shell::c_ui_returnmenu>()) r->f_show_returnbutton();
}

// At the default speed, 1 / 0.002 = 500 steps of 0.05 s make about 25 seconds. The loop ends
// before a negative value could reach the bar's scale.
engine::Routine c_game_15_rabbitball::IE_start() {
    f_sound("bell");
    float i = 1;
    show_time(i);
    while (true) {
        co_await engine::wait_seconds(kTimerStep);
        i -= fl_time_speed;
        if (i < 0) break;
        show_time(i);
    }
    if (g_time_) g_time_->set_active(false);
    // Must come before F_check_win(): while bo_play is true, only a side holding all the balls
    // decides the game, and a count of 8 to 5 would end nothing.
    bo_play = false;
    F_check_win();
}

// One value drives both the bar's height and the opacity of its two gauges: at 0.4 the y scale is
// 0.4 and the alpha 0.4.
void c_game_15_rabbitball::show_time(float i) {
    if (!g_time_) return;
    const glm::vec3 s = g_time_->transform().local_scale();
    g_time_->transform().set_local_scale({s.x, i, s.z});
    for (const char* name : {"g_time_gage0", "g_time_gage1"}) {
        engine::Object* gage = g_time_->find_child(name);
        auto* image = gage ? gage->get_component<engine::ui::Image>() : nullptr;
        if (image) image->color.w = i;
    }
}

engine::Object* c_game_15_rabbitball::rabbit(int player) const {
    if (player != 0 && player != 1) return nullptr;
    return scene().find(player == 0 ? "rabbit0" : "rabbit1");
}

void c_game_15_rabbitball::f_sound(std::string_view nm) {
    shell::play_three_source(scene(), in_wave, shell::wav(*this, nm));
}

engine::Object* c_game_15_rabbitball::F_particle(std::string_view nm, const engine::Object& pos,
                                                 float sc) {
    return shell::spawn_effect_at(scene(), nm, pos, sc);
}

}  // namespace games::bunny_ball
