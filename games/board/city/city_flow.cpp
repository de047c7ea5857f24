// The turn flow: the per-frame work, passing the turn, the message dialog and its buttons,
// touches on the board, the walk, the salary and what each square does on landing.
#include <algorithm>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "games/board/city/c_game_8_city.hpp"
#include "games/board/city/c_game_8_city_g.hpp"
#include "games/board/city/c_game_8_city_pan.hpp"
#include "games/board/city/city_layout.hpp"
#include "games/common/force_circle.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/relay/message.hpp"
#include "shell/back/c_ui_returnmenu.hpp"
#include "shell/common/effects.hpp"
#include "shell/common/local_text.hpp"
#include "shell/common/sound.hpp"

namespace games::city {

namespace {

/// The message dialog box's own opacity.
constexpr float kDialogAlpha = 0.94f;
/// Where the message dialog's OK stands beside NO, and its row.
constexpr float kButtonSide = 100;
constexpr float kButtonRow = -94;

engine::ui::Text* text_of(engine::Object* o) {
    return o ? o->get_component<engine::ui::Text>() : nullptr;
}

engine::ui::Graphic* graphic_of(engine::Object* o) {
    return o ? o->get_component<engine::ui::Graphic>() : nullptr;
}

// Buttons are hidden by a scale of zero and stay active; IE_g_info_hide reads that scale to tell
// whether the dialog has an OK.
void set_scale(engine::Object* o, float s) {
    if (o) o->transform().set_local_scale(glm::vec3(s));
}

/// The text inside a button: its child "Text".
void set_button_label(engine::Object* button, const std::string& label) {
    if (auto* t = text_of(button ? button->find_child("Text") : nullptr)) t->text = label;
}

}  // namespace

bool is_dice_phase(const std::string& phase) {
    return phase == "dice" || phase == "dice_bonus" || phase == "desert_dice" ||
           phase == "lotto_dice";
}

// One frame of the game. Touches come first, then the countdown, then the work of the current
// phase, so a phase set by a touch or by an expired countdown is already acted on in the same
// frame.
void c_game_8_city::update() {
    read_developer_keys();
    if (f_input_phase() && !f_ai_on_turn()) read_pointer();
    fly_papers();
    count_down();
    if (is_dice_phase(phase)) {
        f_dice();
    } else if (phase == "move_mal") {
        walk();
    } else if (phase == "golden_show") {
        open_golden();
    }
}

bool c_game_8_city::f_input_phase() const {
    return phase == "show_money" || phase == "select_boom" || phase == "ufo_select" ||
           is_dice_phase(phase);
}

// Mouse and first touch feed the same two handlers. If one release is reported by both, it still
// throws once, because the first f_pan_end clears bo_touch.
void c_game_8_city::read_pointer() {
    engine::Input& in = input();
    if (in.get_mouse_button_down(0)) f_pan_start(in.mouse_position());
    if (in.get_mouse_button_up(0)) f_pan_end(in.mouse_position());
    if (in.touch_count() < 1) return;
    const engine::Touch& t = in.touch(0);
    if (t.phase == engine::TouchPhase::Began) f_pan_start(t.position);
    if (t.phase == engine::TouchPhase::Ended) f_pan_end(t.position);
}

// The action runs on the one frame where in_n goes from 1 to 0, and zero means that nothing is
// pending. What happens depends on the phase at that moment, not on the phase when the count was
// set, so code that changes the phase during a wait also changes its outcome.
void c_game_8_city::count_down() {
    if (in_n <= 0) return;
    if (--in_n > 0) return;
    if (phase == "start") {
        f_start();
    } else if (phase == "show_money" || phase == "move_paper" || phase == "next") {
        F_turn(true);
    } else if (phase == "ufo_ready") {
        if (g_colls) g_colls->set_active(false);
        phase = "ufo_select";
        f_start_ai();
    } else if (phase == "desert_dice_check") {
        f_check_dice_desert();
    } else if (phase == "lotto_dice_check") {
        f_check_dice_lotto();
    }
}

// Opens a throw. With next true the turn passes to the next living seat unless a double is held;
// with next false the same seat throws again. A finished game or a toll rise ends the call before
// the seat changes.
bool c_game_8_city::F_turn(bool next) {
    st_test.clear();
    if (f_live_count() == 1) {
        // f_end takes a seat number counted from one, so the survivor in seat 2 is passed as 3.
        for (int s = 0; s < entry; ++s)
            if (panel(s) && panel(s)->bo_live) f_end(s + 1);
        return false;
    }
    if (count_toll_rise(in_x, turn_x, f_all_cities_sold(), data_x_time)) {
        phase = "toll_rise";
        f_info(f_text("통행료상승"), f_text("통행료상승" + std::to_string(in_x + 1)), true, false,
               false);
        // f_next has not run yet, so the seat and a held double stay as they are while the notice
        // waits for its OK.
        return false;
    }
    // A player who is out cannot use a double; without this f_next would leave the turn on a dead
    // seat.
    if (bo_double && current() && !current()->bo_live) bo_double = false;
    if (g_colls) g_colls->set_active(true);
    // The title is chosen before f_next, which clears bo_double.
    const std::string title = bo_double ? f_text("Double Dice") : "";
    phase = "dice";
    f_next(next);
    const std::string prompt = f_text("플레이어 화면을 터치하여 주사위를 굴리세요");
    f_info(title,
           f_network() || f_ai_game() ? f_player_name(turn) + " " + prompt
                                      : std::to_string(turn + 1) + " " + prompt,
           false, false, false);
    // The player on turn starts every device's gauge; against the computer it comes back.
    if (!f_decided() && ((f_network() && f_my_turn()) || f_ai_game())) f_send("start_timer:");
    c_game_8_city_g* me = current();
    if (!me) return false;
    if (me->bo_ufo) {
        f_info(f_text("pan7"), f_text("ufo0"), true, false, false);
        // This must follow f_next, which sets in_n to 60. When the 150 frames run out, count_down
        // opens the choice of a square.
        in_n = 150;
        phase = "ufo_ready";
        me->bo_ufo = false;
    }
    if (me->in_desert > 0) {
        // The island sets in_desert to 3. The next two turns bring it to 2 and then 1, each with a
        // try at escaping; the third brings it to 0 and frees the player without a try.
        if (--me->in_desert > 0) {
            // The phase is set before f_info, which reads it together with in_esc to label and
            // place the buttons.
            phase = "desert_dice_ready";
            f_info(f_text("pan21"), f_text("desert" + std::to_string(in_esc)), true, true, false);
        } else {
            f_info("", f_text("desert3"), true, false, false);
            phase = "desert_success";
        }
    }
    return false;
}

// Settles whose turn it is and brings the pieces, panels and dice in line with it. A held double
// leaves the seat alone.
bool c_game_8_city::f_next(bool next) {
    if (next && !bo_double) {
        F_sound("fx_end");
        turn = next_live_seat(turn, f_alive());
    }
    if (cn) cn->turn = turn;
    for (int s = 0; s < static_cast<int>(g_mals.size()); ++s) {
        engine::Object* m = g_mals[static_cast<std::size_t>(s)].get();
        if (!m) continue;
        const bool on_turn = s == turn;
        // The piece on turn stands at scale 8, the size at which walk() takes its next step, so
        // its first step needs no wait.
        m->transform().set_local_scale(glm::vec3(on_turn ? 8.0f : 5.0f));
        m->set_active(false);
        m->set_active(true);
        if (auto* a = m->get_component<engine::Animator>()) a->set_enabled(on_turn);
    }
    f_destroy_dice();
    for (int s = 0; s < entry; ++s)
        if (engine::Object* p = g_s[static_cast<std::size_t>(s)].get())
            if (engine::Object* edge = p->find_child("im_edge")) edge->set_active(s == turn);
    in_n = 60;
    // The double is spent here: it buys one more throw, and a further one needs another double
    // from F_check_dice_act.
    bo_double = false;
    f_start_ai();
    return false;
}

// Fills and shows the message dialog. Buttons that are not wanted shrink to nothing, and a dialog
// without OK fades away by itself through IE_g_info_hide. The phase counts as input here, so
// callers that want the even and odd labels must set it first.
void c_game_8_city::f_info(const std::string& title, const std::string& info, bool ok, bool no,
                           bool doubleshow) {
    f_info_show(0);
    engine::Object* d = g_info0.get();
    if (!d) return;
    // The fade of an earlier message lowers the alpha of these texts, so both go back to opaque
    // white.
    for (const char* name : {"te_title", "te_info"})
        if (auto* t = text_of(d->find_child(name))) t->color = glm::vec4(1);
    set_text(d, "te_title", title);
    set_text(d, "te_info", info);
    engine::Object* bu_ok = d->find_child("bu_ok");
    engine::Object* bu_no = d->find_child("bu_no");
    set_scale(bu_ok, ok ? 1.0f : 0.0f);
    set_scale(bu_no, no ? 1.0f : 0.0f);
    // OK alone stands in the middle.
    if (bu_ok) bu_ok->transform().set_local_position({no ? -kButtonSide : 0.0f, kButtonRow, 0});
    if (auto* g = graphic_of(d->find_child("im_double"))) g->color.w = doubleshow ? 1.0f : 0.0f;
    set_button_label(bu_ok, "OK");
    set_button_label(bu_no, "NO");
    // For a parity guess the two buttons become answers: OK stands for even and NO for odd, which
    // f_press_info stores as 0 and 1.
    const bool guess = (phase == "desert_dice_ready" && in_esc == 1) || phase == "lotto_ready";
    if (guess) {
        set_button_label(bu_ok, f_text("짝수"));
        set_button_label(bu_no, f_text("홀수"));
    } else if (phase == "desert_dice_ready") {
        // Escaping by a double needs no guess, so NO is hidden even though F_turn asked for both
        // buttons.
        set_scale(bu_no, 0);
        if (bu_ok) bu_ok->transform().set_local_position({0, kButtonRow, 0});
    }
    if (f_ai_on_turn()) start_routine(IE_info_ok());
    // One fade runs at a time; a leftover routine would take alpha from the new dialog as well and
    // speed up its fade.
    if (info_fade_) stop_routine(info_fade_);
    info_fade_ = start_routine(IE_g_info_hide());
}

// Shows the layer with the message box for n 0 or the city box for n 1. Raising dialogs_shown_
// gives f_answer_once a new key, which is what lets the player answer again.
void c_game_8_city::f_info_show(int n) {
    ++dialogs_shown_;
    if ((f_network() || f_ai_game()) && !f_decided()) F_start_time_gage();
    engine::Object* layer = g_info.get();
    if (!layer) return;
    layer->set_active(true);
    if (g_info0) g_info0->set_active(n == 0);
    if (g_info1) g_info1->set_active(n == 1);
    // The fade leaves the layer transparent, so its half-dark shade is restored at each showing.
    if (auto* g = graphic_of(layer)) g->color = glm::vec4(0, 0, 0, 0.5f);
    if (auto* box = graphic_of(g_info0.get())) box->color.w = kDialogAlpha;
    const bool turned = f_faces_across();
    layer->transform().set_local_euler_angles({0, 0, turned ? 180.0f : 0.0f});
}

// Waits one real second, then fades in game time. The objects are looked up again on each frame,
// because the dialog may be closed or destroyed while the routine is suspended.
engine::Routine c_game_8_city::IE_g_info_hide() {
    co_await engine::wait_real_seconds(1);
    for (;;) {
        engine::Object* layer = g_info.get();
        engine::Object* d = g_info0.get();
        if (!layer || !d || !layer->active_self()) co_return;
        engine::Object* bu_ok = d->find_child("bu_ok");
        // A dialog with a visible OK must be answered, so it is left alone.
        if (bu_ok && bu_ok->transform().local_scale().x != 0) co_return;
        auto* g = graphic_of(layer);
        if (!g || g->color.w <= 0) co_return;
        const float dt = time().delta_time();
        // The layer starts at 0.5 and loses 0.5 a second while the text loses 1 a second from 1,
        // so both are gone after one second. The box follows twice the layer's alpha: at 0.25 it
        // stands at half of kDialogAlpha.
        g->color.w -= 0.5f * dt;
        // The dialog's own box fades with the layer, so the board shows through again.
        if (auto* box = graphic_of(d)) box->color.w = std::max(0.0f, g->color.w * 2) * kDialogAlpha;
        auto* info = text_of(d->find_child("te_info"));
        const float a = info ? info->color.w - dt : 0;
        for (const char* name : {"te_title", "te_info"})
            if (auto* t = text_of(d->find_child(name))) t->color.w = a;
        co_await engine::next_frame();
    }
}

void c_game_8_city::f_press_ok() {
    // The end's OK shows each device its own way back.
    if (phase == "end" || !f_network()) {
        // At the end OK works even if the computer holds the turn; before that, a tap during the
        // computer's turn is ignored.
        if (phase != "end" && f_ai_on_turn()) return;
        // Offline the press is applied directly. Over the network it is sent as text instead, and
        // f_answer_once stops a second tap on the same dialog from sending it again.
        f_press_info(true);
    } else if (f_my_turn() && f_answer_once("info")) {
        f_send("f_press_info:true");
    }
}

void c_game_8_city::f_press_no() {
    if (!f_network()) {
        if (f_ai_on_turn()) return;
        f_press_info(false);
    } else if (f_my_turn() && f_answer_once("info")) {
        f_send("f_press_info:false");
    }
}

bool c_game_8_city::f_press_info(bool ok) {
    // The layer is hidden before the branches run, since several of them open the next dialog on
    // it.
    if (g_info) g_info->set_active(false);
    // The branches change phase, so the phase that was answered is kept for the comparisons here
    // and for the keep test at the end.
    const std::string ph = phase;
    if (ph == "show_dice") {
        if (!ok) return false;
        phase = "move_mal";
    } else if (ph == "desert_failure" || ph == "lotto_failure") {
        F_turn(true);
    } else if (ph == "desert_success") {
        F_turn(false);
    } else if (ph == "toll_rise") {
        toll_rise_ok();
    } else if (ph == "end") {
        if (engine::Object* back = scene().find("g_returnmenu"))
            if (auto* r = back->get_component<shell::c_ui_returnmenu>()) r->f_show_returnbutton();
        phase = "finish";
    } else if (ph == "lotto") {
        if (!ok) {
            // NO takes the prize and passes the turn; OK clears the dice and asks for another
            // guess.
            lotto_stop();
            return false;
        }
        lotto_challenge();
    } else if (ph == "lotto_ready") {
        in_lotto_select = ok ? 0 : 1;
        phase = "lotto_dice";
    } else if (ph == "money_no") {
        // Back to the city with nothing chosen, so that its OK passes.
        phase = "check_pan";
        f_info_show(1);
        clear_city_selection();
    } else if (ph == "ufo_select") {
        // On NO the phase stays "ufo_select", so another square can be tapped.
        if (ok && g_ufo) ufo_fly();
    } else if (ph == "use_dc_ready_0" || ph == "use_dc_ready_1") {
        f_info_show(1);
        if (!ok) {
            phase = "toll_ready";
            return false;
        }
        use_toll_card(ph == "use_dc_ready_0");
    } else if (ph == "use_desert_esc_ready") {
        if (!ok) {
            phase = "desert_dice";
            return false;
        }
        use_escape_card();
    } else if (ph == "select_boom") {
        if (!ok) {
            // NO starts the same kind of event again, so that a different square can be chosen.
            f_add_boom_start(in_boom_type);
            return false;
        }
        f_add_boom2();
    } else if (ph == "desert_dice_ready") {
        in_desert_select = ok ? 0 : 1;
        phase = "desert_dice";
    }
    if (!ok) return false;
    // The flight is not made now: the flag is set on the player who landed, before F_turn may pass
    // the turn, and F_turn acts on it when that player is next on turn. After a double that is at
    // once.
    if (st_pantype == "ufo") {
        if (current()) current()->bo_ufo = true;
        F_turn(true);
    } else if (st_pantype == "island") {
        // The island uses the same order: the count belongs to the player who landed, so it is set
        // before the turn can pass.
        if (current()) current()->in_desert = 3;
        F_turn(true);
    }
    // These answers lead back to the city dialog. use_toll_card has just set st_pantype to "toll",
    // and clearing it here would lose what the next OK is for.
    const bool keep = ph == "money_no" || ph == "use_dc_ready_0" || ph == "use_dc_ready_1";
    if (!keep) st_pantype.clear();
    return false;
}

void c_game_8_city::f_pan_start(glm::vec2 v) {
    engine::Object* o = f_raycast(v);
    if (!o) return;
    // A throw starts on the object named "col4", and not while dice are out. bo_touch records the
    // press, and f_pan_end throws on release only if it is set.
    if (o->name() == "col4" && is_dice_phase(phase) && !dice_out()) {
        if (!f_network()) {
            bo_touch = true;
            F_show_touch_circle(v);
        } else if (f_my_turn() && f_answer_once("touch")) {
            bo_touch = true;
            network::relay::MessageBuilder m("f_pan_start");
            // A message that could not be built becomes an empty string, which f_send drops.
            f_send(m.add_real(v.x).add_real(v.y).build().value_or(""));
        }
    }
    // Over the network a square is chosen by the player on turn, once, through the relay; the
    // count-up before the first turn is this device's own to hurry.
    if (f_network() && phase != "show_money") {
        const bool choosing = phase == "select_boom" || phase == "ufo_select";
        if (choosing && f_my_turn() && square_number(o->name()) >= 0 && f_answer_once("square"))
            f_send("F_pan_start_act:" + o->name());
        return;
    }
    F_pan_start_act(o->name());
}

void c_game_8_city::F_pan_start_act(const std::string& name) {
    // Only a square answers a tap: a piece or a die in the way is no choice.
    engine::Object* pans = scene().find("g_pans");
    engine::Object* sq = pans && name.rfind("pan", 0) == 0 ? pans->find_child(name) : nullptr;
    auto* pan = sq ? sq->get_component<c_game_8_city_pan>() : nullptr;
    if (!pan) return;
    if (phase == "show_money") {
        for (auto& p : cg)
            if (p) p->f_show_money();
        // The panels are told to show their money at once, and the first turn starts 30 frames
        // later through count_down.
        in_n = 30;
    } else if (phase == "select_boom") {
        f_add_boom(*sq);
    } else if (phase == "ufo_select") {
        // The square is just remembered until OK. The phase does not change, so a tap on another
        // square replaces it and asks again.
        g_ufo = sq;
        f_info(pan->st_name, f_text("sure"), true, true, false);
    }
}

void c_game_8_city::F_show_touch_circle(glm::vec2 v) {
    // One circle exists at a time; f_dice_roll destroys it and clears the handle, which allows the
    // next one.
    if (g_circle) return;
    g_circle = games::common::show_force_circle(scene(), v);
}

void c_game_8_city::f_pan_end(glm::vec2) {
    // The throw force is half the circle's power, or 0.6 when there is no circle to read.
    const float force =
        g_circle ? games::common::force_circle_power(g_circle.get(), 0) * 0.5f : 0.6f;
    if (!is_dice_phase(phase) || !bo_touch) return;
    std::vector<float> fields;
    // Six whole-number angles, three for each die, are drawn on the thrower's device and sent with
    // the force, so the devices receive the same starting values in the order f_dice_roll expects.
    for (int i = 0; i < 6; ++i)
        fields.push_back(static_cast<float>(random().range(0, 360)));
    fields.push_back(force);
    bo_touch = false;
    if (!f_network()) return f_dice_roll(fields);
    // The "touch" and "throw" kinds are counted apart, so the press that began this throw does not
    // block its release.
    if (!f_my_turn() || !f_answer_once("throw")) return;
    network::relay::MessageBuilder m("f_pan_end");
    for (float f : fields)
        m.add_real(f);
    f_send(m.build().value_or(""));
}

engine::Object* c_game_8_city::f_raycast(glm::vec2 v) {
    engine::Camera* cam = engine::Camera::main(scene());
    if (!cam) return nullptr;
    auto hit = engine::Physics::raycast_from_screen(*cam, v);
    return hit ? hit->object : nullptr;
}

// Moves the piece one square at a time. Each step sets its scale to 10, which shrinks by 8 a
// second, so the next step comes when it is back at 8, about a quarter of a second later. The
// landing is handled in the same call as the last step, without waiting for the shrink.
void c_game_8_city::walk() {
    engine::Object* mal = turn >= 0 && turn < static_cast<int>(g_mals.size())
                              ? g_mals[static_cast<std::size_t>(turn)].get()
                              : nullptr;
    if (!mal) return;
    const glm::vec3 s = mal->transform().local_scale();
    if (s.x > 8) {
        mal->transform().set_local_scale(s - glm::vec3(8 * time().delta_time()));
        return;
    }
    int& at = in_location[static_cast<std::size_t>(turn)];
    if (in_dice > 0) {
        F_sound("fx_move");
        --in_dice;
        at = (at + 1) % kSquares;
        place_mal(turn, at);
        mal->transform().set_local_scale(glm::vec3(10));
    }
    // The salary is paid on reaching square 0, whether the piece passes or stops there. A flight
    // to square 0 is paid too, since ufo_fly returns to this phase with no steps left.
    if (at == 0) f_salary();
    if (in_dice <= 0) f_check_pan();
}

// A square has a separate spot for each seat, so pieces sharing it do not overlap. If the piece,
// square or spot is missing, nothing moves.
void c_game_8_city::place_mal(int seat, int at) {
    engine::Object* mal = g_mals[static_cast<std::size_t>(seat)].get();
    engine::Object* sq = at >= 0 && at < static_cast<int>(g_pans.size())
                             ? g_pans[static_cast<std::size_t>(at)].get()
                             : nullptr;
    engine::Object* spot = sq ? sq->find_child("malpos" + std::to_string(seat)) : nullptr;
    if (mal && spot) mal->transform().set_position(spot->transform().position());
}

void c_game_8_city::f_salary() {
    c_game_8_city_g* me = current();
    if (!me) return;
    me->f_show_money(me->in_money + in_salary);
    f_info("", f_text("gainsalary"), false, false, false);
    f_move_paper(in_salary, f_screen_centre(), f_panel_point(turn),
                 in_dice <= 0 ? "move_paper" : "");
}

// Decides what the square under the piece does. Price and kind from the last landing are cleared
// first, and st_pantype then tells f_press_info what the coming OK means.
void c_game_8_city::f_check_pan() {
    phase = "check_pan";
    in_price = 0;
    st_pantype.clear();
    const int at = in_location[static_cast<std::size_t>(turn)];
    g_pan = at >= 0 && at < static_cast<int>(g_pans.size()) ? g_pans[static_cast<std::size_t>(at)]
                                                            : nullptr;
    c_pan = g_pan ? g_pan->get_component<c_game_8_city_pan>() : nullptr;
    prepare_city_dialog();
    // Nothing more happens on the start square: walk() has already paid the salary, so the turn
    // passes.
    if (at == 0) {
        if (g_info) g_info->set_active(false);
        st_pantype = "salary";
        F_turn(true);
    } else if (is_golden_square(at)) {
        if (g_info) g_info->set_active(false);
        f_golden();
        st_pantype = "goldenkey";
    } else if (at == 7) {
        st_pantype = "ufo";
        g_ufo = nullptr;
        phase = "ufo_location";
        f_info(f_text("pan7"), f_text("info_pan7"), true, false, false);
    } else if (at == 14) {
        // The prize starts again from data_lotto on each landing, whatever an earlier round left
        // in it.
        in_lotto = data_lotto;
        st_pantype = "lotto";
        phase = "lotto";
        f_info(f_money_string(in_lotto), f_text("info_pan14"), true, true, false);
    } else if (at == 21) {
        st_pantype = "island";
        f_info(f_text("pan21"), f_text("info_pan21"), true, false, false);
    } else {
        offer_city();
        f_start_ai();
    }
}

void c_game_8_city::lotto_challenge() {
    if (g_colls) g_colls->set_active(true);
    // f_dice_roll refuses a throw while dice are out, so the dice of the last guess must go before
    // the next one.
    f_destroy_dice();
    phase = "lotto_ready";
    f_info(f_money_string(in_lotto), f_text("info_pan14"), true, true, false);
}

void c_game_8_city::lotto_stop() {
    f_move_paper_simple(in_lotto, true);
    F_sound("s_applau_0");
    F_turn(true);
}

// g_ufo must be set; f_press_info checks it before calling.
void c_game_8_city::ufo_fly() {
    auto* pan = g_ufo->get_component<c_game_8_city_pan>();
    if (!pan) return;
    F_sound("ufo_move");
    in_location[static_cast<std::size_t>(turn)] = pan->in_idx;
    place_mal(turn, pan->in_idx);
    // With no steps left, walk() does not move the piece on and goes straight to the landing.
    in_dice = 0;
    phase = "move_mal";
    if (g_colls) g_colls->set_active(true);
    g_ufo = nullptr;
}

// Used by the cards. It skips walk(), so the player lands directly and no salary is paid on the
// way.
void c_game_8_city::move_to_square(int at) {
    in_location[static_cast<std::size_t>(turn)] = at;
    place_mal(turn, at);
    f_check_pan();
}

void c_game_8_city::F_sound(const std::string& name) {
    shell::play_three_source(scene(), in_wave, shell::wav(*this, name));
}

void c_game_8_city::F_particle(const std::string& name, glm::vec3 pos, glm::vec3 rot, float scale) {
    shell::spawn_effect(scene(), name, pos, rot, scale);
}

void c_game_8_city::F_particle(const std::string& name, glm::vec3 pos, float scale) {
    shell::spawn_effect(scene(), name, pos, scale);
}

void c_game_8_city::set_text(engine::Object* parent, const std::string& child,
                             const std::string& text) {
    engine::Object* o = parent ? parent->find_child(child) : nullptr;
    if (!o) return;
    // A button keeps its words in a child "Text" while a plain label holds them itself, so both
    // kinds can be set by name.
    engine::Object* inner = o->find_child("Text");
    if (auto* t = text_of(inner ? inner : o)) t->text = text;
}

c_game_8_city_g* c_game_8_city::panel(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(cg.size())) return nullptr;
    return cg[static_cast<std::size_t>(seat)].get();
}

