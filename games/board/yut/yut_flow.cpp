// The turn flow: start-up, passing the turn, the info box, input, panel buttons, developer
// keys, and the game's own sound and effect routines.
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "games/board/yut/c_game_9_yut.hpp"
#include "games/board/yut/yut_paths.hpp"
#include "games/common/force_circle.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/relay/message.hpp"
#include "shell/back/c_ui_back.hpp"
#include "shell/common/effects.hpp"
#include "shell/common/sound.hpp"
#include "shell/common/ui_effects.hpp"
#include "shell/text/c_text.hpp"

namespace games::yut {

namespace {

// Steps a turn by the string phase: F_next_turn seats the next player and opens the info box,
// closing the box leads to "throw", a press and release aim and throw the sticks, and update then
// tests their rest and walks the chosen piece. Most inputs come as a pair: the plain method
// applies the input at once in local play, while in network play only the device of the player on
// turn sends a message named after the matching act method. Phase, turn and scores are the shared
// state that decides which inputs count.
Course course(std::initializer_list<int> stations) {
    return std::make_shared<const std::vector<int>>(stations);
}

glm::vec4 colour_of(engine::Object* o) {
    if (!o) return glm::vec4(1);
    if (auto* g = o->get_component<engine::ui::Graphic>()) return g->color;
    return glm::vec4(1);
}

// An absent object or one without a Graphic is skipped here and in set_colour, so callers may pass
// optional scene objects unchecked.
void set_alpha(engine::Object* o, float a) {
    if (auto* g = o ? o->get_component<engine::ui::Graphic>() : nullptr) g->color.w = a;
}

void set_colour(engine::Object* o, glm::vec4 c) {
    if (auto* g = o ? o->get_component<engine::ui::Graphic>() : nullptr) g->color = c;
}

void show(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* p = o.get()) p->set_active(on);
}

}  // namespace

// Each table lists the stations in walking order and closes with -1 after the last station.
// in_cource1 leaves the ring at 5 and rejoins it at 15; in_cource2 leaves at 10 and goes 100, 101,
// 52, 102, 103, 0. Courses 1, 2 and 3 all cross at 52, so a station number alone does not tell
// which course a piece is on.
c_game_9_yut::c_game_9_yut()
    : in_cource0(
          course({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, -1})),
      in_cource1(course({0, 1, 2, 3, 4, 5, 50, 51, 52, 53, 54, 15, 16, 17, 18, 19, 0, -1})),
      in_cource2(course({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 100, 101, 52, 102, 103, 0, -1})),
      in_cource3(course({0, 1, 2, 3, 4, 5, 50, 51, 52, 102, 103, 0, -1})),
      in_cource4(course({1, 0, -1})) {
    frame.timer_key = true;
    frame.log_nicknames = true;
    frame.flower_on_win = true;
    frame.print_received = true;
}

void c_game_9_yut::start() {
    glm::ivec2 screen = device().screen_size();
    // The integer division drops an odd pixel: a width of 1081 gives 540.
    v_screen = {static_cast<float>(screen.x / 2), static_cast<float>(screen.y / 2)};
    t_pan = scene().find("yut_pan");
    // The range matches the four entries of g_s; a stored 7 becomes 4 and a missing value 2.
    entry = std::clamp(settings().get_int("player", 2), 2, 4);
    // Must precede f_name_panels, which walks yut_players and would find nothing to name.
    build_players();
    f_name_panels();
    find_info_box();
    if (engine::Object* sticks = scene().find("g_yut"))
        for (int i = 0; i < 4; ++i)
            t_yuts[static_cast<std::size_t>(i)] = sticks->find_child(std::to_string(i));
    if (engine::Object* points = scene().find("g_throw"))
        for (int i = 0; i < 4; ++i)
            t_throws[static_cast<std::size_t>(i)] = points->find_child(std::to_string(i));
    if (t_throws[0]) q_throw = t_throws[0]->transform().rotation();
    // In local play this only makes the box transparent, because the phase "ready" matches none of
    // the steps in F_info_hide_act.
    F_info_hide();
    engine::Object* option = scene().find("g_start_option");
    // On true, the first turn is left to f_begin, so neither the option screen nor F_next_turn may
    // run below.
    if (F_network_scene_start(cn.get(), entry)) {
        if (option) option->set_active(false);
        return;
    }
    phase = "";
    // Two players have no layout to choose and start at once; three or four wait in phase "start"
    // for F_press_start.
    if (entry == 2) {
        if (option) option->set_active(false);
        F_next_turn(1);
        return;
    }
    bo_toui = settings().get_int("toui_yut") == 1;
    if (engine::Object* toggle = scene().find("to_ui")) {
        engine::Object* label = toggle->find_child("Label");
        if (auto* t = label ? label->get_component<engine::ui::Text>() : nullptr)
            t->text = f_text("te_s_4");
        if (auto* t = toggle->get_component<engine::ui::Toggle>()) t->set_is_on(bo_toui);
    }
    // Turns the panels to the stored layout whether or not the toggle object exists.
    F_press_toui(bo_toui);
    phase = "start";
}

// Seat numbers index yut_players directly, so the panel of each playing seat must exist in the
// scene: a skipped one would shift the seats after it. With three players, seats 0 and 1 hold the
// same yut_score object and seat 2 has the second to itself.
void c_game_9_yut::build_players() {
    std::array<std::shared_ptr<yut_score>, 2> panels;
    for (std::size_t k = 0; k < 2; ++k)
        if (g_0s[k]) panels[k] = std::make_shared<yut_score>(*g_0s[k]);
    for (int seat = 0; seat < entry; ++seat)
        if (engine::Object* panel = g_s[static_cast<std::size_t>(seat)].get())
            yut_players.emplace_back(*panel, panels[seat < 2 ? 0 : 1], in_cource0);
    if (entry < 4) show(g_s[3], false);
    if (entry < 3) show(g_s[2], false), show(g_0s[1], false);
}

void c_game_9_yut::find_info_box() {
    im_info = scene().find("im_info");
    if (!im_info) return;
    te_info = im_info->find_child("Text");
    bu_info = im_info->find_child("Button");
    show(bu_info, false);
    // Keeps the full colours for F_info to restore after a fade. They must be read before anything
    // lowers the alpha, which is why start calls this ahead of F_info_hide.
    c_infos = {colour_of(im_info.get()), colour_of(te_info.get())};
}

void c_game_9_yut::update() {
    // Read ahead of the checks below, so the keys also work while the back dialog is open or the
    // phase is idle.
    read_developer_keys();
    if (c_back && c_back->b_active) return;
    // The box of "info_next" does not fade, since fade_info is not reached; it waits for
    // F_info_hide.
    if (phase == "ready" || phase == "info_next" || phase == "info_victory" || phase == "end")
        return;
    fade_info();
    if (!bo_button_touch && !f_ai_on_turn()) read_pointer();
    // The phase is read afresh here and on the next line, so a change made earlier in this frame
    // already counts.
    if (phase == "throwing") test_rest();
    if (phase == "move_mal") walk();
}

void c_game_9_yut::read_developer_keys() {
    const std::string& typed = input().input_string();
    // Two characters typed within one frame are both ignored.
    if (typed.size() != 1) return;
    const char k = typed[0];
    // Forced results, skips and wins would change this device's board only.
    const bool changes_game = (k >= '1' && k <= '6') || k == 'e' || k == 'q' || k == 'y';
    if (changes_game && !f_dev_keys_allowed()) {
        log().info(std::string("developer key \"") + k + "\" does nothing in network play");
        return;
    }
    if (k >= '1' && k <= '5') {
        // The digit itself is the result: '3' gives 3, and '5' gives 5, the value for no stick
        // counting.
        F_check_yut(k - '0');
    } else if (k == '6') {
        F_check_yut(-1);
    } else if (k == 'e') {
        // Comes before F_next_turn because it works on the pieces of the current player, who
        // changes there.
        F_reset_mal();
        F_next_turn(1);
        log().info("next turn");
    } else if (k == 't') {
        log().info(std::to_string(turn));
    } else if (k == 'w') {
        F_particle("p_flower", glm::vec3(0), glm::vec3(0), 2);
        log().info("particle");
    } else if (k == 'q') {
        phase = "throw";
        log().info("phase = throw");
    } else if (k == 'y') {
        f_send("end:");
    }
}