c_game_8_city_pan* c_game_8_city::square(int i) const {
    if (i < 0 || i >= static_cast<int>(g_pans.size())) return nullptr;
    engine::Object* o = g_pans[static_cast<std::size_t>(i)].get();
    return o ? o->get_component<c_game_8_city_pan>() : nullptr;
}

// Gives one entry per seat, in seat order, so the index is the seat. A seat without a panel counts
// as out.
std::vector<bool> c_game_8_city::f_alive() const {
    std::vector<bool> alive;
    for (int s = 0; s < entry; ++s)
        alive.push_back(panel(s) && panel(s)->bo_live);
    return alive;
}

int c_game_8_city::f_live_count() const {
    int n = 0;
    for (bool a : f_alive())
        n += a ? 1 : 0;
    return n;
}

bool c_game_8_city::f_all_cities_sold() const {
    for (std::size_t i = 0; i < g_pans.size(); ++i) {
        c_game_8_city_pan* pan = square(static_cast<int>(i));
        // One unowned square of in_type 0 is enough to answer no; other types and missing squares
        // do not count.
        if (pan && pan->in_type == 0 && pan->in_owner == -1) return false;
    }
    return true;
}

std::string c_game_8_city::f_text(const std::string& key) const {
    return shell::local_text(*this, key);
}

std::string c_game_8_city::f_player_name(int seat) const {
    if (!cn || !(cn->bo_network || cn->bo_ai)) return std::to_string(seat + 1);
    const auto& nicks = cn->st_nicks;
    return seat >= 0 && seat < static_cast<int>(nicks.size())
               ? nicks[static_cast<std::size_t>(seat)]
               : std::string();
}

bool c_game_8_city::f_network() const {
    return cn && cn->bo_network;
}

bool c_game_8_city::f_ai_game() const {
    return cn && cn->bo_ai;
}

bool c_game_8_city::f_ai_on_turn() const {
    // f_ai_game comes first because it is also the null test for cn.
    return f_ai_game() && !f_network() && !cn->bo_1device && turn == cn->aiturn;
}

// Tells by nickname whether this device holds the turn. Without a connection object the answer is
// false, so callers test f_network first and treat local play separately.
bool c_game_8_city::f_my_turn() const {
    if (!cn || turn < 0 || turn >= static_cast<int>(cn->st_nicks.size())) return false;
    return cn->st_nicks[static_cast<std::size_t>(turn)] == cn->nickname;
}

void c_game_8_city::f_send(const std::string& text) {
    if (cn && !text.empty()) cn->F_press_send_data(text);
}

// Lets one answer of each kind through per dialog. In phase "lotto" with 12 dialogs shown the key
// is "lotto#12": the first "info" passes and a second is refused. A change of phase or a new
// dialog makes a new key and opens it again.
bool c_game_8_city::f_answer_once(const std::string& kind) {
    const std::string dialog = phase + "#" + std::to_string(dialogs_shown_);
    std::string& last = answered_[kind];
    if (last == dialog) return false;
    last = dialog;
    return true;
}

glm::vec2 c_game_8_city::f_screen_of(glm::vec3 world) const {
    engine::Camera* cam = engine::Camera::main(scene());
    if (!cam) return f_screen_centre();
    return glm::vec2(cam->world_to_screen_point(world, device().screen_size()));
}

glm::vec2 c_game_8_city::f_screen_centre() const {
    const glm::ivec2 s = device().screen_size();
    return {static_cast<float>(s.x) / 2, static_cast<float>(s.y) / 2};
}

glm::vec2 c_game_8_city::f_panel_point(int seat) const {
    engine::Object* p = seat >= 0 && seat < 4 ? g_s[static_cast<std::size_t>(seat)].get() : nullptr;
    auto* rt = p ? p->get_component<engine::ui::RectTransform>() : nullptr;
    return rt ? rt->screen_position() : f_screen_centre();
}

}  // namespace games::city