void c_game_9_yut::read_pointer() {
    engine::Input& in = input();
    if (in.get_mouse_button_down(0)) F_pan_start(in.mouse_position());
    if (in.get_mouse_button_up(0)) F_pan_end(in.mouse_position());
    // Only the first finger is followed; it feeds the same two handlers as the mouse.
    if (in.touch_count() < 1) return;
    const engine::Touch& t = in.touch(0);
    if (t.phase == engine::TouchPhase::Began) F_pan_start(t.position);
    if (t.phase == engine::TouchPhase::Ended) F_pan_end(t.position);
}

// A non-zero directnext passes the turn even with results left; 0 passes it only once the queue is
// empty. With scores holding one 2, F_next_turn(0) keeps the seat and asks for a piece, while
// F_next_turn(1) discards the 2.
void c_game_9_yut::F_next_turn(int directnext) {
    // A press on a panel piece ends with its move: none is carried into the next step.
    bo_button_touch = false;
    if (directnext || scores.empty()) {
        F_clear_scorepan();
        // The shared result panel must not keep the old seat's arrows into the new turn.
        if (turn >= 0)
            for (auto& a : current().score_pan->g_arrows)
                show(a, false);
        // Wraps after the last seat: with entry 3, seat 2 is followed by 0. The initial -1 also
        // leads to 0.
        turn = turn + 1 >= entry ? 0 : turn + 1;
        if (cn) cn->turn = turn;
        // Every seat is reset before the new one is lit, so just one panel blinks whichever seat
        // played last.
        for (auto& p : yut_players) {
            show(p.blink, false), show(p.black, true), show(p.touch, false);
            show(p.score_pan->touch, false);
        }
        show(current().blink, true), show(current().black, false);
        // Needs the new turn already set: the name, the box's rotation and the computer's own OK
        // all depend on it.
        F_info(f_player_name(turn) + " " + f_text("플레이어 화면을 터치하여 윷을 굴리세요"), true);
        phase = "info_next";
        phase_ai = "윷을던지세요";
        scores.clear();
        in_score_ini = 0;
    } else {
        current().f_show_touch(true);
        phase = "select_mal";
        // No pointer input is read while the computer is on turn, so a routine has to make the
        // choice.
        if (f_ai_on_turn()) start_routine(IE_ai());
    }
    f_send_start_timer();
}

// With ok the button shows and the box stays until it is closed; without it fade_info takes the
// box away. The stored colours are put back first because an earlier fade left the alpha at or
// below zero.
void c_game_9_yut::F_info(const std::string& text, bool ok) {
    engine::Object* box = im_info.get();
    if (!box) return;
    // Seats 2 and 3 sit opposite in the face-to-face layout, so their messages are turned by 180
    // degrees.
    const bool turned = bo_toui && turn >= 2;
    box->transform().set_local_euler_angles({0, 0, turned ? 180.0f : 0.0f});
    if (auto* t = te_info ? te_info->get_component<engine::ui::Text>() : nullptr) t->text = text;
    set_colour(box, c_infos[0]);
    set_colour(te_info.get(), c_infos[1]);
    show(bu_info, ok);
    if (f_ai_on_turn()) start_routine(IE_info_ok());
}

// In network play the player on turn closes the box by message, so that the phase moves on for
// everyone together. The victory box is the exception: each device closes its own, as no further
// move depends on it.
void c_game_9_yut::F_info_hide() {
    if (!f_network() || phase == "info_victory") {
        // Against the computer only the human's own messages are theirs to close.
        if (f_ai_game() && !f_my_turn()) return;
        F_info_hide_act();
    } else if (f_my_turn()) {
        f_send("F_info_hide_act:");
    }
}

// The phase at the moment of closing decides what follows, so whoever opens a box must set the
// phase that goes with it. A phase not listed here stays as it is.
void c_game_9_yut::F_info_hide_act() {
    set_alpha(im_info.get(), 0);
    set_alpha(te_info.get(), 0);
    show(bu_info, false);
    if (phase == "info_next" || phase == "info_again") {
        phase = "throw";
    } else if (phase == "info_mal") {
        if (turn >= 0) current().f_show_touch(true);
        phase = "select_mal";
    } else if (phase == "info_victory") {
        phase = "end";
    } else if (phase == "-1") {
        F_next_turn(1);
        // F_next_turn has already sent the timer start; going on would send a second one.
        return;
    }
    f_send_start_timer();
}

// Lowers the alpha by 0.02 per update, so a box at alpha 1 is gone after about 50 updates, sooner
// at a higher frame rate. A box with its button showing is left alone.
void c_game_9_yut::fade_info() {
    if (!im_info || (bu_info && bu_info->active_self())) return;
    auto* g = im_info->get_component<engine::ui::Graphic>();
    if (!g || g->color.w <= 0) return;
    set_alpha(im_info.get(), g->color.w - 0.02f);
    if (auto* t = te_info ? te_info->get_component<engine::ui::Graphic>() : nullptr)
        t->color.w -= 0.02f;
    // Reached once per fade, as the check above returns from then on. In network play a device not
    // on turn sends nothing here and waits for the message.
    if (g->color.w <= 0) F_info_hide();
}

void c_game_9_yut::F_press_start() {
    // F_next_turn moves the phase on, so a second press cannot skip a seat.
    if (phase != "start") return;
    phase = "info_next";
    F_next_turn(1);
    if (engine::Object* option = scene().find("g_start_option")) option->set_active(false);
}

// Turns only the side of seats 2 and 3 and stores the choice for the next game; F_info reads
// bo_toui to turn its box to match.
void c_game_9_yut::F_press_toui(bool on) {
    const float z = on ? 180.0f : 0.0f;
    if (entry >= 3 && g_s[2]) g_s[2]->transform().set_local_euler_angles({0, 0, z});
    if (entry >= 4 && g_s[3]) g_s[3]->transform().set_local_euler_angles({0, 0, z});
    if (engine::Object* g23 = scene().find("g_23"))
        g23->transform().set_local_euler_angles({0, 0, z});
    settings().set_int("toui_yut", on ? 1 : 0);
    bo_toui = on;
}

// The default 100 means that the sticks are read; a lower value is the result itself. In network
// play the sender's stick angles travel with it, as "F_check_yut_act:100^" and twelve fields,
// because the sticks may not lie alike on every device.
void c_game_9_yut::F_check_yut(int cheat) {
    if (!f_network()) {
        F_check_yut_act(cheat);
    } else if (f_my_turn()) {
        f_send("F_check_yut_act:" + std::to_string(cheat) + "^" + f_stick_angles());
    }
}

void c_game_9_yut::F_pan_start(glm::vec2 at) {
    if (!f_network()) {
        F_pan_start_act(at);
    } else if (f_my_turn()) {
        // A failed build yields an empty text, which f_send drops.
        f_send(network::relay::MessageBuilder("F_pan_start_act")
                   .add_real(at.x)
                   .add_real(at.y)
                   .build()
                   .value_or(""));
    }
}

void c_game_9_yut::F_pan_start_act(glm::vec2 at) {
    if (phase == "throw") {
        // The circle is kept because F_pan_end reads the throw's power from it.
        if (engine::Object* circle = games::common::show_force_circle(scene(), at))
            g_circle = circle;
    } else if (phase == "select_mal" || phase == "select_score") {
        F_select_mal_act(at);
    }
}

// Board pieces carry their seat number as tag, so a hit on another seat's piece is ignored. With
// turn 1, a hit tagged "1" and named "2" is sent as "F_select_mal:1^2"; the hit is sent rather
// than the point, so no other device has to repeat the ray cast on its own screen.
void c_game_9_yut::F_select_mal_act(glm::vec2 at) {
    if (f_network() && !f_my_turn()) return;
    engine::Object* hit = F_raycast(at);
    if (!hit || hit->tag() != std::to_string(turn)) return;
    if (f_network()) {
        f_send("F_select_mal:" + hit->tag() + "^" + hit->name());
    } else {
        F_select_mal(*hit);
    }
}

engine::Object* c_game_9_yut::F_raycast(glm::vec2 at) {
    engine::Camera* cam = engine::Camera::main(scene());
    if (!cam) return nullptr;
    auto hit = engine::Physics::raycast_from_screen(*cam, at);
    return hit ? hit->object : nullptr;
}

// Draws all the random values of a throw here and passes them on as fields, so that every device
// can throw alike. Each stick takes four fields, three whole numbers and one real scaled by the
// power s, so stick i starts at 4 * i; the release point and s follow as fields 16 to 18. With s
// at 0.5 the real lies within 100000 either way. The values are drawn on every release, and
// F_pan_end_act decides whether they are used.
void c_game_9_yut::F_pan_end(glm::vec2 at) {
    const float s = games::common::force_circle_power(g_circle.get(), 100.0f);
    std::vector<float> fields;
    for (int i = 0; i < 4; ++i) {
        for (int axis = 0; axis < 3; ++axis)
            fields.push_back(static_cast<float>(random().range(-30, 30)));
        fields.push_back(random().range(-200000.0f * s, 200000.0f * s));
    }
    fields.insert(fields.end(), {at.x, at.y, s});
    if (!f_network()) {
        F_pan_end_act(fields);
    } else if (f_my_turn()) {
        network::relay::MessageBuilder m("F_pan_end_act");
        for (float f : fields)
            m.add_real(f);
        f_send(m.build().value_or(""));
    }
}

void c_game_9_yut::F_pan_end_act(const std::vector<float>& fields) {
    const bool fading =
        im_info && !(bu_info && bu_info->active_self()) && colour_of(im_info.get()).w > 0;
    // A release during a fading message only closes it; the throw needs another press and release.
    if (fading) {
        F_info_hide();
    } else if (phase == "throw") {
        F_throw_yut(fields);
    }
}

void c_game_9_yut::F_press_button() {
    if (!f_takes_press()) return;
    if (f_network()) {
        if (f_my_turn()) f_send("F_press_button:");
    } else if (!f_ai_on_turn()) {
        // Keeps update from reading the pointer, so the same touch does not also pick a piece on
        // the board. F_up_mal or the next F_next_turn clears it.
        bo_button_touch = true;
    }
}

bool c_game_9_yut::f_takes_press() const {
    return phase == "select_mal" || phase == "select_score";
}

void c_game_9_yut::F_up_mal(engine::Object& o) {
    // Only the panel on turn hands out its pieces.
    const bool own = turn >= 0 && current().root && o.is_child_of(*current().root);
    if (f_network()) {
        if (f_my_turn() && own) f_send("F_up_mal_act:" + o.name());
    } else if (!f_ai_on_turn()) {
        if (own) F_select_mal(o);
        // The hold ends even if the piece belonged to another seat; otherwise the board would stay
        // deaf to touches.
        bo_button_touch = false;
    }
}

void c_game_9_yut::F_press_score(int idx) {
    if (f_network()) {
        if (f_my_turn()) f_send("F_press_score_act:" + std::to_string(idx));
    } else if (!f_ai_on_turn()) {
        F_press_score_act(idx);
    }
}

void c_game_9_yut::F_up_arrow(int d) {
    if (f_network()) {
        if (f_my_turn()) f_send("F_up_arrow_act:" + std::to_string(d));
    } else {
        F_up_arrow_act(d);
    }
}

void c_game_9_yut::F_sound(const std::string& name) {
    shell::play_camera_two_source(scene(), in_wave, shell::wav(*this, name));
}

void c_game_9_yut::F_particle(const std::string& name, glm::vec3 pos, glm::vec3 rot, float scale) {
    shell::spawn_effect(scene(), name, pos, rot, scale);
}

void c_game_9_yut::F_ui_effect(engine::Object& o) {
    engine::Object& copy = shell::F_ui_effect(o);
    // The pop is a picture only: presses go to the slot or marker beneath it.
    for (auto* g : copy.get_components_in_children<engine::ui::Graphic>(true))
        g->raycast_target = false;
}

bool c_game_9_yut::f_network() const {
    return cn && cn->bo_network;
}

bool c_game_9_yut::f_ai_game() const {
    return cn && cn->bo_ai;
}

// Seats are matched by nickname, so the nicknames in a match must differ. Before the first turn,
// with turn at -1, no device counts as on turn and none sends.
bool c_game_9_yut::f_my_turn() const {
    if (!cn || turn < 0 || turn >= static_cast<int>(cn->st_nicks.size())) return false;
    return cn->st_nicks[static_cast<std::size_t>(turn)] == cn->nickname;
}

bool c_game_9_yut::f_ai_on_turn() const {
    // f_ai_game comes first because it also checks cn, which the later terms use.
    return f_ai_game() && !f_network() && !cn->bo_1device && turn == cn->aiturn;
}

void c_game_9_yut::f_send(const std::string& text) {
    if (cn && !text.empty()) cn->F_press_send_data(text);
}

void c_game_9_yut::f_send_start_timer() {
    // A decided game runs no more turn time.
    if (f_decided()) return;
    if ((f_network() && f_my_turn()) || f_ai_game()) f_send("start_timer:");
}

float c_game_9_yut::f_network_gage_speed(float) const {
    return 0.3f;
}

void c_game_9_yut::f_show_names() {
    if (!cn) return;
    cn->F_show_players_nickname(cn->st_nicks);
    f_name_panels();
}

void c_game_9_yut::f_name_panels() {
    // "1 PLAYER" in the language in local play; the nicknames once a match has seated them.
    for (std::size_t seat = 0; seat < yut_players.size(); ++seat) {
        engine::Object* t = yut_players[seat].name_text.get();
        if (auto* text = t ? t->get_component<engine::ui::Text>() : nullptr)
            text->text = f_seat_name(static_cast<int>(seat));
    }
}

// Borrows the message builder's number format under the dummy name "x" and then cuts off the two
// characters "x:". A missing stick adds three zeros, so the fields of the others keep their
// places; a failed build gives an empty string.
std::string c_game_9_yut::f_stick_angles() const {
    network::relay::MessageBuilder m("x");
    for (auto& s : t_yuts)
        m.add_vector(s ? s->transform().local_euler_angles() : glm::vec3(0));
    std::string text = m.build().value_or("x:");
    return text.substr(2);
}

bool c_game_9_yut::f_local_names() const {
    return !cn || !(cn->bo_network || cn->bo_ai);
}

// Local seats count from 1, so seat 0 is "1". A seat without a nickname gives an empty string.
std::string c_game_9_yut::f_player_name(int seat) const {
    if (f_local_names()) return std::to_string(seat + 1);
    const auto& nicks = cn->st_nicks;
    return seat >= 0 && seat < static_cast<int>(nicks.size())
               ? nicks[static_cast<std::size_t>(seat)]
               : std::string();
}

std::string c_game_9_yut::f_text(const std::string& key) const {
    engine::Camera* cam = engine::Camera::main(scene());
    auto* ct = cam ? cam->object().get_component<shell::c_text>() : nullptr;
    // Without a c_text on the main camera the key itself is shown, so a key that is a whole
    // sentence still reads as a message.
    return ct ? ct->f_text(key) : key;
}

// Stations are children of "yut_pan" named by number, such as "52"; one that is not found gives
// the world origin.
glm::vec3 c_game_9_yut::station_position(int station) const {
    engine::Object* st = t_pan ? t_pan->find_child(std::to_string(station)) : nullptr;
    return st ? st->transform().position() : glm::vec3(0);
}

}  // namespace games::yut
